// A static web server for the browser build's site, on 127.0.0.1 only: the page, the
// game's .js/.wasm/.data, with the types browsers need (application/wasm streams).
//   node scripts/serve-web.mjs [FOLDER] [PORT]   serves FOLDER (build-web/) and prints its address
// The browser tests import serveSite from here.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};

// A page of the site's own origin (a browser shows its own error page for an empty 404).
function notFound(response) {
  response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
}

// Serves folder on 127.0.0.1:port (0: any free port); resolves to { url, close() }.
export async function serveSite(folder, port = 0) {
  const root = normalize(folder + sep);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    // Only the site's own files, none of its dot folders (the build tree, the sources).
    if (!file.startsWith(root) || file.slice(root.length).split(sep).some((part) => part.startsWith('.'))) {
      notFound(response);
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(body);
    } catch {
      notFound(response);
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { url, close: () => new Promise((resolve) => server.close(resolve)) };
}

// Run as a program: serve until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  const site = await serveSite(folder, port);
  console.log(`Seaguard is served at ${site.url} (Ctrl+C stops the server)`);
}

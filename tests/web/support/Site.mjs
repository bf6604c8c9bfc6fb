// Where the tests find the browser build's site and the desktop build they compare it with,
// from this file's place in the source tree (so they run from any folder).
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const sourceRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const siteFolder = join(sourceRoot, 'build-web');
export const desktopGame = join(sourceRoot, 'build', 'app', 'seaguard');

// Says what to build when the site is missing, instead of failing on a blank page.
export function requireSite() {
  if (!existsSync(join(siteFolder, 'seaguard.wasm')))
    throw new Error(`${siteFolder} has no seaguard.wasm: build it with scripts/build.sh --web`);
}

// The page's address with the game's options as query parameters ({ levels: 3, 'no-sound': '' }).
export function gameUrl(base, options = {}) {
  const query = new URLSearchParams(Object.entries(options).map(([k, v]) => [k, String(v)]));
  return `${base}?${query}`;
}

// Debian's Chromium, headless with its software WebGL, driven through the DevTools protocol
// over a pipe (no port, no download): launch it, open pages, send commands, wait for events.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const kBinary = process.env.CHROMIUM || '/usr/bin/chromium';

export class Chromium {
  // Starts a fresh browser with a profile of its own (removed at close).
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'seaguard-chromium-'));
    const args = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic', '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
      '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
      '--disable-backgrounding-occluded-windows', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const child = spawn(kBinary, args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = new Set();
    this.stderr = '';
    child.stderr.on('data', (chunk) => { this.stderr = (this.stderr + chunk).slice(-4000); });
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiting) return;
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
      return;
    }
    for (const listener of [...this.listeners]) listener(message);
  }

  // Sends a command (to a page's session when sessionId is given); resolves to its result.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Calls listener(message) for every event until the returned function is called.
  listen(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  // A new tab of width x height CSS pixels (deviceScaleFactor pixels each, touch when mobile).
  async newPage({ width = 1280, height = 720, deviceScaleFactor = 1, mobile = false } = {}) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId);
    await page.start({ width, height, deviceScaleFactor, mobile });
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((resolve) => setTimeout(resolve, 3000))]);
    } catch { /* already gone */ }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    // The browser's helper processes may still be writing into the profile for a while after
    // the browser exits: try for a few seconds, then leave the folder to the system's /tmp.
    for (let attempt = 0; attempt < 20; ++attempt) {
      try {
        rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch {
        await new Promise((resolve) => setTimeout(resolve, 200));
      }
    }
  }
}

// One tab: its console lines, navigation, script, screenshots and input.
export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    this.errors = [];
    this.lineWaiters = new Set();
    browser.listen((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
        this.addLine(text);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        const text = (details.exception && details.exception.description) || details.text;
        this.errors.push(text);
        this.addLine('Uncaught: ' + text);
      }
    });
  }

  addLine(text) {
    this.console.push(text);
    for (const waiter of [...this.lineWaiters]) waiter(text);
  }

  send(method, params = {}) { return this.browser.send(method, params, this.sessionId); }

  async start({ width, height, deviceScaleFactor, mobile }) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.resize({ width, height, deviceScaleFactor, mobile });
  }

  async resize({ width, height, deviceScaleFactor = 1, mobile = false }) {
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
  }

  // Forgets the console lines seen so far (before a reload).
  clearConsole() { this.console = []; }

  async goto(url) {
    this.clearConsole();
    const loaded = new Promise((resolve) => {
      const stop = this.browser.listen((m) => {
        if (m.sessionId === this.sessionId && m.method === 'Page.loadEventFired') { stop(); resolve(); }
      });
    });
    await this.send('Page.navigate', { url });
    await loaded;
  }

  async reload() {
    this.clearConsole();
    const loaded = new Promise((resolve) => {
      const stop = this.browser.listen((m) => {
        if (m.sessionId === this.sessionId && m.method === 'Page.loadEventFired') { stop(); resolve(); }
      });
    });
    await this.send('Page.reload', { ignoreCache: true });
    await loaded;
  }

  // The value of a script in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  }

  // Resolves to the first console line (seen or to come) matching pattern.
  waitForLine(pattern, timeoutMs, what = String(pattern)) {
    const seen = this.console.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.lineWaiters.delete(waiter);
        reject(new Error(`no console line ${what} within ${timeoutMs} ms; the last lines:\n` + this.console.slice(-15).join('\n')));
      }, timeoutMs);
      const waiter = (line) => {
        if (!pattern.test(line)) return;
        clearTimeout(timer);
        this.lineWaiters.delete(waiter);
        resolve(line);
      };
      this.lineWaiters.add(waiter);
    });
  }

  // Resolves when the script's value is truthy (polled), to that value.
  async waitFor(expression, timeoutMs, what = expression) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > until) throw new Error(`${what} did not hold within ${timeoutMs} ms; the last lines:\n` + this.console.slice(-15).join('\n'));
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // A PNG of the page as a Buffer.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  mouse(type, x, y, button = 'left') {
    return this.send('Input.dispatchMouseEvent', { type, x, y, button, buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
  }

  async click(x, y) {
    await this.mouse('mouseMoved', x, y, 'none');
    await this.mouse('mousePressed', x, y);
    await this.mouse('mouseReleased', x, y);
  }

  // Fingers as [{ id, x, y }]: the touches on the screen after the event.
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  key(type, code, key) {
    return this.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) });
  }

  close() { return this.browser.send('Target.closeTarget', { targetId: this.targetId }); }
}

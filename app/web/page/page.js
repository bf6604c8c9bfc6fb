// The page around the game: the loading bar, the fullscreen control, the address's query
// parameters as the game's command line, the save kept in IndexedDB, the sound and vibration.
'use strict';

(function () {
  const params = new URLSearchParams(window.location.search);
  // Parameters of the page itself rather than of the game's command line.
  const pageOnly = new Set(['steps']);
  // Query parameters become command-line options: ?levels=3 is --levels 3, ?no-save is --no-save.
  function commandLine() {
    const args = [];
    for (const [name, value] of params) {
      if (pageOnly.has(name)) continue;
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
    return args;
  }

  const statusLine = document.getElementById('status');
  const fill = document.getElementById('fill');
  const loading = document.getElementById('loading');
  const notice = document.getElementById('notice');

  function showNotice(text, seconds) {
    notice.textContent = text;
    notice.style.display = 'block';
    clearTimeout(showNotice.timer);
    if (seconds) showNotice.timer = setTimeout(() => { notice.style.display = 'none'; }, seconds * 1000);
  }

  // The save: one IndexedDB record holding the database file and its write-ahead log.
  const storage = {
    db: null,
    // Stores under way, and a promise that resolves when none is.
    pending: 0,
    stored: 0,
    settled: [],
    idle() {
      return storage.pending === 0 ? Promise.resolve() : new Promise((resolve) => storage.settled.push(resolve));
    },
    open() {
      return new Promise((resolve, reject) => {
        if (!window.indexedDB) return reject(new Error('this browser has no IndexedDB'));
        const request = indexedDB.open('seaguard', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('save');
        request.onsuccess = () => { storage.db = request.result; resolve(); };
        request.onerror = () => reject(request.error);
      });
    },
    read() {
      return new Promise((resolve, reject) => {
        const request = storage.db.transaction('save', 'readonly').objectStore('save').get('prefs');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    },
    // Called by the game after each commit; it waits for the answer before its next frame.
    store(dbBytes, walBytes) {
      storage.pending += 1;
      const done = (stored, reason) => {
        storage.pending -= 1;
        if (stored) storage.stored += 1;
        if (storage.pending === 0) storage.settled.splice(0).forEach((resolve) => resolve());
        let text = 0;
        if (reason) {
          const size = reason.length * 3 + 1;
          text = Module._malloc(size);
          Module.stringToUTF8(reason, text, size);
        }
        Module._seaguard_web_save_done(stored ? 1 : 0, text);
        if (text) Module._free(text);
      };
      let transaction;
      try {
        // Relaxed durability is not asked for: the browser's default for the record.
        transaction = storage.db.transaction('save', 'readwrite');
        transaction.objectStore('save').put({ db: dbBytes, wal: walBytes, time: Date.now() }, 'prefs');
      } catch (error) {
        return done(false, String(error && error.name || error));
      }
      transaction.oncomplete = () => done(true, '');
      transaction.onabort = () => done(false, String(transaction.error && transaction.error.name || 'aborted'));
    },
  };

  // One tab saves; another opened beside it plays without saving, so neither rolls the other back.
  function holdSaveLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('seaguard-save', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held for as long as the page is open.
        return lock ? new Promise(() => {}) : undefined;
      });
    });
  }

  async function restoreSave() {
    const args = Module.arguments;
    Module.FS.mkdir("/save");
    if (!(await holdSaveLock())) {
      args.push('--no-save');
      showNotice('Seaguard is open in another tab: this one plays without saving');
      console.warn('WARNING: Seaguard is open in another tab of this browser; this tab plays without saving');
    }
    try {
      await storage.open();
      const record = await storage.read();
      if (record && record.db) Module.FS.writeFile('/save/prefs.db', new Uint8Array(record.db));
      if (record && record.wal && record.wal.byteLength > 0) Module.FS.writeFile('/save/prefs.db-wal', new Uint8Array(record.wal));
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    } catch (error) {
      if (!args.includes('--no-save')) args.push('--no-save');
      showNotice('This browser keeps no storage for this page: progress is not saved', 8);
      console.warn('WARNING: no IndexedDB for the save (' + error + '); playing without saving');
    }
  }

  // Sound: Web Audio, started by the first touch, click or key, as browsers require.
  const audio = {
    context: null,
    start(sampleRate) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return console.warn('WARNING: no Web Audio in this browser; playing silently');
      const frames = 1024;
      try {
        audio.context = new AudioContext({ sampleRate, latencyHint: 'interactive' });
      } catch (error) {
        audio.context = new AudioContext();
      }
      const node = audio.context.createScriptProcessor(frames, 0, 2);
      const buffer = Module._malloc(frames * 2 * 4);
      node.onaudioprocess = (event) => {
        const out = event.outputBuffer;
        const n = out.length;
        Module._seaguard_web_mix(buffer, n);
        const mixed = Module.HEAPF32.subarray(buffer >> 2, (buffer >> 2) + n * 2);
        const left = out.getChannelData(0);
        const right = out.getChannelData(1);
        for (let i = 0; i < n; ++i) { left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1]; }
      };
      node.connect(audio.context.destination);
      const attach = () => {
        if (audio.context.state !== 'running' || audio.attached) return;
        audio.attached = true;
        Module._seaguard_web_audio_started();
      };
      audio.context.onstatechange = attach;
      const resume = () => { audio.context.resume().then(attach, () => {}); };
      for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, resume, { capture: true });
      attach();
    },
    stop() { if (audio.context) audio.context.close(); },
  };

  // Vibration: a gamepad's rumble where the browser drives one, else the phone's.
  const haptics = {
    pulse(milliseconds, strength) {
      const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()).filter((p) => p && p.vibrationActuator) : [];
      if (pads.length > 0) {
        pads[0].vibrationActuator.playEffect('dual-rumble', { duration: milliseconds, strongMagnitude: strength,
          weakMagnitude: strength }).catch(() => {});
      } else if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
      }
    },
  };

  const size = params.get('size');
  const page = {
    steps: Math.max(0, Math.min(240, parseInt(params.get('steps') || '0', 10) || 0)),
    fixedSize: size !== null && size !== '',
    // The game has ended: said once everything it saved is in the browser's storage.
    done(code) {
      storage.idle().then(() => {
        window.seaguardExitCode = code;
        console.log('Seaguard ended with code ' + code);
      });
    },
  };

  function setProgress(text) {
    const match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (match) fill.style.width = Math.min(100, (100 * Number(match[1])) / Number(match[2])) + '%';
    if (!text) {
      fill.style.width = '100%';
      loading.classList.add('hidden');
    } else if (!match) {
      statusLine.textContent = text.replace('...', '…');
    }
  }

  window.Module = {
    arguments: commandLine(),
    canvas: document.getElementById('canvas'),
    seaguardPage: page,
    seaguardStorage: storage,
    seaguardAudio: audio,
    seaguardHaptics: haptics,
    preRun: [() => {
      Module.addRunDependency('save');
      restoreSave().finally(() => Module.removeRunDependency('save'));
    }],
    setStatus: setProgress,
    onAbort: (what) => {
      statusLine.textContent = 'Seaguard stopped: ' + what;
      loading.classList.remove('hidden');
    },
  };

  // Tests and the curious read saved whole numbers through this.
  const canvas = document.getElementById('canvas');
  window.seaguard = {
    savedInt: (key, fallback = 0) => Module.ccall('seaguard_web_saved_int', 'number', ['string', 'number'], [key, fallback]),
    // How many times the save has reached the browser's storage so far.
    storedCount: () => storage.stored,
    // Where the control doing an operation is drawn, in CSS pixels from the page's top left.
    control(operation, kind = 'click') {
      const text = Module.ccall('seaguard_web_control', 'string', ['string', 'string'], [operation, kind]);
      if (!text) return null;
      const [x, y, width, height] = text.split(' ').map(Number);
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left + (x * rect.width) / width, y: rect.top + rect.height - (y * rect.height) / height };
    },
    // Where the gun's view points: { yaw, pitch } in degrees.
    view() {
      const text = Module.ccall('seaguard_web_view', 'string', [], []);
      if (!text) return null;
      const [yaw, pitch] = text.split(' ').map(Number);
      return { yaw, pitch };
    },
  };

  document.getElementById('fullscreen').addEventListener('click', () => {
    const root = document.documentElement;
    if (document.fullscreenElement) return document.exitFullscreen();
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request) request.call(root, { navigationUI: 'hide' }).catch(() => {});
  });
  // No pinch zoom, double-tap zoom or text selection while playing.
  for (const type of ['gesturestart', 'gesturechange', 'dblclick', 'selectstart']) {
    document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  document.addEventListener('touchmove', (event) => event.preventDefault(), { passive: false });
})();

// The page around the program: the canvas that shows the VGA screen, the
// blinking cursor, the keyboard, the speaker, the live region for screen
// readers, and the end of a run with Enter to start a new one.
//
// Each run is a fresh instance of the program's module (createGlobika), so
// a new run starts from a state as clean as a newly started process. The
// program calls the page through `page` (web/backend.cpp); the page calls the
// program only to hand it keys.
//
// With "test" in the query string, window.globikaTest lets tests read the
// screen, the tones asked for, the key waits and the live region.
'use strict';

(function () {
  const testing = new URLSearchParams(window.location.search).has('test');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const cursor = document.getElementById('cursor');
  const live = document.getElementById('live');
  const endNote = document.getElementById('ended');

  let program = null;     // the module of the current run, or of the last one once it ended
  let wakeProgram = null;  // resolves the program's key wait
  let ended = false;
  let audio = null;
  let volume = null;
  let oscillator = null;

  // What the test hook reads.
  let unicode = null;  // the character each code page 437 code shows
  let cells = null;    // the cells shown, 3 bytes each: code, text colour, background
  let cursorAt = [1, 1];

  const hook = testing ? {
    tones: [],
    keyWaits: 0,
    ended: false,
    screen: readScreen,
    live: liveText,
  } : null;
  if (hook) window.globikaTest = hook;

  function readScreen() {
    const text = [], fg = [], bg = [];
    for (let y = 0; y < 25; y++) {
      let t = '', f = '', b = '';
      for (let x = 0; x < 80; x++) {
        const i = (y * 80 + x) * 3;
        t += cells ? String.fromCodePoint(unicode[cells[i]]) : ' ';
        f += cells ? cells[i + 1].toString(16) : '7';
        b += cells ? cells[i + 2].toString(16) : '0';
      }
      text.push(t);
      fg.push(f);
      bg.push(b);
    }
    return {text: text, fg: fg, bg: bg, cursor: cursorAt.slice()};
  }

  function liveText() {
    return Array.from(live.children, line => line.textContent).join('\n');
  }

  // Puts lines into the live region, each as an element of its own, so that
  // screen readers read every one, a repeated line too.
  function announce(lines) {
    live.replaceChildren(...lines.map(line => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
  }

  function isFunctionKeyOrTab(key) {
    return key === 'Tab' || /^F[0-9]+$/.test(key);
  }

  // The audio context may only start on a user's key; the first one makes it.
  function wakeAudio() {
    if (!audio) {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (!AudioContext) return;
      audio = new AudioContext();
      volume = audio.createGain();
      volume.gain.value = 0.08;  // a square wave at full scale is loud
      volume.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function stopTone() {
    if (!oscillator) return;
    oscillator.stop();
    oscillator.disconnect();
    oscillator = null;
  }

  function start() {
    ended = false;
    if (hook) hook.ended = false;
    endNote.hidden = true;
    createGlobika({page: page});
  }

  const page = {
    start(module, table) {
      program = module;
      unicode = table;
    },

    present(pixels, x, y, w, h, cursorX, cursorY, cursorRgb, shown, news, forKey) {
      if (w > 0) {
        const image = new ImageData(
            new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length), 720, 400);
        context.putImageData(image, 0, 0, x, y, w, h);
      }
      cursor.style.left = (cursorX - 1) * 100 / 80 + '%';
      cursor.style.top = ((cursorY - 1) * 16 + 13) * 100 / 400 + '%';
      cursor.style.backgroundColor = '#' + cursorRgb.toString(16).padStart(6, '0');
      if (news) announce(news.split('\n'));
      if (hook) {
        cells = shown.slice();
        cursorAt = [cursorX, cursorY];
        if (forKey) hook.keyWaits++;
      }
    },

    waitForKey() {
      return new Promise(resolve => { wakeProgram = resolve; });
    },

    // Ends on a deadline: a timer that fires early is set again for the rest.
    sleep(ms) {
      const deadline = performance.now() + ms;
      return new Promise(resolve => {
        const check = () => {
          const left = deadline - performance.now();
          if (left <= 0) resolve();
          else setTimeout(check, Math.ceil(left));
        };
        check();
      });
    },

    tone(hz) {
      if (hook) hook.tones.push({atMs: performance.now(), hz: hz});
      stopTone();
      if (hz <= 0 || !audio) return;
      oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(volume);
      oscillator.start();
    },

    ended(exitCode) {
      stopTone();
      ended = true;
      endNote.hidden = false;
      announce(endNote.innerText.split('\n'));
      if (hook) hook.ended = true;
    },
  };

  document.addEventListener('keydown', event => {
    if (event.isComposing) return;
    wakeAudio();
    if (ended && event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      start();
      return;
    }
    if (!program || ended) {
      if (isFunctionKeyOrTab(event.key)) event.preventDefault();
      return;
    }
    const use = program.keyDown(event);
    if (use !== 0) event.preventDefault();
    if (use === 2 && wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  });

  document.addEventListener('mousedown', () => canvas.focus());
  canvas.focus();
  start();
})();

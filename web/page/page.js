// The page around the program: the canvas that shows the VGA screen, the
// blinking cursor, the keyboard, the speaker, the live region for screen
// readers, and the end of a run with Enter to start a new one.
//
// Each run is a fresh instance of the program's module (createGlobika), so
// a new run starts from a state as clean as a newly started process. The
// program calls the page through `page` (web/backend.cpp); the page calls the
// program only to hand it keys.
//
// While the program waits, nothing of the page runs: the cursor blinks by an
// animation that stops, lit, some seconds after the last change, and the
// audio context runs only while a tone sounds; where it cannot run at all,
// it is given up and the tones are skipped.
//
// With "test" in the query string, window.globikaTest lets tests read the
// screen, the tones asked for, the key waits, the live region and what the
// audio leaves connected.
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
  let audio = null;             // the audio context, while it may sound
  let audioMade = false;        // the first key has made it (or found none)
  let audioRan = false;         // it has run: a sound device took it
  let audioDeadline = 0;        // the timer that gives it up if it never runs
  let volume = null;
  let oscillator = null;        // the tone sounding
  const connected = new Set();  // the audio nodes connected

  // What the test hook reads.
  let unicode = null;  // the character each code page 437 code shows
  let cells = null;    // the cells shown, 3 bytes each: code, text colour, background
  let cursorAt = [1, 1];
  let shownCursor = [0, 0];

  const hook = testing ? {
    tones: [],
    keyWaits: 0,
    ended: false,
    screen: readScreen,
    live: liveText,
    audio: audioReport,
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

  // The cursor blinks like the VGA's, 16 frames lit and 16 dark at 70 Hz,
  // for 16 blinks after each change of the screen, and then stays lit.
  const blink = cursor.animate(
      [{opacity: 1, easing: 'step-end'}, {opacity: 0, offset: 0.5, easing: 'step-end'},
       {opacity: 0}],
      {duration: 457, iterations: 16});
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  function restartBlink() {
    if (reducedMotion.matches) {
      blink.cancel();
      return;
    }
    blink.currentTime = 0;
    blink.play();
  }

  // The audio context may only start once the user has pressed a key. Making
  // it can take a good part of a second (without a sound device), so the
  // first key makes it only after its own screen has been painted; no tone
  // is asked for before a second key anyway. It is suspended whenever no
  // tone sounds.
  //
  // Where no sound device can be opened, a context may never start: firefox
  // leaves it suspended, its clock at 0, and keeps trying, which costs CPU
  // for as long as it is not suspended or closed; a tone on it would never
  // end and stay connected. So a context that has not run two seconds after
  // it was made is given up, and tones are skipped until one has run (the
  // pauses keep their length all the same: the page's own deadlines time
  // them). Made after a key, a context starts by itself.
  function makeAudio() {
    if (audioMade) return;
    audioMade = true;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return;
    audio = new AudioContext();
    volume = audio.createGain();
    volume.gain.value = 0.08;  // a square wave at full scale is loud
    connect(volume, audio.destination);
    // The first square wave costs some milliseconds to set up; that is
    // done here, not when a tone is asked for.
    audio.createOscillator().type = 'square';
    audio.onstatechange = audioStateChanged;
    audioDeadline = setTimeout(giveUpAudio, 2000);
    audioStateChanged();  // chromium's may run from the start
  }

  function audioStateChanged() {
    if (audio.state !== 'running') return;
    audioRan = true;
    audio.onstatechange = null;
    clearTimeout(audioDeadline);
    if (!oscillator) audio.suspend();
  }

  function giveUpAudio() {
    audio.onstatechange = null;
    disconnect(volume);
    audio.close();
    audio = null;
  }

  function connect(node, to) {
    node.connect(to);
    connected.add(node);
  }

  function disconnect(node) {
    node.disconnect();
    connected.delete(node);
  }

  // For the test hook: the context's state and the kinds of the audio nodes
  // left connected.
  function audioReport() {
    return {
      state: audio ? audio.state : 'none',
      connected: Array.from(connected, node => node.constructor.name),
    };
  }

  // A tone starts at once on the audio clock, which stands still while the
  // context wakes; so it is stopped as long after its start, on that clock,
  // as it sounded in real time, and none is cut short by the waking.
  function stopTone() {
    if (!oscillator) return;
    const sounding = oscillator;
    oscillator = null;
    sounding.onended = () => {
      disconnect(sounding);
      if (!oscillator) audio.suspend();
    };
    sounding.stop(sounding.startedAt + (performance.now() - sounding.askedAt) / 1000);
  }

  function startTone(hz) {
    if (!audioRan) return;
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    connect(oscillator, volume);
    oscillator.askedAt = performance.now();
    oscillator.startedAt = audio.currentTime;
    oscillator.start(oscillator.startedAt);
    audio.resume();  // also after a suspend that is still under way
  }

  // Starts a new run of the program.
  function run() {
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
      if (w > 0 || cursorX !== shownCursor[0] || cursorY !== shownCursor[1]) restartBlink();
      shownCursor = [cursorX, cursorY];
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
      if (!audio) return;
      stopTone();
      if (hz > 0) startTone(hz);
    },

    ended(exitCode) {
      stopTone();
      ended = true;
      endNote.firstChild.textContent = exitCode === 0 ?
          'Program zakonczyl dzialanie.' :
          'Program zakonczyl dzialanie z kodem ' + exitCode + '.';
      endNote.hidden = false;
      announce(endNote.innerText.split('\n'));
      if (hook) hook.ended = true;
    },
  };

  document.addEventListener('keydown', event => {
    if (event.isComposing) return;
    if (!audio) requestAnimationFrame(() => setTimeout(makeAudio));
    if (ended && event.key === 'Enter' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      run();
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
  run();
  keepForOffline();

  // The site's page, which links its manifest (the single file does not),
  // has its service worker keep the site for offline play: registered once
  // the page has loaded, so that it does not hold up the first screen.
  function keepForOffline() {
    if (!navigator.serviceWorker || !document.querySelector('link[rel="manifest"]')) return;
    window.addEventListener('load', () => navigator.serviceWorker.register('service-worker.js'));
  }
})();

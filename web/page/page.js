// The page around the program: the canvas that shows the VGA screen, the
// blinking cursor, the keyboard and the text field that takes what is typed,
// the keys for touch screens, the speaker, the live region for screen
// readers, the help line, and the end of a run with Enter to start a new one.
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
// screen, the tones asked for, the key waits, the live region, whether the
// page asks before it is left, and what the audio leaves connected.
'use strict';

(function () {
  const testing = new URLSearchParams(window.location.search).has('test');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const cursor = document.getElementById('cursor');
  const live = document.getElementById('live');
  const endNote = document.getElementById('ended');
  const display = document.getElementById('display');
  const field = document.getElementById('typing');
  const keys = document.getElementById('keys');
  const help = document.getElementById('help');

  // The VGA text screen as the program draws it (web/vga.h, console/console.h):
  // COLUMNS x ROWS cells of CELL_WIDTH x CELL_HEIGHT pixels. The cursor, which
  // the page draws, covers the scan lines of its cell from CURSOR_TOP up to
  // CURSOR_END, 13 and 14, as the VGA's does.
  const COLUMNS = 80, ROWS = 25;
  const CELL_WIDTH = 9, CELL_HEIGHT = 16;
  const CURSOR_TOP = 13, CURSOR_END = 15;

  let program = null;     // the module of the current run, or of the last one once it ended
  let wakeProgram = null;  // resolves the program's key wait
  let ended = false;
  let audio = null;             // the audio context, while it may sound
  let audioAsked = false;       // the first key has asked for it to be made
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
  let helpSaid = false;

  const hook = testing ? {
    tones: [],
    keyWaits: 0,
    ended: false,
    guarded: false,
    screen: readScreen,
    live: liveText,
    audio: audioReport,
  } : null;
  if (hook) window.globikaTest = hook;

  function readScreen() {
    const text = [], fg = [], bg = [];
    for (let y = 0; y < ROWS; y++) {
      let t = '', f = '', b = '';
      for (let x = 0; x < COLUMNS; x++) {
        const i = (y * COLUMNS + x) * 3;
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

  // What the page keeps from the browser while no program runs: Tab and the
  // F-keys the program would take (F11 and F12 stay the browser's), in short
  // what BrowserKeyOf in web/keymap.cpp keeps whatever the modifiers.
  function keptWithoutProgram(key) {
    return key === 'Tab' || /^F([1-9]|10)$/.test(key);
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
    cursor.hidden = false;
    clearField();
    createGlobika({page: page});
  }

  const page = {
    start(module, table) {
      program = module;
      unicode = table;
      module.resize(canvas.width, canvas.height);
    },

    // Device pixels for the canvas, w x h of them at (x, y).
    paint(pixels, x, y, w, h) {
      const image = new ImageData(
          new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length), w, h);
      context.putImageData(image, x, y);
    },

    present(cursorX, cursorY, cursorRgb, shown, news, forKey, changed, playing, gameText,
            caughtUp) {
      cursorAt = [cursorX, cursorY];
      placeCursor();
      cursor.style.backgroundColor = '#' + cursorRgb.toString(16).padStart(6, '0');
      if (changed || cursorX !== shownCursor[0] || cursorY !== shownCursor[1]) restartBlink();
      shownCursor = [cursorX, cursorY];
      if (news) {
        // The help line is read once, with the first screen.
        announce(helpSaid ? news.split('\n') : [help.textContent.trim().replace(/\s+/g, ' ')]
            .concat(news.split('\n')));
        helpSaid = true;
      }
      guardLeaving(!!playing);
      gameField = caughtUp ? gameText : null;
      showGameField();
      if (hook) {
        cells = shown.slice();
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
      clearField();
      ended = true;
      cursor.hidden = true;
      guardLeaving(false);
      endNote.firstChild.textContent = exitCode === 0 ?
          'Program zakonczyl dzialanie.' :
          'Program zakonczyl dzialanie z kodem ' + exitCode + '.';
      endNote.hidden = false;
      announce(endNote.innerText.split('\n'));
      if (hook) hook.ended = true;
    },
  };

  // --- Keys: one path for every keyboard ---------------------------------

  // The modifiers as bits, as the program takes them (web/backend.cpp).
  const CTRL = 1, ALT = 2, SHIFT = 4, META = 8, ALT_GRAPH = 16;

  // Hands a key, named as KeyboardEvent.key names it, with the modifiers as
  // bits, to the program, or to the end note once the program has ended.
  // Gives 0 when the browser should act on it, 1 when the page keeps it, 2
  // when the program took it.
  function pressKey(key, modifiers) {
    if (!audioAsked) {
      audioAsked = true;
      requestAnimationFrame(() => setTimeout(makeAudio));
    }
    if (ended && key === 'Enter' && (modifiers & (CTRL | ALT | META)) === 0) {
      run();
      return 1;
    }
    if (!program || ended) return keptWithoutProgram(key) ? 1 : 0;
    const use = program.pressKey(key, modifiers);
    if (use === 2) gameField = null;  // the program has a key still to take
    if (use === 2 && wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
    return use;
  }

  function modifiersOf(event) {
    return (event.ctrlKey ? CTRL : 0) | (event.altKey ? ALT : 0) | (event.shiftKey ? SHIFT : 0) |
        (event.metaKey ? META : 0) |
        (event.getModifierState && event.getModifierState('AltGraph') ? ALT_GRAPH : 0);
  }

  // The text field holds what the game's field on the screen holds (the name
  // being typed, or the answer), so that a screen reader reads back what the
  // player sees, and a soft keyboard edits that. Each of its characters is
  // kept with whether the program took it as a key: a character taken back
  // is a Backspace only if it was. The game's field is put in once the
  // program has taken every key handed to it (until then the text field is
  // ahead of the screen), and not while an input method composes a word in
  // the text field.
  let typed = [];
  let gameField = null;  // the game's field, until the text field holds it
  let composing = false;

  function clearField() {
    field.value = '';
    typed = [];
    gameField = null;
  }

  function showGameField() {
    if (gameField === null || composing) return;
    if (field.value !== gameField) field.value = gameField;
    typed = [...gameField].map(ch => ({ch: ch, taken: true}));
    gameField = null;
  }

  // A key from the keyboard or the touch keys, with what it does to the
  // field's line.
  function pressNamedKey(key, modifiers) {
    const use = pressKey(key, modifiers);
    if (use === 2 && key === 'Backspace' && typed.length) {
      typed.pop();
      field.value = typed.map(c => c.ch).join('');
    }
    return use;
  }

  // Whether a key types a character: that comes through the field's input
  // event, as a soft keyboard's text does.
  function typesCharacter(event) {
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    return [...event.key].length === 1 && !event.metaKey &&
        (altGraph || (!event.ctrlKey && !event.altKey));
  }

  function onKeyDown(event) {
    // A soft keyboard's keys (229, "Unidentified") and a composition bring
    // their text through the field.
    if (event.isComposing || event.keyCode === 229) return;
    if (event.target === field && typesCharacter(event)) return;
    if (pressNamedKey(event.key, modifiersOf(event)) !== 0) event.preventDefault();
  }

  // What the field's text now holds against what it held: the characters
  // taken back become Backspaces, the new ones keys, a new line Enter. A
  // word being composed is typed as it grows, and its end adds nothing.
  function onFieldInput() {
    const now = [...field.value];
    let same = 0;
    while (same < typed.length && same < now.length && typed[same].ch === now[same]) same++;
    for (let i = typed.length - 1; i >= same; i--)
      if (typed[i].taken) pressKey('Backspace', 0);
    typed.length = same;
    let newLine = false;
    for (const ch of now.slice(same)) {
      if (ch === '\n' || ch === '\r') {
        pressKey('Enter', 0);
        typed = [];
        newLine = true;
      } else {
        typed.push({ch: ch, taken: pressKey(ch, 0) === 2});
      }
    }
    if (newLine) field.value = typed.map(c => c.ch).join('');
  }

  document.addEventListener('keydown', onKeyDown);
  field.addEventListener('input', onFieldInput);
  field.addEventListener('compositionstart', () => { composing = true; });
  field.addEventListener('compositionend', () => {
    composing = false;
    showGameField();
  });
  // A mouse's click anywhere but on the screen leaves the focus in the
  // field; a touch there may take it away, which hides a soft keyboard.
  let pointerKind = 'mouse';
  document.addEventListener('pointerdown', event => {
    pointerKind = event.pointerType;
    if (event.pointerType === 'touch') showKeys();
  }, true);
  document.addEventListener('mousedown', event => {
    if (event.target === field || pointerKind !== 'mouse') return;
    event.preventDefault();
    field.focus({preventScroll: true});
  });

  // --- Keys for touch screens ---------------------------------------------

  // They show once the main pointer is a finger, or a touch is seen; each
  // acts as its key the moment it is touched. A click that no touch or
  // press began (a screen reader's) acts too.
  let pressedAt = -Infinity;

  function showKeys() {
    if (!keys.hidden) return;
    keys.hidden = false;
    layout();
  }

  function release(event) {
    const button = event.target.closest && event.target.closest('button');
    if (button) button.classList.remove('held');
  }

  keys.addEventListener('pointerdown', event => {
    const button = event.target.closest('button[data-key]');
    if (!button) return;
    event.preventDefault();
    pressedAt = performance.now();
    button.classList.add('held');
    pressNamedKey(button.dataset.key, 0);
    // A mouse's press may still move the focus; a touch's cannot.
    if (event.pointerType === 'mouse') field.focus({preventScroll: true});
  });
  for (const type of ['pointerup', 'pointercancel', 'pointerout'])
    keys.addEventListener(type, release);
  // No click, focus change, selection or zoom follows a touch.
  keys.addEventListener('touchstart', event => event.preventDefault(), {passive: false});
  keys.addEventListener('click', event => {
    const button = event.target.closest('button[data-key]');
    if (!button || performance.now() - pressedAt < 1000) return;
    pressNamedKey(button.dataset.key, 0);
  });
  const coarse = window.matchMedia('(pointer: coarse)');
  coarse.addEventListener('change', () => { if (coarse.matches) showKeys(); });

  // --- The screen on whole device pixels ----------------------------------

  // The canvas holds exactly the device pixels it covers, and its edges lie
  // between device pixels: the program scales the VGA screen to them
  // (web/scale.h), so nothing is scaled again by the browser. Places and
  // sizes are whole CSS pixels that are also whole device pixels, as a
  // fractional CSS pixel may be drawn blended with its neighbour.
  const KEY = 48;        // a touch key's height; at least 44 CSS px
  const KEY_WIDE = 64;   // its width in a column beside the screen
  const GAP = 6;         // between keys
  const SPACE = 10;      // between the screen, the keys and the help line
  const LAYOUTS = {wide: [5, 2], mid: [3, 4], tall: [2, 5]};  // columns, rows
  keys.style.gap = GAP + 'px';
  let deviceSize = [0, 0];

  function isWhole(value) {
    return Math.abs(value - Math.round(value)) < 1e-3;
  }

  // The nearest whole CSS pixel at or below `css` that is a whole number of
  // device pixels too (searching no further than 64 pixels).
  function snapDown(css, ratio) {
    const top = Math.floor(css + 1e-6);
    for (let v = top; v > top - 64 && v > 0; v--) if (isWhole(v * ratio)) return v;
    return Math.max(top, 0);
  }

  // The same, the nearest either way.
  function snapNear(css, ratio) {
    const middle = Math.round(css);
    for (let d = 0; d < 64; d++) {
      if (isWhole((middle - d) * ratio)) return middle - d;
      if (isWhole((middle + d) * ratio)) return middle + d;
    }
    return middle;
  }

  // The largest 4:3 screen within width x height: [width, height] in CSS px.
  function fitScreen(width, height, ratio) {
    const w = snapDown(Math.max(0, Math.min(width, height * 4 / 3)), ratio);
    let h = snapNear(w * 3 / 4, ratio);
    if (h > height) h = snapDown(height, ratio);
    return [w, h];
  }

  // Full screen that the page did not ask for, as the browser's own (F11).
  const fullScreenMode = window.matchMedia('(display-mode: fullscreen)');

  function fullScreen() {
    return !!document.fullscreenElement || fullScreenMode.matches;
  }

  // The part of the window that shows: the visual viewport, which a soft
  // keyboard shrinks, unless the player has zoomed in.
  function shownArea() {
    const view = window.visualViewport;
    if (view && Math.abs(view.scale - 1) < 0.01)
      return {left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height};
    return {left: 0, top: 0, width: document.documentElement.clientWidth,
            height: window.innerHeight};
  }

  // Where the screen and the touch keys go in `area`: keys below the screen
  // or beside it, whichever leaves the larger screen. Gives the screen's and
  // the keys' boxes (CSS px, relative to the area) and the keys' layout.
  function arrange(area, ratio, withKeys) {
    if (!withKeys) {
      const [w, h] = fitScreen(area.width, area.height, ratio);
      return {screen: {left: (area.width - w) / 2, top: (area.height - h) / 2, width: w,
                       height: h}};
    }
    // Below: two rows of five keys, as wide as the screen, but not narrower
    // than five keys of 48 px.
    const belowHeight = 2 * KEY + GAP;
    const [bw, bh] = fitScreen(area.width, area.height - belowHeight - SPACE, ratio);
    const below = {
      screen: {left: (area.width - bw) / 2, top: 0, width: bw, height: bh},
      layout: 'wide',
    };
    const keysWidth = Math.min(area.width, Math.max(bw, 5 * KEY + 4 * GAP));
    below.keys = {left: (area.width - keysWidth) / 2, top: bh + SPACE, width: keysWidth,
                  height: belowHeight};
    // Beside: a column of keys, two, three or five wide, whichever fits.
    const layout = ['tall', 'mid', 'wide'].find(name =>
        LAYOUTS[name][1] * (KEY + GAP) - GAP <= area.height) || 'wide';
    const [columns, rows] = LAYOUTS[layout];
    const sideWidth = columns * (KEY_WIDE + GAP) - GAP, sideHeight = rows * (KEY + GAP) - GAP;
    const [sw, sh] = fitScreen(area.width - sideWidth - SPACE, area.height, ratio);
    const left = (area.width - sw - SPACE - sideWidth) / 2;
    const beside = {
      screen: {left: left, top: (area.height - sh) / 2, width: sw, height: sh},
      keys: {left: left + sw + SPACE, top: (area.height - sideHeight) / 2, width: sideWidth,
             height: sideHeight},
      layout: layout,
    };
    return beside.screen.width > below.screen.width ? beside : below;
  }

  // The box of the whole arrangement: the screen and the keys.
  function extent(plan) {
    const boxes = plan.keys ? [plan.screen, plan.keys] : [plan.screen];
    const left = Math.min(...boxes.map(b => b.left)), top = Math.min(...boxes.map(b => b.top));
    return {left: left, top: top, right: Math.max(...boxes.map(b => b.left + b.width)),
            bottom: Math.max(...boxes.map(b => b.top + b.height))};
  }

  // The height the help line takes at `width`. Measuring it makes the browser
  // lay the page out, so as its text never changes, the height is measured
  // once for each width and device pixel ratio.
  const helpHeights = new Map();

  function helpHeight(width, ratio) {
    width = Math.max(0, width);
    const key = width + ' ' + ratio;
    let height = helpHeights.get(key);
    if (height === undefined) {
      help.style.width = width + 'px';
      height = Math.ceil(help.getBoundingClientRect().height);
      if (helpHeights.size >= 64) helpHeights.clear();
      helpHeights.set(key, height);
    }
    return height;
  }

  function shift(plan, dx, dy) {
    for (const box of [plan.screen, plan.keys]) {
      if (!box) continue;
      box.left += dx;
      box.top += dy;
    }
  }

  // Where the help line fits in the black around the arrangement: below it,
  // or in the left margin, the arrangement moved up or right as far as that
  // needs. Null when it fits nowhere.
  function helpPlace(area, ratio, plan) {
    let box = extent(plan);
    const belowHeight = helpHeight(area.width - 2 * SPACE, ratio);
    const room = area.height - (box.bottom - box.top) - SPACE - belowHeight;
    if (room >= 0) {
      shift(plan, 0, Math.min(0, room - box.top));
      box = extent(plan);
      return {left: SPACE, top: box.bottom + SPACE, width: area.width - 2 * SPACE};
    }
    const width = Math.max(140, box.left - 2 * SPACE);
    if (width + 2 * SPACE <= area.width - (box.right - box.left)) {
      const height = helpHeight(width, ratio);
      if (height <= area.height) {
        shift(plan, Math.max(0, width + 2 * SPACE - box.left), 0);
        return {left: SPACE, top: area.height - height, width: width};
      }
    }
    return null;
  }

  function place(element, box, offset) {
    element.style.left = offset.left + box.left + 'px';
    element.style.top = offset.top + box.top + 'px';
    element.style.width = box.width + 'px';
    if (box.height !== undefined) element.style.height = box.height + 'px';
  }

  // What the last layout was made for: the shown area, the device pixel
  // ratio, whether the keys show and whether the page is in full screen.
  let laidOutFor = '';

  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const area = shownArea();
    const withKeys = !keys.hidden;
    const full = fullScreen();
    const laysOutFor = [area.left, area.top, area.width, area.height, ratio, withKeys, full].join();
    if (laysOutFor === laidOutFor) return;  // as the page already lies
    laidOutFor = laysOutFor;
    help.hidden = full;
    let plan = arrange(area, ratio, withKeys);
    let helpBox = help.hidden ? null : helpPlace(area, ratio, plan);
    if (!help.hidden && !helpBox) {
      // No room in the black: a strip at the foot is kept for the line.
      const strip = helpHeight(area.width - 2 * SPACE, ratio) + SPACE;
      plan = arrange({left: area.left, top: area.top, width: area.width,
                      height: Math.max(0, area.height - strip)}, ratio, withKeys);
      helpBox = {left: SPACE, top: area.height - strip + SPACE, width: area.width - 2 * SPACE};
    }
    // Whole CSS pixels that are whole device pixels, from the area's corner.
    const corner = {left: snapNear(area.left, ratio), top: snapNear(area.top, ratio)};
    const screen = plan.screen;
    screen.left = snapNear(screen.left, ratio);
    screen.top = snapNear(screen.top, ratio);
    document.documentElement.classList.add('placed');
    place(display, screen, corner);
    display.style.setProperty('--row', screen.height / ROWS + 'px');
    if (plan.keys) {
      keys.className = plan.layout;
      place(keys, plan.keys, corner);
    }
    if (helpBox) place(help, helpBox, corner);

    const size = [Math.round(screen.width * ratio), Math.round(screen.height * ratio)];
    if (size[0] !== deviceSize[0] || size[1] !== deviceSize[1]) {
      deviceSize = size;
      canvas.width = size[0];
      canvas.height = size[1];
      if (program) program.resize(size[0], size[1]);
    }
    placeCursor();
  }

  // The cursor on whole device pixels of its cell's scan lines.
  function placeCursor() {
    const ratio = window.devicePixelRatio || 1;
    const [w, h] = deviceSize;
    const x = column => Math.round(column * CELL_WIDTH * w / (COLUMNS * CELL_WIDTH)) / ratio;
    const y = line => Math.round(line * h / (ROWS * CELL_HEIGHT)) / ratio;
    const [cx, cy] = cursorAt;
    const top = (cy - 1) * CELL_HEIGHT + CURSOR_TOP, end = (cy - 1) * CELL_HEIGHT + CURSOR_END;
    cursor.style.left = x(cx - 1) + 'px';
    cursor.style.width = x(cx) - x(cx - 1) + 'px';
    cursor.style.top = y(top) + 'px';
    cursor.style.height = y(end) - y(top) + 'px';
  }

  // Laid out again when the window, its zoom or device pixel ratio, the
  // visual viewport (a soft keyboard) or full screen change.
  let ratioQuery = null;

  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', onRatioChange);
    ratioQuery = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    ratioQuery.addEventListener('change', onRatioChange);
  }

  function onRatioChange() {
    watchRatio();
    layout();
  }

  window.addEventListener('resize', layout);
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', layout);
    window.visualViewport.addEventListener('scroll', layout);
  }
  document.addEventListener('fullscreenchange', layout);
  fullScreenMode.addEventListener('change', layout);
  watchRatio();

  // --- Leaving --------------------------------------------------------------

  // While a game is in progress, the browser asks before a reload, Back or a
  // closed tab loses it. The listener is there only then, as a page with one
  // may be kept from the browser's back-forward cache.
  let guarded = false;

  function askBeforeLeaving(event) {
    event.preventDefault();
    event.returnValue = '';
  }

  function guardLeaving(on) {
    if (on === guarded) return;
    guarded = on;
    if (on) window.addEventListener('beforeunload', askBeforeLeaving);
    else window.removeEventListener('beforeunload', askBeforeLeaving);
    if (hook) hook.guarded = on;
  }

  keys.hidden = !coarse.matches;
  layout();
  field.focus({preventScroll: true});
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

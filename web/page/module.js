// Runs inside the program's module (linked with --pre-js): what the page
// calls on the running program.

// Hands the program a key, named as KeyboardEvent.key names it, with the
// modifiers as bits (1 Ctrl, 2 Alt, 4 Shift, 8 Meta, 16 AltGr): 0 when the
// browser should act on it, 1 when the page should keep it, 2 when the
// program took it.
Module['pressKey'] = function (key, modifiers) {
  stringToUTF8(key, _WebKeyName(), 64);
  return _WebKeyDown(modifiers);
};

// Tells the program that the canvas is now width x height device pixels.
Module['resize'] = function (width, height) {
  _WebResize(width, height);
};

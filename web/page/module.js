// Runs inside the program's module (linked with --pre-js): what the page
// calls on the running program.

// Asks the program about a key that went down: 0 when the browser should act
// on it, 1 when the page should keep it, 2 when the program took it.
Module['keyDown'] = function (event) {
  var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.shiftKey ? 4 : 0) |
      (event.metaKey ? 8 : 0) |
      (event.getModifierState && event.getModifierState('AltGraph') ? 16 : 0);
  stringToUTF8(event.key, _WebKeyName(), 64);
  return _WebKeyDown(modifiers);
};

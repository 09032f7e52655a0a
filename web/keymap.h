// Which key the program gets for a key the browser reports: the same key the
// terminal backend gives for that key, or none. The browser names a key by
// its KeyboardEvent.key value ("ArrowUp", "F5", "Enter", or the character it
// types, "a", "?", "ł") and its modifiers.
#pragma once

#include <string_view>

#include "console/backend.h"

namespace globika::web {

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool meta = false;
    bool altGraph = false;  // AltGr, which some systems also report as Ctrl+Alt
};

// What becomes of a key the browser reports.
enum class KeyUse : uint8_t {
    kBrowser,  // the browser acts on it as it would (Alt, Cmd, Ctrl+Shift, Ctrl+C, ...)
    kPage,     // the page keeps it from the browser, but it gives the program no key
    kProgram,  // the program gets `key`
};

struct BrowserKey {
    KeyUse use = KeyUse::kBrowser;
    console::Key key;
};

BrowserKey BrowserKeyOf(std::string_view name, KeyModifiers modifiers);

}  // namespace globika::web

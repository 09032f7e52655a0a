// The browser's keys as the terminal backend would give them. Each key is
// turned into the input unit that the terminal reader would have made of it
// (a typed character, or a key the terminal library recognised) and decoded
// by console/keys.h, so the program gets exactly the same keys.
//
// The page leaves to the browser what a terminal emulator keeps for itself or
// the terminal turns into a signal: Alt, Cmd and Ctrl+Shift combinations,
// Ctrl+C, Ctrl+Z and Ctrl+\, and Ctrl with anything but a letter, [ or ] (so
// the zoom keys, Ctrl with + - = 0, zoom). F11 and F12, which the program
// never uses, go to the browser too (full screen, developer tools). The other
// F-keys and Tab stay in the page whatever the modifiers, so that F5 cannot
// reload it and Tab cannot move the focus out of it.
#include "web/keymap.h"

#include <cstdint>

#include "console/keys.h"

namespace globika::web {

using namespace globika::console;

namespace {

struct NamedKey {
    std::string_view name;
    int32_t unit;
};

constexpr int32_t Extended(uint8_t scan) {
    return KeyUnit(Key{scan, true});
}

// Keys that a terminal sends as escape sequences, which a modifier changes
// into sequences the program drops.
constexpr NamedKey kEscapeKeys[] = {
    {"ArrowUp", Extended(kScanUp)},     {"ArrowDown", Extended(kScanDown)},
    {"ArrowLeft", Extended(kScanLeft)}, {"ArrowRight", Extended(kScanRight)},
    {"Home", Extended(kScanHome)},      {"End", Extended(kScanEnd)},
    {"PageUp", Extended(kScanPgUp)},    {"PageDown", Extended(kScanPgDn)},
    {"Insert", Extended(kScanInsert)},  {"Delete", Extended(kScanDelete)},
    {"F1", Extended(kScanF1)},          {"F2", Extended(kScanF2)},
    {"F3", Extended(kScanF3)},          {"F4", Extended(kScanF4)},
    {"F5", Extended(kScanF5)},          {"F6", Extended(kScanF6)},
    {"F7", Extended(kScanF7)},          {"F8", Extended(kScanF8)},
    {"F9", Extended(kScanF9)},          {"F10", Extended(kScanF10)},
    {"F11", Extended(kScanF11)},        {"F12", Extended(kScanF12)},
};

// Keys that a terminal sends as one control character, with Shift as well.
constexpr NamedKey kControlKeys[] = {
    {"Enter", 13},
    {"Escape", 27},
    {"Backspace", 127},
};

bool IsFunctionKey(std::string_view name) {
    return name.size() >= 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9';
}

bool IsBrowsersKey(std::string_view name) {
    return name == "F11" || name == "F12";
}

// The code point of a name that is one character, or -1.
int32_t SingleCharacter(std::string_view name) {
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(name[i]); };
    const std::size_t size = name.size();
    if (size == 0) return -1;
    int length;
    int32_t c;
    if (byte(0) < 0x80) {
        length = 1;
        c = byte(0);
    } else if ((byte(0) & 0xE0) == 0xC0) {
        length = 2;
        c = byte(0) & 0x1F;
    } else if ((byte(0) & 0xF0) == 0xE0) {
        length = 3;
        c = byte(0) & 0x0F;
    } else if ((byte(0) & 0xF8) == 0xF0) {
        length = 4;
        c = byte(0) & 0x07;
    } else {
        return -1;
    }
    if (size != static_cast<std::size_t>(length)) return -1;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return -1;
        c = c << 6 | (byte(i) & 0x3F);
    }
    return c;
}

// The program's key for an input unit, as the terminal reader decodes it.
BrowserKey FromUnit(int32_t unit) {
    const int32_t units[] = {unit};
    const Decoded decoded = DecodeKey(units, true);
    if (!decoded.hasKey) return BrowserKey{KeyUse::kPage, {}};
    return BrowserKey{KeyUse::kProgram, decoded.key};
}

}  // namespace

BrowserKey BrowserKeyOf(std::string_view name, KeyModifiers modifiers) {
    if (IsBrowsersKey(name)) return BrowserKey{KeyUse::kBrowser, {}};
    const bool isFunctionKey = IsFunctionKey(name);
    const BrowserKey kept{isFunctionKey || name == "Tab" ? KeyUse::kPage : KeyUse::kBrowser, {}};
    // AltGr types characters; it is no Ctrl or Alt of the user's.
    if (modifiers.altGraph) modifiers.ctrl = modifiers.alt = false;
    if (modifiers.meta || modifiers.alt || (modifiers.ctrl && modifiers.shift)) return kept;

    for (const NamedKey& key : kEscapeKeys)
        if (key.name == name) return modifiers.ctrl || modifiers.shift ? kept : FromUnit(key.unit);
    if (name == "Tab") return modifiers.shift || modifiers.ctrl ? kept : FromUnit(9);
    for (const NamedKey& key : kControlKeys)
        if (key.name == name) return FromUnit(key.unit);

    const int32_t c = SingleCharacter(name);
    if (c < 0) return kept;  // keys that type nothing: Shift, CapsLock, Dead, ...
    if (modifiers.ctrl) {
        if (c >= 'a' && c <= 'z' && c != 'c' && c != 'z') return FromUnit(c - 'a' + 1);
        if (c >= 'A' && c <= 'Z' && c != 'C' && c != 'Z') return FromUnit(c - 'A' + 1);
        if (c == '[' || c == ']') return FromUnit(c & 0x1F);
        return kept;
    }
    return FromUnit(TypedUnit(static_cast<uint32_t>(c)));
}

}  // namespace globika::web

// The browser's keys give the program the keys the terminal gives, and the
// page keeps from the browser what it must (F-keys, Tab) and no more: F11,
// F12 and the zoom keys, which the program never uses, stay the browser's.
#include "web/keymap.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

using namespace globika::console;
using namespace globika::web;

namespace {

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kShift{.shift = true};
constexpr KeyModifiers kAlt{.alt = true};
constexpr KeyModifiers kMeta{.meta = true};
constexpr KeyModifiers kCtrlShift{.ctrl = true, .shift = true};
// AltGr as Windows reports it: Ctrl and Alt as well.
constexpr KeyModifiers kAltGr{.ctrl = true, .alt = true, .altGraph = true};

struct KeyCase {
    const char* name;
    KeyModifiers modifiers;
    KeyUse use;
    Key key;  // when the program gets one
};

constexpr Key Ext(uint8_t scan) {
    return Key{scan, true};
}
constexpr Key Code(uint8_t code) {
    return Key{code, false};
}

TEST(BrowserKeys, GiveTheTerminalsKeys) {
    const KeyUse program = KeyUse::kProgram, page = KeyUse::kPage, browser = KeyUse::kBrowser;
    const KeyCase cases[] = {
        {"ArrowUp", kNone, program, Ext(kScanUp)},
        {"ArrowDown", kNone, program, Ext(kScanDown)},
        {"ArrowLeft", kNone, program, Ext(kScanLeft)},
        {"ArrowRight", kNone, program, Ext(kScanRight)},
        {"Home", kNone, program, Ext(kScanHome)},
        {"End", kNone, program, Ext(kScanEnd)},
        {"PageUp", kNone, program, Ext(kScanPgUp)},
        {"PageDown", kNone, program, Ext(kScanPgDn)},
        {"Insert", kNone, program, Ext(kScanInsert)},
        {"Delete", kNone, program, Ext(kScanDelete)},
        {"F1", kNone, program, Ext(kScanF1)},
        {"F5", kNone, program, Ext(kScanF5)},
        {"F10", kNone, program, Ext(kScanF10)},
        {"Enter", kNone, program, Code(13)},
        {"Enter", kShift, program, Code(13)},
        {"Escape", kNone, program, Code(27)},
        {"Backspace", kNone, program, Code(8)},
        {"Tab", kNone, program, Code(9)},
        // Typed characters: ASCII as it is, others by code page 437.
        {"a", kNone, program, Code('a')},
        {"A", kShift, program, Code('A')},
        {" ", kNone, program, Code(' ')},
        {"?", kShift, program, Code('?')},
        {"~", kShift, program, Code('~')},
        {"ü", kNone, program, Code(129)},
        {"é", kNone, program, Code(130)},
        {"ü", kAltGr, program, Code(129)},
        {"ł", kAltGr, page, {}},  // no such character in code page 437
        {"€", kNone, page, {}},
        // Ctrl with a letter gives its control code, as decoded by the
        // terminal's rules (Ctrl+J is Enter, Ctrl+[ is ESC).
        {"a", kCtrl, program, Code(1)},
        {"d", kCtrl, program, Code(4)},
        {"F", kCtrl, program, Code(6)},
        {"s", kCtrl, program, Code(19)},
        {"h", kCtrl, program, Code(8)},
        {"j", kCtrl, program, Code(13)},
        {"[", kCtrl, program, Code(27)},
        {"]", kCtrl, program, Code(29)},
        // What a terminal turns into a signal, or keeps for itself.
        {"c", kCtrl, browser, {}},
        {"z", kCtrl, browser, {}},
        {"\\", kCtrl, browser, {}},
        {"1", kCtrl, browser, {}},
        // The zoom keys.
        {"+", kCtrl, browser, {}},
        {"=", kCtrl, browser, {}},
        {"-", kCtrl, browser, {}},
        {"0", kCtrl, browser, {}},
        {"+", kCtrlShift, browser, {}},
        {"=", kMeta, browser, {}},
        {"-", kMeta, browser, {}},
        {"i", kCtrlShift, browser, {}},
        {"a", kAlt, browser, {}},
        {"ArrowLeft", kAlt, browser, {}},
        {"r", kMeta, browser, {}},
        // Modified cursor keys send sequences the program drops.
        {"ArrowUp", kShift, browser, {}},
        {"Home", kCtrl, browser, {}},
        // Full screen and the developer tools, whatever the modifiers.
        {"F11", kNone, browser, {}},
        {"F12", kNone, browser, {}},
        {"F11", kShift, browser, {}},
        {"F12", kCtrlShift, browser, {}},
        // The other F-keys and Tab never reach the browser.
        {"F5", kCtrl, page, {}},
        {"F5", kShift, page, {}},
        {"F4", kAlt, page, {}},
        {"F1", kMeta, page, {}},
        {"Tab", kShift, page, {}},
        {"F13", kNone, page, {}},
        // Keys that type nothing.
        {"Shift", kShift, browser, {}},
        {"Control", kCtrl, browser, {}},
        {"CapsLock", kNone, browser, {}},
        {"Dead", kNone, browser, {}},
        {"Unidentified", kNone, browser, {}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ctrl=" + std::to_string(c.modifiers.ctrl) +
                     " alt=" + std::to_string(c.modifiers.alt) +
                     " shift=" + std::to_string(c.modifiers.shift) +
                     " meta=" + std::to_string(c.modifiers.meta));
        const BrowserKey got = BrowserKeyOf(c.name, c.modifiers);
        EXPECT_EQ(static_cast<int>(got.use), static_cast<int>(c.use));
        if (c.use != KeyUse::kProgram) continue;
        EXPECT_EQ(got.key.code, c.key.code);
        EXPECT_EQ(got.key.extended, c.key.extended);
    }
}

TEST(BrowserKeys, BrokenCharacterNamesTypeNothing) {
    for (const char* name : {"\xC3", "\xC3\xBC\xBC", "\xFF", "\x80", "ab"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(static_cast<int>(BrowserKeyOf(name, kNone).use),
                  static_cast<int>(KeyUse::kProgram));
    }
}

}  // namespace

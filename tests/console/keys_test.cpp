// Key decoding. Each case decodes a whole stream of input units the way the
// terminal reader does, key after key, and compares the list of keys it
// yields, so that "exactly one ESC" and "types nothing" are checked as such.
// Units are written as UTF-32 strings: typed characters by their code points,
// keys the terminal library recognised by their KeyUnit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"

// GCC 12 at -O3 warns of an overlap inside std::string's operator+ that cannot happen.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

using namespace globika::console;

namespace {

// A key as a test reads it: an extended key by its name, a printable
// character as itself, anything else as # and its code.
std::string Name(Key key) {
    if (key.extended) {
        switch (key.code) {
            case kScanF1:
                return "F1";
            case kScanF2:
                return "F2";
            case kScanF3:
                return "F3";
            case kScanF4:
                return "F4";
            case kScanF5:
                return "F5";
            case kScanF6:
                return "F6";
            case kScanF7:
                return "F7";
            case kScanF8:
                return "F8";
            case kScanF9:
                return "F9";
            case kScanF10:
                return "F10";
            case kScanF11:
                return "F11";
            case kScanF12:
                return "F12";
            case kScanHome:
                return "Home";
            case kScanEnd:
                return "End";
            case kScanUp:
                return "Up";
            case kScanDown:
                return "Down";
            case kScanLeft:
                return "Left";
            case kScanRight:
                return "Right";
            case kScanPgUp:
                return "PgUp";
            case kScanPgDn:
                return "PgDn";
            case kScanInsert:
                return "Insert";
            case kScanDelete:
                return "Delete";
        }
        return "extended #" + std::to_string(key.code);
    }
    if (key.code == 27) return "Esc";
    if (key.code == 13) return "Enter";
    if (key.code == 8) return "Backspace";
    if (key.code >= 32 && key.code <= 126) return std::string(1, static_cast<char>(key.code));
    return "#" + std::to_string(key.code);
}

std::vector<int32_t> Units(std::u32string_view text) {
    return std::vector<int32_t>(text.begin(), text.end());
}

// Decodes the stream to its end, as the reader does once no further unit
// will come.
std::vector<std::string> DecodeAll(std::u32string_view text) {
    const std::vector<int32_t> units = Units(text);
    std::vector<std::string> keys;
    std::size_t at = 0;
    while (at < units.size()) {
        const Decoded d = DecodeKey(std::span(units).subspan(at), true);
        if (d.consumed <= 0 || at + static_cast<std::size_t>(d.consumed) > units.size()) {
            ADD_FAILURE() << "consumed " << d.consumed << " of " << units.size() - at
                          << " units at unit " << at;
            break;
        }
        if (d.hasKey) keys.push_back(Name(d.key));
        at += static_cast<std::size_t>(d.consumed);
    }
    return keys;
}

std::u32string Repeat(std::u32string_view text, int times) {
    std::u32string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::u32string Unit(int32_t unit) {
    return std::u32string(1, static_cast<char32_t>(unit));
}

const std::u32string kOverLong = U"\x1b[" + Repeat(U"1;", 40) + U"1~";

struct KeyCase {
    const char* name;
    std::u32string units;
    std::vector<std::string> keys;
};

TEST(DecodeKey, StreamsGiveTheKeysTheProgramReads) {
    const KeyCase cases[] = {
        // The key forms known here.
        {"CSI cursor keys",
         U"\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F",
         {"Up", "Down", "Right", "Left", "Home", "End"}},
        {"SS3 cursor keys and F1-F4",
         U"\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF\x1bOP\x1bOQ\x1bOR\x1bOS",
         {"Up", "Down", "Right", "Left", "Home", "End", "F1", "F2", "F3", "F4"}},
        {"the Linux console's F1-F5",
         U"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
         {"F1", "F2", "F3", "F4", "F5"}},
        {"ESC [ n ~ editing keys",
         U"\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~",
         {"Home", "Insert", "Delete", "End", "PgUp", "PgDn", "Home", "End"}},
        {"ESC [ n ~ function keys",
         U"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"
         U"\x1b[23~\x1b[24~",
         {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"}},
        {"keypad in application mode",
         U"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"
         U"\x1bOj\x1bOk\x1bOl\x1bOm\x1bOn\x1bOo\x1bOX\x1bOM",
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "+", ",", "-", ".", "/", "=",
          "Enter"}},
        {"keys the terminal library recognised",
         Unit(KeyUnit(Key{kScanF5, true})) + Unit(KeyUnit(Key{kScanPgDn, true})) +
             Unit(KeyUnit(Key{8, false})) + Unit(KeyUnit(Key{13, false})),
         {"F5", "PgDn", "Backspace", "Enter"}},
        // Code 0 would make ReadKeyCode take the next key for a scan code.
        {"recognised keys the console does not give",
         Unit(KeyUnit(Key{0, false})) + Unit(KeyUnit(Key{'q', false})) +
             Unit(KeyUnit(Key{27, false})) + Unit(KeyUnit(Key{130, false})) +
             Unit(KeyUnit(Key{0, true})) + Unit(KeyUnit(Key{kScanF10 + 1, true})) +
             Unit(KeyUnit(Key{255, true})),
         {}},
        {"a recognised key that means nothing", Unit(kIgnoredKeyUnit) + U"a", {"a"}},
        {"Backspace from DEL and BS", U"\x7f\b", {"Backspace", "Backspace"}},
        {"Enter from CR and LF", U"\r\n", {"Enter", "Enter"}},
        {"a lone ESC", U"\x1b", {"Esc"}},
        {"printable ASCII", U" az~", {" ", "a", "z", "~"}},
        {"control characters pass for line input",
         U"\x01\x04\x06\x13\t",
         {"#1", "#4", "#6", "#19", "#9"}},
        {"characters that code page 437 has",
         U"é°ÄßΣ─",
         {"#130", "#248", "#142", "#225", "#228", "#196"}},

        // Hostile and unknown forms: consumed whole, nothing typed.
        {"Alt+letter", U"\x1bx\x1bqb", {"b"}},
        {"ESC ESC", U"\x1b\x1b", {}},
        {"Alt with a cursor key", U"\x1b\x1b[A\x1b\x1bOB", {}},
        {"Alt with a recognised key", U"\x1b" + Unit(KeyUnit(Key{kScanUp, true})), {}},
        {"paste markers around pasted text", U"\x1b[200~Rzym\x1b[201~", {"R", "z", "y", "m"}},
        {"focus events", U"\x1b[I\x1b[O", {}},
        {"modified and unknown CSI keys",
         U"\x1b[1;5P\x1b[27;5;109~\x1b[109;5u\x1b[99~\x1b[1;5A",
         {}},
        {"CSI with an intermediate byte", U"\x1b[1 q", {}},
        {"old SS3 modifier form", U"\x1bO5A", {}},
        {"an SGR mouse report", U"\x1b[<0;10;5M\x1b[<0;10;5m", {}},
        {"an SGR mouse report whose ESC [ < the terminal took cannot be told from typing",
         U"0;10;5M",
         {"0", ";", "1", "0", ";", "5", "M"}},
        {"X10 mouse reports", U"\x1b[M !!\x1b[M\x7f\xff!", {}},
        {"an over-long parameter run", kOverLong + U"a", {"a"}},
        {"an over-long run of digits", U"\x1b[" + Repeat(U"9", 300) + U"A", {}},
        {"NUL and an error value", std::u32string{0, 0xFFFFFFFF}, {}},
        {"C1 controls", U"\x80\x85\x9b\x9f", {}},
        {"a character that code page 437 lacks", U"ł€😀", {}},
        {"graphic forms of control codes (U+263A is not Ctrl+A)", U"☺♥↑⌂", {}},

        // Cut off with nothing more to come, or broken off by the next key.
        {"cut-off CSI", U"\x1b[", {}},
        {"cut-off parameters", U"\x1b[1;5", {}},
        {"cut-off SS3", U"\x1bO", {}},
        {"cut-off Linux form", U"\x1b[[", {}},
        {"cut-off Alt with a key", U"\x1b\x1b[", {}},
        {"cut-off SGR mouse report", U"\x1b[<0;10;5", {}},
        {"cut-off X10 mouse report", U"\x1b[M !", {}},
        {"a sequence broken off by another", U"\x1b[1\x1b[A", {"Up"}},
        {"a sequence broken off by Enter", U"\x1b[\r\x1bO\r", {"Enter", "Enter"}},
        {"a sequence broken off by ESC", U"\x1b[5\x1b", {"Esc"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeAll(c.units), c.keys);
    }
}

// The terminal library decodes the old five- and six-byte UTF-8 forms to
// values beyond Unicode, among them every recognised key's unit; typed, they
// give no unit at all.
TEST(TypedUnit, KeepsUnicodeAndDropsWhatLiesBeyond) {
    const struct {
        uint32_t character;
        int32_t unit;
    } cases[] = {
        {'a', 'a'},
        {0xE9, 0xE9},
        {0x10FFFF, 0x10FFFF},
        {0x110000, 0},
        {static_cast<uint32_t>(KeyUnit(Key{0, false})), 0},
        {static_cast<uint32_t>(KeyUnit(Key{kScanF5, true})), 0},
        {0x7FFFFFFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        EXPECT_EQ(TypedUnit(c.character), c.unit);
    }
}

// Until a sequence is whole, the decoder asks for more units; then it takes
// the whole sequence at once. A unit that cannot begin a sequence is taken at
// once.
TEST(DecodeKey, SplitSequencesWaitForTheirRest) {
    const std::u32string sequences[] = {
        U"\x1b[A",      U"\x1bOP",         U"\x1b[[E",
        U"\x1b[15~",    U"\x1b[200~",      U"\x1b[<0;10;5M",
        U"\x1b[M !!",   U"\x1b\x1b[A",     U"\x1bx",
        U"\x1b[1;5P",   U"\x1b[27;5;109~", U"\x1b\x1bOB",
        U"\x1b[109;5u", kOverLong,         U"a",
        U"é",           U"\x7f",
    };
    for (const std::u32string& sequence : sequences) {
        const std::vector<int32_t> units = Units(sequence);
        for (std::size_t length = 1; length < units.size(); ++length) {
            SCOPED_TRACE(testing::Message()
                         << "first " << length << " units of #" << (&sequence - sequences));
            EXPECT_EQ(DecodeKey(std::span(units).first(length), false).consumed, 0);
        }
        SCOPED_TRACE(testing::Message() << "all of #" << (&sequence - sequences));
        EXPECT_EQ(DecodeKey(units, false).consumed, static_cast<int>(units.size()));
    }
    EXPECT_EQ(DecodeKey({}, true).consumed, 0);
}

}  // namespace

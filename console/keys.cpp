// The escape-sequence forms known here are the ANSI/VT forms that xterm,
// rxvt, tmux, screen and the Linux console send for the keys the program
// reads. Any other sequence (modified keys, mouse reports, paste markers,
// focus reports) is consumed whole and gives no key.
#include "console/keys.h"

#include "console/charset.h"

namespace globika::console {

namespace {

constexpr int32_t kEsc = kKeyEscape;

constexpr Key Extended(uint8_t scan) {
    return Key{scan, true};
}

struct FinalForm {
    char final;
    Key key;
};

// ESC [ <final> with no parameters.
constexpr FinalForm kCsiFinals[] = {
    {'A', Extended(kScanUp)},   {'B', Extended(kScanDown)}, {'C', Extended(kScanRight)},
    {'D', Extended(kScanLeft)}, {'H', Extended(kScanHome)}, {'F', Extended(kScanEnd)},
};

// ESC O <final>: cursor keys in application mode, F1-F4, the keypad.
constexpr FinalForm kSs3Finals[] = {
    {'A', Extended(kScanUp)},   {'B', Extended(kScanDown)},   {'C', Extended(kScanRight)},
    {'D', Extended(kScanLeft)}, {'H', Extended(kScanHome)},   {'F', Extended(kScanEnd)},
    {'P', Extended(kScanF1)},   {'Q', Extended(kScanF2)},     {'R', Extended(kScanF3)},
    {'S', Extended(kScanF4)},   {'M', Key{kKeyEnter, false}}, {'j', Key{'*', false}},
    {'k', Key{'+', false}},     {'l', Key{',', false}},       {'m', Key{'-', false}},
    {'n', Key{'.', false}},     {'o', Key{'/', false}},       {'p', Key{'0', false}},
    {'q', Key{'1', false}},     {'r', Key{'2', false}},       {'s', Key{'3', false}},
    {'t', Key{'4', false}},     {'u', Key{'5', false}},       {'v', Key{'6', false}},
    {'w', Key{'7', false}},     {'x', Key{'8', false}},       {'y', Key{'9', false}},
    {'X', Key{'=', false}},
};

// ESC [ [ <final>: the Linux console's F1-F5.
constexpr FinalForm kLinuxFinals[] = {
    {'A', Extended(kScanF1)}, {'B', Extended(kScanF2)}, {'C', Extended(kScanF3)},
    {'D', Extended(kScanF4)}, {'E', Extended(kScanF5)},
};

struct NumberForm {
    int number;
    Key key;
};

// ESC [ <number> ~
constexpr NumberForm kCsiNumbers[] = {
    {1, Extended(kScanHome)}, {2, Extended(kScanInsert)}, {3, Extended(kScanDelete)},
    {4, Extended(kScanEnd)},  {5, Extended(kScanPgUp)},   {6, Extended(kScanPgDn)},
    {7, Extended(kScanHome)}, {8, Extended(kScanEnd)},    {11, Extended(kScanF1)},
    {12, Extended(kScanF2)},  {13, Extended(kScanF3)},    {14, Extended(kScanF4)},
    {15, Extended(kScanF5)},  {17, Extended(kScanF6)},    {18, Extended(kScanF7)},
    {19, Extended(kScanF8)},  {20, Extended(kScanF9)},    {21, Extended(kScanF10)},
    {23, Extended(kScanF11)}, {24, Extended(kScanF12)},
};

template <std::size_t N>
Decoded Final(const FinalForm (&forms)[N], int32_t final, int consumed) {
    for (const FinalForm& form : forms)
        if (form.final == final) return Decoded{consumed, true, form.key};
    return Decoded{consumed, false, {}};
}

Decoded Dropped(int consumed) {
    return Decoded{consumed, false, {}};
}

bool Between(int32_t unit, int32_t low, int32_t high) {
    return unit >= low && unit <= high;
}

// More units are needed to finish a sequence: wait for them, or, when none
// will come, drop what there is.
Decoded Unfinished(std::span<const int32_t> units, bool complete) {
    return complete ? Dropped(static_cast<int>(units.size())) : Decoded{};
}

// The sequence after ESC [ , whose first unit is units[start].
Decoded Csi(std::span<const int32_t> units, int start, bool complete) {
    const int size = static_cast<int>(units.size());
    if (start < size && units[start] == '[') {
        if (start + 1 >= size) return Unfinished(units, complete);
        if (!Between(units[start + 1], 0x20, 0x7E)) return Dropped(start + 1);
        return Final(kLinuxFinals, units[start + 1], start + 2);
    }
    int i = start;
    int number = 0;
    bool plainNumber = true;  // only digits so far
    while (i < size && Between(units[i], 0x30, 0x3F)) {
        if (Between(units[i], '0', '9') && number < 1000)
            number = number * 10 + (units[i] - '0');
        else
            plainNumber = false;
        ++i;
    }
    const int parametersEnd = i;
    while (i < size && Between(units[i], 0x20, 0x2F))
        ++i;
    if (i >= size) return Unfinished(units, complete);
    if (!Between(units[i], 0x40, 0x7E)) return Dropped(i);  // broken off by another key
    const int32_t final = units[i];
    const int consumed = i + 1;
    if (i != parametersEnd) return Dropped(consumed);  // intermediate bytes
    if (parametersEnd == start) {
        if (final == 'M') {
            // A mouse report in the old form: three raw units follow.
            if (consumed + 3 > size) return Unfinished(units, complete);
            return Dropped(consumed + 3);
        }
        return Final(kCsiFinals, final, consumed);
    }
    if (final == '~' && plainNumber) {
        for (const NumberForm& form : kCsiNumbers)
            if (form.number == number) return Decoded{consumed, true, form.key};
    }
    return Dropped(consumed);
}

// The sequence after ESC O.
Decoded Ss3(std::span<const int32_t> units, int start, bool complete) {
    const int size = static_cast<int>(units.size());
    int i = start;
    while (i < size && Between(units[i], 0x30, 0x3F))
        ++i;  // old modifier forms
    if (i >= size) return Unfinished(units, complete);
    if (!Between(units[i], 0x40, 0x7E)) return Dropped(i);
    if (i != start) return Dropped(i + 1);
    return Final(kSs3Finals, units[i], i + 1);
}

// The extended keys the console gives (console.h).
constexpr uint8_t kKnownScans[] = {
    kScanF1,   kScanF2,   kScanF3,     kScanF4,     kScanF5,   kScanF6,   kScanF7,    kScanF8,
    kScanF9,   kScanF10,  kScanHome,   kScanUp,     kScanPgUp, kScanLeft, kScanRight, kScanEnd,
    kScanDown, kScanPgDn, kScanInsert, kScanDelete, kScanF11,  kScanF12,
};

// A recognised key is taken only when it is one the console gives: an
// extended key it names, or a control key. It never types text, and ESC
// comes only from a lone ESC.
bool KnownKey(Key key) {
    if (!key.extended) return key.code >= 1 && key.code < 32 && key.code != kEsc;
    for (uint8_t scan : kKnownScans)
        if (key.code == scan) return true;
    return false;
}

Decoded SingleUnit(int32_t unit) {
    if (unit >= kKeyUnit && unit <= (kKeyUnit | 0x1FF)) {
        const Key key{static_cast<uint8_t>(unit & 0xFF), (unit & 0x100) != 0};
        return KnownKey(key) ? Decoded{1, true, key} : Dropped(1);
    }
    if (unit == 8 || unit == 127) return Decoded{1, true, Key{kKeyBackspace, false}};
    if (unit == 10 || unit == 13) return Decoded{1, true, Key{kKeyEnter, false}};
    if (Between(unit, 1, 126)) return Decoded{1, true, Key{static_cast<uint8_t>(unit), false}};
    int code = TypedCharToCp437(unit);
    if (code >= 0) return Decoded{1, true, Key{static_cast<uint8_t>(code), false}};
    return Dropped(1);
}

}  // namespace

Decoded DecodeKey(std::span<const int32_t> units, bool complete) {
    const int size = static_cast<int>(units.size());
    if (size == 0) return Decoded{};
    if (units[0] != kEsc) return SingleUnit(units[0]);
    if (size == 1) return complete ? Decoded{1, true, Key{kKeyEscape, false}} : Decoded{};
    if (units[1] == '[') return Csi(units, 2, complete);
    if (units[1] == 'O') return Ss3(units, 2, complete);
    if (units[1] == kEsc) {
        // ESC ESC: Alt with ESC, or Alt with a key that starts with ESC.
        if (size == 2) return Unfinished(units, complete);
        Decoded inner;
        if (units[2] == '[')
            inner = Csi(units, 3, complete);
        else if (units[2] == 'O')
            inner = Ss3(units, 3, complete);
        else
            return Dropped(2);
        return inner.consumed == 0 ? inner : Dropped(inner.consumed);
    }
    return Dropped(2);  // Alt with a character or key
}

int TypedCharToCp437(int32_t codePoint) {
    if (Between(codePoint, 32, 126)) return codePoint;
    if (codePoint < 0xA0) return -1;
    int code = UnicodeToCp437(static_cast<char32_t>(codePoint));
    return code >= 128 ? code : -1;
}

}  // namespace globika::console

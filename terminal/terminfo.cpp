// Every sequence the encoder sends comes from here, out of the terminal's
// terminfo entry: fixed strings as they stand, parameterised ones through
// tiparm, both without their padding, which terminal emulators do not need.
// A capability that the entry lacks stays empty, and the encoder does
// without it.
#include "terminal/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdint>
#include <cwchar>
#include <iterator>

#include "console/charset.h"

namespace globika::terminal {

using namespace globika::console;

namespace {

// The attributes a cell can carry to the terminal, one bit each in this
// order: the capability that turns it on, whether it shows on a blank cell
// (it does when it changes the background or marks the cell itself), and
// whether a cell has it.
struct CellAttribute {
    const char* capability;
    bool showsOnBlank;
    bool (*has)(const Ink& ink, const OutputGlyph& glyph);
};

constexpr CellAttribute kCellAttributes[] = {
    {"bold", false, [](const Ink& ink, const OutputGlyph&) { return ink.bold; }},
    {"rev", true,
     [](const Ink& ink, const OutputGlyph& glyph) { return ink.reverse != glyph.reverse; }},
};
static_assert(std::size(kCellAttributes) <= kMaxAttributes);

bool Present(const char* value) {
    return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// A string capability, or null.
const char* Capability(const char* name) {
    const char* value = tigetstr(name);
    return Present(value) ? value : nullptr;
}

void AppendWithoutPadding(std::string& out, const char* sequence) {
    for (const char* p = sequence; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>')
                ++p;
            if (*p == '\0') break;
            continue;
        }
        out += *p;
    }
}

// The encoder weighs the same moves and colours over and over, so their
// expansions are kept, in a fixed table where a newer one takes the place of
// an older one with the same hash.
struct Expansion {
    const char* capability = nullptr;
    int a = 0, b = 0;
    uint8_t length = 0;
    char bytes[27];
};
Expansion expansions[256];

void ExpandCapability(std::string& out, const char* capability, int a, int b) {
    const std::size_t hash = reinterpret_cast<std::uintptr_t>(capability) * 31 +
                             static_cast<unsigned>(a) * 0x9E3779B1u +
                             static_cast<unsigned>(b) * 131;
    Expansion& kept = expansions[(hash ^ (hash >> 11)) % std::size(expansions)];
    if (kept.capability == capability && kept.a == a && kept.b == b) {
        out.append(kept.bytes, kept.length);
        return;
    }
    std::string expanded;
    if (const char* text = tiparm(capability, a, b)) AppendWithoutPadding(expanded, text);
    out += expanded;
    if (expanded.size() > sizeof kept.bytes) return;
    kept = Expansion{capability, a, b, static_cast<uint8_t>(expanded.size()), {}};
    expanded.copy(kept.bytes, expanded.size());
}

// Some terminals move right by writing a blank, which would change the cell.
bool MovesOnly(const std::string& sequence) {
    for (char c : sequence)
        if (c >= 0x20 && c != 0x7F) return sequence[0] == '\x1b';
    return true;
}

// The current entry itself sends colours at `depth`: as 24-bit RGB values
// for direct colours, as colour numbers up to its count for the others.
bool EntryTakes(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::kMono:
            return true;
        case ColourDepth::kDirect:
            return tigetflag("RGB") > 0 && tigetnum("colors") >= 0x1000000;
        case ColourDepth::k256:
            return tigetnum("colors") >= 256;
        case ColourDepth::k16:
            return tigetnum("colors") >= 16;
        case ColourDepth::k8:
            return tigetnum("colors") >= 8;
    }
    return false;
}

// A terminal may take more colours than its entry describes (as COLORTERM
// says); their sequences then come from an entry that has them in the common
// forms, 38;2;R;G;B and 38;5;N, loaded once and kept for its strings. Null
// where no such entry is installed.
TERMINAL* StandInEntry(ColourDepth depth) {
    static TERMINAL* loaded[2] = {};
    static bool tried[2] = {};
    const bool direct = depth == ColourDepth::kDirect;
    if (!direct && depth != ColourDepth::k256) return nullptr;
    if (!tried[direct]) {
        tried[direct] = true;
        TERMINAL* own = cur_term;
        int error = 0;
        if (setupterm(direct ? "vte-direct" : "xterm-256color", STDOUT_FILENO, &error) == OK &&
            EntryTakes(depth))
            loaded[direct] = cur_term;
        set_curterm(own);
    }
    return loaded[direct];
}

void ColoursFromStandIn(TerminalCodes& codes, ColourDepth depth) {
    TERMINAL* standIn = StandInEntry(depth);
    if (standIn == nullptr) return;
    TERMINAL* own = set_curterm(standIn);
    codes.foreground = Capability("setaf");
    codes.background = Capability("setab");
    set_curterm(own);
}

}  // namespace

bool TerminfoShowsDepth(ColourDepth depth) {
    return EntryTakes(depth) || StandInEntry(depth) != nullptr;
}

std::string TerminfoString(const char* name) {
    std::string sequence;
    if (const char* value = Capability(name)) AppendWithoutPadding(sequence, value);
    return sequence;
}

TerminalCodes TerminfoCodes(ColourDepth depth, bool utf8) {
    TerminalCodes codes;
    codes.expand = ExpandCapability;
    codes.moveTo = Capability("cup");
    codes.column = Capability("hpa");
    codes.row = Capability("vpa");
    codes.right = Capability("cuf");
    codes.left = Capability("cub");
    codes.up = Capability("cuu");
    codes.down = Capability("cud");
    codes.repeat = Capability("rep");
    codes.eraseCharacters = Capability("ech");
    codes.home = TerminfoString("home");
    codes.right1 = TerminfoString("cuf1");
    if (!MovesOnly(codes.right1)) codes.right1.clear();
    codes.left1 = TerminfoString("cub1");
    codes.up1 = TerminfoString("cuu1");
    codes.down1 = TerminfoString("cud1");
    codes.carriageReturn = TerminfoString("cr");
    codes.clear = TerminfoString("clear");
    codes.eraseLine = TerminfoString("el");
    codes.normal = TerminfoString("sgr0");
    if (depth != ColourDepth::kMono) {
        codes.foreground = Capability("setaf");
        codes.background = Capability("setab");
        codes.ownColours = TerminfoString("op");
    }
    if (!EntryTakes(depth)) ColoursFromStandIn(codes, depth);
    for (std::size_t bit = 0; bit < std::size(kCellAttributes); ++bit) {
        codes.attributeOn[bit] = TerminfoString(kCellAttributes[bit].capability);
        if (kCellAttributes[bit].showsOnBlank) codes.attributesOnBlank |= 1u << bit;
    }
    // The alternate set takes both ways, in and out.
    codes.acsOn = TerminfoString("smacs");
    codes.acsOff = TerminfoString("rmacs");
    if (codes.acsOn.empty() || codes.acsOff.empty() || !Present(tigetstr("acsc"))) {
        codes.acsOn.clear();
        codes.acsOff.clear();
    } else {
        codes.acsEnable = TerminfoString("enacs");
    }
    // sgr0 often leaves the alternate set as well; without that part it
    // leaves the character set alone.
    codes.normalPlain = codes.normal;
    const std::string& off = codes.acsOff;
    std::string& plain = codes.normalPlain;
    if (!off.empty() && plain.size() > off.size()) {
        if (plain.compare(0, off.size(), off) == 0)
            plain.erase(0, off.size());
        else if (plain.compare(plain.size() - off.size(), off.size(), off) == 0)
            plain.erase(plain.size() - off.size());
    }
    codes.marginsOff = TerminfoString("rmam");
    codes.marginsOn = TerminfoString("smam");
    codes.clearsInColour = tigetflag("bce") > 0;
    codes.autoMargin = tigetflag("am") > 0;
    codes.wrapDeferred = tigetflag("xenl") > 0;
    codes.movesInAttributes = tigetflag("msgr") > 0;
    codes.utf8 = utf8;
    return codes;
}

CellForms TerminfoCellForms(ColourDepth depth, bool utf8) {
    CellForms forms;
    forms.depth = depth;
    forms.utf8 = utf8;
    const char* pairs = Capability("acsc");
    if (pairs != nullptr && Present(tigetstr("smacs")) && Present(tigetstr("rmacs"))) {
        for (const char* p = pairs; p[0] != '\0' && p[1] != '\0'; p += 2)
            forms.lineDrawing[p[0] & 127] = p[1];
    }
    for (std::size_t bit = 0; bit < std::size(kCellAttributes); ++bit)
        if (Present(tigetstr(kCellAttributes[bit].capability))) forms.attributes |= 1u << bit;
    return forms;
}

OutputCell OutputCellOf(Cell cell, const CellForms& forms) {
    const OutputGlyph glyph = OutputGlyphOf(cell, forms.utf8, forms.depth);
    const Ink ink = InkOf(cell.fg, cell.bg, forms.depth);
    OutputCell out;
    out.ch = glyph.ch;
    out.fg = ink.fg;
    out.bg = ink.bg;
    for (std::size_t bit = 0; bit < std::size(kCellAttributes); ++bit)
        if (kCellAttributes[bit].has(ink, glyph)) out.attributes |= 1u << bit;
    out.attributes &= forms.attributes;
    if (glyph.acs != 0) {
        const char byte = forms.lineDrawing[glyph.acs & 127];
        out.acs = byte != 0;
        out.ch = out.acs ? static_cast<unsigned char>(byte)
                         : static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    } else if (forms.utf8 && out.ch >= 0x80 && wcwidth(static_cast<wchar_t>(out.ch)) != 1) {
        // A character the locale does not take as one column would shift the row.
        out.ch = static_cast<char32_t>(Cp437AsciiStandIn(cell.ch));
    }
    return out;
}

}  // namespace globika::terminal

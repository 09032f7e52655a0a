// The terminal backend's cell encoder: the bytes that bring a terminal from
// what it shows to the program's next screen. It keeps a model of the
// terminal (the cells it shows, its pen and its cursor) and sends only the
// cells that look different, through the terminal's own sequences, which
// come in a TerminalCodes taken from its description (terminfo.h). Apart
// from the terminal library, so that it can be checked against a model
// terminal.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

namespace globika::terminal {

// The most attributes a cell can have (bits of OutputCell::attributes).
constexpr int kMaxAttributes = 8;

// One cell as the terminal is to show it.
struct OutputCell {
    char32_t ch = U' ';  // Unicode; with `acs`, the terminal's byte for a line-drawing character
    int fg = -1;         // terminal colour numbers (0xRRGGBB on a direct-colour terminal);
    int bg = -1;         // -1 for the terminal's own
    uint8_t attributes = 0;  // one bit for each of TerminalCodes::attributeOn
    bool acs = false;        // drawn from the terminal's alternate (line-drawing) set
};

// A terminal's sequences. Parameterised capabilities are terminfo strings,
// filled in by `expand` (rows and columns from 0); null where the terminal
// lacks one. Fixed sequences are kept without padding; empty where lacking.
struct TerminalCodes {
    // Appends `capability` with its parameters filled in, padding left out.
    void (*expand)(std::string& out, const char* capability, int a, int b) = nullptr;
    const char* moveTo = nullptr;           // cup: row, column
    const char* column = nullptr;           // hpa: column
    const char* row = nullptr;              // vpa: row
    const char* right = nullptr;            // cuf: count
    const char* left = nullptr;             // cub: count
    const char* up = nullptr;               // cuu: count
    const char* down = nullptr;             // cud: count
    const char* foreground = nullptr;       // setaf: colour
    const char* background = nullptr;       // setab: colour
    const char* repeat = nullptr;           // rep: character, count
    const char* eraseCharacters = nullptr;  // ech: count
    std::string home, right1, left1, up1, down1,
        carriageReturn;       // home, cuf1, cub1, cuu1, cud1, cr
    std::string clear;        // clears the screen, the cursor to the top left
    std::string eraseLine;    // el: from the cursor to the end of its row
    std::string normal;       // sgr0: no attributes, the terminal's own colours
    std::string normalPlain;  // sgr0 without the acsOff that it holds, or sgr0
    std::string ownColours;   // op: the terminal's own colours
    std::string attributeOn[kMaxAttributes];
    uint8_t attributesOnBlank = 0;      // the attributes that show on a blank cell
    std::string acsOn, acsOff;          // smacs, rmacs
    std::string acsEnable;              // enacs: readies the alternate set, once
    std::string marginsOff, marginsOn;  // rmam, smam: no wrap at the right margin, and back
    bool clearsInColour = false;        // bce: erasing fills in the current background
    bool autoMargin = false;            // am: writing the last column wraps
    bool wrapDeferred = false;          // xenl: ... only when the next character comes
    bool movesInAttributes = true;      // msgr: the cursor may move with attributes on
    bool utf8 = false;                  // characters go out as UTF-8, else as bytes below 128
};

// What the terminal shows, as the encoder's output has left it.
struct Encoder {
    TerminalCodes codes;
    OutputCell shown[console::kScreenHeight][console::kScreenWidth];
    bool shownKnown = false;
    OutputCell pen;  // colours, attributes and character set in force
    bool penKnown = false;
    int row = 0;     // the cursor, from 0; column kScreenWidth: after the last
    int column = 0;  // column of `row`, waiting to wrap
    bool cursorKnown = false;
    bool acsReady = false;  // acsEnable has been sent
};

// The terminal's screen, pen and cursor are no longer known (at start, after a
// resize, a resume or other output): the next frame clears and draws it all.
void EncoderForget(Encoder& encoder);
// Appends the bytes that make the terminal show `cells`, with the cursor at
// `cursorRow`, `cursorColumn` (from 0).
void EncodeFrame(Encoder& encoder,
                 const OutputCell (&cells)[console::kScreenHeight][console::kScreenWidth],
                 int cursorRow, int cursorColumn, std::string& out);
// Appends what gives the terminal its own colours and attributes back and
// clears the screen, so that nothing of the program's screen stays behind;
// what it shows is then no longer known.
void EncoderLeave(Encoder& encoder, std::string& out);

}  // namespace globika::terminal

// The terminal backend's encoder against an independent model of a terminal
// (libvterm): screen updates go through the encoder with one terminal type's
// terminfo sequences, its bytes go to the model, and after every update the
// model must show the intended screen, cell for cell as a person sees it.
// The intended screen comes from the colour and glyph tables of maps.h alone.
// Shared by the fixed-seed test and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/maps.h"

namespace globika::tests {

// One terminal type, in a UTF-8 locale or not, at the colour depth the
// program uses on it.
struct EncoderCase {
    const char* term;
    bool utf8;
    terminal::ColourDepth depth;
};

// Every terminal type the program is measured on, in and outside UTF-8, one
// without colours by NO_COLOR, and one without an alternate character set.
extern const EncoderCase kEncoderCases[];
extern const std::size_t kEncoderCaseCount;

// Makes `term`'s description the current one; each is loaded once and kept
// to the end. False where it is not installed.
bool UseTerminal(const char* term);

// Runs the updates that `data` describes (the format is at the top of
// encoder_check.cpp) for one case. Empty when the model showed every screen
// as intended; otherwise what differed first. Every byte the encoder sent is
// appended to `sent` where one is given.
std::string CheckEncoderUpdates(const EncoderCase& c, const uint8_t* data, std::size_t size,
                                std::string* sent = nullptr);

// Updates as the fuzz target makes them, from a fixed seed: mostly cells, runs
// and text, an update every few changes, now and then a clear, a new screen or
// a redraw from scratch.
std::vector<uint8_t> RandomUpdates(uint32_t seed);

}  // namespace globika::tests

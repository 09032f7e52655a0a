// Feeding a terminal's output to libvterm, the model terminal of the tests and
// the benchmarks, around two faults of Debian 12's libvterm (0.1.4):
// - it reads the direct colours of "38:2::R:G:B" (terminfo's xterm-direct:
//   an empty colour space, then the values) as if the empty parameter were
//   the red; within an ESC [ sequence the model is given "38:2:R:G:B",
//   which it reads right (the same characters as text stay as they are);
// - a UTF-8 character split between two writes comes out as U+FFFD; the
//   model is given each character whole, holding back an unfinished one
//   until the rest comes.
// The bytes counted are the ones the program sent.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <string>

namespace globika::tests {

struct VtermInput {
    int sequence = 0;     // 0 in text, 1 after an ESC, 2 in the parameters of an ESC [ sequence
    char tail[5] = {};    // the sequence's last parameter bytes, kept across reads
    std::string pending;  // an unfinished UTF-8 character
};

inline void FeedVterm(VTerm* vt, VtermInput& input, const char* bytes, std::size_t length) {
    std::string stream = std::move(input.pending);
    input.pending.clear();
    for (std::size_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        bool emptySpace = false;
        if (input.sequence == 2) {
            const char* t = input.tail;
            emptySpace = c == ':' && (t[0] == '3' || t[0] == '4') && t[1] == '8' && t[2] == ':' &&
                         t[3] == '2' && t[4] == ':';
            for (int k = 0; k < 4; ++k)
                input.tail[k] = input.tail[k + 1];
            input.tail[4] = c;
            if (c >= 0x40 && c <= 0x7E) input.sequence = 0;
        } else if (input.sequence == 1) {
            input.sequence = c == '[' ? 2 : 0;
            for (char& k : input.tail)
                k = 0;
        } else if (c == '\x1b') {
            input.sequence = 1;
        }
        if (!emptySpace) stream += c;
    }
    // The lead byte of the last character, if its continuation bytes have
    // not all come: it and what follows wait for the next feed.
    std::size_t whole = stream.size();
    for (std::size_t back = 1; back <= 3 && back <= stream.size(); ++back) {
        const auto b = static_cast<unsigned char>(stream[stream.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        const std::size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        if (needed > back) {
            input.pending = stream.substr(stream.size() - back);
            whole -= back;
        }
        break;
    }
    if (whole > 0) vterm_input_write(vt, stream.data(), whole);
}

}  // namespace globika::tests

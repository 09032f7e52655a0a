// Fuzz target: screen updates through the terminal backend's cell encoder,
// with the terminfo sequences of every terminal type the program is measured
// on, read back through a model terminal (libvterm).
//
// Input: a byte choosing the terminal type and locale (taken modulo the
// number of cases in tests/support/encoder_check.cpp), then the operations
// described there: cells, runs, text, clears, the bottom-right cell, whole
// new screens, updates with the cursor anywhere, and redraws after the
// terminal has shown something else. Only the first 2048 bytes are used, so
// that a run stays short.
//
// Invariants: after every update the model shows the intended screen, cell
// for cell as a person sees it (a blank's text colour does not show), with
// the cursor where the console has it; after leaving, it shows a cleared
// screen in its own colours, with its pen back to normal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/fuzz_support.h"
#include "tests/support/encoder_check.h"

using namespace globika::tests;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const EncoderCase& c = kEncoderCases[data[0] % kEncoderCaseCount];
    const std::size_t used = size - 1 < 2048 ? size - 1 : 2048;
    const std::string failure = CheckEncoderUpdates(c, data + 1, used);
    FUZZ_CHECK(failure.empty(), "%s", failure.c_str());
    return 0;
}

// Fuzz target: the key decoder over any stream of input units, arriving in
// chunks. A chunk is what arrives before the reader's wait runs out: within
// it, units are decoded with `complete` false while the decoder can decide,
// and with `complete` true once it needs more, so that nothing is left over
// when the next chunk comes.
//
// Input: one byte per unit, except
//   0x00-0x7F        the typed ASCII character (ESC, '[', digits and all)
//   0x80-0xEF, 0xF5-0xFF  the typed Unicode character that this code page 437
//                    code shows (0x82 is e with an acute accent)
//   0xF0             the end of a chunk: the wait runs out here
//   0xF1 b b b       a character the terminal library read as typed, 24 bits
//                    big-endian, made a unit by TypedUnit
//   0xF2 b b         a recognised key: kKeyUnit with the low 9 bits of b b
//   0xF3 b b b b     any unit at all, 32 bits big-endian
//   0xF4             kIgnoredKeyUnit
//
// Invariants, checked for every decoding step:
// - Progress: a step takes 1 to all of the units it is given, and only an
//   escape sequence waits for more; a decision taken with `complete` false
//   stands with `complete` true, and units arriving one at a time within a
//   chunk decode exactly as the whole chunk does at once.
// - The documented keys only: plain codes 1-255, and extended keys only with
//   the scan codes that console.h names.
// - ESC only from a lone ESC: a 27 left as the last unit of its chunk, not
//   taken into a sequence before it. Every such ESC gives ESC.
// - Typed text only from typed characters: a step that starts with any unit
//   but ESC takes that one unit, and a plain key of code 32 or above comes
//   from a typed character that shows that code; a recognised key never
//   types text. A step that starts with ESC takes the escape sequence whole,
//   framed as below, so that none of its units is typed; the only plain keys
//   it gives are ESC itself and the keypad's application keys (ESC O and one
//   unit: digits, * + , - . / = and Enter).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "console/charset.h"
#include "console/console.h"
#include "console/keys.h"
#include "tests/fuzz/fuzz_support.h"

using namespace globika::console;
using namespace globika::tests;

namespace {

constexpr int32_t kEsc = 27;

constexpr uint8_t kDocumentedScans[] = {
    kScanF1,   kScanF2,   kScanF3,     kScanF4,     kScanF5,   kScanF6,   kScanF7,    kScanF8,
    kScanF9,   kScanF10,  kScanHome,   kScanUp,     kScanPgUp, kScanLeft, kScanRight, kScanEnd,
    kScanDown, kScanPgDn, kScanInsert, kScanDelete, kScanF11,  kScanF12,
};

bool Documented(Key key) {
    if (!key.extended) return key.code >= 1;
    for (uint8_t scan : kDocumentedScans)
        if (key.code == scan) return true;
    return false;
}

bool IsKeyUnit(int32_t unit) {
    return unit >= kKeyUnit && unit <= (kKeyUnit | 0x1FF);
}

bool Between(int32_t unit, int32_t low, int32_t high) {
    return unit >= low && unit <= high;
}

// How many units the escape sequence at units[0] (an ESC) spans, framed as
// ECMA-48 does with the forms terminals add: CSI (ESC [) takes parameter
// units 0x30-0x3F, intermediate units 0x20-0x2F and one final unit
// 0x40-0x7E; the Linux console's ESC [ [ takes one unit 0x20-0x7E more; an
// X10 mouse report (ESC [ M) three raw units more; SS3 (ESC O) takes the
// old modifier units 0x30-0x3F and a final; ESC ESC is Alt with what
// follows, itself when that is not CSI or SS3; ESC and any other unit is Alt
// with that unit. A unit out of place breaks the sequence off before it; a
// sequence cut off by the end of its chunk spans what is left.
int SequenceSpan(std::span<const int32_t> units) {
    const int n = static_cast<int>(units.size());
    if (n == 1) return 1;
    int i = 1;
    if (units[1] == kEsc) {
        if (n == 2 || (units[2] != '[' && units[2] != 'O')) return 2;
        i = 2;
    }
    if (units[i] == 'O') {
        int j = i + 1;
        while (j < n && Between(units[j], 0x30, 0x3F))
            ++j;
        if (j == n) return n;
        return Between(units[j], 0x40, 0x7E) ? j + 1 : j;
    }
    if (units[i] != '[') return 2;
    int j = i + 1;
    if (j < n && units[j] == '[') {
        if (j + 1 == n) return n;
        return Between(units[j + 1], 0x20, 0x7E) ? j + 2 : j + 1;
    }
    while (j < n && Between(units[j], 0x30, 0x3F))
        ++j;
    const int parametersEnd = j;
    while (j < n && Between(units[j], 0x20, 0x2F))
        ++j;
    if (j == n) return n;
    if (!Between(units[j], 0x40, 0x7E)) return j;
    if (units[j] == 'M' && j == i + 1 && parametersEnd == j) return j + 4 <= n ? j + 4 : n;
    return j + 1;
}

struct Step {
    int consumed;
    bool hasKey;
    Key key;
    bool operator==(const Step& other) const {
        return consumed == other.consumed && hasKey == other.hasKey &&
               (!hasKey || (key.code == other.key.code && key.extended == other.key.extended));
    }
};

// One call of the decoder, with the checks that hold for any call.
Step Decode(std::span<const int32_t> units, bool complete) {
    const Decoded d = DecodeKey(units, complete);
    const int size = static_cast<int>(units.size());
    FUZZ_CHECK(d.consumed >= 0 && d.consumed <= size, "consumed %d of %d", d.consumed, size);
    FUZZ_CHECK(!d.hasKey || d.consumed > 0, "a key from no units");
    if (complete) FUZZ_CHECK(d.consumed > 0, "no progress on %d units, complete", size);
    if (d.consumed == 0)
        FUZZ_CHECK(units[0] == kEsc, "unit %d was held back", static_cast<int>(units[0]));
    if (!complete && d.consumed > 0) {
        const Decoded settled = DecodeKey(units, true);
        FUZZ_CHECK((Step{settled.consumed, settled.hasKey, settled.key} ==
                    Step{d.consumed, d.hasKey, d.key}),
                   "a decision changed when no more units could come");
    }
    return Step{d.consumed, d.hasKey, d.key};
}

// Decodes units[at...] until the decoder waits for more (or, with `settle`,
// until none is left, settling what waits), appending the steps.
void DecodeWhatArrived(std::span<const int32_t> units, std::size_t& at, bool settle,
                       std::vector<Step>& steps) {
    while (at < units.size()) {
        Step step = Decode(units.subspan(at), false);
        if (step.consumed == 0) {
            if (!settle) return;
            step = Decode(units.subspan(at), true);
        }
        steps.push_back(step);
        at += static_cast<std::size_t>(step.consumed);
    }
}

std::vector<Step> DecodeChunkAtOnce(std::span<const int32_t> chunk) {
    std::vector<Step> steps;
    std::size_t at = 0;
    DecodeWhatArrived(chunk, at, true, steps);
    return steps;
}

std::vector<Step> DecodeChunkUnitByUnit(std::span<const int32_t> chunk) {
    std::vector<Step> steps;
    std::size_t at = 0;
    for (std::size_t arrived = 1; arrived <= chunk.size(); ++arrived)
        DecodeWhatArrived(chunk.first(arrived), at, arrived == chunk.size(), steps);
    return steps;
}

// The plain key of a step that starts with a unit other than ESC.
void CheckSingleUnit(int32_t unit, const Step& step) {
    FUZZ_CHECK(step.consumed == 1, "unit %d began a step of %d units", static_cast<int>(unit),
               step.consumed);
    if (!step.hasKey) return;
    const Key key = step.key;
    if (IsKeyUnit(unit)) {
        FUZZ_CHECK(key.code == (unit & 0xFF) && key.extended == ((unit & 0x100) != 0),
                   "key unit %#x gave another key", static_cast<unsigned>(unit));
        FUZZ_CHECK(key.extended || (key.code < 32 && key.code != kEsc),
                   "key unit %#x gave plain code %d", static_cast<unsigned>(unit), key.code);
        return;
    }
    FUZZ_CHECK(!key.extended, "typed unit %d gave an extended key", static_cast<int>(unit));
    if (key.code >= 128) {
        FUZZ_CHECK(static_cast<int32_t>(kCp437ToUnicode[key.code]) == unit,
                   "typed U+%04X gave code %d", static_cast<unsigned>(unit), key.code);
    } else if (key.code >= 32 && key.code != 127) {
        FUZZ_CHECK(key.code == unit, "typed unit %d gave code %d", static_cast<int>(unit),
                   key.code);
    } else {
        const bool control =
            key.code == unit || (key.code == 8 && unit == 127) || (key.code == 13 && unit == 10);
        FUZZ_CHECK(control && key.code != kEsc && key.code != 127,
                   "typed unit %d gave control code %d", static_cast<int>(unit), key.code);
    }
}

void CheckChunk(std::span<const int32_t> chunk) {
    const std::vector<Step> steps = DecodeChunkAtOnce(chunk);
    FUZZ_CHECK(DecodeChunkUnitByUnit(chunk) == steps,
               "units arriving one at a time decoded otherwise");
    std::size_t at = 0;
    for (const Step& step : steps) {
        const std::span<const int32_t> rest = chunk.subspan(at);
        const bool loneEsc = rest.size() == 1 && rest[0] == kEsc;
        const bool givesEsc = step.hasKey && !step.key.extended && step.key.code == kEsc;
        FUZZ_CHECK(loneEsc == givesEsc, "ESC %s at unit %zu", givesEsc ? "given" : "lost", at);
        if (step.hasKey)
            FUZZ_CHECK(Documented(step.key), "undocumented key %d%s", step.key.code,
                       step.key.extended ? " (extended)" : "");
        if (rest[0] != kEsc) {
            CheckSingleUnit(rest[0], step);
        } else {
            FUZZ_CHECK(step.consumed == SequenceSpan(rest),
                       "an escape sequence of %d units decoded as %d at unit %zu",
                       SequenceSpan(rest), step.consumed, at);
            if (step.hasKey && !step.key.extended && !givesEsc) {
                constexpr std::string_view keypad = "0123456789*+,-./=\r";
                FUZZ_CHECK(
                    step.consumed == 3 && rest[1] == 'O' &&
                        keypad.find(static_cast<char>(step.key.code)) != std::string_view::npos,
                    "an escape sequence typed code %d", step.key.code);
            }
        }
        at += static_cast<std::size_t>(step.consumed);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in{data, size};
    std::vector<int32_t> chunk;
    while (!AtEnd(in)) {
        const uint8_t b = TakeByte(in);
        if (b < 0x80) {
            chunk.push_back(b);
        } else if (b == 0xF0) {
            CheckChunk(chunk);
            chunk.clear();
        } else if (b == 0xF1) {
            chunk.push_back(TypedUnit(static_cast<uint32_t>(TakeNumber(in, 3))));
        } else if (b == 0xF2) {
            chunk.push_back(kKeyUnit | static_cast<int32_t>(TakeNumber(in, 2) & 0x1FF));
        } else if (b == 0xF3) {
            chunk.push_back(static_cast<int32_t>(static_cast<uint32_t>(TakeNumber(in, 4))));
        } else if (b == 0xF4) {
            chunk.push_back(kIgnoredKeyUnit);
        } else {
            chunk.push_back(static_cast<int32_t>(kCp437ToUnicode[b]));
        }
    }
    CheckChunk(chunk);
    return 0;
}

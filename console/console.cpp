// The console's screen grid and its output rules, key codes, tones and pauses,
// and the random generator. Line input is in line_input.cpp.
#include "console/console.h"

#include <cstdio>

#include "console/backend.h"

namespace globika::console {

Console state;

namespace {

Cell Blank() {
    return Cell{' ', state.textColour, state.background};
}

// Scrolls the window up one row; the new bottom row is blank in the current
// colours.
void ScrollWindow() {
    const Window& w = state.window;
    for (int y = w.y1; y < w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x)
            state.cells[y - 1][x - 1] = state.cells[y][x - 1];
    for (int x = w.x1; x <= w.x2; ++x)
        state.cells[w.y2 - 1][x - 1] = Blank();
}

}  // namespace

void ConsoleStart() {
    BackendStart();
    state.mode = kUserTerminal;
}

TextMode LastMode() {
    return kUserTerminal;
}

void SetTextMode(TextMode mode) {
    BackendSetMode(mode);
    state.mode = mode;
    state.window = Window{};
    state.textColour = kLightGrey;
    state.background = kBlack;
    state.scanCodePending = false;
    ClearWindow();
}

void SetTextColour(uint8_t colour) {
    state.textColour = colour & 15;
}

void SetBackground(uint8_t colour) {
    state.background = colour & 7;
}

void SetWindow(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || x1 > x2 || x2 > kScreenWidth || y1 < 1 || y1 > y2 || y2 > kScreenHeight) return;
    state.window = Window{static_cast<uint8_t>(x1), static_cast<uint8_t>(y1),
                          static_cast<uint8_t>(x2), static_cast<uint8_t>(y2)};
    state.cursorX = state.window.x1;
    state.cursorY = state.window.y1;
}

void ClearWindow() {
    const Window& w = state.window;
    for (int y = w.y1; y <= w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x)
            state.cells[y - 1][x - 1] = Blank();
    state.cursorX = w.x1;
    state.cursorY = w.y1;
}

void MoveCursor(int x, int y) {
    const Window& w = state.window;
    if (x < 1 || y < 1 || x > w.x2 - w.x1 + 1 || y > w.y2 - w.y1 + 1) return;
    state.cursorX = static_cast<uint8_t>(w.x1 + x - 1);
    state.cursorY = static_cast<uint8_t>(w.y1 + y - 1);
}

void PutChar(uint8_t ch) {
    state.cells[state.cursorY - 1][state.cursorX - 1] =
        Cell{ch, state.textColour, state.background};
    const Window& w = state.window;
    if (state.cursorX < w.x2) {
        ++state.cursorX;
        return;
    }
    PutNewLine();
}

void PutNewLine() {
    state.cursorX = state.window.x1;
    if (state.cursorY < state.window.y2)
        ++state.cursorY;
    else
        ScrollWindow();
}

void PutText(std::string_view s) {
    for (char c : s)
        PutChar(static_cast<uint8_t>(c));
}

void PutNumber(long n) {
    char digits[24];
    int length = std::snprintf(digits, sizeof digits, "%ld", n);
    PutText(std::string_view(digits, static_cast<std::size_t>(length)));
}

uint8_t ReadKeyCode() {
    if (state.scanCodePending) {
        state.scanCodePending = false;
        return state.pendingScanCode;
    }
    Key key = BackendReadKey();
    if (!key.extended) return key.code;
    state.scanCodePending = true;
    state.pendingScanCode = key.code;
    return 0;
}

void StartTone(uint16_t hz) {
    BackendTone(hz);
}

void StopTone() {
    BackendTone(0);
}

void Pause(uint16_t ms) {
    if (ms > 0) BackendPause(ms);
}

// The generator is xoroshiro128+, seeded through splitmix64 so that seeds a
// few nanoseconds apart still give unrelated sequences.
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t NextRandom() {
    uint64_t* s = state.randomState;
    uint64_t s0 = s[0], s1 = s[1];
    uint64_t result = s0 + s1;
    s1 ^= s0;
    s[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
    s[1] = Rotl(s1, 37);
    return result;
}

}  // namespace

void Reseed() {
    uint64_t seed = BackendTimeOfDayNs();
    state.randomState[0] = SplitMix(seed);
    state.randomState[1] = SplitMix(seed);
}

uint32_t RandomBelow(uint32_t n) {
    if (n == 0) return 0;
    // Rejection from the top 32 bits: values past the last whole multiple of n
    // are drawn again, so every result is equally likely.
    const uint32_t limit = static_cast<uint32_t>(-n) % n;  // 2^32 mod n
    for (;;) {
        uint32_t r = static_cast<uint32_t>(NextRandom() >> 32);
        uint64_t product = static_cast<uint64_t>(r) * n;
        if (static_cast<uint32_t>(product) >= limit) return static_cast<uint32_t>(product >> 32);
    }
}

}  // namespace globika::console

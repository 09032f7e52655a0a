// A frame selects its set of six characters first and then draws from it:
// the corners, the left and right edges top to bottom, the bottom edge and
// the top edge left to right. The set chosen last is this module's only state.
#include "screenkit/frames.h"

#include "console/console.h"

namespace globika::screenkit {

using namespace globika::console;

namespace {

// The six characters of a frame, in code page 437.
struct FrameSet {
    uint8_t topLeft, bottomLeft, topRight, bottomRight, horizontal, vertical;
};

constexpr FrameSet kSingle{218, 192, 191, 217, 196, 179};  // ┌ └ ┐ ┘ ─ │
constexpr FrameSet kDouble{201, 200, 187, 188, 205, 186};  // ╔ ╚ ╗ ╝ ═ ║

FrameSet frameSet = kDouble;

void SelectFrameSet(FrameStyle style) {
    frameSet = style == FrameStyle::Single ? kSingle : kDouble;
}

void PutAt(int x, int y, uint8_t ch) {
    MoveCursor(x, y);
    PutChar(ch);
}

bool HasLine(LineStyle style) {
    return style == LineStyle::Single || style == LineStyle::Double;
}

}  // namespace

bool DrawFrame(Box box, FrameStyle style, uint8_t textColour, uint8_t background,
               ScreenType screenType) {
    const auto [x1, y1, x2, y2] = box;
    SelectFrameSet(style);
    SetTextColour(textColour);
    SetBackground(background);
    if (x1 < 1 || x1 > x2 || x2 > kScreenWidth || y1 < 1 || y1 > y2 || y2 > kScreenHeight)
        return false;
    SetWindow(x1, y1, x2, y2);
    ClearWindow();
    if (screenType != ScreenType::Rows25 && screenType != ScreenType::Rows50) return false;
    SetWindow(1, 1, kScreenWidth, kScreenHeight);

    PutAt(x1, y1, frameSet.topLeft);
    PutAt(x2, y1, frameSet.topRight);
    PutAt(x1, y2, frameSet.bottomLeft);
    PutAt(x2, y2, frameSet.bottomRight);
    // Bounds in int, so that an empty edge stays empty instead of wrapping.
    for (int y = y1 + 1; y <= y2 - 1; ++y)
        PutAt(x1, y, frameSet.vertical);
    for (int y = y1 + 1; y <= y2 - 1; ++y)
        PutAt(x2, y, frameSet.vertical);
    for (int x = x1 + 1; x <= x2 - 1; ++x)
        PutAt(x, y2, frameSet.horizontal);
    for (int x = x1 + 1; x <= x2 - 1; ++x)
        PutAt(x, y1, frameSet.horizontal);
    return true;
}

void DrawHLine(uint8_t x1, uint8_t y, uint8_t x2, LineStyle style, uint8_t colour) {
    SetTextColour(colour);
    if (!HasLine(style)) return;
    const uint8_t ch = style == LineStyle::Single ? kSingle.horizontal : kDouble.horizontal;
    for (int x = x1; x <= x2; ++x)
        PutAt(x, y, ch);
}

void DrawVLine(uint8_t x, uint8_t y1, uint8_t y2, LineStyle style, uint8_t colour) {
    SetTextColour(colour);
    if (!HasLine(style)) return;
    const uint8_t ch = style == LineStyle::Single ? kSingle.vertical : kDouble.vertical;
    for (int y = y1; y <= y2; ++y)
        PutAt(x, y, ch);
}

}  // namespace globika::screenkit

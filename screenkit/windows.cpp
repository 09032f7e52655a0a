/*
 * Opens a framed window with a title on its top edge and a shadow below and to the right.
 * DrawFrame comes first: on success it leaves the whole screen as the window, so title and shadow
 * use absolute positions. If it draws no border, both are skipped. The shadow lies outside the
 * box, so use WithShadow to get the area to clear with ClearBox.
 */
#include "screenkit/windows.h"

#include "console/console.h"
#include "screenkit/frames.h"

namespace globika::screenkit {

using namespace globika::console;

namespace {

constexpr uint8_t kFullBlock = 219;

void PutAt(int x, int y, uint8_t ch) {
    MoveCursor(x, y);
    PutChar(ch);
}

}  // namespace

void OpenTitledWindow(Box box, const WindowSpec& spec) {
    const auto [x1, y1, x2, y2] = box;
    SetWindow(x1, y1, x2, y2);
    SetBackground(spec.background);
    ClearWindow();
    if (!DrawFrame(box, spec.frameStyle, spec.frameColour, spec.background, spec.screenType))
        return;

    int titleColumn = 0;
    bool titled = true;
    switch (spec.titleAlign) {
        case TitleAlign::Left:
            titleColumn = x1 + 1;
            break;
        case TitleAlign::Middle:
            titleColumn = x1 + (x2 - x1) / 2 - 1;
            break;  // the title's length does not count
        case TitleAlign::Right:
            // Ends the title just before the corner: x2 = 60 with 5 characters gives columns 55 to
            // 59.
            titleColumn = x2 - static_cast<int>(spec.title.size());
            break;
        default:
            titled = false;
            break;
    }
    if (titled) {
        MoveCursor(titleColumn, y1);
        SetTextColour(spec.titleColour);
        PutText(spec.title);
    }

    // The 80x25 shadow is two columns wide and starts two columns in; the
    // 80x50 one is one column wide and starts one column in.
    SetTextColour(spec.shadowColour);
    const bool wide = spec.screenType == ScreenType::Rows25;
    const int runStart = wide ? x1 + 2 : x1 + 1;
    // For columns 10 to 30 and rows 5 to 12, Rows25 shades row 13 from column 12, then columns 31
    // and 32 from row 13 up to 6.
    for (int x = runStart; x <= x2 + 1; ++x)
        PutAt(x, y2 + 1, kFullBlock);
    for (int y = y2 + 1; y >= y1 + 1; --y)
        PutAt(x2 + 1, y, kFullBlock);
    if (wide)
        for (int y = y2 + 1; y >= y1 + 1; --y)
            PutAt(x2 + 2, y, kFullBlock);
}

Box WithShadow(Box box, ScreenType screenType) {
    if (screenType != ScreenType::Rows25 && screenType != ScreenType::Rows50) return box;
    const int shadowWidth = screenType == ScreenType::Rows25 ? 2 : 1;
    return Box{box.x1, box.y1, static_cast<uint8_t>(box.x2 + shadowWidth),
               static_cast<uint8_t>(box.y2 + 1)};
}

void ClearBox(Box box) {
    SetWindow(box.x1, box.y1, box.x2, box.y2);
    ClearWindow();
    SetWindow(1, 1, kScreenWidth, kScreenHeight);
}

}  // namespace globika::screenkit

#include "screenkit/windows.h"

#include "console/console.h"
#include "screenkit/frames.h"

namespace {

constexpr uint8_t kFullBlock = 219;

void PutAt(int x, int y, uint8_t ch) {
    MoveCursor(x, y);
    PutChar(ch);
}

}  // namespace

void OpenTitledWindow(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, const WindowSpec& spec) {
    SetWindow(x1, y1, x2, y2);
    SetBackground(spec.background);
    ClearWindow();
    if (!DrawFrame(x1, y1, x2, y2, spec.frameStyle, spec.frameColour, spec.background,
                   spec.screenType))
        return;

    int titleColumn = 0;
    bool titled = true;
    switch (spec.titleAlign) {
        case 1:
            titleColumn = x1 + 1;
            break;
        case 2:
            titleColumn = x1 + (x2 - x1) / 2 - 1;
            break;  // the title's length does not count
        case 3:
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

    SetTextColour(spec.shadowColour);
    const int runStart = spec.screenType == 1 ? x1 + 2 : x1 + 1;
    for (int x = runStart; x <= x2 + 1; ++x)
        PutAt(x, y2 + 1, kFullBlock);
    for (int y = y2 + 1; y >= y1 + 1; --y)
        PutAt(x2 + 1, y, kFullBlock);
    if (spec.screenType == 1)
        for (int y = y2 + 1; y >= y1 + 1; --y)
            PutAt(x2 + 2, y, kFullBlock);
}

// The browser backend: the console's screen painted as VGA pixels, scaled to
// the device pixels of the page's canvas; keys from the page's key events and
// typed text; pauses and tones through the page (web/page/page.js, reached as
// Module.page).
//
// The program runs as one WebAssembly call stack that Asyncify suspends while
// it waits: a key wait awaits a promise that the next key resolves, a pause
// one that its deadline resolves, so the page uses no CPU meanwhile. The key
// events arrive while the program is suspended: WebKeyDown decides at once
// whether a key is the program's (so the page can keep it from the browser)
// and queues it. Before every wait, the cells that changed since the last
// wait are painted and scaled, and the page is handed the device pixels that
// changed, the cursor, what the live region should read out, whether a game
// is in progress and what the game's field holds. The page tells the canvas's
// size in device pixels (WebResize) before the first wait and whenever it
// changes.
#include <emscripten.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/charset.h"
#include "console/palette.h"
#include "web/announce.h"
#include "web/backend.h"
#include "web/keymap.h"
#include "web/progress.h"
#include "web/scale.h"
#include "web/vga.h"

namespace globika::web {

using namespace globika::console;

namespace {

// The device pixels go to the page a band of rows at a time, so that the
// memory they take stays the same whatever the canvas's size.
constexpr int kBandPixels = 1 << 18;

struct Web {
    VgaFrame frame;
    ScreenCells shown;  // what the canvas shows
    Scaler scaler;
    bool painted = false;  // whether the frame holds a screen yet
    uint32_t band[kBandPixels];
    std::vector<uint32_t> bandLines;  // the VGA rows of a band, scaled across
    std::deque<Key> keys;
    char keyName[64];
};

Web page;

// clang-format off
// Hands the page w x h device pixels to put at (x, y) on the canvas.
EM_JS(void, PagePaint, (const void* pixels, int x, int y, int w, int h), {
    Module.page.paint(HEAPU8.subarray(pixels, pixels + w * h * 4), x, y, w, h);
});
// Hands the page the cursor with its colour (0xRRGGBB), the cells shown (`size`
// bytes), the news to read out, whether the program now waits for a key,
// whether any pixel changed, whether a game is in progress, and the text of the
// game's field with whether every key handed over has been taken.
EM_JS(void, PagePresent, (int cursorX, int cursorY, int cursorRgb, const void* cells, int size,
                          const char* news, bool forKey, bool changed, bool playing,
                          const char* field, bool caughtUp), {
    Module.page.present(cursorX, cursorY, cursorRgb, HEAPU8.subarray(cells, cells + size),
                        UTF8ToString(news), forKey, changed, playing, UTF8ToString(field),
                        caughtUp);
});
EM_JS(void, PageStart, (const char32_t* unicode), {
    Module.page.start(Module, HEAPU32.slice(unicode >> 2, (unicode >> 2) + 256));
});
EM_ASYNC_JS(void, PageWaitForKey, (), {
    await Module.page.waitForKey();
});
EM_ASYNC_JS(void, PageSleep, (int ms), {
    await Module.page.sleep(ms);
});
EM_JS(void, PageTone, (int hz), {
    Module.page.tone(hz);
});
EM_JS(void, PageEnded, (int exitCode), {
    Module.page.ended(exitCode);
});
// clang-format on

// Scales the VGA pixels of `changed` onto the canvas.
void PaintDevice(PixelRect changed) {
    const DeviceRect rect = DeviceRectOf(page.scaler, changed);
    if (rect.w == 0) return;
    const int rows = std::max(1, kBandPixels / rect.w);
    for (int y = 0; y < rect.h; y += rows) {
        const int count = std::min(rows, rect.h - y);
        ScaleRows(page.frame, page.scaler, rect, y, count, page.band, page.bandLines);
        PagePaint(page.band, rect.x, rect.y + y, rect.w, count);
    }
}

void Present(bool forKey) {
    const std::string news = AnnouncementOf(page.shown, console::state.cells,
                                            console::state.cursorX, console::state.cursorY);
    const PixelRect changed = PaintChanges(page.frame, page.shown, console::state.cells, kVgaFont);
    PaintDevice(changed);
    page.painted = true;
    const Cell underCursor =
        console::state.cells[console::state.cursorY - 1][console::state.cursorX - 1];
    const std::string field = FieldText(page.shown, console::state.cursorX, console::state.cursorY);
    PagePresent(console::state.cursorX, console::state.cursorY,
                static_cast<int>(kVgaRgb[underCursor.fg & 15]), page.shown,
                static_cast<int>(sizeof page.shown), news.c_str(), forKey, changed.w > 0,
                GameInProgress(page.shown), field.c_str(), forKey && page.keys.empty());
}

// A key went down, with the modifiers as bits: 1 Ctrl, 2 Alt, 4 Shift,
// 8 Meta, 16 AltGr, its name (KeyboardEvent.key, in UTF-8) in page.keyName.
// Gives 0 when the browser should act on it, 1 when the page should keep it,
// 2 when it is the program's (and now queued).
int KeyDown(int modifiers) {
    page.keyName[sizeof page.keyName - 1] = '\0';
    const KeyModifiers mods{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                            (modifiers & 8) != 0, (modifiers & 16) != 0};
    const BrowserKey key = BrowserKeyOf(page.keyName, mods);
    if (key.use == KeyUse::kBrowser) return 0;
    if (key.use == KeyUse::kPage) return 1;
    page.keys.push_back(key.key);
    return 2;
}

// The canvas is now width x height device pixels, and blank: the screen is
// scaled onto it afresh.
void Resize(int width, int height) {
    page.scaler = MakeScaler(width, height);
    if (page.painted) PaintDevice(PixelRect{0, 0, kVgaWidth, kVgaHeight});
}

}  // namespace

int ShowProgramEnd(int exitCode) {
    Present(false);
    PageEnded(exitCode);
    return exitCode;
}

}  // namespace globika::web

// What the page calls (web/page/module.js): with C linkage and outside any
// namespace, so that the names leave the module as they are written here.

// The buffer into which the page writes a key's name (KeyboardEvent.key, in
// UTF-8) before it calls WebKeyDown.
extern "C" EMSCRIPTEN_KEEPALIVE char* WebKeyName() {
    return globika::web::page.keyName;
}

extern "C" EMSCRIPTEN_KEEPALIVE int WebKeyDown(int modifiers) {
    return globika::web::KeyDown(modifiers);
}

extern "C" EMSCRIPTEN_KEEPALIVE void WebResize(int width, int height) {
    globika::web::Resize(width, height);
}

// This backend's part of console/backend.h, in the console's namespace.
namespace globika::console {

using namespace globika::web;

void BackendStart() {
    // Nothing is painted yet: no shown cell matches any cell of the console.
    for (auto& row : page.shown)
        for (Cell& cell : row)
            cell = Cell{0, 0xFF, 0xFF};
    // A default, one device pixel a VGA pixel: PageStart has the page tell the
    // canvas's size at once, before anything is painted.
    page.scaler = MakeScaler(kVgaWidth, kVgaHeight);
    PageStart(kCp437ToUnicode);
}

void BackendSetMode(TextMode) {}

Key BackendReadKey() {
    Present(true);
    while (page.keys.empty())
        PageWaitForKey();
    const Key key = page.keys.front();
    page.keys.pop_front();
    return key;
}

void BackendPause(uint16_t ms) {
    Present(false);
    PageSleep(ms);
}

void BackendTone(uint16_t hz) {
    PageTone(hz);
}

uint64_t BackendTimeOfDayNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace globika::console

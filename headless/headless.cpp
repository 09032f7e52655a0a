/*
 * Stands in for keyboard, clock and speaker, so that a test can drive the program without real
 * waiting. The test queues keys and sets hooks; the Backend functions further down consume them,
 * and both sides meet in the one object behind State(). Only pauses move the virtual clock, which
 * also stamps the tones and advances the time of day.
 */
#include "headless/headless.h"

#include <cstdio>
#include <cstdlib>
#include <deque>

#include "console/console.h"

namespace globika::headless {

namespace {

struct Headless {
    std::deque<console::Key> keys;
    std::function<void()> whenKeysRunOut;
    std::function<void(uint16_t)> whenPausing;
    uint64_t nowMs = 0;
    uint64_t timeOfDayNs = 0;
    uint64_t waits = 0;
    std::vector<ToneEvent> tones;
};

Headless& State() {
    static Headless headless;
    return headless;
}

}  // namespace

void HeadlessReset() {
    // Drops the hooks too, so reset first and set hooks afterwards.
    State() = Headless{};
    console::state = console::Console{};
}

void HeadlessPress(uint8_t code) {
    State().keys.push_back(console::Key{code, false});
}

void HeadlessPressExtended(uint8_t scanCode) {
    State().keys.push_back(console::Key{scanCode, true});
}

void HeadlessType(std::string_view text) {
    for (char c : text)
        HeadlessPress(static_cast<uint8_t>(c));
}

std::size_t HeadlessKeysLeft() {
    return State().keys.size();
}

void HeadlessWhenKeysRunOut(std::function<void()> hook) {
    State().whenKeysRunOut = std::move(hook);
}

void HeadlessWhenPausing(std::function<void(uint16_t)> hook) {
    State().whenPausing = std::move(hook);
}

uint64_t HeadlessNowMs() {
    return State().nowMs;
}

void HeadlessSetTimeOfDay(uint64_t ns) {
    State().timeOfDayNs = ns;
}

const std::vector<ToneEvent>& HeadlessTones() {
    return State().tones;
}

uint64_t HeadlessWaits() {
    return State().waits;
}

}  // namespace globika::headless

// This backend's part of console/backend.h, in the console's namespace.
namespace globika::console {

using namespace globika::headless;

void BackendStart() {}

void BackendSetMode(TextMode) {}

Key BackendReadKey() {
    Headless& h = State();
    ++h.waits;
    // The hook gets one chance per wait. It must not replace or reset itself while running, since
    // that destroys the function being executed.
    if (h.keys.empty() && h.whenKeysRunOut) h.whenKeysRunOut();
    if (h.keys.empty()) {
        std::fprintf(stderr, "headless console: the key script ran out\n");
        std::abort();
    }
    Key key = h.keys.front();
    h.keys.pop_front();
    return key;
}

void BackendPause(uint16_t ms) {
    Headless& h = State();
    ++h.waits;
    if (h.whenPausing) h.whenPausing(ms);
    h.nowMs += ms;
}

void BackendTone(uint16_t hz) {
    // Tone 440, pause 100, tone 0 logs {0, 440} and {100, 0}: a tone's length is the gap between
    // entries.
    State().tones.push_back(ToneEvent{State().nowMs, hz});
}

uint64_t BackendTimeOfDayNs() {
    return State().timeOfDayNs + State().nowMs * 1000000;
}

}  // namespace globika::console

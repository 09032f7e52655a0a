// The sound system of a build without ALSA: no device ever opens, so every
// tone sounds through the backend's fallbacks (the Linux console's bell with
// its pitch, or the terminal's bell), and pauses keep their own time.
#include "terminal/audio.h"

namespace globika::terminal {

void AudioBegin() {}

bool AudioReady() {
    return false;
}

bool AudioFailed() {
    return true;
}

void AudioTone(uint16_t) {}

int AudioFeed(int64_t, pollfd*, int) {
    return 0;
}

void AudioEnd() {}

}  // namespace globika::terminal

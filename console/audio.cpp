// Placeholder until the sound system lands: no device, so tones fall back to
// the terminal.
#include "console/audio.h"

void AudioBegin() {}
bool AudioReady() { return false; }
bool AudioFailed() { return true; }
void AudioTone(uint16_t) {}
int AudioFeed(int64_t, pollfd*, int) { return 0; }
void AudioEnd() {}

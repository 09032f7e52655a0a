// Tones through the sound system (ALSA's default device, which reaches
// PulseAudio or PipeWire on a desktop), for the terminal backend.
//
// The device is opened in the background, so that a slow or wedged sound
// server never delays the screen. Samples are written only while the program
// pauses, without blocking: the backend's pause loop calls AudioFeed, then
// waits on the descriptors it returns (and on its own), until its deadline.
#pragma once

#include <poll.h>

#include <cstdint>

namespace globika::terminal {

// Starts opening the device in the background. Returns at once.
void AudioBegin();
// The device is open: tones will sound.
bool AudioReady();
// The device could not be opened: no tone will ever sound through it.
bool AudioFailed();
// Sets the generator: a square wave of `hz`, or silence for 0. The phase runs
// on across pauses, so a tone paused in pieces sounds as one.
void AudioTone(uint16_t hz);
// Writes what the device takes now of the samples due up to `deadlineNs`
// (CLOCK_MONOTONIC), never more than the time left, and never blocks. Puts
// the descriptors to wait on for the device's next wish into `fds` and
// returns how many; 0 when there is nothing to wait for.
int AudioFeed(int64_t deadlineNs, pollfd* fds, int maxFds);
// Silences and closes the device (at exit and before the program is
// suspended). AudioBegin may open it again.
void AudioEnd();

}  // namespace globika::terminal

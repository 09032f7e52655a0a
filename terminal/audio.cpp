// Tones through ALSA's "default" PCM: 48 kHz, signed 16-bit mono, a square
// wave at a quarter of full scale, about 20 ms periods in an 80 ms buffer.
//
// The device is open only while tones play. A sound server's client keeps a
// thread that wakes every second or so for as long as a stream exists, even
// a paused one, so an open device would wake the program while it waits for a
// key. A worker thread, with every signal blocked, does every call that may
// wait on a sound server: AudioBegin has it open and close the device once to
// learn whether tones can sound; a pause that finds no device has it open
// one, write 10 ms of silence and start it; once the device has played out
// what it holds after the last pause, the worker closes it again. The
// program's own thread only writes, without blocking, and hands a device that
// fails back to the worker to close and open anew. `lock` guards what the two
// threads share, and the program holds it while it touches the device.
//
// A pause writes its own samples and no more (terminal/audio_samples.h), as
// the device makes room. ALSA's messages go to a handler that drops them, so
// nothing is ever printed over the screen.
#include "terminal/audio.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "terminal/audio_samples.h"
#include "terminal/system.h"

namespace globika::terminal {

namespace {

enum Status : int { kIdle, kOpening, kReady, kFailed };

// The most poll descriptors asked of a PCM; ALSA's own need one or two.
constexpr int kMaxPollFds = 8;
// Samples made in one go: 100 ms, more than the device's whole buffer.
constexpr uint32_t kChunk = kSampleRate / 10;
// Silence written before a started device gets its first pause's samples,
// so that the device never runs dry between two pauses that follow at once.
constexpr uint32_t kLeadIn = kSampleRate / 100;
constexpr int16_t kSilence[kLeadIn] = {};
// How long after a pause's deadline the device stays open, for a pause that
// follows and for the sound server to play out what it holds (closing a
// stream drops what it has not played); then the worker looks every
// kLingerStepNs whether the device has played out, but keeps it no longer
// than kLingerMaxNs.
constexpr int64_t kLingerNs = 150'000'000;
constexpr int64_t kLingerStepNs = 50'000'000;
constexpr int64_t kLingerMaxNs = 2'000'000'000;

struct Device {
    snd_pcm_t* pcm = nullptr;
    snd_pcm_uframes_t bufferSize = 0;
};

struct Audio {
    // Shared with the worker, under `lock`.
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t wake;  // on CLOCK_MONOTONIC; set up with the worker
    bool workerStarted = false;
    bool wanted = false;      // between AudioBegin and AudioEnd
    bool probe = false;       // AudioBegin asks whether the device opens
    bool openWanted = false;  // a pause wants a device
    bool opening = false;     // the worker is opening one
    Device device;            // started and ready to write, or none
    Device retired;           // given up by the program, for the worker to close
    int64_t closeAt = 0;      // when the worker may close `device`
    int64_t keepUntil = 0;    // when it closes it even if not played out
    std::atomic<int> status{kIdle};
    int readyFd = -1;  // an eventfd: a device came for the pause under way

    // The program's thread only.
    SquareWave wave;
    PauseBudget pause;
    pollfd waitFds[kMaxPollFds];
    int waitFdCount = 0;
    int16_t samples[kChunk];
};

Audio audio;

void DropMessage(const char*, int, const char*, int, const char*, ...) {}

// Asks for 48 kHz mono S16 with an 80 ms buffer in 20 ms periods, started by
// the first sample written and waking its poller each period. A device opened
// for a pause starts some 15-30 ms into it, behind its lead-in; the buffer
// must hold what of the pause's samples is still to play at its deadline, or
// the rest is dropped and the tone ends short (a 40 ms buffer lost 10-20 ms).
bool SetUp(Device& device) {
    snd_pcm_t* pcm = device.pcm;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                           1, 80000) < 0)
        return false;
    snd_pcm_uframes_t periodSize = 0;
    if (snd_pcm_get_params(pcm, &device.bufferSize, &periodSize) < 0) return false;
    snd_pcm_sw_params_t* sw;
    snd_pcm_sw_params_alloca(&sw);
    return snd_pcm_sw_params_current(pcm, sw) == 0 &&
           snd_pcm_sw_params_set_start_threshold(pcm, sw, 1) == 0 &&
           snd_pcm_sw_params_set_avail_min(pcm, sw, periodSize) == 0 &&
           snd_pcm_sw_params(pcm, sw) == 0;
}

// Opens and sets up the device; when `start`, also starts it on a lead-in of
// silence. Non-blocking, so that a device held by another program fails at
// once. Returns no device on failure.
Device Open(bool start) {
    Device device;
    if (snd_pcm_open(&device.pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return Device{};
    bool ok = SetUp(device);
    if (ok && start) {
        ok = snd_pcm_writei(device.pcm, kSilence, kLeadIn) == kLeadIn &&
             snd_pcm_state(device.pcm) == SND_PCM_STATE_RUNNING;
    }
    if (!ok) {
        snd_pcm_close(device.pcm);
        return Device{};
    }
    return device;
}

// The device holds nothing more to play: it ran dry or failed, or it has
// room for its whole buffer (the Pulse plugin reports one frame less).
bool PlayedOut(const Device& device) {
    snd_pcm_sframes_t room = snd_pcm_avail_update(device.pcm);
    return room < 0 || static_cast<snd_pcm_uframes_t>(room) + 1 >= device.bufferSize;
}

// Closes a device with `lock` released, since a sound server may be slow.
void CloseUnlocked(Device& device) {
    snd_pcm_t* pcm = device.pcm;
    device = Device{};
    pthread_mutex_unlock(&audio.lock);
    snd_pcm_close(pcm);
    pthread_mutex_lock(&audio.lock);
}

// Opens a device with `lock` released and hands it over: to the pause that
// asked for it, or only as an answer to AudioBegin's question, in which case
// it is closed again at once.
void OpenUnlocked(bool forPause) {
    audio.opening = true;
    pthread_mutex_unlock(&audio.lock);
    Device device = Open(forPause);
    bool opened = device.pcm != nullptr;
    if (!forPause && opened) {
        snd_pcm_close(device.pcm);
        device = Device{};
    }
    pthread_mutex_lock(&audio.lock);
    audio.opening = false;
    if (!audio.wanted) {
        if (device.pcm) CloseUnlocked(device);
        return;
    }
    audio.status.store(opened ? kReady : kFailed, std::memory_order_release);
    if (device.pcm) {
        audio.device = device;
        int64_t now = MonotonicNs();
        audio.closeAt = now + kLingerNs;
        audio.keepUntil = now + kLingerMaxNs;
        // Should the counter be full, the program is woken anyway.
        const uint64_t one = 1;
        WriteIgnoringFailure(audio.readyFd, &one, sizeof one);
    }
}

void* Work(void*) {
    pthread_mutex_lock(&audio.lock);
    for (;;) {
        if (audio.retired.pcm) {
            CloseUnlocked(audio.retired);
            continue;
        }
        if (audio.device.pcm) {
            int64_t now = MonotonicNs();
            bool due = now >= audio.closeAt;
            if (!audio.wanted || (due && (now >= audio.keepUntil || PlayedOut(audio.device)))) {
                CloseUnlocked(audio.device);
                continue;
            }
            if (due) audio.closeAt = now + kLingerStepNs;
        }
        if (audio.wanted && (audio.probe || (audio.openWanted && !audio.device.pcm))) {
            bool forPause = !audio.probe;
            audio.probe = audio.openWanted = false;
            OpenUnlocked(forPause);
            continue;
        }
        if (audio.device.pcm) {
            timespec until{static_cast<time_t>(audio.closeAt / 1000000000),
                           static_cast<long>(audio.closeAt % 1000000000)};
            pthread_cond_timedwait(&audio.wake, &audio.lock, &until);
        } else {
            pthread_cond_wait(&audio.wake, &audio.lock);
        }
    }
    return nullptr;
}

// Starts the worker with every signal blocked, so that signals keep going to
// the program's thread, and threads that sound libraries start from it
// inherit the mask. False when it could not be had.
bool StartWorker() {
    if (audio.readyFd < 0) audio.readyFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (audio.readyFd < 0) return false;
    pthread_condattr_t condAttr;
    pthread_condattr_init(&condAttr);
    pthread_condattr_setclock(&condAttr, CLOCK_MONOTONIC);
    pthread_cond_init(&audio.wake, &condAttr);
    pthread_condattr_destroy(&condAttr);

    sigset_t all, saved;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &saved);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    bool started = pthread_create(&thread, &attr, Work, nullptr) == 0;
    pthread_attr_destroy(&attr);
    pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    return started;
}

// Clears what woke the last wait: some PCMs (dmix's timer) stay readable
// until their wake-up has been taken.
void TakeWakeUps(snd_pcm_t* pcm) {
    if (audio.waitFdCount == 0) return;
    if (poll(audio.waitFds, static_cast<nfds_t>(audio.waitFdCount), 0) > 0) {
        unsigned short revents;
        snd_pcm_poll_descriptors_revents(pcm, audio.waitFds,
                                         static_cast<unsigned>(audio.waitFdCount), &revents);
    }
    audio.waitFdCount = 0;
}

// Writes up to `due` samples as the device takes them without waiting,
// after a lead-in of silence when the device has run dry: a stream restarted
// from empty may lose its first milliseconds. Returns how many of the samples
// it took, or -1 when the device failed (ran dry and stopped, was suspended,
// went away): bringing it back may wait on a sound server.
long Write(const Device& device, uint32_t due) {
    snd_pcm_t* pcm = device.pcm;
    if (PlayedOut(device)) {
        if (snd_pcm_writei(pcm, kSilence, kLeadIn) != kLeadIn) return -1;
    }
    long written = 0;
    while (due > 0) {
        snd_pcm_sframes_t room = snd_pcm_avail_update(pcm);
        if (room < 0) return -1;
        if (room == 0) break;
        uint32_t count = due;
        if (count > static_cast<uint64_t>(room)) count = static_cast<uint32_t>(room);
        if (count > kChunk) count = kChunk;
        RenderSquareWave(audio.wave, audio.samples, count);
        snd_pcm_sframes_t took = snd_pcm_writei(pcm, audio.samples, count);
        if (took == -EAGAIN) break;
        if (took < 0) return -1;
        AdvanceSquareWave(audio.wave, static_cast<uint32_t>(took));
        written += took;
        due -= static_cast<uint32_t>(took);
        if (static_cast<uint32_t>(took) < count) break;
    }
    return written;
}

// Feeds the pause under way with `lock` held; returns the descriptors to
// wait on.
int FeedLocked(int64_t deadlineNs, int64_t nowNs, pollfd* fds, int maxFds) {
    uint32_t due = SamplesDue(audio.pause, deadlineNs, nowNs);
    if (due == 0) return 0;
    if (audio.device.pcm) {
        TakeWakeUps(audio.device.pcm);
        long written = Write(audio.device, due);
        if (written >= 0) {
            audio.pause.left -= static_cast<uint32_t>(written);
            if (audio.pause.left == 0) return 0;
            int count = snd_pcm_poll_descriptors(audio.device.pcm, audio.waitFds, kMaxPollFds);
            if (count > maxFds) count = maxFds;
            if (count <= 0) return 0;
            audio.waitFdCount = count;
            for (int i = 0; i < count; ++i)
                fds[i] = audio.waitFds[i];
            return count;
        }
        audio.waitFdCount = 0;
        if (audio.retired.pcm) {
            // The worker has not closed the last one yet; this one goes now.
            snd_pcm_close(audio.device.pcm);
        } else {
            audio.retired = audio.device;
        }
        audio.device = Device{};
    }
    // A device is on its way: wake when it comes.
    if (!audio.opening) audio.openWanted = true;
    pthread_cond_signal(&audio.wake);
    if (maxFds < 1) return 0;
    fds[0] = pollfd{audio.readyFd, POLLIN, 0};
    return 1;
}

}  // namespace

void AudioBegin() {
    snd_lib_error_set_handler(DropMessage);
    pthread_mutex_lock(&audio.lock);
    audio.wanted = true;
    audio.probe = true;
    audio.status.store(kOpening, std::memory_order_release);
    bool started = audio.workerStarted || StartWorker();
    audio.workerStarted = started;
    if (!started) audio.status.store(kFailed, std::memory_order_release);
    pthread_cond_signal(&audio.wake);
    pthread_mutex_unlock(&audio.lock);
}

bool AudioReady() {
    return audio.status.load(std::memory_order_acquire) == kReady;
}

bool AudioFailed() {
    return audio.status.load(std::memory_order_acquire) == kFailed;
}

void AudioTone(uint16_t hz) {
    audio.wave.hz = hz;
}

int AudioFeed(int64_t deadlineNs, pollfd* fds, int maxFds) {
    if (!AudioReady()) return 0;
    uint64_t count;
    if (read(audio.readyFd, &count, sizeof count) < 0) {
        // Nothing came since the last look.
    }
    int64_t now = MonotonicNs();
    pthread_mutex_lock(&audio.lock);
    int waitFds = FeedLocked(deadlineNs, now, fds, maxFds);
    if (audio.device.pcm) {
        // Keep the device for what follows this pause.
        audio.closeAt = (deadlineNs > now ? deadlineNs : now) + kLingerNs;
        audio.keepUntil = audio.closeAt + kLingerMaxNs;
    }
    pthread_mutex_unlock(&audio.lock);
    return waitFds;
}

void AudioEnd() {
    pthread_mutex_lock(&audio.lock);
    audio.wanted = false;
    audio.probe = audio.openWanted = false;
    Device device = audio.device;
    audio.device = Device{};
    audio.status.store(kIdle, std::memory_order_release);
    if (audio.workerStarted) pthread_cond_signal(&audio.wake);
    pthread_mutex_unlock(&audio.lock);
    // Closed here, so that the device is free before the program stops.
    if (device.pcm) snd_pcm_close(device.pcm);
    audio.pause = PauseBudget{};
    audio.waitFdCount = 0;
}

}  // namespace globika::terminal

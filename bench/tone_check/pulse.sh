# A private PulseAudio server whose one sink, "tones", writes what it plays to
# a pipe in real time (48 kHz, S16, mono), and a recorder on that pipe. Shared
# by the tools that measure the game's tones; source it, then call
# pulse_setup with a private work directory.
#
# The tones are recorded from a pipe sink paced by the system clock: it hands
# on exactly what it plays. A null sink's monitor loses a few milliseconds at
# the start of each new stream (the sink rewinds to mix it in), so it would
# show tones shorter than they sound.

pids=()
server=
recorder=

# pulse_setup DIR: the server's runtime directory and home go under DIR, so
# that nothing reaches the user's own sound server.
pulse_setup() {
    dir=$1
    mkdir -p -m 700 "$dir/run" "$dir/home"
    export XDG_RUNTIME_DIR=$dir/run HOME=$dir/home
}

# Ends what was started here; safe to call twice.
pulse_cleanup() {
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null
    pids=()
    return 0
}

start_server() {
    local format="format=s16le rate=48000 channels=1"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
        -L module-native-protocol-unix \
        -L "module-pipe-sink sink_name=tones file=$dir/tones.fifo $format use_system_clock_for_timing=yes" \
        >"$dir/server.log" 2>&1 &
    server=$!
    pids+=("$server")
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the PulseAudio server did not start: $(cat "$dir/server.log")" >&2
    exit 2
}

# record FILE: records the sink into FILE from now on, until stop_recording.
record() {
    cat "$dir/tones.fifo" >/dev/null &
    local drain=$!
    sleep 0.3 # whatever the sink played before
    kill $drain
    cat "$dir/tones.fifo" >"$1" &
    recorder=$!
    pids+=("$recorder")
}

stop_recording() {
    kill "$recorder" 2>/dev/null
    wait "$recorder" 2>/dev/null || true
}

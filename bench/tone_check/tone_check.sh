#!/bin/bash
# Plays the game's tones through the sound system into a private PulseAudio
# server, records what the server played and measures it. Prints figures; it
# passes or fails nothing.
#
#   bench/tone_check/tone_check.sh [build dir] [scenario...]
#
# Needs the Debian packages pulseaudio and pulseaudio-utils, and
# libasound2-plugins, which routes ALSA's default device to PulseAudio.
# Scenarios, all of them by default:
#   nodevice  no sound server: the device fails fast and nothing is printed
#   busy      a sink that another stream keeps busy: the recorded tones
#   idle      a sink with nothing else playing, which stalls a new stream
#   stall     the server stops for 2 s in the middle of a tone: every pause
#             still ends on time, and the tones come back once it resumes
#   wakeups   context switches while the program sits idle after its tones
#   wedged    a sound server stopped with SIGSTOP: nothing may wait for it
#
# The tones are recorded from a pipe sink paced by the system clock: it hands
# on exactly what it plays. A null sink's monitor loses a few milliseconds at
# the start of each new stream (the sink rewinds to mix it in), so it would
# show tones shorter than they sound.
set -u
build=${1:-build}
shift || true
scenarios=${*:-nodevice busy idle stall wakeups wedged}
play=$build/bench/tone_check/tone_play
measure=$build/bench/tone_check/tone_measure
for tool in "$play" "$measure"; do
    [ -x "$tool" ] || { echo "build first: $tool is missing" >&2; exit 2; }
done

dir=$(mktemp -d)
mkdir -m 700 "$dir/run" "$dir/home"
export XDG_RUNTIME_DIR=$dir/run HOME=$dir/home
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT

# A private server with a pipe sink "tones" of 48 kHz S16 mono, which writes
# what it plays to $dir/tones.fifo in real time.
server=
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

# Records the sink into $1 from now on.
record() {
    cat "$dir/tones.fifo" >/dev/null &
    local drain=$!
    sleep 0.3 # whatever the sink played before
    kill $drain
    cat "$dir/tones.fifo" >"$1" &
    recorder=$!
    pids+=("$recorder")
}

run_play() {
    "$play" "$@" 2>"$dir/stderr"
    if [ -s "$dir/stderr" ]; then
        echo "printed on stderr:"
        sed 's/^/  | /' "$dir/stderr"
    else
        echo "nothing printed on stderr"
    fi
}

for scenario in $scenarios; do
    echo "== $scenario"
    case $scenario in
    nodevice)
        # No server behind this runtime directory.
        [ -z "$server" ] || { echo "run nodevice first"; continue; }
        run_play 1
        ;;
    busy | idle)
        [ -n "$server" ] || start_server
        keeper=
        if [ "$scenario" = busy ]; then
            pacat -d tones --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 \
                </dev/zero &
            keeper=$!
            pids+=("$keeper")
        fi
        record "$dir/$scenario.raw"
        run_play 2
        sleep 0.3
        kill "$recorder"
        [ -z "$keeper" ] || kill "$keeper"
        "$measure" "$dir/$scenario.raw"
        ;;
    stall)
        [ -n "$server" ] || start_server
        record "$dir/stall.raw"
        run_play 3 &
        player=$!
        sleep 0.75 # into the first tone
        kill -STOP "$server"
        sleep 2
        kill -CONT "$server"
        wait $player
        sleep 0.3
        kill "$recorder"
        "$measure" "$dir/stall.raw"
        ;;
    wakeups)
        [ -n "$server" ] || start_server
        run_play 1 10
        ;;
    wedged)
        [ -n "$server" ] || start_server
        kill -STOP "$server"
        begun=$(date +%s%N)
        run_play 1
        echo "exit status $?, whole run $((($(date +%s%N) - begun) / 1000000)) ms"
        kill -CONT "$server"
        ;;
    *) echo "unknown scenario $scenario" >&2 ;;
    esac
done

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
# The server and the recorder are those of pulse.sh beside this script.
set -u
build=${1:-build-bench}
shift || true
scenarios=${*:-nodevice busy idle stall wakeups wedged}
play=$build/bench/tone_check/tone_play
measure=$build/bench/tone_check/tone_measure
for tool in "$play" "$measure"; do
    [ -x "$tool" ] || { echo "build first: $tool is missing" >&2; exit 2; }
done

. "$(dirname "$0")/pulse.sh"
work=$(mktemp -d)
pulse_setup "$work"
cleanup() {
    pulse_cleanup
    rm -rf "$work"
}
trap cleanup EXIT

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
        stop_recording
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
        stop_recording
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

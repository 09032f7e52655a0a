#!/bin/sh
# The web page's figures, as rows of the figures table: builds the page
# (scripts/web build) and measures it in headless chromium, and in
# firefox-esr over a whole game, which print_set (built in build/) answers.
#
#   bench/web/web_bench.sh [runs]    5 by default
set -eu
cd "$(dirname "$0")/../.."
scripts/deps chromium python3 firefox-esr python3-websocket
if ! log=$(scripts/web build 2>&1); then
    echo "$log" >&2
    exit 1
fi
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target print_set >/dev/null
# Debian's python3, which has python3-websocket.
/usr/bin/python3 bench/web/web_bench.py build-web/globika.html "${1:-5}" build/tests/print_set

#!/bin/sh
# The web page's figures, as rows of the figures table: builds the page
# (scripts/web build) and measures it in headless chromium, and in
# firefox-esr over a whole game, which print_set (built in build-bench/, as
# scripts/bench builds it) answers. What it installs or builds is said on
# standard error, so that standard output holds only the rows.
#
#   bench/web/web_bench.sh [runs]    5 by default
set -eu
cd "$(dirname "$0")/../.."
scripts/deps chromium python3 firefox-esr python3-websocket >&2
if ! log=$(scripts/web build 2>&1); then
    echo "$log" >&2
    exit 1
fi
scripts/bench --build print_set
# Debian's python3, which has python3-websocket.
/usr/bin/python3 bench/web/web_bench.py build-web/globika.html "${1:-5}" build-bench/tests/support/print_set

#!/bin/sh
# The web page's figures, as rows of the figures table: builds the page
# (scripts/web build) and measures it in headless chromium.
#
#   bench/web/web_bench.sh [runs]    5 by default
set -eu
cd "$(dirname "$0")/../.."
scripts/deps chromium python3
if ! log=$(scripts/web build 2>&1); then
    echo "$log" >&2
    exit 1
fi
python3 bench/web/web_bench.py build-web/globika.html "${1:-5}"

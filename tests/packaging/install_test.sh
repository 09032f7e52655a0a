#!/usr/bin/env bash
# The Debian package of a build tree, installed on this machine: dpkg -i puts
# the game at /usr/games/globika, where it starts in a real terminal (tmux)
# on its main screen and ESC ends it with exit code 0; dpkg -r then takes
# every file of the package away again.
#
#   install_test.sh BUILD_DIR
#
# It changes the machine, so it runs only when asked for, with
# GLOBIKA_TEST_PACKAGE_INSTALL=1 (CI asks), never merely because the suite
# runs as root, as it does in a packager's chroot. Needs root and dpkg;
# skipped (77) without them, and when a globika package is already installed
# here, which the test leaves alone. Runs of this test from several build
# trees take turns.
set -u
build=${1:?usage: $0 BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/scripts/lib.sh"

[ "${GLOBIKA_TEST_PACKAGE_INSTALL:-}" = 1 ] ||
    skip "it installs a package on this machine: set GLOBIKA_TEST_PACKAGE_INSTALL=1 to run it"
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in dpkg dpkg-deb dpkg-shlibdeps tmux flock; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done

exec 9>/run/lock/globika-package-test
flock -w 600 9 || skip "another run of this test holds the machine"
installed() { dpkg-query -W -f='${Status}' globika 2>/dev/null | grep -q ' installed$'; }
installed && skip "a globika package is already installed on this machine"

# dpkg gives up at once when apt or another dpkg holds its lock: wait a while.
dpkg_() {
    local out
    for _ in $(seq 60); do
        out=$(DEBIAN_FRONTEND=noninteractive dpkg "$@" 2>&1) && return 0
        grep -qi 'lock' <<<"$out" || break
        sleep 5
    done
    echo "$out" >&2
    return 1
}

debs=$(mktemp -d)
files=$debs/files
ours=0
finish() {
    [ "$ours" = 1 ] && installed && dpkg_ -r globika >/dev/null
    rm -rf "$debs"
}
trap finish EXIT

deb=$("$source_dir/packaging/debian/build-deb" "$build" "$debs") || {
    echo "the package could not be built" >&2
    exit 1
}
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' >"$files"
ours=1
dpkg_ -i "$deb" || {
    echo "dpkg -i failed" >&2
    exit 1
}
[ -x /usr/games/globika ] || {
    echo "/usr/games/globika is not there after dpkg -i" >&2
    exit 1
}

(
    name=package
    . "$source_dir/tests/e2e/lib.sh" /usr/games/globika
    start_program xterm-256color C.UTF-8
    wait_for "the main screen" screen_has "ESC - Wyjdz"
    wait_for "the cursor after the first label" cursor_is "25,13"
    expect_row 10 "║     WYBIERZ KONTYNENT      │                   WYJASNIENIA                  ║"
    expect_row 14 "║    Europa                  │                                                ║"
    keys Escape
    expect_exit 0
) || exit 1

dpkg_ -r globika || {
    echo "dpkg -r failed" >&2
    exit 1
}
ours=0
installed && {
    echo "the package is still installed after dpkg -r" >&2
    exit 1
}
left=$(while read -r file; do [ -e "$file" ] && echo "$file"; done <"$files")
[ -d /usr/share/doc/globika ] && left+=" /usr/share/doc/globika"
[ -z "$left" ] || {
    echo "left behind after dpkg -r: $left" >&2
    exit 1
}
echo "installed $(basename "$deb") ($(wc -l <"$files") files), played, removed; nothing left"

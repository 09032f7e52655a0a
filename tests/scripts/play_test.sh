#!/usr/bin/env bash
# scripts/play on a fresh copy of the tree, as on a machine that has only
# what the game needs: dpkg reports every test tool as not installed (any
# attempt to install one fails), and pkg-config finds ncursesw and ALSA
# alone, not libvterm or GoogleTest. In a real terminal (tmux):
#  - a first run shows the build's progress, builds only the game, then
#    starts it on a clean screen; Esc ends it with 0;
#  - a second run starts the game at once, without a word;
#  - off Debian (no dpkg) and without ncursesw, it fails, and CMake's line
#    naming what is missing reaches the user.
set -u
name=play
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$source_dir/tests/e2e/lib.sh" "$source_dir/scripts/play"
. "$(dirname "$0")/lib.sh"

pc=$work/pkgconfig
mkdir -p "$pc" "$work/empty"
for module in ncursesw alsa; do
    file=$(pkg-config --variable=pcfiledir "$module" 2>/dev/null)/$module.pc
    [ -f "$file" ] && cp "$file" "$pc/"
done
[ -f "$pc/ncursesw.pc" ] || skip "ncursesw's pkg-config file is not installed"

stand_in=$work/stand-in
stand_in_dpkg_query "$stand_in"
for tool in apt-get sudo; do
    printf '#!/bin/sh\necho "asked to run %s $*" >&2\nexit 1\n' "$tool" >"$stand_in/$tool"
    chmod 755 "$stand_in/$tool"
done
tools=libgtest-dev,libvterm-dev,tmux,ncurses-term,desktop-file-utils,appstream,man-db,dpkg-dev

label="first run"
mkdir -p "$work/tree"
tar -C "$source_dir" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$work/tree" -xf -
program=$work/tree/scripts/play
start_program xterm-256color C.UTF-8 PATH="$stand_in:$PATH" PKG_CONFIG_LIBDIR="$pc" STAND_IN_MISSING=$tools
# Up to 10 minutes, the time a build may take on a loaded machine.
wait_seconds=600 wait_for "the build's progress" screen_has "Building CXX object"
wait_seconds=600 wait_for "the main screen" screen_has "ESC - Wyjdz"
keys Escape
expect_exit 0
! screen_has "Building" || fail "the build's lines are still on the screen after the game"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$work/tree/build/CMakeCache.txt" || fail "configured with the tests"
for folder in tests bench headless web; do
    [ ! -e "$work/tree/build/$folder" ] || fail "built $folder/ beside the game"
done

label="second run"
start_program xterm-256color C.UTF-8 PATH="$stand_in:$PATH" PKG_CONFIG_LIBDIR="$pc" STAND_IN_MISSING=$tools
wait_for "the main screen" screen_has "ESC - Wyjdz"
keys Escape
expect_exit 0
[ -z "$(screen | tr -d ' \n')" ] || fail "said something before the game: $(screen)"

label="off Debian, without ncursesw"
# The same tree as never built, so that CMake looks for ncursesw afresh.
rm -rf "$work/tree/build"
out=$(env PATH="$(path_without dpkg-query apt-get sudo)" PKG_CONFIG_LIBDIR="$work/empty" \
    sh "$work/tree/scripts/play" </dev/null 2>&1)
status=$?
[ $status -ne 0 ] && [[ $out = *"This is not a Debian system"* ]] &&
    [[ $out = *"ncursesw (pkg-config's ncursesw.pc) was not found"* ]] ||
    fail "exited $status, saying: $out"
echo "built, started and ended the game; off Debian it says:"
echo "$out" | grep -A3 "ncursesw (pkg"

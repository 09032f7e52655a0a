#!/usr/bin/env bash
# Without a sound device (ALSA given an empty configuration, or a build
# without ALSA), a tone rings the terminal's bell: none at the menu or while
# the name and the answer are typed, then one as the verdict sounds.
set -u

name=bell
. "$(dirname "$0")/lib.sh"

bell_rang() { [ "$(tmux_ display -p -t "$name" '#{window_bell_flag}')" = 1 ]; }

: >"$work/asound.conf"
start_program xterm-256color C.UTF-8 ALSA_CONFIG_PATH="$work/asound.conf"
wait_for "the main screen" screen_has "ESC - Wyjdz"
keys Enter
wait_for "the name dialog" screen_has "Podaj swoje imie:"
keys -l Ola
keys Enter
wait_for "the first question" cursor_is "39,11"
keys -l x
wait_for "the answer's echo" cursor_is "40,11"
bell_rang && fail "the bell rang before an answer"
keys Enter
wait_for "the bell with the verdict" bell_rang
keys Escape
expect_exit 0

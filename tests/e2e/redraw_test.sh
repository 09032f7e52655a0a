#!/usr/bin/env bash
# The screen after the terminal shrinks below 80x25 and grows back: the size
# message alone on a cleared screen, then the whole screen again with the
# same entry highlighted. On a terminal whose erase does not fill in the
# current colour (tmux-256color) and on one whose does (xterm-256color).
set -u

name=redraw
. "$(dirname "$0")/lib.sh"

for term in tmux-256color xterm-256color; do
    rm -f "$work/exit"
    start_program "$term" C.UTF-8
    wait_for "the main screen ($term)" screen_has "ESC - Wyjdz"
    keys Down
    wait_for "Down ($term)" cursor_is "25,14"

    tmux_ resize-window -t "$name" -x 60 -y 20
    wait_for "the size message ($term)" screen_has "Powieksz okno."
    expect_row 1 "Okno terminala jest za male."
    expect_row 2 "Potrzeba 80x25, jest 60x20."
    [ "$(screen | grep -c .)" = 3 ] || fail "more than the size message on $term: $(screen)"

    tmux_ resize-window -t "$name" -x 80 -y 25
    wait_for "the screen again ($term)" cursor_is "25,14"
    expect_row 1 "╔═════════════════════════════════════════════════════════════════════════════╗"
    expect_row 14 "║    Europa                  │                                                ║"
    expect_row 25 "╚═════════════════════════════════════════════════════════════════════════════╝"
    keys Escape
    expect_exit 0
done
exit 0

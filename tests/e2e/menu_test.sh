#!/usr/bin/env bash
# The program in a real terminal emulator (a private tmux server, 80x25,
# xterm-256color, UTF-8): the main screen appears, Down moves the highlight,
# Alt+key and escape sequences the program does not know neither quit nor
# type, and ESC ends the run with exit code 0 and the terminal given back.
set -u

name=menu
. "$(dirname "$0")/lib.sh"

start_program xterm-256color C.UTF-8

wait_for "the main screen" screen_has "ESC - Wyjdz"
wait_for "the cursor after the first label" cursor_is "25,13"

expect_row 1 "╔═════════════════════════════════════════════════════════════════════════════╗"
expect_row 10 "║     WYBIERZ KONTYNENT      │                   WYJASNIENIA                  ║"
expect_row 14 "║    Europa                  │                                                ║"
expect_row 19 "║    Australia               │     Republik Radzieckich.                      ║"
expect_row 20 "║    Zwiazek Radziecki^^     │                                                ║"
expect_row 24 "║                  ESC - Wyjdz                   F5  - O...                   ║"
highlighted 14 || fail "entry 1 is not highlighted at start"
highlighted 15 && fail "entry 2 is highlighted at start"

tmux_ send-keys -t menu Down
wait_for "Down to move the highlight" cursor_is "25,14"
highlighted 15 || fail "entry 2 is not highlighted after Down"
highlighted 14 && fail "entry 1 still highlighted after Down"

# Keys that must do nothing. Each would move the highlight or quit if it were
# read as ESC followed by characters: P is Down, H is Up, O is End, I is PgUp.
junk=(
    "1b 78"                   # Alt+x
    "1b 50"                   # Alt+P
    "1b 5b 31 3b 35 50"       # Ctrl+F1 in the modifier form
    "1b 5b 31 3b 35 48"       # Ctrl+Home
    "1b 5b 32 37 3b 35 3b 31 30 39 7e"  # a modified key, ESC[27;5;109~
    "1b 5b 31 30 39 3b 35 75" # ESC[109;5u
    "1b 5b 32 30 30 7e 1b 5b 32 30 31 7e"  # the markers of an empty paste
    "1b 5b 49"                # focus in
    "1b 5b 4f"                # focus out
    "1b 1b"                   # ESC ESC
    "1b 5b 3c 30 3b 31 30 3b 35 4d"  # an SGR mouse report
)
for bytes in "${junk[@]}"; do
    # shellcheck disable=SC2086
    tmux_ send-keys -t menu -H $bytes
done
# One more Down: if anything above had acted, the highlight would not end on
# entry 3.
tmux_ send-keys -t menu Down
wait_for "the highlight to leave entry 2" eval '! cursor_is "25,14"'
cursor_is "25,15" || fail "after the ignored keys and Down the cursor is at $(tmux_ display -p -t menu '#{cursor_x},#{cursor_y}'), expected entry 3 (25,15)"
exited && fail "the program ended on a key it should ignore: $(cat "$work/exit")"
highlighted 16 || fail "entry 3 is not highlighted"
expect_row 14 "║    Europa                  │                                                ║"

keys Escape
expect_exit 0
exit 0

#!/usr/bin/env bash
# The about box in a real terminal emulator (a private tmux server, 80x25,
# xterm-256color, UTF-8): F5 opens it over the right-hand panel with the
# yellow prompt on row 24; any one key closes it, ESC and Enter included, and
# the screen is then the same cell for cell, colours included; Down closes it
# and moves the highlight.
set -u

name=about
. "$(dirname "$0")/lib.sh"

hints_back() { [ "$(row 24)" = "$hints" ]; }
open_box() {
    keys F5
    wait_for "the about box" screen_has "Nacisnij jakis klawisz..."
}

start_program xterm-256color C.UTF-8
wait_for "the main screen" screen_has "ESC - Wyjdz"
wait_for "the cursor after the first label" cursor_is "25,13"
before=$(styled_screen)
hints=$(row 24)

open_box
expect_row 12 "║                            │^  - w °                              ° stwa    ║"
expect_row 13 "║                            │     A ° GLOBIKA - stolice panstw     ° wej.    ║"
expect_row 14 "║    Europa                  │       ° Gra edukacyjna z geografii   °         ║"
expect_row 15 "║    Ameryka Polnocna        │       °                              °         ║"
expect_row 16 "║    Ameryka Poludniowa^     │────── ° Siedem zestawow, 23 pytania  ° ────────║"
expect_row 17 "║    Afryka                  │^^ - w ° Milej zabawy i nauki!        ° tale    ║"
expect_row 18 "║    Azja                    │     w °                              ° nych    ║"
expect_row 24 "║                            Nacisnij jakis klawisz...                        ║"
# The box is brown (130) with black (16) text; the prompt is yellow (227).
[ "$(style_at 13 GLOBIKA)" = "38;5;16 48;5;130" ] ||
    fail "the credit line is drawn {$(style_at 13 GLOBIKA)}, not black on brown"
[[ "$(style_at 24 Nacisnij)" = "38;5;227 "* ]] ||
    fail "the prompt is drawn {$(style_at 24 Nacisnij)}, not yellow"
highlighted 14 || fail "entry 1 lost its highlight under the box"

box=$(screen)

# Closing: the box goes, the panel and the hints come back, and nothing else
# happens: ESC does not end the run, Enter does not start a game. The prompt
# and the hidden hints are blue on blue, which the terminal is sent as blanks,
# so the pane must match the one captured before, colours included (but for
# the unseen text colour of blanks). Opened again, the box shows the same.
for key in Escape Enter x; do
    keys "$key"
    wait_for "$key to close the box" hints_back
    exited && fail "$key on the about box ended the run: $(cat "$work/exit")"
    after=$(styled_screen)
    [ "$after" = "$before" ] ||
        fail "the screen after closing with $key differs: $(diff <(echo "$before") <(echo "$after") | cat -v)"
    open_box
    [ "$(screen)" = "$box" ] || fail "the box opened after $key differs from the first"
done

# Down gives two codes: the first closes the box, the second reaches the menu.
keys Down
wait_for "Down to close the box and move the highlight" cursor_is "25,14"
hints_back || fail "row 24 is \"$(row 24)\" after Down, expected the hints"
highlighted 15 || fail "entry 2 is not highlighted after Down"
highlighted 14 && fail "entry 1 still highlighted after Down"
# Apart from the two rows whose highlight moved, the pane is as before.
after=$(styled_screen)
[ "$(sed '14,15d' <<<"$after")" = "$(sed '14,15d' <<<"$before")" ] ||
    fail "the screen after Down differs beyond rows 14 and 15: $(diff <(echo "$before") <(echo "$after") | cat -v)"

keys Escape
expect_exit 0
exit 0

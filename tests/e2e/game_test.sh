#!/usr/bin/env bash
# A whole game in a real terminal emulator (a private tmux server, 80x25,
# xterm-256color, UTF-8), played with real keys: set 5 (Azja) from the menu, a
# name typed with a slip taken back, then 23 questions, each read off the
# screen and answered from the set's own rows. Questions 1, 2 and 12 are
# answered wrong (nothing, the capital in capitals, the capital and a blank),
# the rest right. The marks stack up in the side columns, each correction
# stands on row 14 until the next question, and the rating box gives the score
# and the comment; F5 goes back to the main screen and ESC ends the run.
set -u
# ${line:i:n} below counts characters, not bytes.
export LC_ALL=C.UTF-8

name=game
. "$(dirname "$0")/lib.sh"
print_set=${2:?usage: $0 PROGRAM PRINT_SET}

# The set's rows, by country as the screen shows it (trailing blanks dropped):
# the capital, and the country as stored, which the correction repeats.
declare -A capital stored
while IFS=$'\t' read -r country answer; do
    shown=${country%"${country##*[! ]}"}
    capital[$shown]=$answer
    stored[$shown]=$country
done < <("$print_set" 5)
[ ${#capital[@]} -gt 0 ] || fail "print_set gave no rows for set 5"

trim() { local s=$1; echo "${s%"${s##*[! ]}"}"; }
# The inner 58 cells of the game box on row $1 (columns 11 to 68).
box_row() {
    local line
    line=$(row "$1")
    echo "${line:10:58}"
}
# The six inner cells of a side column on row $1: $2 is 2 (left) or 73 (right).
mark_is() {
    local line
    line=$(row "$1")
    [ "${line:$(($2 - 1)):6}" = "$3" ]
}
# A question waits for its answer: the cursor at the field's first cell.
awaiting_answer() { cursor_is "39,11"; }
correction_shown() { [ "$(trim "$(box_row 14)")" = "$correction" ]; }

start_program xterm-256color C.UTF-8
wait_for "the main screen" screen_has "ESC - Wyjdz"
wait_for "the cursor after the first label" cursor_is "25,13"
keys Down Down Down Down
wait_for "the highlight on Azja" cursor_is "25,17"
keys Enter
wait_for "the name dialog" screen_has "Podaj swoje imie:"
keys -l Olo
keys BSpace
keys -l a
keys Enter

rights=0
wrongs=0
for question in $(seq 23); do
    wait_for "question $question" awaiting_answer
    line=$(box_row 12)
    [ "${line:0:9}" = " Stolica " ] || fail "question $question: row 12 holds \"$line\""
    [ -z "$(trim "${line:29}")" ] || fail "question $question: the answer field is not empty: \"$line\""
    [ -z "$(trim "$(box_row 14)")" ] || fail "question $question: row 14 still holds \"$(box_row 14)\""
    country=$(trim "${line:9:20}")
    right=${capital[$country]-}
    [ -n "$right" ] || fail "question $question: no capital for \"$country\" in set 5"

    case $question in
        1) typed= ;;
        2) typed=${right^^} ;;
        12) typed="$right " ;;
        *) typed=$right ;;
    esac
    if [ "$question" = 5 ]; then
        keys -l "${typed}x"
        keys BSpace
    elif [ -n "$typed" ]; then
        keys -l "$typed"
    fi
    keys Enter

    if [ "$typed" = "$right" ]; then
        rights=$((rights + 1))
        wait_for "Dobrze for question $question on row $((25 - rights))" mark_is $((25 - rights)) 2 Dobrze
    else
        wrongs=$((wrongs + 1))
        correction=" Stolica ${stored[$country]} jest $right."
        wait_for "the correction for question $question" correction_shown
        mark_is $((25 - wrongs)) 73 " Zle  " ||
            fail "no \" Zle  \" for question $question on row $((25 - wrongs))"
    fi
done

wait_for "the rating box" screen_has "Ocena"
# The marks stack from row 24 up, on green (34); the game box
# has given way to the rating box, the rest of the game screen stays.
expected=$(
    cat <<'SCREEN'
╔Dobrze╗╔══════════════════════════ Azja. ════════════════════════════╗╔═ Zle ╗
║      ║║ Imie i nazwisko zawodnika: Ola                              ║║      ║
║      ║╚═════════════════════════════════════════════════════════════╝║      ║
║      ║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║           ╔═════════════════Ocena════════════════╗            ║      ║
║Dobrze║           ║        Zdobylas punktow 20.          ║██          ║      ║
║Dobrze║           ║            Wysmienicie !!!           ║██          ║      ║
║Dobrze║           ╚══════════════════════════════════════╝██          ║      ║
║Dobrze║             ████████████████████████████████████████          ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║      ║
║Dobrze║                                                               ║ Zle  ║
║Dobrze║                                                               ║ Zle  ║
║Dobrze║───────────────────────────────────────────────────────────────║ Zle  ║
╚══════╝           ESC - Wyjdz            F5 - Od nowa                 ╚══════╝
SCREEN
)
got=$(screen)
[ "$got" = "$expected" ] || fail "the rating screen differs: $(diff <(echo "$expected") <(echo "$got"))"
styled=$(styled_screen)
for r in 5 24; do
    [[ "$(style_at $r Dobrze "$styled")" = *" 48;5;34" ]] || fail "the mark on row $r is not on green"
done
[[ "$(style_at 22 Zle "$styled")" = *" 48;5;34" ]] || fail "the mark on row 22 is not on green"

keys F5
wait_for "the main screen again" screen_has "ESC - Wyjdz"
wait_for "the cursor after the first label" cursor_is "25,13"
expect_row 14 "║    Europa                  │                                                ║"
highlighted 14 || fail "entry 1 is not highlighted after F5"
highlighted 17 && fail "entry 5 is still highlighted after F5"

keys Escape
expect_exit 0
exit 0

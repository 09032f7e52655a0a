#!/usr/bin/env bash
# The program on every kind of terminal it may meet, each in a private tmux
# server (80x25): the main screen and a question are readable (frames,
# banner, texts), the highlight and a mark stand out in the colours, or
# without colours the attributes, that the terminal's depth allows, and ESC
# gives the terminal back. Terminals the program cannot drive are refused.
set -u

name=terminals
. "$(dirname "$0")/lib.sh"

# How each depth draws five cells, in styled_screen's terms: text (white
# on blue), the banner (yellow on blue), the highlight (white on cyan), a
# mark (white on green) and the question (white on light grey). At 8 and 16
# colours, where the user's theme decides how they look, the banner is white
# and the text on cyan, green and light grey black, so that every common
# palette shows them legibly. Without colours, backgrounds other than blue are
# in reverse video and bright text is bold.
declare -A plain banner highlight mark question
plain[256]="38;5;231 48;5;19" banner[256]="38;5;227 48;5;19"
highlight[256]="38;5;231 48;5;37" mark[256]="38;5;231 48;5;34" question[256]="38;5;231 48;5;248"
plain[16]="97 44" banner[16]="97 44" highlight[16]="30 46" mark[16]="30 42" question[16]="30 47"
plain[8]="37 44 bold" banner[8]="37 44 bold" highlight[8]="30 46" mark[8]="30 42" question[8]="30 47"
plain[direct]="38;2;255;255;255 48;2;0;0;170" banner[direct]="38;2;255;255;85 48;2;0;0;170"
highlight[direct]="38;2;255;255;255 48;2;0;170;170" mark[direct]="38;2;255;255;255 48;2;0;170;0"
question[direct]="38;2;255;255;255 48;2;170;170;170"
plain[none]="39 49 bold" banner[none]="39 49 bold"
highlight[none]="39 49 bold reverse" mark[none]="39 49 bold reverse"
question[none]="39 49 bold reverse"

# Reads the pane, once it has stopped changing (the program has finished
# drawing and waits), for the checks that follow: $shot as text, in which
# line characters that went out through the terminal's alternate character
# set (between SO and SI) are read back as the lines they draw, and $styled
# as styled_screen gives it.
settled() {
    local previous=$capture
    capture=$(tmux_ capture-pane -p -e -t "$name")
    [ "$capture" = "$previous" ]
}
snapshot() {
    capture=
    wait_for "the screen to settle" settled
    styled=$(styled_screen "$capture")
    shot=$(sed 's/\x1b\[[0-9;]*m//g' <<<"$capture" |
        awk 'BEGIN {
                n = split("l ┌ k ┐ m └ j ┘ x │ q ─ t ├ u ┤ w ┬ v ┴ n ┼ f ° a ▒", m, " ")
                for (i = 1; i < n; i += 2) acs[m[i]] = m[i + 1]
            }
            {
                out = ""
                for (i = 1; i <= length($0); i++) {
                    c = substr($0, i, 1)
                    if (c == "\016") on = 1
                    else if (c == "\017") on = 0
                    else out = out ((on && c in acs) ? acs[c] : c)
                }
                sub(/ +$/, "", out)
                print out
            }')
}

expect_text() {
    local got want=$2
    # Outside UTF-8 the double lines are drawn as single ones.
    if [ "$lang" = C ]; then
        want=${want//╔/┌} want=${want//╗/┐} want=${want//╚/└} want=${want//╝/┘}
        want=${want//═/─} want=${want//║/│}
    fi
    got=$(sed -n "$1p" <<<"$shot")
    [ "$got" = "$want" ] || fail "row $1 is \"$got\", expected \"$want\""
}

expect_style() {
    local got
    got=$(style_at "$1" "$2" "$styled") || fail "row $1 has no \"$2\": $(sed -n "$1p" <<<"$shot")"
    [ "$got" = "$3" ] || fail "\"$2\" on row $1 is drawn {$got}, expected {$3}"
}

# label | TERM | LANG | more environment | colour depth
terminals=(
    "xterm            | xterm          | C.UTF-8 |            | 8"
    "xterm-16color    | xterm-16color  | C.UTF-8 |            | 16"
    "xterm-256color   | xterm-256color | C.UTF-8 |            | 256"
    "xterm-direct     | xterm-direct   | C.UTF-8 |            | direct"
    "tmux-256color    | tmux-256color  | C.UTF-8 |            | 256"
    "screen           | screen         | C.UTF-8 |            | 8"
    "linux            | linux          | C.UTF-8 |            | 8"
    "vt100            | vt100          | C.UTF-8 |            | none"
    "LANG=C           | xterm-256color | C       |            | 256"
    "linux, LANG=C    | linux          | C       |            | 8"
    "vt100, LANG=C    | vt100          | C       |            | none"
    "NO_COLOR         | xterm-256color | C.UTF-8 | NO_COLOR=1 | none"
    "NO_COLOR empty   | xterm-256color | C.UTF-8 | NO_COLOR=  | 256"
    "NO_COLOR, 24-bit | xterm-256color | C.UTF-8 | NO_COLOR=1 COLORTERM=truecolor | none"
    "24-bit           | xterm-256color | C.UTF-8 | COLORTERM=truecolor | direct"
    "24-bit, xterm    | xterm          | C.UTF-8 | COLORTERM=24bit | direct"
    "24-bit in screen | screen         | C.UTF-8 | STY=1.pts-0.host COLORTERM=truecolor | 256"
    "NO_COLOR, LANG=C | xterm-256color | C       | NO_COLOR=1 | none"
)
for row in "${terminals[@]}"; do
    IFS='|' read -r label term lang environment depth <<<"$row"
    label=$(trim "$label") term=$(trim "$term") lang=$(trim "$lang")
    environment=$(trim "$environment") depth=$(trim "$depth")
    start_program "$term" "$lang" $environment

    wait_for "the main screen" screen_has "ESC - Wyjdz"
    wait_for "the cursor after the first label" cursor_is "25,13"
    snapshot
    expect_text 1 "╔═════════════════════════════════════════════════════════════════════════════╗"
    expect_text 2 "║                 ***   *       ***   ****    ***   *   *   ***               ║"
    expect_text 10 "║     WYBIERZ KONTYNENT      │                   WYJASNIENIA                  ║"
    expect_text 14 "║    Europa                  │                                                ║"
    expect_text 20 "║    Zwiazek Radziecki^^     │                                                ║"
    expect_text 24 "║                  ESC - Wyjdz                   F5  - O...                   ║"
    expect_style 12 "opcje" "${plain[$depth]}"
    expect_style 2 "***" "${banner[$depth]}"
    expect_style 14 "Europa" "${highlight[$depth]}"
    expect_style 15 "Ameryka" "${plain[$depth]}"

    keys Enter
    wait_for "the name dialog" screen_has "Podaj swoje imie:"
    keys Ala Enter
    wait_for "the first question" screen_has "Stolica "
    snapshot
    expect_text 1 "╔Dobrze╗╔═════════════════════════ Europa. ═══════════════════════════╗╔═ Zle ╗"
    expect_text 2 "║      ║║ Imie i nazwisko zawodnika: Ala                              ║║      ║"
    expect_text 11 "║      ║ ╔═══════════════════════════Gra════════════════════════════╗  ║      ║"
    expect_text 25 "╚══════╝           ESC - Wyjdz            F5 - Od nowa                 ╚══════╝"
    expect_style 12 "Stolica" "${question[$depth]}"
    # The box's shadow: solid in colour (outside UTF-8, blanks in reverse
    # video), a half-tone without colours, which stands apart from both the
    # page and the box on light and dark themes alike.
    shade=█
    [ "$lang" = C ] && shade=" "
    [ "$depth" = none ] && shade=▒
    expect_text 13 "║      ║ ║$(printf "═%.0s" {11..68})║$shade$shade║      ║"
    expect_text 16 "║      ║   $(printf "$shade%.0s" {12..71})║      ║"
    keys x Enter
    wait_for "the mark of a wrong answer" screen_has "Zle  "
    snapshot
    expect_text 24 "║      ║───────────────────────────────────────────────────────────────║ Zle  ║"
    expect_style 24 "Zle" "${mark[$depth]}"

    keys Escape
    expect_exit 0
    # Where there is no alternate screen, the program's screen is cleared away.
    [ -z "$(screen | tr -d ' \n')" ] || fail "the program's screen is still there after it ended"
done

# Terminals that cannot show the screen: the program says why, ends with 1
# and leaves the terminal alone.
# label | TERM | what the program says
refused=(
    "unknown TERM | nonexistent | nieznany typ terminala \"nonexistent\""
    "empty TERM   |             | zmienna TERM nie jest ustawiona"
    "dumb         | dumb        | terminal \"dumb\" nie umie przesuwac kursora"
)
for row in "${refused[@]}"; do
    IFS='|' read -r label term message <<<"$row"
    label=$(trim "$label") term=$(trim "$term") message=$(trim "$message")
    lang=C.UTF-8
    start_program "$term" "$lang"
    expect_exit 1
    screen_has "globika: $message" || fail "the program did not say \"globika: $message\""
done
exit 0

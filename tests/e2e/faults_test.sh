#!/usr/bin/env bash
# Every way the program can end, in a real terminal emulator (a private tmux
# server, 80x25, xterm-256color): for each, the exit status, that the process
# is gone within a second without spinning on the way, and that the terminal
# is given back as the user had it. Then Ctrl+Z, and a stop from outside,
# each followed by fg from an interactive shell; and a resize below 80x25 and
# back in the middle of a question.
set -u

name=faults
. "$(dirname "$0")/lib.sh"

# The user and system CPU time of a live process, in clock ticks; fails once
# the process has ended (a zombie has ended too).
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # shellcheck disable=SC2086
    set -- ${stat##*) }
    [ "$1" != Z ] || return 1
    echo $((${12} + ${13}))
}

# Bytes the process has read so far, from any file.
bytes_read() { sed -n 's/^rchar: //p' "/proc/$1/io"; }

# The process $1, whose CPU time was $2 ticks, ends within a second, using
# little CPU time meanwhile: a loop that kept retrying a dead terminal would
# take all of it.
expect_gone() {
    local pid=$1 before=$2 last=$2 ticks start=${EPOCHREALTIME/./}
    while ((${EPOCHREALTIME/./} - start < 1000000)); do
        if ! ticks=$(cpu_ticks "$pid"); then
            (((last - before) * 1000 / hz < 200)) ||
                fail "used $(((last - before) * 1000 / hz)) ms of CPU time on the way out"
            return 0
        fi
        last=$ticks
        sleep 0.02
    done
    fail "still running a second later, having used $(((last - before) * 1000 / hz)) ms of CPU time since"
}
hz=$(getconf CLK_TCK)

main_screen() {
    wait_for "the main screen" screen_has "ESC - Wyjdz"
    wait_for "the cursor on the first entry" cursor_is "25,13"
}

# From the main screen to the first question, past the name dialog.
to_question() {
    keys Enter
    wait_for "the name dialog" screen_has "Podaj swoje imie:"
    keys Ala Enter
    wait_for "the first question" screen_has "Stolica "
}

# A wrong answer: the correction stands on row 14 while its tone and the
# pause after it last, 900 ms, which the next step most likely falls into.
into_pause() {
    to_question
    keys x Enter
    wait_for "the correction" screen_has " jest "
}

# The terminal that a case's program reads instead of its pane: the pane of
# another session, killed to end the program's input.
feed_terminal() {
    tmux_ kill-session -t feed 2>/dev/null
    tmux_ start-server \; set -g remain-on-exit on \; \
        new-session -d -s feed -x 80 -y 25 "sleep 600" || fail "tmux would not start"
    tmux_ display -p -t feed '#{pane_tty}'
}

# what ends it | where | what is done | exit status | a terminal left to check
cases=(
    "ESC            | menu   | keys Escape                | 0   | yes"
    "Ctrl+C         | menu   | keys C-c                   | 130 | yes"
    "Ctrl+\\         | menu   | keys 'C-\\'                 | 131 | yes"
    "SIGTERM        | menu   | kill -TERM \$pid            | 143 | yes"
    "SIGHUP         | menu   | kill -HUP \$pid             | 129 | yes"
    "SIGSEGV        | menu   | kill -SEGV \$pid            | 139 | yes"
    "SIGTERM, pause | pause  | kill -TERM \$pid            | 143 | yes"
    "Ctrl+C, answer | answer | keys C-c                   | 130 | yes"
    "pane killed    | menu   | tmux_ kill-pane -t \$name   | 1   | no"
    "end of input   | menu   | tmux_ kill-session -t feed | 1   | yes"
)
for row in "${cases[@]}"; do
    IFS='|' read -r label where action status restored <<<"$row"
    label=$(trim "$label") where=$(trim "$where") status=$(trim "$status") restored=$(trim "$restored")
    program_input=
    [ "$label" = "end of input" ] && program_input=$(feed_terminal)
    start_program xterm-256color C.UTF-8
    pid=$(cat "$work/pid")
    main_screen
    case $where in
        pause) into_pause ;;
        answer) to_question && keys War ;;
    esac
    before=$(cpu_ticks "$pid") || fail "the program ended before it was asked to"
    eval "$action"
    expect_gone "$pid" "$before"
    if [ "$restored" = yes ]; then
        expect_exit "$status"
    else
        wait_for "the exit status" exited
        [ "$(cat "$work/exit")" = "EXIT=$status" ] ||
            fail "the program ended with $(cat "$work/exit"), expected EXIT=$status"
    fi
done
program_input=
tmux_ kill-session -t feed 2>/dev/null

# Stopped and continued from an interactive shell: Ctrl+Z gives the terminal
# back to the shell, which a stop from outside cannot; after fg the screen is
# back whole and keys act again.
# how it stops | what is done | the terminal given back while stopped
stops=(
    "Ctrl+Z  | keys C-z          | yes"
    "SIGSTOP | kill -STOP \$pid  | no"
)
for row in "${stops[@]}"; do
    IFS='|' read -r label action given <<<"$row"
    label=$(trim "$label") given=$(trim "$given")
    tmux_ kill-session -t "$name" 2>/dev/null
    rm -f "$work/exit" "$work/pid" "$work/stty.before"
    tmux_ new-session -d -s "$name" -x 80 -y 25 \
        "env -u LC_ALL -u TMUX TERM=xterm-256color LANG=C.UTF-8 PS1='$ ' bash --norc --noprofile -i" ||
        fail "tmux would not start"
    wait_for "the shell's prompt" screen_has '$'
    keys "stty -a >$work/stty.before" Enter
    wait_for "the terminal's settings" test -s "$work/stty.before"
    keys "sh -c 'echo \$\$ >$work/pid; exec $program'" Enter
    wait_for "the program to start" test -s "$work/pid"
    pid=$(cat "$work/pid")
    main_screen
    keys Down
    wait_for "Down to move the highlight" cursor_is "25,14"
    menu=$(styled_screen)
    eval "$action"
    wait_for "the shell to take the job" screen_has "Stopped"
    if [ "$given" = yes ]; then
        [ "$(tmux_ display -p -t "$name" '#{alternate_on}')" = 0 ] ||
            fail "the terminal is still in the alternate screen"
    fi
    keys fg Enter
    wait_for "the whole screen" eval '[ "$(styled_screen)" = "$menu" ]'
    wait_for "the cursor on entry 2" cursor_is "25,14"
    keys Down
    wait_for "Down after fg to move the highlight" cursor_is "25,15"
    [ "$(style_at 16 Poludniowa)" = "38;5;231 48;5;37" ] || fail "entry 3 is not highlighted after fg and Down"
    keys Escape
    wait_for "the program to end" eval '[ "$(tmux_ display -p -t "$name" "#{alternate_on}")" = 0 ]'
    keys "echo EXIT=\$? >$work/exit.tmp; stty -a >$work/stty; mv $work/exit.tmp $work/exit" Enter
    expect_exit 0
done

# Below 80x25 the program says what size it needs, and keys do nothing; back
# at 80x25 the screen is as it stood, the typed answer in its field.
label="resize"
start_program xterm-256color C.UTF-8
pid=$(cat "$work/pid")
main_screen
to_question
keys Wars
wait_for "the typed answer" cursor_is "43,11"
question=$(styled_screen)
tmux_ resize-window -t "$name" -x 60 -y 20
wait_for "the size message" screen_has "Okno terminala jest za male."
screen_has "Potrzeba 80x25, jest 60x20." || fail "the size message does not give the sizes"
# Each of these would act on a screen that fits: ESC quits, F5 restarts,
# Enter answers, Backspace erases, letters type. ESC goes last and alone:
# followed at once by another key, it would be read as Alt and that key.
read0=$(bytes_read "$pid")
keys x BSpace BSpace BSpace F5 Enter
wait_for "the program to read the keys" eval '(($(bytes_read "$pid") >= read0 + 10))'
keys Escape
wait_for "the program to read ESC" eval '(($(bytes_read "$pid") >= read0 + 11))'
exited && fail "a key typed while the screen was too small ended the program"
tmux_ resize-window -t "$name" -x 80 -y 25
wait_for "the screen as it stood" eval '[ "$(styled_screen)" = "$question" ]'
cursor_is "43,11" || fail "the cursor is at $(cursor) after the resize, expected 43,11"
keys zawa
wait_for "the answer to go on" cursor_is "47,11"
row 12 | grep -qF "Warszawa" || fail "the answer does not go on from where it stood: $(row 12)"
keys Escape
expect_exit 0
exit 0

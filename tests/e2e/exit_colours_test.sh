#!/usr/bin/env bash
# After the program ends, what the shell writes next shows in the terminal's
# own colours and not bold, also where there is no alternate screen to leave
# (TERM=linux), and on a terminal whose bright colours are bold; and where
# the terminal ignores the alternate screen (tmux with alternate-screen off,
# as GNU screen is unless configured), nothing of the program's screen stays
# above the shell's text.
set -u

name=exitcolours
. "$(dirname "$0")/lib.sh"

# TERM | tmux's alternate screen
for case in "linux on" "xterm-256color on" "screen off"; do
    read -r term alternate <<<"$case"
    cat >"$work/run" <<SCRIPT
"$program"
printf 'AFTER\n'
exec sleep 60
SCRIPT
    tmux_ kill-session -t "$name" 2>/dev/null
    tmux_ start-server \; set -g remain-on-exit on \; set -g alternate-screen "$alternate" \; \
        new-session -d -s "$name" -x 80 -y 25 \
        "env -u LC_ALL -u TMUX TERM=$term LANG=C.UTF-8 sh $work/run" ||
        fail "tmux would not start"
    wait_for "the main screen ($term)" screen_has "ESC - Wyjdz"
    # Into a game, whose bright text is bold on TERM=linux.
    keys Enter
    wait_for "the name dialog ($term)" screen_has "Podaj swoje imie:"
    keys O l a Enter
    wait_for "a question ($term)" screen_has "Stolica "
    keys Escape
    wait_for "the shell's text ($term)" screen_has "AFTER"
    line=$(tmux_ capture-pane -p -e -t "$name" | grep -F AFTER)
    [ "$line" = "AFTER" ] || fail "after the run on $term the shell writes $(printf '%q' "$line")"
    left=$(screen | tr -d ' \n')
    [ "$left" = "AFTER" ] || fail "after the run on $term the terminal shows more than the shell's text"
done
exit 0

# Shared by the end-to-end tests: a private tmux server with one 80x25 pane
# running the program, and ways to wait for and read what the pane shows.
#
# A test sets `name` and sources this file with the program's path as $1;
# then start_program runs it (with a given TERM, locale and environment),
# records its process id in $work/pid, and its exit status and the terminal's
# settings afterwards in $work/exit and $work/stty. skip, fail and trim come
# from tests/scripts/lib.sh.

. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
program=${1:?usage: $0 PROGRAM}
program=$(realpath "$program")
work=$(mktemp -d)
# The server's socket lives in $work, so that cleaning up removes it too.
# The server outlives its last session: a test that kills its only session
# and starts the next one at once would otherwise reach a server on its way
# out ("server exited unexpectedly").
socket="$work/tmux"
echo "set -s exit-empty off" >"$work/tmux.conf"
tmux_() { tmux -S "$socket" -f "$work/tmux.conf" "$@"; }
# Ends the tmux server and, should it have outlived its terminal, the program
# that the test ran last.
cleanup() {
    local pid
    tmux_ kill-server 2>/dev/null
    pid=$(cat "$work/pid" 2>/dev/null)
    [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe")" = "$program" ] && kill -KILL "$pid"
    rm -rf "$work"
}
trap cleanup EXIT

# What a failure shows after its message: the pane as it is.
fail_context() {
    echo "--- screen ---"
    tmux_ capture-pane -p -t "$name" 2>/dev/null
}

# The pane's cells as rows of text in which each run of characters is
# preceded by {the colours and attributes} it is drawn in, read from
# capture-pane -e (or such a capture given as $1): the text colour (SGR 39, 3x, 9x, 38;5;n or 38;2;r;g;b),
# the background (49, 4x, 10x, 48;5;n, 48;2;r;g;b) and attributes by name.
# A blank's text colour and boldness do not show, and a repaint need not keep
# them, so a blank that is not in reverse video carries its background only.
styled_screen() {
    local i p n v text run key last='' out='' fg=39 bg=49
    local -a pieces codes attrs=()
    local -r names=(- bold dim italic underline blink - reverse hidden strike)
    # Every piece but the first begins with an SGR sequence's parameters.
    if [ $# -gt 0 ]; then
        readarray -d $'\e' -t pieces <<<"$1"
    else
        readarray -d $'\e' -t pieces < <(tmux_ capture-pane -p -e -t "$name")
    fi
    for ((i = 0; i < ${#pieces[@]}; i++)); do
        text=${pieces[i]} codes=()
        if ((i > 0)); then
            IFS=';' read -ra codes <<<"${text%%m*}"
            codes[0]=${codes[0]#[}
            text=${text#*m}
        fi
        for ((p = 0; p < ${#codes[@]}; p++)); do
            case ${codes[p]} in
                0 | "") fg=39 bg=49 attrs=() ;;
                38 | 48)
                    v="${codes[p]};${codes[p + 1]};${codes[p + 2]}"
                    [ "${codes[p + 1]}" = 2 ] && v+=";${codes[p + 3]};${codes[p + 4]}"
                    if [ "${codes[p]}" = 38 ]; then fg=$v; else bg=$v; fi
                    n=${v//[^;]/}
                    p=$((p + ${#n}))
                    ;;
                3? | 9?) fg=${codes[p]} ;;
                4? | 10?) bg=${codes[p]} ;;
                22) unset 'attrs[1]' 'attrs[2]' ;;
                2?) unset "attrs[${codes[p]#2}]" ;;
                [1-9]) attrs[codes[p]]=${names[codes[p]]} ;;
            esac
        done
        while [[ $text =~ ^(\ +|$'\n'+|[^\ $'\n']+) ]]; do
            run=${BASH_REMATCH[1]}
            text=${text:${#run}}
            case $run in
                $'\n'*) out+=$run last= && continue ;;
                " "*) [ -n "${attrs[7]-}" ] && key="$fg $bg" || key=$bg ;;
                *) key="$fg $bg" ;;
            esac
            for v in "${attrs[@]}"; do
                [ "$v" = bold ] && [ "$key" = "$bg" ] || key+=" $v"
            done
            [ "$key" = "$last" ] || out+="{$key}"
            out+=$run last=$key
        done
    done
    echo "$out"
}

# The colours and attributes in which the first "$2" on row $1 is drawn, in
# the styled screen $3 (by default the pane as it is).
style_at() {
    local line
    line=$(if [ $# -gt 2 ]; then echo "$3"; else styled_screen; fi | sed -n "$1p")
    [[ $line = *"$2"* ]] || return 1
    line=${line%%"$2"*}
    line=${line##*\{}
    echo "${line%%\}*}"
}

# Polls until the command succeeds, for up to $wait_seconds (20 by default: a
# loaded machine is slow; `wait_seconds=600 wait_for ...` for a build).
wait_for() {
    local what=$1
    shift
    for _ in $(seq $((${wait_seconds:-20} * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    fail "timed out waiting for $what"
}

row() { tmux_ capture-pane -p -t "$name" -S "$(($1 - 1))" -E "$(($1 - 1))"; }
screen() { tmux_ capture-pane -p -t "$name"; }
screen_has() { screen | grep -qF -- "$1"; }
cursor_is() { [ "$(tmux_ display -p -t "$name" '#{cursor_x},#{cursor_y}')" = "$1" ]; }
cursor() { tmux_ display -p -t "$name" '#{cursor_x},#{cursor_y}'; }
exited() { [ -s "$work/exit" ]; }
keys() { tmux_ send-keys -t "$name" "$@"; }

expect_row() {
    local got
    got=$(row "$1")
    [ "$got" = "$2" ] || fail "row $1 is \"$got\", expected \"$2\""
}

# The screen and row N with their colours, as the SGR sequences tmux keeps.
screen_e() { tmux_ capture-pane -p -e -t "$name"; }
row_e() { tmux_ capture-pane -p -e -t "$name" -S "$(($1 - 1))" -E "$(($1 - 1))"; }
# Row N of the main screen holds the highlight bar: white (231) on cyan (37).
highlighted() { row_e "$1" | grep -qF $'\e[48;5;37m'; }

# start_program [TERM [LANG [NAME=VALUE...]]]: runs the program in a fresh
# 80x25 pane, in place of any pane the test ran before. With $program_input
# set, the program reads from that terminal instead of the pane. The shell
# around it ignores nothing that the program would inherit, but outlives
# every signal and hang-up to record how the program ended; then it keeps the
# pane open (a dead pane hides its cursor) until the terminal goes away.
start_program() {
    local term=${1-xterm-256color} lang=${2:-C.UTF-8}
    shift $(($# < 2 ? $# : 2))
    tmux_ kill-session -t "$name" 2>/dev/null
    rm -f "$work/exit" "$work/stty" "$work/pid"
    cat >"$work/run" <<SCRIPT
trap : HUP INT QUIT TERM
ulimit -c 0
stty -a > "$work/stty.before"
sh -c 'echo \$\$ >"$work/pid.tmp"; mv "$work/pid.tmp" "$work/pid"; exec "\$0" ${program_input:+<"$program_input"}' "$program"
echo "EXIT=\$?" > "$work/exit.tmp"
stty -a > "$work/stty" 2>&1
mv "$work/exit.tmp" "$work/exit"
exec cat >/dev/null
SCRIPT
    tmux_ start-server \; set -g remain-on-exit on \; \
        new-session -d -s "$name" -x 80 -y 25 \
        "env -u LC_ALL -u TMUX -u NO_COLOR TERM=$term LANG=$lang $* sh $work/run" ||
        fail "tmux would not start"
    wait_for "the program to start" test -s "$work/pid"
}

# After the program has ended: its exit status was $1 and the terminal is
# back as the user had it (main screen, cursor shown, every terminal setting
# as it was before the program began).
expect_exit() {
    wait_for "the program to end" exited
    [ "$(cat "$work/exit")" = "EXIT=$1" ] || fail "the program ended with $(cat "$work/exit"), expected EXIT=$1"
    wait_for "the terminal to leave the alternate screen" \
        eval '[ "$(tmux_ display -p -t "$name" "#{alternate_on}")" = 0 ]'
    wait_for "the cursor to be shown" eval '[ "$(tmux_ display -p -t "$name" "#{cursor_flag}")" = 1 ]'
    cmp -s "$work/stty.before" "$work/stty" ||
        fail "the terminal's settings are not back: $(diff "$work/stty.before" "$work/stty" | tr '\n' ' ')"
}

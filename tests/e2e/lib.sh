# Shared by the end-to-end tests: a private tmux server with one 80x25 pane
# running the program, and ways to wait for and read what the pane shows.
#
# A test sets `name` and sources this file with the program's path as $1;
# then start_program runs it (with a given TERM and locale), records its exit
# status and the terminal's settings afterwards in $work/exit and $work/stty.

program=${1:?usage: $0 PROGRAM}
program=$(realpath "$program")
work=$(mktemp -d)
# The server's socket lives in $work, so that cleaning up removes it too.
socket="$work/tmux"
tmux_() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() {
    tmux_ kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "$name: $*" >&2
    echo "--- screen ---" >&2
    tmux_ capture-pane -p -t "$name" >&2 2>/dev/null
    exit 1
}

# Polls until the command succeeds, for up to 20 s (a loaded machine is slow).
wait_for() {
    local what=$1
    shift
    for _ in $(seq 200); do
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

# start_program [TERM [LANG]]: runs the program in a fresh 80x25 pane.
start_program() {
    local term=${1:-xterm-256color} lang=${2:-C.UTF-8}
    cat >"$work/run" <<SCRIPT
"$program"
echo "EXIT=\$?" > "$work/exit.tmp"
stty -a > "$work/stty"
mv "$work/exit.tmp" "$work/exit"
SCRIPT
    tmux_ start-server \; set -g remain-on-exit on \; \
        new-session -d -s "$name" -x 80 -y 25 \
        "env -u LC_ALL -u TMUX TERM=$term LANG=$lang sh $work/run" ||
        fail "tmux would not start"
}

# After the program has ended: its exit status was $1 and the terminal is
# back as the user had it (main screen, line editing and echo).
expect_exit() {
    wait_for "the program to end" exited
    [ "$(cat "$work/exit")" = "EXIT=$1" ] || fail "the program ended with $(cat "$work/exit"), expected EXIT=$1"
    [ "$(tmux_ display -p -t "$name" '#{alternate_on}')" = 0 ] ||
        fail "the terminal is still in the alternate screen"
    grep -qE '(^| )icanon( |$)' "$work/stty" && grep -qE '(^| )echo( |$)' "$work/stty" ||
        fail "line editing and echo not back: $(tr '\n' ' ' <"$work/stty")"
}

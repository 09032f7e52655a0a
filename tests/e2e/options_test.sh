#!/usr/bin/env bash
# --version and --help answer at once, with exit status 0, and leave the
# terminal alone: in a real terminal (tmux) its settings (stty -g) are the
# same after as before, what was on the screen stays and the text comes
# under it, and with the output in a file nothing at all reaches the
# terminal. Without any terminal (no controlling terminal, standard input
# and output not one) they print the same. Any other argument is ignored:
# the game starts.
set -u
name=options
. "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^project(globika VERSION \([^ ]*\) .*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# expect_text OPTION TEXT: TEXT is what OPTION prints.
expect_text() {
    case $1 in
        --version) [ "$2" = "globika $version" ] ;;
        --help) [[ $2 = "Usage: globika [--help | --version]"$'\n'* && $2 = *"man 6 globika"* ]] ;;
    esac || fail "$1 printed: $2"
}

for option in --version --help; do
    label="$option in a terminal"
    tmux_ kill-session -t "$name" 2>/dev/null
    rm -f "$work"/{before,after,out,status}
    cat >"$work/run-option" <<SCRIPT
stty -g >"$work/before"
echo "before the program"
"$program" $option >"$work/out"
echo "\$?" >"$work/status.1"
"$program" $option
echo "\$?" >>"$work/status.1"
stty -g >"$work/after"
mv "$work/status.1" "$work/status"
exec cat >/dev/null
SCRIPT
    tmux_ start-server \; new-session -d -s "$name" -x 80 -y 25 \
        "env -u LC_ALL -u TMUX TERM=xterm-256color LANG=C.UTF-8 sh $work/run-option" ||
        fail "tmux would not start"
    wait_for "both runs to end" test -s "$work/status"
    [ "$(tr '\n' ' ' <"$work/status")" = "0 0 " ] || fail "exit statuses $(tr '\n' ' ' <"$work/status")"
    cmp -s "$work/before" "$work/after" ||
        fail "the terminal's settings changed: $(cat "$work/before") to $(cat "$work/after")"
    expect_text "$option" "$(cat "$work/out")"
    [ "$(tmux_ display -p -t "$name" '#{alternate_on}')" = 0 ] || fail "left the alternate screen on"
    # The screen: the line written before, the text once (from the second
    # run; the first wrote to its file only), then the blank rest.
    shown=$(screen)
    expect_text "$option" "$(sed 1d <<<"$shown")"
    [ "$(sed -n 1p <<<"$shown")" = "before the program" ] || fail "the screen shows: $shown"

    label="$option without a terminal"
    out=$(setsid -w timeout 10 "$program" $option </dev/null 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "exited $status: $out"
    expect_text "$option" "$out"
done

label="another argument"
cat >"$work/with-argument" <<SCRIPT
#!/bin/sh
exec "$program" --no-such-option
SCRIPT
chmod 755 "$work/with-argument"
program=$work/with-argument start_program xterm-256color C.UTF-8
wait_for "the main screen" screen_has "ESC - Wyjdz"
keys Escape
expect_exit 0
echo "--version: $("$program" --version); --help: $("$program" --help | wc -l) lines; another argument starts the game"

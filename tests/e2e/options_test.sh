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
    # After a line already on the screen, the option once with its output in
    # a file, then once in the terminal; each run must end with 0.
    cat >"$work/with-option" <<SCRIPT
#!/bin/sh
echo "before the program"
"$program" $option >"$work/out" || exit
exec "$program" $option
SCRIPT
    chmod 755 "$work/with-option"
    program=$work/with-option start_program xterm-256color C.UTF-8
    # Exit status 0, no alternate screen, the cursor shown and the terminal's
    # settings as they were.
    expect_exit 0
    expect_text "$option" "$(cat "$work/out")"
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

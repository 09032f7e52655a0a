#!/usr/bin/env bash
# scripts/deps as a user without root, on a machine made of stand-ins: a
# dpkg-query that reports one package in a given state, and a sudo that
# needs no password, one that needs a password, or none at all. Where it
# cannot install, it must print the lines to copy and fail without claiming
# to install; where sudo can, it installs through sudo; a package in any
# state in which dpkg has unpacked it counts as there.
#
# As root the test makes a throwaway user and runs as it; it skips (77)
# where it cannot.
set -u
name=deps
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
user=""
cleanup() {
    [ -n "$user" ] && for _ in $(seq 10); do userdel "$user" 2>/dev/null && break || sleep 1; done
    rm -rf "$work"
}
trap cleanup EXIT
. "$(dirname "$0")/lib.sh"

# Everything the user touches lies in $work: a copy of the script, the
# stand-ins, and a log that the stand-in sudo writes.
chmod 755 "$work"
mkdir -p "$work/scripts" "$work/log"
chmod 777 "$work/log"
cp "$source_dir/scripts/deps" "$work/scripts/deps"

if [ "$(id -u)" -eq 0 ]; then
    for tool in useradd userdel setpriv; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is needed to run as a user without root"
    done
    user=globika-deps-$$
    for _ in $(seq 10); do
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" \
            2>/dev/null && break
        sleep 1
    done
    id "$user" >/dev/null 2>&1 || {
        user=""
        skip "useradd could not make a throwaway user"
    }
    as_user() { setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups -- "$@"; }
else
    as_user() { "$@"; }
fi
command -v setsid >/dev/null 2>&1 || skip "setsid (util-linux) is needed to run without a terminal"
command -v script >/dev/null 2>&1 || skip "script (bsdutils) is needed to run in a terminal"

# The stand-ins: a dpkg-query, and three kinds of sudo: one that needs no
# password, one that takes the password it asks for, and one that refuses
# it. Each answers -n (never ask) as it is set up, and logs every other call.
stand_in_dpkg_query "$work/dpkg"
for kind in nopasswd passwd refuses; do
    mkdir -p "$work/sudo-$kind"
    cat >"$work/sudo-$kind/sudo" <<SCRIPT
#!/bin/sh
if [ "\$1" = -n ]; then
    [ $kind = nopasswd ] && exit 0
    echo "sudo: a password is required" >&2
    exit 1
fi
echo "\$*" >>"$work/log/sudo"
[ $kind != refuses ]
SCRIPT
    chmod 755 "$work/sudo-$kind/sudo"
done
bare=$(path_without sudo dpkg-query apt-get)
with_dpkg=$(path_without sudo)

# run SUDO TERMINAL STATUS [ARGUMENTS]: scripts/deps as the user, with the
# stand-in sudo of that kind (or none), in a terminal or with none at all,
# the package globika-test-missing reported in dpkg's abbreviated STATUS.
# Leaves its output in $out and its exit status in $status.
run() {
    local sudo=$1 terminal=$2 state=$3 path=$work/dpkg:$bare command
    shift 3
    [ "$sudo" = none ] || path=$work/sudo-$sudo:$path
    command="env -i PATH=$path STAND_IN_MISSING=globika-test-missing STAND_IN_STATUS='$state'"
    command+=" sh $work/scripts/deps $* globika-test-missing"
    rm -f "$work/log/sudo"
    if [ "$terminal" = yes ]; then
        out=$(as_user script -qec "$command" /dev/null </dev/null 2>&1)
    else
        out=$(as_user setsid -w sh -c "$command" </dev/null 2>&1)
    fi
    status=$?
    out=${out//$'\r'/}
}

copy_lines="    sudo apt-get install globika-test-missing
    su -c 'apt-get install globika-test-missing'"

# sudo | a terminal | what dpkg says | the outcome
cases=(
    "none     | no  | un  | copy"
    "none     | yes | un  | copy"
    "passwd   | no  | un  | copy"
    "passwd   | yes | un  | sudo"
    "refuses  | yes | un  | copy"
    "nopasswd | no  | un  | sudo"
    "none     | no  | rc  | copy"
    "none     | no  | iH  | copy"
    "none     | no  | ii  | there"
    "none     | no  | iU  | there"
    "none     | no  | iF  | there"
    "none     | no  | iW  | there"
    "none     | no  | it  | there"
    "none     | no  | hi  | there"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r sudo terminal state outcome <<<"$entry"
    sudo=$(trim "$sudo") terminal=$(trim "$terminal") state="$(trim "$state") " outcome=$(trim "$outcome")
    label="sudo $sudo, terminal $terminal, status '$state'"
    run "$sudo" "$terminal" "$state" --game
    case $outcome in
        copy)
            [ $status -ne 0 ] || fail "exited 0 without installing: $out"
            [[ $out = *"$copy_lines"* ]] || fail "no lines to copy in: $out"
            [[ $out != *Installing* ]] || fail "claims to install: $out"
            # Without a terminal sudo would hang on a password: not even asked.
            if [ "$terminal" = no ]; then
                [ ! -e "$work/log/sudo" ]
            else
                ! grep -q install "$work/log/sudo" 2>/dev/null
            fi || fail "ran sudo $(cat "$work/log/sudo")"
            ;;
        sudo)
            [ $status -eq 0 ] || fail "exited $status: $out"
            [[ $out = *"Installing with sudo: globika-test-missing"* ]] || fail "said: $out"
            grep -q "apt-get .* install .*globika-test-missing$" "$work/log/sudo" 2>/dev/null ||
                fail "sudo was not asked to install it: $(cat "$work/log/sudo" 2>/dev/null)"
            ;;
        there)
            [ $status -eq 0 ] && [ -z "$out" ] || fail "exited $status, saying: $out"
            ;;
    esac
done

# The real dpkg-query, on a package that no system has.
label="the real dpkg-query"
out=$(as_user setsid -w env -i PATH="$with_dpkg" sh "$work/scripts/deps" --game globika-no-such-package \
    </dev/null 2>&1)
status=$?
[ $status -ne 0 ] && [[ $out = *"sudo apt-get install "*globika-no-such-package* ]] &&
    [[ $out != *Installing* ]] || fail "exited $status, saying: $out"

echo "${#cases[@]} cases and the real dpkg-query: as $(as_user id -un 2>/dev/null || as_user id -u)"
echo "without root or sudo, scripts/deps says:"
echo "$out"

#!/bin/bash
# Checks an installed file with its own validator, offline:
#   validate_test.sh desktop FILE    desktop-file-validate
#   validate_test.sh metainfo FILE   appstreamcli validate, pedantic
#   validate_test.sh man FILE        man and groff with every warning on
# Passes when the validator reports nothing. Skips (77) when it is not
# installed. The desktop entry is a game and an education program on purpose,
# so the hint that it names two main categories is allowed.
set -u
kind=$1 file=$2

need() {
    command -v "$1" >/dev/null 2>&1 || {
        echo "skipped: $1 ($2) is not installed"
        exit 77
    }
}

case $kind in
    desktop)
        need desktop-file-validate desktop-file-utils
        out=$(desktop-file-validate "$file" 2>&1)
        status=$?
        echo "$out"
        [ $status -eq 0 ] && ! grep -qE ': (error|warning): ' <<<"$out"
        ;;
    metainfo)
        need appstreamcli appstream
        out=$(appstreamcli validate --no-net --pedantic --no-color "$file" 2>&1)
        status=$?
        echo "$out"
        [ $status -eq 0 ] && ! grep -qE '^[EWIP]: ' <<<"$out"
        ;;
    man)
        need man man-db
        need groff groff-base
        out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null)
        status=$?
        echo "$out"
        [ $status -eq 0 ] && [ -z "$out" ]
        ;;
    *)
        echo "unknown kind: $kind" >&2
        exit 2
        ;;
esac

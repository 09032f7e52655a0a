# Shared by the shell tests: how a test ends (skipped or failed) and reads a
# table of cases, and for the tests of scripts/, a machine as a script sees
# it, made of stand-ins. Sourcing it only defines functions. A test sets
# `name` (and `label`, the case it is at) for fail, and `work` (a folder of
# its own) for the stand-ins.

# Ends the test as skipped: exit status 77, which ctest is told means that.
skip() {
    echo "skipped: $*"
    exit 77
}

# Ends the test as failed, naming it and the case it was at. Where the test
# defines fail_context, what that prints follows (the end-to-end tests show
# the terminal's screen).
fail() {
    echo "$name: ${label:+$label: }$*" >&2
    if declare -F fail_context >/dev/null; then fail_context >&2; fi
    exit 1
}

# $1 without the blanks around it (table cells).
trim() {
    local v=$1
    v=${v#"${v%%[! ]*}"}
    printf %s "${v%"${v##*[! ]}"}"
}

# A folder of links to every program on the system's PATH but those named,
# to be the whole PATH of a script that must not find them.
path_without() {
    local names="$*" tool
    local dir=$work/path-without-${names// /-}
    mkdir -p "$dir"
    # The first of a name wins, as on PATH; ln goes on past the others.
    ln -s /usr/local/bin/* /usr/bin/* /bin/* "$dir" 2>/dev/null
    for tool; do rm -f "$dir/$tool"; done
    echo "$dir"
}

# A dpkg-query in $1 that gives dpkg's abbreviated status "ii " (installed)
# for every package but those in STAND_IN_MISSING (separated by commas), for
# which it gives $STAND_IN_STATUS ("un ", not installed, by default).
stand_in_dpkg_query() {
    mkdir -p "$1"
    cat >"$1/dpkg-query" <<'SCRIPT'
#!/bin/sh
for package; do :; done
case ",$STAND_IN_MISSING," in
    *",$package,"*) printf '%s\n' "${STAND_IN_STATUS:-un }" ;;
    *) printf 'ii \n' ;;
esac
SCRIPT
    chmod 755 "$1/dpkg-query"
}

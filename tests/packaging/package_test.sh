#!/usr/bin/env bash
# The Debian package of a build tree: the files it holds, and the same bytes
# when it is made twice, more than a second apart, so that the times of the
# archive and of its files cannot come from the clock.
#
#   package_test.sh BUILD_DIR
#
# Needs dpkg-deb, dpkg-shlibdeps and dpkg-parsechangelog (Debian's dpkg-dev);
# skipped (77) without them.
set -u
build=${1:?usage: $0 BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in dpkg-deb dpkg-shlibdeps dpkg-parsechangelog; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "skipped: $tool is not installed"
        exit 77
    }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

first=$("$source_dir/packaging/debian/build-deb" "$build" "$work/first") || exit 1
sleep 1.1
second=$("$source_dir/packaging/debian/build-deb" "$build" "$work/second") || exit 1
cmp -s "$first" "$second" || {
    echo "two packages of one build differ:" >&2
    for deb in "$first" "$second"; do
        ar tv "$deb" >&2
        dpkg-deb -c "$deb" | head -5 >&2
    done
    exit 1
}

# The licence lies in the copyright file alone; nothing of the tests or the
# benchmarks comes along.
expected="./usr/games/globika
./usr/share/applications/globika.desktop
./usr/share/doc/globika/NEWS.gz
./usr/share/doc/globika/changelog.gz
./usr/share/doc/globika/copyright
./usr/share/icons/hicolor/scalable/apps/globika.svg
./usr/share/man/man6/globika.6.gz
./usr/share/metainfo/org.example.globika.metainfo.xml"
files=$(dpkg-deb -c "$first" | awk '$1 !~ /^d/ { print $6 }' | sort)
[ "$files" = "$expected" ] || {
    echo "the package holds:" >&2
    echo "$files" >&2
    echo "expected:" >&2
    echo "$expected" >&2
    exit 1
}
echo "$(basename "$first"), made twice: $(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -c1-16)… both times"

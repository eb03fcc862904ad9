#!/usr/bin/env bash
# The project's VERSION is the one version: the Debian changelog's newest entry, the newest
# AppStream release and `smoeltjes --version` must all say it. --version must answer without a
# display, so it cannot be opening a window.
# Usage: check_version.sh VERSION SOURCE_DIR PROGRAM
set -uo pipefail
version="$1" source="$2" program="$3"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

changelog="$(sed -n '1s/^smoeltjes (\([^)]*\)).*/\1/p' "$source/debian/changelog")"
[ "$changelog" = "$version" ] || fail "debian/changelog's newest entry is '$changelog', not $version"

release="$(grep -o -m1 '<release version="[^"]*"' "$source"/assets/desktop/*.metainfo.xml | cut -d'"' -f2)"
[ "$release" = "$version" ] || fail "the newest AppStream release is '$release', not $version"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$program" --version 2>&1)"
status=$?
[ $status -eq 0 ] && [ "$out" = "smoeltjes $version" ] ||
  fail "smoeltjes --version gave '$out' with status $status"

[ $failures -eq 0 ] || exit 1
echo "version $version everywhere"

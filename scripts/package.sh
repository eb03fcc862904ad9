#!/usr/bin/env bash
# Installs what is missing and builds the Debian package smoeltjes_<version>_<arch>.deb from this
# checkout, offline, in a temporary copy (the checkout and its build folders stay as they are).
# Usage: scripts/package.sh [output-dir]      (default: the checkout's top folder)
# DEB_BUILD_OPTIONS is passed on: with nocheck the tests are neither built nor run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$root}" && cd "${1:-$root}" && pwd)"
"$root/scripts/install-deps.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(sed -n 's/^project(smoeltjes VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
copy="$work/smoeltjes-$version"
mkdir -p "$copy"

# The files of the source: what git knows or would add, or else everything but the build folders.
if [ -e "$root/.git" ] && command -v git >/dev/null; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$copy"
else
  tar -C "$root" --exclude='./build*' --exclude='./smoeltjes_*.deb' -cf - . | tar -xf - -C "$copy"
fi

# One package, without the separate debugging symbols a player has no use for.
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }noautodbgsym parallel=$(nproc)"
(cd "$copy" && dpkg-buildpackage -b -us -uc)

debs=("$work"/smoeltjes_*.deb)
cp "${debs[@]}" "$out/"
for deb in "${debs[@]}"; do echo "Built $out/$(basename "$deb")"; done

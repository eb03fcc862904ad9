#!/usr/bin/env bash
# Configures and builds Smoeltjes. Usage: scripts/build.sh [build-dir] [extra cmake options...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
# Optimised as Debian builds (-O2) and without debug information, which makes a full build about a
# quarter faster; pass -DCMAKE_BUILD_TYPE=RelWithDebInfo (or Debug) to have it.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"

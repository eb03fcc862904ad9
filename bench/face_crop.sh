#!/usr/bin/env bash
# Draws the sample photos (tools/make_sample_photos.py) and scores the face crop on them.
# Usage: bench/face_crop.sh [build-dir]   (built with -DSMOELTJES_BENCH=ON)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build-bench}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tools/make_sample_photos.py" "$work"
QT_QPA_PLATFORM=offscreen "$build/bench/face_crop_bench" "$work"

#!/usr/bin/env bash
# A long fuzz run, beyond what CI can spend: every target for 30 minutes by default, two at a
# time (about two hours for the seven), each within 512 MB and 2 s an input.
# Usage: bench/fuzz_long.sh [minutes per target]
# Crashes are kept in build-fuzz/crashes/; turn each into a test fixture before fixing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-30}"
if ! [[ "$minutes" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [minutes per target]" >&2
  exit 2
fi
export FUZZ_JOBS="${FUZZ_JOBS:-2}" FUZZ_RSS_MB=512 FUZZ_INPUT_SECONDS=2
exec "$root/tests/fuzz/run_fuzzers.sh" "$((minutes * 60))"

#!/usr/bin/env bash
# A long fuzz run, beyond what CI can spend: both targets at once, 30 minutes each by default.
# Usage: bench/fuzz_long.sh [minutes per target]
# Crashes are kept in build-fuzz/crashes/; turn each into a test fixture before fixing it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
minutes="${1:-30}"
if ! [[ "$minutes" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [minutes per target]" >&2
  exit 2
fi
exec "$root/tests/fuzz/run_fuzzers.sh" "$((minutes * 60))"

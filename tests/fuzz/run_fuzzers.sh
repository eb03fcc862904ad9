#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs both at once,
# each for a bounded time, from a copy of the committed seed corpus. Fails on any crash, hang,
# leak or sanitizer report; what triggered it is kept in <build>/crashes/.
# Usage: tests/fuzz/run_fuzzers.sh [seconds per target, default 60]
# Build folder: build-fuzz in the checkout, or $SMOELTJES_FUZZ_BUILD.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
build="${SMOELTJES_FUZZ_BUILD:-$root/build-fuzz}"
targets=(score help)

if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds per target]" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "run_fuzzers: clang++ is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

began=$SECONDS
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"
built=$SECONDS

# Runs grow their corpus; the committed one stays the small seed set.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work" # the help target writes its file there
# The slow unwinder on every allocation (as scripts/test.sh asks for deeper Qt stacks) would cut
# the inputs tried tenfold; reports still show the full stack of the fault itself.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=1:fast_unwind_on_malloc=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:print_stacktrace=1"

declare -A pid
for t in "${targets[@]}"; do
  cp -r "$here/corpus/$t" "$work/corpus-$t"
  rm -rf "$build/crashes/$t"
  mkdir -p "$build/crashes/$t"
  # A single input taking 10 s counts as a hang.
  "$build/fuzz_${t}_file" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/crashes/$t/" "$work/corpus-$t" >"$work/$t.log" 2>&1 &
  pid[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${pid[$t]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    cov=$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1 || true)
    echo "fuzz_${t}_file: passed, ${runs:-?} inputs in ${seconds} s, ${cov:-cov: ?}"
  else
    failed=1
    echo "fuzz_${t}_file: FAILED; last lines of its log:"
    grep -vE '^#[0-9]+ +(NEW|REDUCE|pulse|RELOAD)' "$work/$t.log" | tail -60
    for f in "$build/crashes/$t"/*; do
      [ -e "$f" ] || continue
      echo "  reproduce: $build/fuzz_${t}_file $f"
      echo "  base64: $(base64 -w0 "$f")"
    done
  fi
done
echo "run_fuzzers: build $((built - began)) s, fuzzing $((SECONDS - built)) s"
exit "$failed"

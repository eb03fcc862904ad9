#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs them two at a
# time, each for a bounded time, from a copy of the committed seed corpus (the photo targets also
# from the photo reproducers). Fails on any crash, hang, leak, sanitizer report, input over the
# time limit or memory over the RSS limit; what triggered it is kept in <build>/crashes/.
# Usage: tests/fuzz/run_fuzzers.sh [seconds per target, default 60]
# Build folder: build-fuzz in the checkout, or $SMOELTJES_FUZZ_BUILD. Limits: $FUZZ_JOBS targets
# at once (2), $FUZZ_RSS_MB per target (512), $FUZZ_INPUT_SECONDS per input (2; 10 for the score
# and help targets, as before).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-60}"
build="${SMOELTJES_FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-2}"
rss="${FUZZ_RSS_MB:-512}"
per_input="${FUZZ_INPUT_SECONDS:-2}"
reproducers="$root/tests/photos/reproducers"

# Corpus folder: fuzz target, and whether the photo reproducers seed it too.
declare -A binary=(
  [score]=fuzz_score_file [help]=fuzz_help_file [settings]=fuzz_settings_file [progress]=fuzz_progress_file [name]=fuzz_photo_name
  [photo-header]=fuzz_photo_header [png]=fuzz_png_stream [jpeg]=fuzz_jpeg_picture [fitted]=fuzz_fitted_jpeg
)
# Targets that start from another target's corpus.
declare -A corpus_of=([fitted]=jpeg)
declare -A extra_seeds=([photo-header]="*" [png]="png-*" [jpeg]="jpeg-*" [fitted]="jpeg-*")
# The help target scrolls the whole text for every input: on a busy machine one may take seconds.
declare -A own_time_limit=([help]=10 [score]=10)
targets=(photo-header jpeg fitted png name settings progress score help)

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
# The photo targets decode with Qt's image classes; no display is needed.
export QT_QPA_PLATFORM=offscreen

start() {
  local t="$1"
  cp -r "$here/corpus/${corpus_of[$t]:-$t}" "$work/corpus-$t"
  if [[ -n "${extra_seeds[$t]:-}" ]]; then
    # shellcheck disable=SC2086 # the pattern is meant to expand
    cp $reproducers/${extra_seeds[$t]} "$work/corpus-$t/"
  fi
  rm -rf "$build/crashes/$t"
  mkdir -p "$build/crashes/$t"
  "$build/${binary[$t]}" -max_total_time="$seconds" -timeout="${own_time_limit[$t]:-$per_input}" -rss_limit_mb="$rss" \
    -print_final_stats=1 -artifact_prefix="$build/crashes/$t/" "$work/corpus-$t" >"$work/$t.log" 2>&1 &
  pid[$t]=$!
}

report() {
  local t="$1" status="$2"
  if [[ "$status" == 0 ]]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    cov=$(grep -o 'cov: [0-9]*' "$work/$t.log" | tail -1 || true)
    echo "${binary[$t]}: passed, ${runs:-?} inputs in ${seconds} s, ${cov:-cov: ?}"
  else
    failed=1
    echo "${binary[$t]}: FAILED; last lines of its log:"
    grep -vE '^#[0-9]+ +(NEW|REDUCE|pulse|RELOAD)' "$work/$t.log" | tail -60
    for f in "$build/crashes/$t"/*; do
      [ -e "$f" ] || continue
      echo "  reproduce: $build/${binary[$t]} $f"
      echo "  base64: $(base64 -w0 "$f")"
    done
  fi
}

# At most $jobs at once: each takes a core, and CI's whole run stays short.
declare -A pid
failed=0
queue=("${targets[@]}")
running=()
while ((${#queue[@]} > 0 || ${#running[@]} > 0)); do
  while ((${#queue[@]} > 0 && ${#running[@]} < jobs)); do
    start "${queue[0]}"
    running+=("${queue[0]}")
    queue=("${queue[@]:1}")
  done
  wait -n || true
  still=()
  for t in "${running[@]}"; do
    if kill -0 "${pid[$t]}" 2>/dev/null; then
      still+=("$t")
    else
      status=0
      wait "${pid[$t]}" || status=$?
      report "$t" "$status"
    fi
  done
  running=("${still[@]}")
done
echo "run_fuzzers: build $((built - began)) s, fuzzing $((SECONDS - built)) s"
exit "$failed"

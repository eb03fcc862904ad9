#!/usr/bin/env bash
# CPU use of one scrolling help window, as a share of one core, measured from /proc/<pid>/stat
# over a stretch of seconds after a short warm-up. Runs under its own Xvfb unless a display or
# QT_QPA_PLATFORM is already set.
# Usage: bench/help_cpu.sh BUILD_DIR [SECONDS] [HELP_FILE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: $0 BUILD_DIR [SECONDS] [HELP_FILE]}"
seconds="${2:-20}"
helpfile="${3:-$root/assets/Data/Help.txt}"

if [[ -z "${DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

# utime + stime of a process, in clock ticks (fields 14 and 15, counted after the name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# The X server of this display, when it runs here, so that its share can be shown too.
xserver=""
if [[ -n "${DISPLAY:-}" ]]; then
  for p in /proc/[0-9]*; do
    if tr '\0' ' ' 2>/dev/null < "$p/cmdline" | grep -q "^Xvfb ${DISPLAY} "; then
      xserver="${p#/proc/}"
    fi
  done
fi

"$build/bench/help_cpu_driver" "$helpfile" $((seconds + 4)) &
pid=$!
sleep 2
hz=$(getconf CLK_TCK)
start_ns=$(date +%s%N)
a=$(cpu_ticks "$pid")
[[ -n "$xserver" ]] && xa=$(cpu_ticks "$xserver")
sleep "$seconds"
b=$(cpu_ticks "$pid")
[[ -n "$xserver" ]] && xb=$(cpu_ticks "$xserver")
end_ns=$(date +%s%N)
wait "$pid"

wall=$(awk -v s="$start_ns" -v e="$end_ns" 'BEGIN { print (e - s) / 1e9 }')
awk -v t=$((b - a)) -v hz="$hz" -v w="$wall" -v p="${QT_QPA_PLATFORM:-xcb}" \
  'BEGIN { printf "help window (%s): %.2f s CPU in %.1f s = %.2f%% of one core\n", p, t / hz, w, 100 * t / hz / w }'
if [[ -n "$xserver" ]]; then
  awk -v t=$((xb - xa)) -v hz="$hz" -v w="$wall" \
    'BEGIN { printf "X server:          %.2f s CPU in %.1f s = %.2f%% of one core\n", t / hz, w, 100 * t / hz / w }'
fi

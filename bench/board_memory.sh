#!/usr/bin/env bash
# Peak resident memory of Smoeltjes with the board open on a large screen under a window manager,
# where the board is maximised and its play area scaled up to fill it (the window buffer and the
# pictures grow with the screen). Runs on the Xvfb display number given, with openbox.
#
# Needs (Debian): xvfb xdotool x11-utils openbox
# Usage: bench/board_memory.sh [path-to-smoeltjes]
#   default program: build-bench/bin/smoeltjes in this checkout
#   DISPLAY_NUMBER=99  the X display to start Xvfb on (must be free)
#   SCREEN=1920x1080   the screen size
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build-bench/bin/smoeltjes}")"
number="${DISPLAY_NUMBER:-99}"
screen="${SCREEN:-1920x1080}"
[[ -x "$program" ]] || { echo "no program at $program (build it first)" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/smoeltjes-memory.XXXXXX")"
xvfb_pid="" wm_pid="" app_pid=""
cleanup() {
  [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" DISPLAY=":$number"
Xvfb "$DISPLAY" -screen 0 "${screen}x24" -nolisten tcp 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
rss_line() {
  printf "  %-34s VmRSS %6.1f MB   VmHWM %6.1f MB\n" "$2" \
    "$(awk -v v="$(status_kb "$1" VmRSS)" 'BEGIN { print v / 1024 }')" \
    "$(awk -v v="$(status_kb "$1" VmHWM)" 'BEGIN { print v / 1024 }')"
}
find_window() {
  local w
  for _ in $(seq 300); do
    w=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null | head -1 || true)
    [[ -n "$w" ]] && { echo "$w"; return 0; }
    sleep 0.1
  done
  echo "window '$1' did not appear" >&2
  return 1
}

echo "Smoeltjes peak memory with the board open, $(date '+%Y-%m-%d %H:%M'), screen $screen with openbox"
echo "program: $program"
# A score list of its own, so that the build's list is not touched.
cp -r "$(dirname "$program")"/{Beeld,Geluid,Data} "$work/" 2>/dev/null || true
cp "$program" "$work/smoeltjes"
SDL_AUDIODRIVER=dummy "$work/smoeltjes" >"$work/app.log" 2>&1 &
app_pid=$!
namebox=$(find_window '^JE NAAM IS')
rss_line "$app_pid" "chooser and name box"
xdotool windowactivate --sync "$namebox" 2>/dev/null || xdotool windowfocus --sync "$namebox"
xdotool type --delay 30 "Bank"
xdotool key Return
sleep 0.5
chooser=$(find_window '^   SMOELTJES( |$)')
xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser"
xdotool key Tab Return  # Tab to "Sluiten" first: the chooser has no default button
board=$(find_window 'SMOELTJES +1')
sleep 1.5 # maximised by the window manager, laid out and painted
eval "$(xdotool getwindowgeometry --shell "$board")"
echo "  board window ${WIDTH}x${HEIGHT}"
rss_line "$app_pid" "board open"
read -r click_x click_y < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
  f = w / 801; if (h / 559 < f) f = h / 559; if (f < 1) f = 1
  ox = (w - 801 * f) / 2; if (ox < 0) ox = 0; oy = (h - 559 * f) / 2; if (oy < 0) oy = 0
  printf "%d %d\n", ox + 172 * f, oy + 64 * f }')
xdotool mousemove --window "$board" "$click_x" "$click_y" click 1
sleep 6.5 # one memorise phase, then the question panel opens
rss_line "$app_pid" "after one memorise phase"
awk -v p="$(status_kb "$app_pid" VmHWM)" -v r="$(status_kb "$app_pid" VmRSS)" \
  'BEGIN { printf "Peak with the board open: VmHWM %.1f MB, VmRSS %.1f MB\n", p / 1024, r / 1024 }'

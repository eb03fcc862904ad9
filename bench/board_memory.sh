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
  # A process killed here ends with a signal's status, which must not become the script's.
  [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true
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

# shellcheck source=bench/board_session.sh
source "$root/bench/board_session.sh"

echo "Smoeltjes peak memory with the board open, $(date '+%Y-%m-%d %H:%M'), screen $screen with openbox"
echo "program: $program"
# A score list of its own, so that the build's list is not touched.
cp -r "$(dirname "$program")"/{Beeld,Geluid,Data} "$work/" 2>/dev/null || true
# The sound module too: without it the game runs silent, and the music's memory is not counted.
cp "$program" "$(dirname "$program")/smoeltjes-audio.so" "$work/"
SDL_AUDIODRIVER=dummy "$work/smoeltjes" >"$work/app.log" 2>&1 &
app_pid=$!
find_window '^   SMOELTJES$' >/dev/null
sleep 1.5
rss_line "$app_pid" "chooser and name box"
board=$(open_board Bank 4)
sleep 1.5 # full screen, laid out and painted
eval "$(xdotool getwindowgeometry --shell "$board")"
echo "  board window ${WIDTH}x${HEIGHT}"
rss_line "$app_pid" "board open"
read -r _ _ click_x click_y < <(starten_point "$WIDTH" "$HEIGHT")
xdotool mousemove --window "$board" "$click_x" "$click_y" click 1
sleep 6.5 # one memorise phase, then the question panel opens
rss_line "$app_pid" "after one memorise phase"
awk -v p="$(status_kb "$app_pid" VmHWM)" -v r="$(status_kb "$app_pid" VmRSS)" \
  'BEGIN { printf "Peak with the board open: VmHWM %.1f MB, VmRSS %.1f MB\n", p / 1024, r / 1024 }'

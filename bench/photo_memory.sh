#!/usr/bin/env bash
# Peak memory of the six-face board on the drawn faces and on a folder of own photos holding a
# 10000 x 10000 PNG (and five ordinary photos, so all six are shown in the first turn).
# Usage: bench/photo_memory.sh [path-to-smoeltjes] [display-number]
# Needs: xvfb openbox xdotool python3-pil. Starts its own Xvfb with openbox on the display given.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build/bin/smoeltjes}")"
display="${2:-27}"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
sleep 1
export DISPLAY=":$display"
openbox 2>/dev/null &
sleep 1

# shellcheck source=bench/board_session.sh
source "$root/bench/board_session.sh"

run() {  # label, with-photos
    local home="$work/home-$1"
    mkdir -p "$home"
    if [[ "$2" == yes ]]; then
        /usr/bin/python3 "$root/tools/make_sample_photos.py" "$home/Pictures/Smoeltjes" --count 5 --huge
        # "eigen foto's" chosen before, as the chooser keeps it between runs.
        mkdir -p "$home/.config/smoeltjes"
        printf '[General]\neigenFotos=true\n' >"$home/.config/smoeltjes/smoeltjes.conf"
    fi
    HOME="$home" XDG_CONFIG_HOME="$home/.config" SDL_AUDIODRIVER=dummy "$program" &
    app_pid=$!
    local board
    board=$(open_board Meting 6)
    sleep 2
    xdotool windowfocus --sync "$board"; xdotool key Return  # "Starten"
    sleep 10  # the first turn decodes the faces (the large PNG takes seconds); then six to remember
    [[ -n "${SHOT:-}" ]] && import -window root "$SHOT-$1.png"
    echo "$1: $(grep -E 'VmHWM|VmRSS' /proc/$app_pid/status | tr -s ' \n' ' ')"
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
}

run drawn no
run photos yes

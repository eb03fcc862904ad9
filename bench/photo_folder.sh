#!/usr/bin/env bash
# A photo folder holding every file that once hung, froze or blew up the game, beside six good
# photos (one a 24-megapixel progressive JPEG, one a phone's HEIC): how long the game takes from
# its start to the game's window (the 3 s splash, then the board choice reads the folder; the
# name box comes over it), from the drawn face picked after the name to the six-face board on the
# photos (the board choice reads the folder again and must answer the keys typed at once), and its
# peak memory once the first turn's faces show; each round also once on the drawn faces, for
# comparison. Then, in the process, photo_folder_bench on the same folder.
# Usage: bench/photo_folder.sh [build-dir] [display-number]   (ROUNDS=5)
# Needs: xvfb openbox xdotool python3-pil libheif-examples; the build with -DSMOELTJES_BENCH=ON.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build-bench}")"
display="${2:-27}"
rounds="${ROUNDS:-5}"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

home="$work/home"
photos="$home/Pictures/Smoeltjes"
mkdir -p "$photos" "$home/.config/smoeltjes"
# Four of the made-up family, a camera's progressive 24-megapixel JPEG and a phone's HEIC.
/usr/bin/python3 "$root/tools/make_sample_photos.py" "$photos" --count 4 >/dev/null
/usr/bin/python3 - "$photos" "$work" <<'PY'
import sys
from PIL import Image, ImageDraw, ImageOps
photos, work = sys.argv[1], sys.argv[2]
camera = Image.new("RGB", (6000, 4000), (90, 140, 200))
draw = ImageDraw.Draw(camera)
draw.ellipse([2400, 600, 3600, 2000], fill=(230, 190, 160))
draw.rectangle([2000, 2000, 4000, 4000], fill=(200, 60, 60))
camera.save(f"{photos}/Kamera.jpg", quality=90, progressive=True)
ImageOps.exif_transpose(Image.open(f"{photos}/Emma.jpg")).transpose(Image.FLIP_LEFT_RIGHT).save(f"{work}/sophie.png")
PY
heif-enc -q 60 "$work/sophie.png" -o "$photos/Sophie [Sofie].heic" >/dev/null
cp "$root"/tests/photos/reproducers/* "$photos/"
mkfifo "$photos/.wacht"
ln -s .wacht "$photos/Cor.jpg"
echo "folder: $(ls "$photos" | wc -l) names; largest $(ls -S "$photos" | head -1)"

Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp 2>/dev/null &
sleep 1
export DISPLAY=":$display"
openbox 2>/dev/null &
sleep 1

# shellcheck source=bench/board_session.sh
source "$root/bench/board_session.sh"
now() { date +%s.%N; }
ms() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", (b - a) * 1000 }'; }

for round in $(seq "$rounds"); do
 for kind in photos drawn; do
  # "eigen foto's" as the board choice keeps it between runs.
  printf '[General]\neigenFotos=%s\n' "$([[ $kind == photos ]] && echo true || echo false)" \
    >"$home/.config/smoeltjes/smoeltjes.conf"
  began=$(now)
  HOME="$home" XDG_CONFIG_HOME="$home/.config" SDL_AUDIODRIVER=dummy "$build/bin/smoeltjes" 2>/dev/null &
  app_pid=$!
  # Every round a new player: the name box asks, not the list of earlier players.
  rm -rf "$home/.local/share/smoeltjes"
  window=$(find_window '^   SMOELTJES$')
  shown=$(now)
  sleep 1.5 # the name box is laid over the chooser once the splash has had its time
  focus_window "$window"
  xdotool type --delay 30 "Meting"
  xdotool key Return
  # A new player is asked for a drawn face next; Space takes the first, which has the keyboard.
  sleep 1.5
  xdotool key space
  entered=$(now)
  # Then at once "6 namen", Tab to "Sluiten" and Enter: they wait in line behind anything that
  # keeps the board choice from answering.
  xdotool key Down Tab Return
  board=$(find_window 'SMOELTJES +2')
  opened=$(now)
  sleep 1
  read -r x1 y1 _ _ < <(starten_point 1920 1061)
  xdotool mousemove "$x1" "$((y1 + 19))" click 1
  sleep 3  # the first turn: six photos decoded and shown
  echo "round $round, $kind: start to the window $(ms "$began" "$shown") ms, face picked to the board $(ms "$entered" "$opened") ms," \
       "peak $(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status") MB," \
       "resident $(awk '/VmRSS/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status") MB"
  [[ -n "${SHOT:-}" ]] && import -window root "$SHOT-$round-$kind.png"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  sleep 0.5
 done
done

"$build/bench/photo_folder_bench" "$photos" 20 "$build/bin"

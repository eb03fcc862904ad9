#!/usr/bin/env bash
# Start-up time of Smoeltjes against lmemory, its peak memory with the board open, and what it
# opens before its splash is on screen. Everything runs on a private Xvfb display of its own.
#
# Needs (Debian): xvfb xdotool x11-utils lmemory python3-xlib strace imagemagick
#   (installed with apt-get when missing and run as root)
#
# Usage: bench/startup_and_memory.sh [path-to-smoeltjes]
#   default program: build-bench/bin/smoeltjes in this checkout
#   ROUNDS=15        timed start-ups of each program, taken in turn
#   WITH_BARE_QT=1   also time a bare Qt window of the splash's size, alone and linked with the
#                    sound libraries (built here with g++ from qt6-base-dev and libsdl2-mixer-dev)
#   BASELINE=path    also time another build of the program (an earlier commit, say), in turn
#   BENCH_DISPLAY=N  use display :N instead of a free number Xvfb picks itself
#   BENCH_KEEP=1     keep the work folder (traces, program output, the memory map with the board
#                    open) and print its path
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="$(realpath "${1:-$root/build-bench/bin/smoeltjes}")"
rounds="${ROUNDS:-15}"
here="$root/bench"
python=/usr/bin/python3  # Debian's python3-xlib belongs to this one
# shellcheck source=bench/board_session.sh
source "$here/board_session.sh"

packages=(xvfb xdotool x11-utils lmemory python3-xlib strace imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
[[ -x "$program" ]] || { echo "no program at $program (build it first)" >&2; exit 1; }
lmemory="$(command -v lmemory || echo /usr/games/lmemory)"

work="$(mktemp -d "${TMPDIR:-/tmp}/smoeltjes-bench.XXXXXX")"
xvfb_pid=""
app_pid=""
cleanup() {
  # Once the sound device is open, SDL turns SIGTERM into a quit event nobody reads: kill outright.
  [[ -n "$app_pid" ]] && kill -KILL "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [[ -n "${BENCH_KEEP:-}" ]]; then echo "work folder kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
# Xvfb picks a free display number itself and reports it on the descriptor.
if [[ -n "${BENCH_DISPLAY:-}" ]]; then
  echo "$BENCH_DISPLAY" >"$work/display"
  Xvfb ":$BENCH_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.log" &
  sleep 1
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
fi
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY

echo "Smoeltjes start-up and memory benchmark, $(date '+%Y-%m-%d %H:%M')"
echo "program: $program"
echo "display $DISPLAY (private Xvfb, 1280x1024, no window manager); load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# ---------------------------------------------------------------------------------------------
echo "== 1. Process start to first window mapped ($rounds rounds each, taken in turn) =="
echo "Goal: the splash is on screen no later than lmemory's window (median against median)."
contenders=("smoeltjes=$program" "lmemory=$lmemory")
[[ -n "${BASELINE:-}" ]] && contenders+=("baseline=$(realpath "$BASELINE")")
if [[ -n "${WITH_BARE_QT:-}" ]]; then
  # The toolkit's own floor: one frameless window of the splash's size and nothing else.
  cat >"$work/bare.cpp" <<'CPP'
#include <QApplication>
#include <QLabel>
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Smoeltjes"));
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setFixedSize(459, 339);
    window.show();
    return app.exec();
}
CPP
  qt_flags=$(pkg-config --cflags Qt6Widgets)
  qt_libs=$(pkg-config --libs Qt6Widgets)
  # shellcheck disable=SC2086
  g++ -O2 -fPIC "$work/bare.cpp" -o "$work/bare-qt" $qt_flags $qt_libs
  # shellcheck disable=SC2086
  g++ -O2 -fPIC "$work/bare.cpp" -o "$work/qt+sound-libs" $qt_flags -Wl,--no-as-needed $qt_libs \
    -lSDL2_mixer -lSDL2 -Wl,--as-needed
  contenders+=("bare-qt=$work/bare-qt" "qt+sound-libs=$work/qt+sound-libs")
fi
SDL_AUDIODRIVER=dummy "$python" "$here/first_map.py" rounds "$rounds" "${contenders[@]}" \
  | tee "$work/startup.txt" | grep -vE '^(median|cpu) '
figure() { awk -v k="$1" -v n="$2" '$1 == k && $2 == n { print $3 }' "$work/startup.txt"; }
if [[ -n "${WITH_BARE_QT:-}" ]]; then
  awk -v s="$(figure median smoeltjes)" -v b="$(figure median bare-qt)" \
      -v sc="$(figure cpu smoeltjes)" -v bc="$(figure cpu bare-qt)" -v l="$(figure median lmemory)" 'BEGIN {
    printf "Splash %.1f ms against a bare Qt window %.1f ms (%.2f x; CPU %.1f against %.1f ms, %.2f x): goal 1.1 x %s\n",
           s, b, s / b, sc, bc, sc / bc, (s <= 1.1 * b) ? "met" : "NOT MET"
    printf "Splash against lmemory + 50 %%: %.1f <= %.1f ms: %s\n", s, 1.5 * l, (s <= 1.5 * l) ? "met" : "NOT MET" }'
fi
awk -v s="$(figure median smoeltjes)" -v l="$(figure median lmemory)" \
    -v sc="$(figure cpu smoeltjes)" -v lc="$(figure cpu lmemory)" 'BEGIN {
  printf "Splash %.1f ms against lmemory %.1f ms (%.2f x; CPU %.1f against %.1f ms): goal %s\n",
         s, l, s / l, sc, lc, (s <= l) ? "met" : "NOT MET" }'
echo

# ---------------------------------------------------------------------------------------------
echo "== 2. Peak resident memory with the board open =="
echo "Goal: peak resident memory (VmHWM) under 60 MB with the board open."

# Colour of one pixel of a window, as #RRGGBB.
pixel() { import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1; }

SDL_AUDIODRIVER=dummy "$program" >"$work/app.log" 2>&1 &
app_pid=$!
find_window '^Smoeltjes$' >/dev/null
rss_line "$app_pid" "splash on screen"
find_window '^   SMOELTJES$' >/dev/null
sleep 1.5 # the name box is laid over the chooser once the splash has had its time
rss_line "$app_pid" "chooser and name box (music on)"
board=$(open_board Bank 4)
sleep 0.5  # let the maximised board paint once
rss_line "$app_pid" "board open"
eval "$(xdotool getwindowgeometry --shell "$board")"
read -r probe_x probe_y click_x click_y < <(starten_point "$WIDTH" "$HEIGHT")
before=$(pixel "$board" "$probe_x" "$probe_y")
xdotool mousemove --window "$board" "$click_x" "$click_y" click 1
sleep 0.5
after=$(pixel "$board" "$probe_x" "$probe_y")
# The button is yellow (red and green high, little blue), shaded a little at its edges.
yellow() { [[ "$1" =~ ^#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})$ ]] && ((16#${BASH_REMATCH[1]} > 200 && 16#${BASH_REMATCH[2]} > 200 && 16#${BASH_REMATCH[3]} < 96)); }
if yellow "$before" && ! yellow "$after"; then
  echo "  \"Starten\" clicked: the button is gone, the first turn runs"
else
  echo "  warning: \"Starten\" did not go away as expected (pixel $before before, $after after)"
fi
sleep 6.5  # one memorise phase: the faces stay six seconds, then the question panel opens
rss_line "$app_pid" "after one memorise phase"
peak_kb=$(status_kb "$app_pid" VmHWM)
rss_kb=$(status_kb "$app_pid" VmRSS)
# The tune started with the name box and plays on (SDL's dummy driver still runs the synthesiser).
if grep -q libfluidsynth "/proc/$app_pid/maps"; then
  echo "  music: started with the name box (FluidSynth loaded)"
  awk '/^[0-9a-f]+-/ { name = $6 } /^Rss:/ && name ~ /(fluidsynth|SDL2|pulse|smoeltjes-audio|sndfile|instpatch|jack|FLAC|vorbis|opus|mpg123|modplug|gcrypt|systemd)/ { kb += $2 } END { printf "  resident in the sound libraries'"'"' own pages: %.1f MB\n", kb / 1024 }' "/proc/$app_pid/smaps"
else
  echo "  warning: no music playing (FluidSynth not loaded)"
fi
awk '$1 ~ /^(RssAnon|RssFile|RssShmem):$/ { printf "  %s %.1f MB", $1, $2 / 1024 } END { print "" }' \
  "/proc/$app_pid/status"
awk '$1 ~ /^(Pss|Private_Dirty|Shared_Clean):$/ { printf "  %s %.1f MB", $1, $2 / 1024 } END { print "" }' \
  "/proc/$app_pid/smaps_rollup"
[[ -n "${BENCH_KEEP:-}" ]] && cp "/proc/$app_pid/smaps" "$work/smaps.board"
kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

# lmemory's figure at its first window, for scale.
"$lmemory" >/dev/null 2>&1 &
app_pid=$!
find_window . >/dev/null
sleep 1
lmemory_peak_kb=$(status_kb "$app_pid" VmHWM)
kill -KILL "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""

awk -v p="$peak_kb" -v r="$rss_kb" -v l="$lmemory_peak_kb" 'BEGIN {
  printf "Smoeltjes with the board open: VmHWM %.1f MB, VmRSS %.1f MB (lmemory at its first window: VmHWM %.1f MB)\n", p / 1024, r / 1024, l / 1024
  printf "Peak %.1f MB against 60 MB: goal %s\n", p / 1024, (p < 60 * 1024) ? "met" : "NOT MET" }'
echo

# ---------------------------------------------------------------------------------------------
echo "== 3. What the program opens before its splash is mapped (strace -f) =="
echo "Goal: no audio device, no picture from Beeld and no Data/scores1.dat before the splash."
echo "(No SDL_AUDIODRIVER here, so an early audio start would show as ALSA opening its files.)"
env -u SDL_AUDIODRIVER "$python" "$here/first_map.py" once --linger 4.5 \
  strace -f -ttt -e trace=open,openat,creat,execve -o "$work/trace.txt" "$program" \
  >"$work/mapped.txt" 2>"$work/strace-app.log"
mapped_at=$(awk '$1 == "mapped" { print $2 }' "$work/mapped.txt")
[[ "$mapped_at" != none ]] || { echo "the splash was not mapped under strace" >&2; exit 1; }
"$python" - "$work/trace.txt" "$mapped_at" <<'EOF'
import re
import sys

trace, mapped = sys.argv[1], float(sys.argv[2])
call = re.compile(r'^(\d+)\s+([\d.]+)\s+(open|openat|creat|execve)\((?:AT_FDCWD, )?"([^"]*)"(.*)$')
resumed = re.compile(r'^(\d+)\s+[\d.]+\s+<\.\.\. (?:open|openat|creat|execve) resumed>.*=\s*(-?\d+)')
events, pending = [], {}
start = None
for line in open(trace, errors="replace"):
    m = call.match(line)
    if m:
        pid, t, kind, path, rest = m.groups()
        t = float(t)
        if start is None:
            start = t
        event = {"t": t, "kind": kind, "path": path, "ok": None, "pid": pid}
        result = re.search(r"=\s*(-?\d+)", rest)
        if "<unfinished" in rest:
            pending[pid] = event
        elif result:
            event["ok"] = int(result.group(1)) >= 0
        events.append(event)
        continue
    m = resumed.match(line)
    if m and m.group(1) in pending:
        pending.pop(m.group(1))["ok"] = int(m.group(2)) >= 0

def group(path):
    if "/Beeld/" in path:
        return "Beeld (pictures)"
    if path.endswith("scores1.dat"):
        return "score file"
    if "/Geluid/" in path or "/Data/" in path:
        return "Geluid / Data"
    if (path.startswith(("/dev/snd", "/dev/dsp", "/dev/audio", "/usr/share/alsa", "/etc/alsa", "/etc/pulse",
                         "/usr/share/sounds")) or "asound" in path.rsplit("/", 1)[-1] and not path.endswith(".so.2")
            or path.endswith((".sf2", ".sf3")) or "/pulse/" in path):
        return "audio device / ALSA / soundfont"
    if re.search(r"\.so(\.[\d.]+)?$", path) or "/ld.so" in path:
        return "shared libraries"
    if "/qt6/plugins" in path or path.endswith("/plugins") or "/accessible" in path:
        return "Qt plugin folders"
    if "font" in path:
        return "fonts and fontconfig"
    if "locale" in path or "translations" in path or "gconv" in path or path == "/etc/localtime":
        return "locale and translations"
    if "icons" in path or "Xdefaults" in path or "/X11/" in path or "cursors" in path:
        return "X resources, icons, cursors"
    return "other"

before = [e for e in events if e["t"] < mapped and e["kind"] != "execve"]
after = [e for e in events if e["t"] >= mapped and e["kind"] != "execve"]
opened = [e for e in before if e["ok"]]
print("Splash mapped %.0f ms after exec (slowed down by strace). Before it: %d open attempts, %d files opened."
      % ((mapped - start) * 1000, len(before), len(opened)))
groups = {}
for e in before:
    g = groups.setdefault(group(e["path"]), [0, 0, []])
    g[0] += 1
    g[1] += bool(e["ok"])
    g[2].append(e)
for name, (tried, ok, items) in sorted(groups.items(), key=lambda kv: -kv[1][0]):
    print("  %-34s %4d tried, %4d opened" % (name, tried, ok))
for name in ("other", "Geluid / Data"):
    for e in groups.get(name, [0, 0, []])[2]:
        if e["ok"]:
            print("    %-30s %s" % (name + ":", e["path"]))
audio_libraries = sorted({e["path"].rsplit("/", 1)[-1] for e in opened
                          if re.search(r"lib(asound|pulse|jack|fluidsynth|SDL2|sndfile|instpatch)", e["path"])})
if audio_libraries:
    print("  sound libraries loaded with the program (not the device): " + ", ".join(audio_libraries))
# Programs the process tried to start, by name: a search along PATH tries one path after another.
started = {}
for e in events[1:]:
    if e["kind"] == "execve" and e["t"] < mapped:
        name = e["path"].rsplit("/", 1)[-1]
        tries, found = started.get(name, (0, False))
        started[name] = (tries + 1, found or bool(e["ok"]))
for name, (tries, found) in started.items():
    print("  started a program before the splash: %s (%d paths tried, %s)"
          % (name, tries, "started" if found else "not installed"))

verdicts = True
for name, label in (("audio device / ALSA / soundfont", "audio device"), ("Beeld (pictures)", "Beeld pictures"),
                    ("score file", "Data/scores1.dat")):
    early = groups.get(name, [0, 0, []])[2]
    later = [e for e in after if group(e["path"]) == name]
    when = ("first at +%.2f s after the splash (%s)" % (later[0]["t"] - mapped, later[0]["path"])
            if later else "not opened in the first 4.5 s after it either")
    if early:
        verdicts = False
        print("  %-18s FOUND before the splash: %s" % (label, ", ".join(sorted({e["path"] for e in early}))))
    else:
        print("  %-18s not before the splash; %s" % (label, when))
print("No audio device, Beeld picture or score file before the splash: goal %s" % ("met" if verdicts else "NOT MET"))
EOF

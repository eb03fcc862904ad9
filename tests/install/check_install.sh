#!/usr/bin/env bash
# Installs the build under a temporary prefix, checks the layout a desktop needs, validates the menu
# entry and the metainfo, and starts the installed game the way a menu does: by name, from the home
# folder.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR LIBDIR BINDIR DATADIR
set -uo pipefail

build="$1" source="$2" libdir="$3" bindir="$4" datadir="$5"

work="$(mktemp -d)"
pid=""
# cmake --install rewrites the build's install_manifest.txt: keep the one of a real install.
manifest="$build/install_manifest.txt"
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.kept"
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  if [ -f "$work/manifest.kept" ]; then cp -p "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# A child that has ended stays a zombie until waited for, and kill -0 still reaches a zombie. Bash
# may reap it at any moment, so the state is read once: a vanished entry means the process is gone.
alive() {
  local state
  state="$(sed 's/^.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)"
  [ -n "$state" ] && [ "$state" != Z ]
}

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi

program_dir="$prefix/$libdir/smoeltjes"
program="$program_dir/smoeltjes"
[ -f "$program" ] && [ ! -L "$program" ] && [ -x "$program" ] || fail "no executable program at $program"

# The program only looks beside itself, so nothing else may be missing there, and the shipped
# score list must be the clean one from the sources.
for folder in Beeld Geluid Data; do
  count=0
  while IFS= read -r -d '' file; do
    rel="${file#"$source/assets/"}"
    cmp -s "$file" "$program_dir/$rel" || fail "$program_dir/$rel missing or different from the source"
    count=$((count + 1))
  done < <(find "$source/assets/$folder" -type f -print0)
  [ "$count" -gt 0 ] || fail "no files found in $source/assets/$folder"
done
beside="$(cd "$program_dir" && ls -A | sort | tr '\n' ' ')"
[ "$beside" = "Beeld Data Geluid smoeltjes smoeltjes-audio.so " ] || fail "unexpected contents beside the program: $beside"
module="$program_dir/smoeltjes-audio.so"
[ -f "$module" ] && [ ! -L "$module" ] || fail "no audio module at $module"

link="$prefix/$bindir/smoeltjes"
if [ ! -L "$link" ]; then
  fail "$link is not a symbolic link"
else
  case "$(readlink "$link")" in
    /*) fail "$link points to an absolute path: $(readlink "$link")" ;;
  esac
  [ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] || fail "$link does not lead to $program"
fi

desktop_sources=("$source"/assets/desktop/*.desktop)
[ "${#desktop_sources[@]}" -eq 1 ] && [ -f "${desktop_sources[0]}" ] || fail "expected one desktop entry in assets/desktop"
app_id="$(basename "${desktop_sources[0]}" .desktop)"
desktop="$prefix/$datadir/applications/$app_id.desktop"
metainfo="$prefix/$datadir/metainfo/$app_id.metainfo.xml"
cmp -s "${desktop_sources[0]}" "$desktop" || fail "$desktop missing or different from the source"
[ -f "$metainfo" ] || fail "$metainfo missing"
if [ -f "$metainfo" ]; then
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $app_id.desktop"
fi
if [ -f "$desktop" ]; then
  grep -qx "Exec=smoeltjes" "$desktop" || fail "desktop entry does not start the program by name"
  grep -qx "Icon=smoeltjes" "$desktop" || fail "desktop entry does not name the icon smoeltjes"
fi

# A hicolor icon must be as big as the folder it lies in says.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 16 22 24 32 48 64 128 256 512; do
  icon="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/smoeltjes.png"
  if [ ! -f "$icon" ]; then
    fail "$icon missing"
  elif [ "$(png_size "$icon")" != "${size}x${size}" ]; then
    fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  fi
done

if command -v desktop-file-validate >/dev/null; then
  # Hints pass (three main categories are meant); errors and warnings do not.
  out="$(desktop-file-validate "$desktop" 2>&1)"
  status=$?
  [ -n "$out" ] && echo "$out"
  if [ $status -ne 0 ] || grep -q -E ': (error|warning): ' <<<"$out"; then
    fail "desktop-file-validate rejects $desktop"
  fi
else
  echo "SKIP: desktop-file-validate not found (Debian package desktop-file-utils)"
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli rejects $metainfo"
  appstreamcli validate-tree --no-net --strict "$prefix" || fail "appstreamcli rejects the installed tree"
else
  echo "SKIP: appstreamcli not found (Debian package appstream)"
fi

# Started as the menu does: by name through PATH, working directory the home folder.
home="$work/home"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
(
  cd "$home" &&
    HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    PATH="$prefix/$bindir:$PATH" exec smoeltjes
) 2>"$work/stderr" &
pid=$!
# The splash's own pictures are compiled in; its 3-second timer then starts the tune from Geluid,
# so by 5 seconds the game has looked for its folders.
sleep 5
if alive "$pid"; then
  [ "$(readlink -f "/proc/$pid/exe")" = "$(readlink -f "$program")" ] ||
    fail "started $(readlink -f "/proc/$pid/exe") instead of the installed program"
  [ "$(readlink -f "/proc/$pid/cwd")" = "$(readlink -f "$home")" ] || fail "program does not run in the home folder"
  # The start tune has been played by now, through the module beside the installed program.
  grep -qF "$(readlink -f "$module")" "/proc/$pid/maps" || fail "installed program did not load $module"
  # A desktop session ends its programs with SIGTERM.
  kill "$pid"
  # Tearing down a process with its audio and font threads can take a few seconds on a busy machine.
  for _ in $(seq 1 50); do
    alive "$pid" || break
    sleep 0.2
  done
  if alive "$pid"; then
    fail "installed program ignores SIGTERM"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  fail "installed program ended by itself (exit status $?)"
fi
pid=""
grep -q "afbeelding niet geladen" "$work/stderr" && fail "installed program misses a picture"
grep -q "muziek .* niet te spelen" "$work/stderr" && fail "installed program misses a tune"
grep -q "geen geluid mogelijk" "$work/stderr" && fail "installed program plays no sound"
if [ $failures -ne 0 ] && [ -s "$work/stderr" ]; then
  echo "--- stderr of the installed program:"
  cat "$work/stderr"
fi

if [ $failures -ne 0 ]; then
  echo "$failures fault(s) in the installed layout"
  exit 1
fi
echo "installed layout under $prefix is complete and starts"

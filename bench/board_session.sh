# Shared by the benchmarks that drive the game on an X display of their own: reading a process's
# memory and walking from the name box to an open board. Sourced, not run; the caller sets
# app_pid to the game's process once it runs.

status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }

rss_line() {
  printf "  %-34s VmRSS %6.1f MB   VmHWM %6.1f MB\n" "$2" \
    "$(awk -v v="$(status_kb "$1" VmRSS)" 'BEGIN { print v / 1024 }')" \
    "$(awk -v v="$(status_kb "$1" VmHWM)" 'BEGIN { print v / 1024 }')"
}

# The first visible window of the game whose title matches; waits up to 30 s.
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

focus_window() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# Types the player's name into the name box, which lies over the chooser in the game's one window,
# picks the first drawn face in the box that asks a new player for one, and leaves the chooser with
# the keys: once the boxes are gone the board options have the focus, Down picks "6 namen" when asked for six faces, Tab reaches "Sluiten" (the
# chooser has no default button) and Enter. Prints the window once it shows the board.
open_board() {  # name, faces (4 or 6)
  local window
  window=$(find_window '^   SMOELTJES$')
  sleep 1.5 # the name box is laid over the chooser once the splash has had its time
  focus_window "$window"
  xdotool type --delay 30 "$1"
  xdotool key Return
  # A new player is asked for a drawn face next; Space takes the first, which has the keyboard.
  sleep 1.5
  xdotool key space
  sleep 1
  [[ "$2" == 6 ]] && { xdotool key Down; sleep 0.3; }
  xdotool key Tab Return
  if [[ "$2" == 6 ]]; then find_window 'SMOELTJES +2'; else find_window 'SMOELTJES +1'; fi
}

# Where "Starten" is in a board window of WIDTHxHEIGHT: the play area is scaled by the largest
# factor that fits and centred. Prints a spot inside the yellow button away from its caption, then
# the button's middle.
starten_point() {  # width, height
  awk -v w="$1" -v h="$2" 'BEGIN {
    f = w / 801; if (h / 559 < f) f = h / 559; if (f < 1) f = 1
    ox = (w - 801 * f) / 2; if (ox < 0) ox = 0; oy = (h - 559 * f) / 2; if (oy < 0) oy = 0
    printf "%d %d %d %d\n", ox + 126 * f, oy + 46 * f, ox + 172 * f, oy + 64 * f }'
}

#!/usr/bin/python3
"""Time from starting a program to its first top-level window being mapped, on the X display in
$DISPLAY (which should be private: any window mapped there counts).

Listens on the root window for MapNotify, so nothing is polled or slept for. The clock starts just
before the program is spawned and stops when the server's MapNotify is read.

  first_map.py rounds N [--warm-up K] NAME=COMMAND [NAME=COMMAND ...]
      Runs the commands in turn, N rounds, after K untimed rounds; prints every run and, per
      NAME, the median, minimum and maximum in milliseconds, then lines "median NAME MS" and
      "cpu NAME MS".
      Also the CPU time (user + system) each run used up to its end just after the map: a
      figure that a busy machine disturbs less than the wall time.
  first_map.py once [--linger SECONDS] COMMAND
      Runs COMMAND once; prints "mapped EPOCH_SECONDS TITLE WxH" when its first window maps,
      lets it run SECONDS longer, then ends it.

COMMAND is split on spaces. Each program is started in its own session and ended with SIGTERM
(SIGKILL after one second) as soon as its window is seen.
"""

import os
import select
import signal
import statistics
import sys
import time

from Xlib import X, display as xdisplay


def spawn(command):
    argv = command.split()
    return os.posix_spawnp(argv[0], argv, os.environ, setsid=True)


def end(pid):
    """Ends the program; returns the CPU seconds (user + system) it used."""
    for sig, wait_s in ((signal.SIGTERM, 1.0), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(pid, sig)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + wait_s
        while time.monotonic() < deadline:
            done, _, usage = os.wait4(pid, os.WNOHANG)
            if done:
                return usage.ru_utime + usage.ru_stime
            time.sleep(0.01)
    _, _, usage = os.wait4(pid, 0)
    return usage.ru_utime + usage.ru_stime


def describe(disp, window):
    try:
        win = disp.create_resource_object("window", window)
        geometry = win.get_geometry()
        name = win.get_wm_name() or ""
        if isinstance(name, bytes):
            name = name.decode("latin-1")
        return "%r %dx%d" % (name, geometry.width, geometry.height)
    except Exception:  # the window may be gone already
        return "(gone)"


def drain(disp):
    while disp.pending_events():
        disp.next_event()


def wait_for_map(disp, pid, timeout_s=20.0):
    """Returns (perf_counter_ns, epoch seconds, window id) of the first top-level map, or None."""
    fd = disp.fileno()
    deadline = time.monotonic() + timeout_s
    while time.monotonic() < deadline:
        if not disp.pending_events():
            ready, _, _ = select.select([fd], [], [], 0.05)
            if not ready:
                done, _ = os.waitpid(pid, os.WNOHANG)
                if done:
                    return None
                continue
        while disp.pending_events():
            event = disp.next_event()
            if event.type == X.MapNotify and not event.override:
                return time.perf_counter_ns(), time.time(), event.window.id
    return None


def open_display():
    disp = xdisplay.Display()
    root = disp.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    disp.sync()
    return disp


def run_once_timed(disp, command):
    drain(disp)
    start = time.perf_counter_ns()
    pid = spawn(command)
    seen = wait_for_map(disp, pid)
    what = describe(disp, seen[2]) if seen else "no window"
    cpu = end(pid)
    time.sleep(0.2)
    drain(disp)
    if not seen:
        return None, None, what
    return (seen[0] - start) / 1e6, cpu * 1000, what


def rounds(args):
    count = int(args.pop(0))
    warm_up = 1
    if args and args[0] == "--warm-up":
        args.pop(0)
        warm_up = int(args.pop(0))
    programs = [a.split("=", 1) for a in args]
    disp = open_display()
    times = {name: [] for name, _ in programs}
    cpus = {name: [] for name, _ in programs}
    for r in range(warm_up + count):
        for name, command in programs:
            ms, cpu, what = run_once_timed(disp, command)
            label = "warm-up" if r < warm_up else "round %2d" % (r - warm_up + 1)
            shown = "%8.1f ms  (CPU %6.1f ms)" % (ms, cpu) if ms is not None else "  failed"
            print("  %-9s %-13s %s  %s" % (label, name, shown, what), flush=True)
            if r >= warm_up and ms is not None:
                times[name].append(ms)
                cpus[name].append(cpu)
    print()
    print("  %-25s %5s %9s %9s %9s %9s" % ("", "runs", "median", "min", "max", "mean"))
    for what, table in (("to window", times), ("CPU", cpus)):
        for name, values in table.items():
            if values:
                print("  %-25s %5d %9.1f %9.1f %9.1f %9.1f  ms"
                      % (name + " " + what, len(values), statistics.median(values), min(values), max(values),
                         statistics.fmean(values)))
    for name, values in times.items():
        print("median %s %s" % (name, "%.1f" % statistics.median(values) if values else "none"))
    for name, values in cpus.items():
        print("cpu %s %s" % (name, "%.1f" % statistics.median(values) if values else "none"))


def once(args):
    linger = 0.0
    if args and args[0] == "--linger":
        args.pop(0)
        linger = float(args.pop(0))
    command = " ".join(args)
    disp = open_display()
    pid = spawn(command)
    seen = wait_for_map(disp, pid)
    if seen:
        print("mapped %.6f %s" % (seen[1], describe(disp, seen[2])), flush=True)
    else:
        print("mapped none", flush=True)
    time.sleep(linger)
    end(pid)


def main():
    args = sys.argv[1:]
    if not args or args[0] not in ("rounds", "once"):
        sys.exit(__doc__)
    mode = args.pop(0)
    (rounds if mode == "rounds" else once)(args)


if __name__ == "__main__":
    main()

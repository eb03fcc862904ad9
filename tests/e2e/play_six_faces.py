#!/usr/bin/python3
"""Plays one short game on the six-face board of the installed program, as a person would.

The program runs unchanged under a private Xvfb, with a private D-Bus session and accessibility
bus, and is driven and read back through AT-SPI (pyatspi): the splash, the name "Anna", "6 namen",
"Sluiten", "Starten", one turn judged by the countdown, one turn answered with "Juist ?", the close
image, "Ja", the top 10, "Sluiten", the end screen and the end of the process. Along the way it
checks what a screen reader gets: the names under the faces, the four answer options, the
countdown bar's value, the points and both verdicts on the board. Afterwards the score file must hold, byte for
byte, what the two answers earned.

The real timers run (about 35 s in all): this is the one test that waits for them.

Usage: play_six_faces.py BUILD_DIR [--keep]
"""

import argparse
import ctypes
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

PLAYER = "Anna"
SIX_FACE_BOARD = 2
SHIPPED_SCORES = b'"",0,0\r\n' * 10
NAME_PROMPT = ("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
               "Gebruik in dit scherm even de knop 'HELP'\r\n"
               "voor iets meer uitleg bij dit programma.")
BOARD_CAPTION = "   SMOELTJES  2"
QUESTION = "Wie was dit ? Klik op de naam. "
MENU_ICONS = ("Over TOVERLAB", "MUZIEK : aan / uit", "ACHTERGRONDMUZIEK : maak je keuze", "HELP : Uitleg",
              "INSTELLINGEN", "AFSLUITEN")
TOP_TEN_TITLE = "  SMOELTJES  -  DE  TOP  10"

# Generous against a loaded machine, small against a hang.
START_TIMEOUT = 30.0
STEP_TIMEOUT = 15.0
MEMORISE_TIMEOUT = 6.0 + 10.0
COUNTDOWN_TIMEOUT = 10.0 + 10.0
END_SCREEN_LIFETIME = 5.0
RUN_DEADLINE = 170

# Qt shows a plain top-level widget as a filler, a dialog as a dialog and a message box as an alert.
PLAIN_WINDOW = ("filler", "frame", "window")
BOX = ("alert", "dialog")

TOOLS = {"Xvfb": "xvfb", "dbus-daemon": "dbus", "xdotool": "xdotool"}

T0 = time.monotonic()


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.monotonic() - T0:6.1f}s] {message}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)
    log(f"ok: {message}")


# Raises when the program has gone while it is still being waited on.
still_running = None


def wait_for(what, probe, timeout, interval=0.1):
    """Polls probe() until it returns something truthy; an exception counts as 'not yet'."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        if still_running is not None:
            still_running(what)
        try:
            result = probe()
            if result:
                return result
        except Failure:
            raise
        except Exception as error:  # a window that just went away, a bus call that timed out
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def read_line(fd, timeout):
    """The one line a child writes on a pipe at start-up (Xvfb's display, the bus address)."""
    data = b""
    deadline = time.monotonic() + timeout
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise Failure("no answer on the start-up pipe")
        ready, _, _ = select.select([fd], [], [], remaining)
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
    return data.decode().strip()


def die_with_this_script():
    """Runs in each child before exec: should this script be killed outright, the child goes too."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None).prctl(pr_set_pdeathsig, signal.SIGKILL)


# --- what the answers earn ------------------------------------------------------------------

def top_ten_after(points_after_each_answer):
    """An empty top 10 after each answer's points were offered to it."""
    slots = [("", 0, 0)] * 10
    for points in points_after_each_answer:
        if points <= slots[-1][1]:
            continue
        at = next(i for i, slot in enumerate(slots) if slot[1] < points)
        slots = slots[:at] + [(PLAYER, points, SIX_FACE_BOARD)] + slots[at:-1]
    return slots


def display_line(slot, name, points, board):
    prefix = f"{slot}. " if slot < 10 else f"{slot}."
    return f"{prefix}{name.ljust(25)}  {points}    {board}"


def score_file_bytes(slots):
    return b"".join(f'"{name}",{points},{board}\r\n'.encode("cp1252") for name, points, board in slots)


# --- the machine around the program ---------------------------------------------------------

class Environment:
    """The installed program, a private display, buses and home; cleanup() ends all of it."""

    def __init__(self, build_dir, keep):
        self.build_dir = os.path.abspath(build_dir)
        self.keep = keep
        self.root = tempfile.mkdtemp(prefix="smoeltjes-e2e-")
        self.home = os.path.join(self.root, "home")
        self.runtime = os.path.join(self.root, "run")
        self.program_log = os.path.join(self.root, "program.log")
        self.program = None
        self.program_dir = None
        self.xvfb = None
        self.dbus = None
        self.app = None
        self.env = None

    def source_dir(self):
        with open(os.path.join(self.build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
            for line in cache:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return line.split("=", 1)[1].strip()
        raise Failure(f"{self.build_dir} is no CMake build folder")

    def install(self):
        source = self.source_dir()
        prefix = os.path.join(self.root, "prefix")
        if os.path.exists(os.path.join(source, "cmake", "Install.cmake")):
            result = subprocess.run(["cmake", "--install", self.build_dir, "--prefix", prefix],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                raise Failure(f"cmake --install failed:\n{result.stdout}{result.stderr}")
            self.program = os.path.join(prefix, "bin", "smoeltjes")
            self.program_dir = os.path.join(prefix, "lib", "smoeltjes")
            check(os.path.islink(self.program), "bin/smoeltjes is a link")
            check(os.path.realpath(self.program) == os.path.realpath(os.path.join(self.program_dir, "smoeltjes")),
                  "bin/smoeltjes leads to lib/smoeltjes/smoeltjes")
            log(f"installed under {prefix}")
        else:
            # Until there are install rules, the build's bin folder is the installed layout.
            self.program_dir = os.path.join(prefix, "smoeltjes")
            shutil.copytree(os.path.join(self.build_dir, "bin"), self.program_dir, symlinks=True)
            # The build keeps any list somebody played into; an install ships the empty one.
            shutil.copyfile(os.path.join(source, "assets", "Data", "scores1.dat"), self.scores_path())
            # Nor does it know the players of the build's own runs: the name box asks as the first time.
            players = os.path.join(self.program_dir, "Data", "spelers.ini")
            if os.path.exists(players):
                os.remove(players)
            self.program = os.path.join(self.program_dir, "smoeltjes")
            log(f"copied {self.build_dir}/bin to {self.program_dir}")
        for folder in ("Beeld", "Geluid", "Data"):
            check(os.path.isdir(os.path.join(self.program_dir, folder)), f"{folder} lies beside the program")
        with open(self.scores_path(), "rb") as shipped:
            check(shipped.read() == SHIPPED_SCORES, "the shipped score list holds ten empty records")

    def scores_path(self):
        return os.path.join(self.program_dir, "Data", "scores1.dat")

    def start_display_and_buses(self):
        for folder in (self.home, self.runtime):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        # Nothing of the caller's desktop, buses or Qt settings may leak in.
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI_", "XDG_", "QT_", "SDL_", "WAYLAND_"))
               and k not in ("DISPLAY", "XAUTHORITY", "NO_AT_BRIDGE", "GTK_MODULES")}
        env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
        })

        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=die_with_this_script, env=env)
        os.close(write_fd)
        try:
            env["DISPLAY"] = ":" + read_line(read_fd, START_TIMEOUT)
        finally:
            os.close(read_fd)
        log(f"Xvfb on {env['DISPLAY']} (pid {self.xvfb.pid})")

        # The session bus starts the accessibility bus and its registry when Qt asks for them.
        read_fd, write_fd = os.pipe()
        self.dbus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=unix:path=" + os.path.join(self.runtime, "bus"), f"--print-address={write_fd}"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=die_with_this_script, env=env)
        os.close(write_fd)
        try:
            env["DBUS_SESSION_BUS_ADDRESS"] = read_line(read_fd, START_TIMEOUT)
        finally:
            os.close(read_fd)
        log(f"session bus (pid {self.dbus.pid})")

        self.env = env
        # pyatspi, imported after this, finds the buses through this process's environment.
        os.environ.clear()
        os.environ.update(env)

    def check_running(self, what):
        if self.app.poll() is not None:
            raise Failure(f"the program ended (exit code {self.app.returncode}) while waiting for {what}")

    def start_program(self):
        env = dict(self.env)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "SDL_AUDIODRIVER": "dummy",
        })
        with open(self.program_log, "wb") as out:
            self.app = subprocess.Popen([self.program], cwd=self.home, env=env, stdout=out, stderr=subprocess.STDOUT,
                                        start_new_session=True, preexec_fn=die_with_this_script)
        log(f"started {self.program} in {self.home} (pid {self.app.pid})")
        global still_running
        still_running = self.check_running

    def program_output(self):
        try:
            with open(self.program_log, "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def x_titles(self):
        """The titles of the X11 windows on screen."""
        def xdotool(*args):
            return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                                  timeout=10).stdout
        return [xdotool("getwindowname", window).rstrip("\n")
                for window in xdotool("search", "--onlyvisible", "--name", ".").split()]

    def screenshot(self, path):
        if shutil.which("import"):
            subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=20)
            if os.path.exists(path):
                log(f"screenshot: {path}")

    @staticmethod
    def processes_in_session(session_id):
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat", encoding="utf-8", errors="replace") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                if fields[0] != "Z" and int(fields[3]) == session_id:
                    found.append(int(entry))
            except (OSError, IndexError, ValueError):
                continue
        return found

    @staticmethod
    def stop(process, name):
        if process is None or process.poll() is not None:
            return
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            log(f"{name} did not stop on SIGTERM: killing it")
            process.kill()
            process.wait(timeout=5)

    def cleanup(self):
        if self.app is not None and self.app.poll() is None:
            # Whatever the program under test does with SIGTERM, it ends here.
            self.app.kill()
            self.app.wait(timeout=5)
        if self.dbus is not None:
            # The accessibility bus and its registry leave the session bus's process tree but
            # stay in its session.
            helpers = [pid for pid in self.processes_in_session(self.dbus.pid) if pid != self.dbus.pid]
            self.stop(self.dbus, "the session bus")
            # They leave with their bus; what is still there after a moment is ended.
            deadline = time.monotonic() + 3
            while helpers and time.monotonic() < deadline:
                time.sleep(0.1)
                helpers = [pid for pid in helpers if pid in self.processes_in_session(self.dbus.pid)]
            for pid in helpers:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        self.stop(self.xvfb, "Xvfb")
        if self.keep:
            log(f"kept {self.root}")
        else:
            shutil.rmtree(self.root, ignore_errors=True)


# --- the program as the accessibility bus shows it ------------------------------------------

class Screen:
    def __init__(self):
        import pyatspi
        self.atspi = pyatspi
        self.app = None

    def find_app(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.name == "smoeltjes":
                # Names, texts and children change all the time: always ask the program itself.
                child.set_cache_mask(self.atspi.Atspi.Cache.NONE)
                self.app = child
                return child
        return None

    def role(self, accessible):
        return accessible.getRoleName()

    def has(self, accessible, state):
        return accessible.getState().contains(state)

    def showing(self, accessible):
        return self.has(accessible, self.atspi.STATE_SHOWING)

    def checked(self, accessible):
        return self.has(accessible, self.atspi.STATE_CHECKED)

    def children(self, accessible):
        return [c for c in (accessible.getChildAtIndex(i) for i in range(accessible.childCount)) if c is not None]

    def descendants(self, root, predicate):
        found = []
        stack = [root]
        while stack:
            for child in self.children(stack.pop()):
                if predicate(child):
                    found.append(child)
                stack.append(child)
        return found

    def windows(self):
        """The top-level windows, and the pages and boxes inside the game's one window."""
        found = []
        for window in self.children(self.app):
            # What lies inside comes first: the game's window contains every page's controls.
            if window.name != "Smoeltjes" and self.role(window) in PLAIN_WINDOW:
                found.extend(self.children(window))
            found.append(window)
        return found

    def window(self, roles, name=None, containing=None):
        """The showing window, page or box of one of these roles, known by its name or a child's name."""
        roles = (roles,) if isinstance(roles, str) else roles
        for window in self.windows():
            if self.role(window) not in roles or not self.showing(window):
                continue
            if name is not None and window.name != name:
                continue
            if containing is not None and not self.descendants(window, lambda a: a.name == containing):
                continue
            return window
        return None

    def control(self, root, role, name):
        matches = self.descendants(root, lambda a: self.role(a) == role and a.name == name)
        if len(matches) != 1:
            raise Failure(f"expected one {role} {name!r}, found {len(matches)}")
        return matches[0]

    def top(self, accessible):
        return accessible.queryComponent().getExtents(self.atspi.DESKTOP_COORDS).y

    def text(self, accessible):
        """What a screen reader reads: the Text interface where there is one, else the name."""
        try:
            text = accessible.queryText()
        except NotImplementedError:
            return accessible.name
        return text.getText(0, text.characterCount)

    def press(self, accessible):
        """Runs the control's own action, as a screen reader or an automation tool does."""
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        # Buttons offer "Press"; radio buttons only "Toggle".
        for wanted in ("Press", "Click", "Toggle"):
            if wanted in names:
                action.doAction(names.index(wanted))
                return
        raise Failure(f"{self.role(accessible)} {accessible.name!r} offers no press action, only {names}")

    def dump(self):
        lines = []

        def walk(node, depth):
            try:
                states = [label for state, label in ((self.atspi.STATE_SHOWING, "showing"),
                                                     (self.atspi.STATE_CHECKED, "checked"),
                                                     (self.atspi.STATE_ENABLED, "enabled"))
                          if self.has(node, state)]
                lines.append(f"{'  ' * depth}{self.role(node)} {node.name!r} [{' '.join(states)}]")
                for child in self.children(node):
                    walk(child, depth + 1)
            except Exception as error:
                lines.append(f"{'  ' * depth}<{error!r}>")

        walk(self.app, 0)
        return "\n".join(lines)


# --- the game ---------------------------------------------------------------------------------

class Game:
    def __init__(self, env, screen):
        self.env = env
        self.ui = screen
        self.board = None
        self.titles = set()
        self.points = []

    def start(self):
        ui = self.ui
        ui.app = wait_for("the program on the accessibility bus", ui.find_app, START_TIMEOUT)
        splash = wait_for("the splash", lambda: ui.window(PLAIN_WINDOW, containing="Versie 1.0"), START_TIMEOUT)
        check(splash.name == "Smoeltjes", "the splash is on the bus as 'Smoeltjes'")
        wait_for("the splash's X11 window", lambda: "Smoeltjes" in self.env.x_titles(), STEP_TIMEOUT)
        log("the splash's X11 window is titled 'Smoeltjes'")

        name_box = wait_for("the name box", lambda: ui.window(BOX, "JE NAAM IS ..."), START_TIMEOUT)
        chooser = ui.window("dialog", "   SMOELTJES")
        check(chooser is not None, "the chooser is open behind the name box")
        # The box shows its title inside it, above the text.
        prompt = [ui.text(a) for a in ui.descendants(name_box, lambda a: ui.role(a) == "label")
                  if ui.text(a) and ui.text(a) != name_box.name]
        check(prompt == [NAME_PROMPT], "the name box asks for the name in three lines")
        field = wait_for("the name field", lambda: ui.descendants(
            name_box, lambda a: ui.has(a, ui.atspi.STATE_EDITABLE)), STEP_TIMEOUT)[0]
        field.queryEditableText().setTextContents(PLAYER)
        wait_for("the name in the field", lambda: ui.text(field) == PLAYER, STEP_TIMEOUT)
        ui.press(ui.control(name_box, "push button", "OK"))
        wait_for("the name box to close", lambda: ui.window(BOX, "JE NAAM IS ...") is None, STEP_TIMEOUT)
        # A new player may pick a drawn face for their button next time; this one skips it.
        face_box = wait_for("the face choice", lambda: ui.window(BOX, "KIES JE GEZICHTJE"), STEP_TIMEOUT)
        ui.press(ui.control(face_box, "push button", "Overslaan"))
        wait_for("the face choice to close", lambda: ui.window(BOX, "KIES JE GEZICHTJE") is None, STEP_TIMEOUT)
        wait_for("the splash to close", lambda: ui.window(PLAIN_WINDOW, containing="Versie 1.0") is None,
                 STEP_TIMEOUT)

        four = ui.control(chooser, "radio button", "4 namen")
        six = ui.control(chooser, "radio button", "6 namen")
        check(ui.checked(four) and not ui.checked(six), "the chooser offers '4 namen' first")
        ui.press(six)
        wait_for("'6 namen' to be chosen", lambda: ui.checked(six) and not ui.checked(four), STEP_TIMEOUT)
        ui.press(ui.control(chooser, "push button", "Sluiten"))

        # The board's title scrolls: it is known by its "Starten" button.
        self.board = wait_for("the board", lambda: ui.window(PLAIN_WINDOW, containing="Starten"), STEP_TIMEOUT)
        wait_for("the chooser to close", lambda: ui.window("dialog", "   SMOELTJES") is None, STEP_TIMEOUT)
        self.titles.add(self.board.name)
        for icon in MENU_ICONS:
            ui.control(self.board, "push button", icon)
        log("each menu icon is a button named after its tooltip")
        ui.press(ui.control(self.board, "push button", "Starten"))

    def names_under_faces(self):
        """The six names of the memorise phase: the showing labels that lie on the board itself."""
        ui = self.ui
        names = [a.name for a in ui.children(self.board) if ui.role(a) == "label" and ui.showing(a) and a.name]
        return names if len(names) == 6 else None

    def answer_options(self):
        ui = self.ui
        buttons = ui.descendants(self.board, lambda a: ui.role(a) == "radio button" and ui.showing(a))
        # The tree lists them in stacking order; on screen they stand from top to bottom.
        return sorted(buttons, key=ui.top) if len(buttons) == 4 else None

    def memorise_and_ask(self, turn):
        ui = self.ui
        names = wait_for(f"the six faces of turn {turn}", self.names_under_faces, MEMORISE_TIMEOUT)
        self.titles.add(self.board.name)
        check(len(set(names)) == 6, f"turn {turn}: six different names under the faces: {names}")
        options = wait_for(f"the question of turn {turn}", self.answer_options, MEMORISE_TIMEOUT)
        asked_at = time.monotonic()
        captions = [ui.text(b) for b in options]
        check(len(set(captions)) == 4 and set(captions) <= set(names),
              f"turn {turn}: the answer options {captions} are four of those names")
        check(ui.control(self.board, "panel", QUESTION) is not None and self.names_under_faces() is None,
              f"turn {turn}: the names are gone and the panel asks {QUESTION!r}")
        check(ui.checked(options[0]), f"turn {turn}: the first option is selected")
        return options, captions, asked_at

    def message(self):
        """The verdict on the board while it shows: a panel named by the message's title."""
        ui = self.ui
        for title in ("KLAAR !", "OEPS !"):
            found = ui.descendants(self.board, lambda a: ui.role(a) == "panel" and a.name == title and ui.showing(a))
            if found:
                return found[0]
        return None

    def read_message(self, turn, judged, captions):
        """Reads the verdict on the board and the points it leaves; returns its panel, still showing."""
        ui = self.ui
        box = wait_for(f"the verdict of turn {turn}", self.message, COUNTDOWN_TIMEOUT)
        check(ui.window(BOX, box.name) is None, f"turn {turn}: the verdict is on the board, not in a box")
        texts = [ui.text(a) for a in ui.descendants(box, lambda a: ui.role(a) == "label")]
        body = next((t for t in texts if "onthouden" in t), None)
        log(f"turn {turn}: {box.name!r} says {body!r}")
        check(box.description == body, f"turn {turn}: a screen reader gets the text as the verdict's description")
        if box.name == "KLAAR !":
            check(body == f"Je hebt {judged} JUIST onthouden.\n\nProbeer de volgende eens te onthouden.",
                  f"turn {turn}: 'KLAAR !' names the judged {judged!r}")
            right = True
            solution = judged
        else:
            solution = body.split("Het was ", 1)[1].split(" !", 1)[0] if body and "Het was " in body else None
            check(solution in captions and solution != judged,
                  f"turn {turn}: 'OEPS !' names another of the options, {solution!r}")
            check(body == ("Je hebt NIET JUIST onthouden !\n\nHet was " + solution
                           + " !\n\nProbeer de volgende eens te onthouden."), f"turn {turn}: the whole text")
            right = False
        check(solution in texts, f"turn {turn}: the right name {solution!r} stands in the verdict on its own")
        self.points.append((self.points[-1] if self.points else 0) + int(right))
        shown = self.points_shown()
        check(shown == str(self.points[-1]), f"turn {turn}: the points read {shown!r}")
        return box

    def points_shown(self):
        ui = self.ui
        panel = ui.control(self.board, "panel", QUESTION)
        numbers = [ui.text(a) for a in ui.children(panel) if ui.role(a) == "label" and a.name.isdigit()]
        if len(numbers) != 1:
            raise Failure(f"expected one points label in the question panel, found {numbers}")
        return numbers[0]

    def close_message(self, box, turn):
        self.ui.press(self.ui.control(box, "push button", "OK"))
        wait_for(f"the verdict of turn {turn} to go", lambda: self.message() is None, STEP_TIMEOUT)

    def turn_judged_by_countdown(self):
        ui = self.ui
        options, captions, asked_at = self.memorise_and_ask(1)
        bar_control = ui.control(self.board, "progress bar", "tijd")
        bar = bar_control.queryValue()
        check(bar.minimumValue == 0 and bar.maximumValue == 10, "the bar 'tijd' runs from 0 to 10")
        values = []

        def countdown_over():
            # Once the answer is judged the bar is hidden, and what it reports then is no reading.
            if ui.showing(bar_control):
                value = bar.currentValue
                if ui.showing(bar_control) and (not values or values[-1] != value):
                    values.append(value)
            return self.message()

        wait_for("the end of the countdown", countdown_over, COUNTDOWN_TIMEOUT, interval=0.2)
        waited = time.monotonic() - asked_at
        counted = [v for v in values if v > 0]
        check(len(counted) >= 3 and counted == sorted(counted) and counted[-1] <= 9,
              f"the bar 'tijd' reported the seconds as they passed: {values}")
        check(waited >= 8.0, f"nobody answered; the countdown judged after {waited:.1f} s")
        self.close_message(self.read_message(1, captions[0], captions), 1)

    def turn_answered(self):
        ui = self.ui
        options, captions, asked_at = self.memorise_and_ask(2)
        ui.press(options[3])
        wait_for("the last option to be selected",
                 lambda: ui.checked(options[3]) and not ui.checked(options[0]), STEP_TIMEOUT)
        ui.press(ui.control(self.board, "push button", "Juist ?"))
        box = self.read_message(2, captions[3], captions)
        check(time.monotonic() - asked_at < 9.5, "turn 2 was judged by 'Juist ?', before the countdown ran out")
        self.close_message(box, 2)
        base = " " * 30 + BOARD_CAPTION
        check(len(self.titles) > 1 and all(t == BOARD_CAPTION or t in base + base for t in self.titles),
              f"the board's title scrolls {BOARD_CAPTION!r}: {sorted(self.titles)}")

    def leave(self):
        ui = self.ui
        ui.press(ui.control(self.board, "push button", "AFSLUITEN"))
        question = wait_for("the closing question", lambda: ui.window(BOX, "EINDE VAN 'SMOELTJES'."), STEP_TIMEOUT)
        ui.press(ui.control(question, "push button", "Ja"))
        top = wait_for("the top-10 screen", lambda: ui.window(BOX, TOP_TEN_TITLE), STEP_TIMEOUT)
        wait_for("the board to close", lambda: ui.window(PLAIN_WINDOW, containing="AFSLUITEN") is None, STEP_TIMEOUT)

        slots = top_ten_after(self.points)
        score_list = ui.control(top, "list", "DE TOP 10")
        lines = [ui.text(a) for a in ui.children(score_list) if ui.role(a) == "list item"]
        log("the top 10 reads:\n    " + "\n    ".join(repr(line) for line in lines))
        check(lines == [display_line(i + 1, *slot) for i, slot in enumerate(slots)],
              f"the top 10 lists what the points {self.points} earned")
        entries = [line for line in lines if PLAYER in line]
        if self.points[-1] > 0:
            check(bool(entries), f"the top 10 shows Anna's entry: {entries}")
        else:
            check(not entries, "without points Anna is not in the top 10")
        ui.press(ui.control(top, "push button", "Sluiten"))

        end = wait_for("the end screen", lambda: ui.window(PLAIN_WINDOW, containing="Bedankt,"), STEP_TIMEOUT)
        seen = time.monotonic()
        check(bool(ui.descendants(end, lambda a: ui.role(a) == "label" and ui.text(a) == PLAYER)),
              "the end screen thanks Anna")
        try:
            self.env.app.wait(timeout=END_SCREEN_LIFETIME)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs {END_SCREEN_LIFETIME:.0f} s after the end screen opened")
        check(self.env.app.returncode == 0,
              f"the program ended {time.monotonic() - seen:.1f} s after the end screen, exit code 0")
        return slots


def missing_tools():
    missing = [f"{tool} (package {package})" for tool, package in TOOLS.items() if not shutil.which(tool)]
    # Only looked for: importing it now would bind it to the caller's buses.
    if importlib.util.find_spec("pyatspi") is None:
        missing.append("pyatspi (package python3-pyatspi, for /usr/bin/python3)")
    return missing


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()

    missing = missing_tools()
    if missing:
        log("FAIL: missing " + ", ".join(missing) + "; scripts/install-deps.sh installs them")
        return 1

    def stop(reason):
        raise Failure(f"stopped: {reason}")

    signal.signal(signal.SIGTERM, lambda *_: stop("SIGTERM"))
    signal.signal(signal.SIGINT, lambda *_: stop("SIGINT"))
    signal.signal(signal.SIGALRM, lambda *_: stop(f"the whole run took over {RUN_DEADLINE} s"))
    signal.alarm(RUN_DEADLINE)

    env = Environment(args.build_dir, args.keep)
    screen = None
    screenshot = os.path.join(env.build_dir, "e2e_six_faces-failure.png")
    if os.path.exists(screenshot):
        os.remove(screenshot)
    try:
        env.install()
        shipped = os.stat(env.scores_path())
        env.start_display_and_buses()
        env.start_program()
        screen = Screen()
        game = Game(env, screen)
        game.start()
        game.turn_judged_by_countdown()
        game.turn_answered()
        slots = game.leave()

        saved = os.stat(env.scores_path())
        check((saved.st_ino, saved.st_mtime_ns) != (shipped.st_ino, shipped.st_mtime_ns),
              "scores1.dat was written again after the answers")
        with open(env.scores_path(), "rb") as f:
            written = f.read()
        expected = score_file_bytes(slots)
        check(written == expected, f"scores1.dat holds what the points {game.points} earned:\n"
                                   f"    expected {expected!r}\n    written  {written!r}")
        user_data = env.env["XDG_DATA_HOME"]
        check(not os.path.exists(user_data) or not os.listdir(user_data),
              "nothing went to the user's data folder: Data beside the program is writable")
        log("PASS")
        return 0
    except Exception as failure:  # anything unexpected gets the same diagnostics
        signal.alarm(0)
        log(f"FAIL: {failure}" if isinstance(failure, Failure)
            else "FAIL: " + "".join(traceback.format_exception(failure)))
        if screen is not None and screen.app is not None:
            try:
                log("accessibility tree:\n" + screen.dump())
            except Exception as error:
                log(f"no accessibility tree: {error!r}")
        if env.env:
            try:
                log(f"X11 windows: {env.x_titles()}")
                env.screenshot(screenshot)
            except Exception as error:
                log(f"no X11 diagnostics: {error!r}")
        if env.app is not None:
            log("program " + ("still running" if env.app.poll() is None else f"exit code {env.app.returncode}"))
        log("program output:\n" + env.program_output())
        return 1
    finally:
        signal.alarm(0)
        env.cleanup()


if __name__ == "__main__":
    sys.exit(main())

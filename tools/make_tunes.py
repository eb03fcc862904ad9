#!/usr/bin/python3
"""Makes the eight background tunes of the game as Standard MIDI Files in assets/Geluid/.

Run from anywhere:  /usr/bin/python3 tools/make_tunes.py
Check the committed files without rewriting them:  /usr/bin/python3 tools/make_tunes.py --check

Every melody is traditional (Irish reels and jigs), by Beethoven, or our own, written out here
note by note in a small ABC-like notation; bass and accompaniment are derived from the chord
names under each bar. Standard library only; the output is the same bytes on every run.
"""

import argparse
import os
import re
import struct
import sys

PPQ = 480
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, os.pardir, "assets", "Geluid")

# ---------------------------------------------------------------------------------------------
# Notation
# ---------------------------------------------------------------------------------------------

KEYS = {
    "C": {}, "Am": {},
    "G": {"F": 1}, "Em": {"F": 1},
    "D": {"F": 1, "C": 1}, "Edor": {"F": 1, "C": 1}, "Bm": {"F": 1, "C": 1},
    "F": {"B": -1}, "Dm": {"B": -1},
    "Bb": {"B": -1, "E": -1},
}
LETTER_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
NOTE_RE = re.compile(r"(\^\^|\^|__|_|=)?([A-Ga-gz])([,']*)(\d*)(/*)(\d*)")


class NotationError(ValueError):
    pass


def _length(num, slashes, den, unit):
    n = int(num) if num else 1
    if slashes:
        d = int(den) if den else 2 ** len(slashes)
    else:
        d = 1
    ticks = unit * n / d
    if ticks != int(ticks):
        raise NotationError(f"length {num}{slashes}{den} does not fall on a tick")
    return int(ticks)


def parse_abc(text, key, unit):
    """ABC-like bars -> list of bars, each a list of (offset, length, [pitches]) with pitches
    empty for a rest. Accidentals last to the bar line, '-' ties into the next note, [..] is a
    chord whose length is that of its first note, times a length written after the bracket."""
    sig = KEYS[key]
    bars = []
    for bar_text in text.split("|"):
        bar_text = bar_text.strip()
        if not bar_text:
            continue
        local = {}
        events = []
        pos = 0
        i = 0
        tie_next = False
        while i < len(bar_text):
            ch = bar_text[i]
            if ch.isspace():
                i += 1
                continue
            if ch == "-":
                tie_next = True
                i += 1
                continue
            chord = ch == "["
            if chord:
                end = bar_text.index("]", i)
                inner = bar_text[i + 1:end]
                i = end + 1
                items = list(NOTE_RE.finditer(inner))
                if not items or "".join(m.group(0) for m in items) != inner.replace(" ", ""):
                    raise NotationError(f"bad chord [{inner}]")
                outer = re.match(r"(\d*)(/*)(\d*)", bar_text[i:])
                i += outer.end()
                scale = _length(*outer.groups(), unit * 16) / (unit * 16)
            else:
                m = NOTE_RE.match(bar_text, i)
                if not m:
                    raise NotationError(f"cannot read '{bar_text[i:]}' in bar '{bar_text}'")
                items = [m]
                i = m.end()
                scale = 1
            pitches = []
            length = None
            for m in items:
                acc, letter, octs, num, slashes, den = m.groups()
                ln = _length(num, slashes, den, unit)
                if length is None:
                    length = ln * scale
                    if length != int(length):
                        raise NotationError(f"chord length in '{bar_text}' does not fall on a tick")
                    length = int(length)
                if letter == "z":
                    continue
                up = letter.upper()
                octave = 5 if letter.islower() else 4
                octave += octs.count("'") - octs.count(",")
                token = (up, octave)
                if acc:
                    local[token] = {"^": 1, "^^": 2, "_": -1, "__": -2, "=": 0}[acc]
                shift = local.get(token, sig.get(up, 0))
                pitches.append(12 * (octave + 1) + LETTER_PC[up] + shift)
            if tie_next:
                tie_next = False
                if not events or events[-1][2] != pitches:
                    raise NotationError(f"tie between different notes in bar '{bar_text}'")
                off, ln, p = events[-1]
                events[-1] = (off, ln + length, p)
            else:
                events.append((pos, length, pitches))
            pos += length
        bars.append((pos, events))
    return bars


CHORD_QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
    "maj7": (0, 4, 7, 11), "6": (0, 4, 7, 9), "dim": (0, 3, 6), "sus4": (0, 5, 7),
}
CHORD_RE = re.compile(r"^([A-G])([#b]?)(.*)$")


def chord_tones(name):
    m = CHORD_RE.match(name)
    if not m or m.group(3) not in CHORD_QUALITIES:
        raise NotationError(f"unknown chord {name}")
    root = (LETTER_PC[m.group(1)] + {"": 0, "#": 1, "b": -1}[m.group(2)]) % 12
    return root, [(root + iv) % 12 for iv in CHORD_QUALITIES[m.group(3)]]


# ---------------------------------------------------------------------------------------------
# Song model
# ---------------------------------------------------------------------------------------------


class Part:
    def __init__(self, name, channel, program, volume, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.program = program
        self.volume = volume
        self.pan = pan
        self.reverb = reverb
        self.chorus = chorus
        self.notes = []      # (tick, length, pitch, velocity)
        self.controls = []   # (tick, controller, value)

    def note(self, tick, length, pitch, velocity):
        if not 0 <= pitch <= 127:
            raise NotationError(f"{self.name}: pitch {pitch} out of range")
        velocity = max(1, min(127, int(round(velocity))))
        self.notes.append((int(tick), max(1, int(length)), pitch, velocity))


class Song:
    def __init__(self, file_name, title, meter, quarter_bpm, key_sharps=0, minor=False):
        self.file_name = file_name
        self.title = title
        self.meter = meter
        self.bar = PPQ * 4 * meter[0] // meter[1]
        self.tempos = [(0, quarter_bpm)]
        self.key = (key_sharps, minor)
        self.parts = []
        self.chords = []     # (start, end, name): one harmony for the whole band
        self.end_tick = None
        # Scales every velocity: evens out loudness between tunes, measured in the game's own
        # output with bench/tune_loudness (the first 20 s of each within 2 dB of the others).
        self.level = 1.0

    def part(self, *args, **kwargs):
        p = Part(*args, **kwargs)
        self.parts.append(p)
        return p

    def chord_at(self, tick):
        for start, end, name in self.chords:
            if start <= tick < end:
                return start, end, name
        return None

    def ticks_for_seconds(self, tick, seconds):
        bpm = [b for t, b in self.tempos if t <= tick][-1]
        return int(seconds * bpm / 60.0 * PPQ)


def accent(song, pos):
    """Velocity lift by place in the bar: the pulse a dancer would feel."""
    num, den = song.meter
    if den == 8 and num % 3 == 0:
        beat = 3 * PPQ // 2
        if pos == 0:
            return 10
        return 5 if pos % beat == 0 else -3
    if num == 4:
        if pos == 0:
            return 10
        if pos % (2 * PPQ) == 0:
            return 6
        return 2 if pos % PPQ == 0 else -4
    if num == 3 and den == 4:
        if pos == 0:
            return 9
        return 1 if pos % PPQ == 0 else -4
    return 6 if pos == 0 else (0 if pos % PPQ == 0 else -3)


class Writer:
    """Lays bars of melody and harmony one after another from a cursor."""

    def __init__(self, song, start=0):
        self.song = song
        self.tick = start

    def melody(self, part, text, key, unit, velocity, octave=0, legato=0.92, at=None, pickup=False,
               chords=None, bar_origin=0):
        """Writes the bars at the cursor (or at 'at'); with chords, also lays the harmony."""
        song = self.song
        tick = self.tick if at is None else at
        bars = parse_abc(text, key, unit)
        chord_bars = None
        if chords is not None:
            chord_bars = [c.split() for c in chords.split("|") if c.strip()]
            if len(chord_bars) != len(bars):
                raise NotationError(f"{song.file_name}: {len(bars)} bars but {len(chord_bars)} chord bars")
        for n, (length, events) in enumerate(bars):
            if length != song.bar and not (pickup and n == 0):
                raise NotationError(f"{song.file_name}: bar {n + 1} of '{text[:30]}...' lasts {length} ticks")
            for off, ln, pitches in events:
                pos = (tick + off - bar_origin) % song.bar
                for p in pitches:
                    part.note(tick + off, ln * legato, p + 12 * octave, velocity + accent(song, pos))
            if chord_bars is not None:
                names = chord_bars[n]
                share = length // len(names)
                for k, name in enumerate(names):
                    chord_tones(name)
                    song.chords.append((tick + k * share, tick + (k + 1) * share, name))
            tick += length
        if at is None:
            self.tick = tick
        return tick


def voicing(name, low, high, center, count):
    """Close position chord of 'count' notes in [low, high], as near the centre as it goes."""
    _, pcs = chord_tones(name)
    best = None
    for base in range(low, low + 12):
        if base % 12 not in pcs:
            continue
        idx = pcs.index(base % 12)
        notes = [base]
        while len(notes) < count:
            idx = (idx + 1) % len(pcs)
            nxt = notes[-1] + 1
            while nxt % 12 != pcs[idx]:
                nxt += 1
            notes.append(nxt)
        if notes[-1] > high:
            continue
        score = abs(sum(notes) / len(notes) - center)
        if best is None or score < best[0]:
            best = (score, notes)
    if best is None:
        raise NotationError(f"no voicing for {name} in {low}..{high}")
    return best[1]


def bass_pitch(name, low, which):
    root, pcs = chord_tones(name)
    r = low + (root - low) % 12
    if which == "root":
        return r
    if which == "fifth":
        return r + 7 if r + 7 < low + 14 else r - 5
    raise NotationError(which)


def lay_pattern(song, part, start, end, pattern, kind, low, high, center, count=4, strum=0):
    """Repeats a one-bar pattern over [start, end) following the harmony.

    pattern items are (offset, length, velocity, how): for kind 'chord' how is 'down', 'up' or
    'block'; for kind 'bass' it is 'root', 'fifth' or 'alt' (root on a new chord, then fifth
    and root by turns while the chord lasts)."""
    bar_start = start
    last_bass = (None, None)
    while bar_start < end:
        for off, ln, vel, how in pattern:
            t = bar_start + off
            if t >= end:
                continue
            found = song.chord_at(t)
            if found is None:
                continue
            c_start, c_end, name = found
            ln = min(ln, c_end - t, end - t)
            if kind == "bass":
                which = how
                if how == "alt":
                    # Root on a new chord; while a chord lasts, swing between root and fifth.
                    which = "fifth" if last_bass == (name, "root") else "root"
                last_bass = (name, which)
                part.note(t, ln, bass_pitch(name, low, which), vel)
            else:
                notes = voicing(name, low, high, center, count)
                if how == "up":
                    notes = list(reversed(notes))[:3]
                for k, p in enumerate(notes):
                    delay = k * strum if how in ("down", "up") else 0
                    part.note(t + delay, max(1, ln - delay), p, vel - (k * 2 if how == "up" else 0))
        bar_start += song.bar


def finish(song, hold_tick, hold_beats, rit_from, rit_steps, sustain_parts, chord_parts, bass_parts,
           chord_range=None, bass_low=40, grace=0):
    """A clear ending: slow down into the last chord, hold it, and stop about a second later.

    In the sustained parts the notes struck from hold_tick to hold_tick + grace ring on to the
    end of the hold; anything later, and anything the other parts would still play, is dropped.
    The accompaniment then plays one long chord and the bass its root."""
    hold = int(hold_beats * PPQ)
    for part in song.parts:
        keep = []
        for t, ln, p, v in part.notes:
            if t < hold_tick:
                keep.append((t, min(ln, hold_tick + hold - t), p, v))
            elif part in sustain_parts and t <= hold_tick + grace:
                keep.append((t, hold_tick + hold - t, p, v))
        part.notes = keep
    name = song.chord_at(hold_tick)[2] if song.chord_at(hold_tick) else song.chords[-1][2]
    for part, vel in chord_parts:
        low, high, center, count = chord_range or GUITAR_RANGE
        for k, p in enumerate(voicing(name, low, high, center, count)):
            part.note(hold_tick + k * 12, hold - k * 12, p, vel)
    for part, vel in bass_parts:
        part.note(hold_tick, hold, bass_pitch(name, bass_low, "root"), vel)
    # Gentle ritardando: each step a little slower, ending near two thirds of the pace.
    base = song.tempos[0][1]
    step_ticks = (hold_tick - rit_from) // rit_steps if rit_steps else 0
    for k in range(rit_steps):
        song.tempos.append((rit_from + k * step_ticks, base * (1.0 - 0.06 * (k + 1))))
    song.tempos.append((hold_tick, base * (1.0 - 0.06 * (rit_steps + 1))))
    last = max(t + ln for part in song.parts for t, ln, _, _ in part.notes)
    song.end_tick = last + song.ticks_for_seconds(hold_tick, 1.0)


# ---------------------------------------------------------------------------------------------
# General MIDI programs used
# ---------------------------------------------------------------------------------------------

PIANO, CELESTA, MARIMBA, ACCORDION = 0, 8, 12, 21
STEEL_GUITAR, ACOUSTIC_BASS = 25, 32
VIOLIN, CELLO, PIZZICATO, TIMPANI = 40, 42, 45, 47
STRINGS, SLOW_STRINGS = 48, 49
TUBA, FRENCH_HORN = 58, 60
OBOE, CLARINET, FLUTE, WHISTLE = 68, 71, 73, 78

# Strummed chords stay under the tunes, which mostly live above D4.
GUITAR_RANGE = (48, 66, 57, 4)
REEL_STRUM = [(0, 380, 60, "down"), (480, 300, 48, "down"), (720, 180, 34, "up"),
              (960, 380, 56, "down"), (1440, 300, 48, "down"), (1680, 180, 34, "up")]
REEL_BASS = [(0, 880, 70, "alt"), (960, 880, 64, "alt")]
JIG_STRUM = [(0, 440, 60, "down"), (480, 200, 36, "up"), (720, 440, 54, "down"), (1200, 200, 36, "up")]
JIG_BASS = [(0, 660, 70, "alt"), (720, 660, 62, "alt")]


def irish_band(song, lead_program, second_program, lead_name, second_name):
    lead = song.part(lead_name, 0, lead_program, 88, pan=52, reverb=45)
    second = song.part(second_name, 1, second_program, 84, pan=78, reverb=50)
    guitar = song.part("Gitaar", 2, STEEL_GUITAR, 82, pan=84, reverb=35)
    bass = song.part("Bas", 3, ACOUSTIC_BASS, 86, pan=60, reverb=25)
    return lead, second, guitar, bass


# ---------------------------------------------------------------------------------------------
# The tunes
# ---------------------------------------------------------------------------------------------


def cooleys():
    """Cooley's, a traditional Irish reel in E dorian. Fiddle first, then flute joins."""
    song = Song("cooleys.mid", "Cooley's (Ierse reel)", (4, 4), 168, key_sharps=2, minor=False)
    song.level = 0.94
    fiddle, flute, guitar, bass = irish_band(song, VIOLIN, FLUTE, "Viool", "Fluit")
    k, u = "Edor", PPQ // 2
    a_part = "EBBA B2EB|B2AB dBAG|FDAD BDAD|FDAD dAFD|EBBA B2EB|B2AB defg|afec dBAF|"
    a_chords = "Em|Em7|D|D|Em|Em D|A D|"
    b_part = "eB B2 efge|eB B2 gedB|A2FA DAFA|A2FA defg|eB B2 eBgB|eB B2 defg|afec dBAF|"
    b_chords = "Em|Em|D|D|Em|Em D|A D|"
    to_a, to_b, end = "DEFD E2D2|", "DEFD E2gf|", "DEFD E4|"
    close = "D Em|"

    w = Writer(song)
    intro = w.tick
    w.melody(fiddle, "z6 D2|", k, u, 80, chords="Em|")
    # Round one: fiddle alone, AABB.
    for text, chords in ((a_part + to_a, a_chords + close), (a_part + to_b, a_chords + close),
                         (b_part + to_b, b_chords + close), (b_part + to_a, b_chords + close)):
        w.melody(fiddle, text, k, u, 80, chords=chords)
    # Round two: flute takes the A, both play the B.
    t = w.tick
    w.melody(flute, a_part + to_b, k, u, 76, chords=a_chords + close)
    w.melody(fiddle, "z8|" * 7 + "z4 z2gf|", k, u, 70, at=t)
    t = w.tick
    w.melody(fiddle, b_part + end, k, u, 76, chords=b_chords + close)
    w.melody(flute, b_part + end, k, u, 70, at=t)
    hold_tick = w.tick - song.bar // 2

    lay_pattern(song, guitar, intro, w.tick, REEL_STRUM, "chord", *GUITAR_RANGE, strum=14)
    lay_pattern(song, bass, intro, w.tick, REEL_BASS, "bass", 40, 0, 0)
    finish(song, hold_tick, 6, hold_tick - 2 * song.bar, 4, [fiddle, flute], [(guitar, 56)], [(bass, 66)])
    return song


def wilucome():
    """The Irish Washerwoman, a traditional jig in G. Fiddle, then tin whistle."""
    song = Song("wilucome.mid", "The Irish Washerwoman (Ierse jig)", (6, 8), 104 * 1.5, key_sharps=1)
    song.level = 0.93
    fiddle, whistle, guitar, bass = irish_band(song, VIOLIN, WHISTLE, "Viool", "Tinwhistle")
    k, u = "G", PPQ // 2
    a_part = "BGG DGG|BGB dcB|cAA EAA|cAc edc|BGG DGG|BGB dcB|cBc Adc|"
    a_chords = "G|G|Am|D7|G|G|D7|"
    b_part = "g2g gdg|gdg bag|f2f fdf|fdf agf|egg dgg|cgg Bgg|cBc Adc|"
    b_chords = "G|G|D|D|C G|C G|D7|"
    to_a, to_b, end = "BGG Gdc|", "BGG Gef|", "BGG G3|"

    w = Writer(song)
    intro = w.tick
    w.melody(fiddle, "z4 dc|", k, u, 78, chords="G|")
    for text, chords in ((a_part + to_a, a_chords + "G|"), (a_part + to_b, a_chords + "G|"),
                         (b_part + to_b, b_chords + "G|"), (b_part + to_a, b_chords + "G|")):
        w.melody(fiddle, text, k, u, 80, chords=chords)
    w.melody(whistle, a_part + to_b, k, u, 72, chords=a_chords + "G|")
    w.melody(fiddle, "z6|" * 7 + "z4 ef|", k, u, 70, at=w.tick - 8 * song.bar)
    t = w.tick
    w.melody(whistle, b_part + end, k, u, 66, chords=b_chords + "G|")
    w.melody(fiddle, b_part + end, k, u, 78, at=t)
    hold_tick = w.tick - song.bar // 2

    lay_pattern(song, guitar, intro, w.tick, JIG_STRUM, "chord", *GUITAR_RANGE, strum=14)
    lay_pattern(song, bass, intro, w.tick, JIG_BASS, "bass", 40, 0, 0)
    finish(song, hold_tick, 5, hold_tick - 2 * song.bar, 4, [fiddle, whistle], [(guitar, 56)], [(bass, 66)])
    return song


def pipeswed():
    """Haste to the Wedding, a traditional jig in D. Flute leads, fiddle joins."""
    song = Song("pipeswed.mid", "Haste to the Wedding (Ierse jig)", (6, 8), 100 * 1.5, key_sharps=2)
    song.level = 0.95
    flute, fiddle, guitar, bass = irish_band(song, FLUTE, VIOLIN, "Fluit", "Viool")
    k, u = "D", PPQ // 2
    a_part = "AFG Agf|ede fdB|AFA AdF|EFE E2F/G/|AFG Aaf|ede fdB|AFA faf|"
    a_chords = "D|A D|D|Em A7|D|A D|D|"
    b_part = "afa afa|bgb bag|fga agf|efe efg|a3 f3|ede fdB|AFA faf|"
    b_chords = "D|G|D|Em A7|D|A D|D|"
    to_a, to_b, end = "ddd d2A|", "ddd d2f/g/|", "ddd d3|"

    w = Writer(song)
    intro = w.tick
    w.melody(flute, "z5 A|", k, u, 74, chords="D|")
    for text, chords in ((a_part + to_a, a_chords + "D|"), (a_part + to_b, a_chords + "D|"),
                         (b_part + to_b, b_chords + "D|"), (b_part + to_a, b_chords + "D|")):
        w.melody(flute, text, k, u, 74, chords=chords)
    t = w.tick
    w.melody(fiddle, a_part + to_b, k, u, 80, chords=a_chords + "D|")
    w.melody(flute, "z6|" * 7 + "z5 f/g/|", k, u, 64, at=t)
    t = w.tick
    w.melody(flute, b_part + end, k, u, 68, chords=b_chords + "D|")
    w.melody(fiddle, b_part + end, k, u, 76, at=t)
    hold_tick = w.tick - song.bar // 2

    lay_pattern(song, guitar, intro, w.tick, JIG_STRUM, "chord", *GUITAR_RANGE, strum=14)
    lay_pattern(song, bass, intro, w.tick, JIG_BASS, "bass", 38, 0, 0)
    finish(song, hold_tick, 5, hold_tick - 2 * song.bar, 4, [flute, fiddle], [(guitar, 56)], [(bass, 66)],
           bass_low=38)
    return song


def highreel():
    """Drowsy Maggie, a traditional reel in E dorian, three times round: fiddle, whistle, both."""
    song = Song("highreel.mid", "Drowsy Maggie (Ierse reel)", (4, 4), 172, key_sharps=2)
    song.level = 0.92
    fiddle, whistle, guitar, bass = irish_band(song, VIOLIN, WHISTLE, "Viool", "Tinwhistle")
    k, u = "Edor", PPQ // 2
    a_part = "E2BE dEBE|E2BE AFDF|E2BE dEBE|BABc dAFD|"
    a_chords = "Em7|Em D|Em7|Em D|"
    b_part = "d2fd c2ec|defg afge|d2fd c2ec|BABc dAFD|"
    b_chords = "D A|D A7|D A|Em D|"
    rest = "z8|" * 16

    w = Writer(song)
    intro = w.tick
    w.melody(fiddle, "z8|", k, u, 78, chords="Em|")
    tune = a_part + a_part + b_part + b_part
    chords = a_chords + a_chords + b_chords + b_chords
    w.melody(fiddle, tune, k, u, 80, chords=chords)
    t = w.tick
    w.melody(whistle, tune, k, u, 72, chords=chords)
    w.melody(fiddle, rest, k, u, 70, at=t)
    t = w.tick
    w.melody(fiddle, tune, k, u, 78, chords=chords)
    w.melody(whistle, tune, k, u, 64, at=t)
    w.melody(fiddle, "E8|", k, u, 76, chords="Em|")
    w.melody(whistle, "E8|", k, u, 62, at=w.tick - song.bar)
    hold_tick = w.tick - song.bar

    lay_pattern(song, guitar, intro, w.tick, REEL_STRUM, "chord", *GUITAR_RANGE, strum=14)
    lay_pattern(song, bass, intro, w.tick, REEL_BASS, "bass", 40, 0, 0)
    finish(song, hold_tick, 5, hold_tick - 2 * song.bar, 4, [fiddle, whistle], [(guitar, 56)], [(bass, 66)])
    return song


def ballet():
    """A little symphony on Beethoven's 'Ode an die Freude' in D: strings, then woodwinds, then all."""
    song = Song("ballet.mid", "Kleine symfonie (Beethoven, Ode an die Freude)", (4, 4), 108, key_sharps=2)
    song.level = 0.67
    violins = song.part("Violen", 0, STRINGS, 86, pan=44, reverb=60)
    flute = song.part("Fluit", 1, FLUTE, 82, pan=70, reverb=55)
    oboe = song.part("Hobo", 2, OBOE, 80, pan=58, reverb=55)
    horn = song.part("Hoorn", 3, FRENCH_HORN, 80, pan=76, reverb=60)
    pad = song.part("Strijkers", 4, SLOW_STRINGS, 80, pan=86, reverb=60)
    cello = song.part("Cello", 5, CELLO, 84, pan=92, reverb=50)
    timpani = song.part("Pauken", 6, TIMPANI, 80, pan=64, reverb=55)
    k, u = "D", PPQ
    a1 = "F F G A|A G F E|D D E F|F3/2 E/ E2|"
    a2 = "F F G A|A G F E|D D E F|E3/2 D/ D2|"
    b = "E E F D|E F/G/ F D|E F/G/ F E|D E A,2|"
    a1_ch = "D|A7|D|D A|"
    a2_ch = "D|A7|D|A7 D|"
    b_ch = "A D|A D|A D|E7 A|"

    w = Writer(song)
    intro = w.tick
    w.melody(violins, "z4|z4|", k, u, 60, chords="D|A7|")
    w.melody(violins, a1 + a2, k, u, 70, octave=1, legato=0.97, chords=a1_ch + a2_ch)
    round2 = w.tick
    w.melody(flute, b + a2, k, u, 84, octave=1, legato=0.95, chords=b_ch + a2_ch)
    w.melody(oboe, b + a2, k, u, 74, legato=0.95, at=round2)
    round3 = w.tick
    w.melody(violins, b + a2, k, u, 72, octave=1, legato=0.97, chords=b_ch + a2_ch)
    w.melody(flute, b + a2, k, u, 62, octave=2, legato=0.95, at=round3)
    w.melody(violins, "D4|", k, u, 70, octave=1, chords="D|")
    w.melody(flute, "D4|", k, u, 60, octave=2, at=w.tick - song.bar)
    end = w.tick
    hold_tick = end - song.bar

    # Strings hold the harmony, but pulse in quarters under the woodwinds so the middle round
    # moves; the horn opens with them and comes back from the woodwind round on.
    for start, stop, name in song.chords:
        notes = voicing(name, 50, 69, 59, 3)
        if round2 <= start < round3:
            for beat in range(start, stop, PPQ):
                for p in notes:
                    pad.note(beat, PPQ * 3 // 5, p, 54 + (6 if (beat - start) % (2 * PPQ) == 0 else 0))
        else:
            for p in notes:
                pad.note(start, stop - start - 20, p, 54 if start < round3 else 56)
        if start < 2 * song.bar or round2 <= start < end:
            horn.note(start, stop - start - 30, voicing(name, 53, 67, 60, 2)[0], 56)
    # Cello: root on each half bar, walking to the fifth while the chord stays.
    lay_pattern(song, cello, intro, end, [(0, 900, 60, "alt"), (960, 900, 54, "alt")], "bass", 38, 0, 0)
    timpani.note(round3 - song.bar // 4, PPQ // 2, 45, 40)   # a soft upbeat into the last round
    finish(song, hold_tick, 6, hold_tick - 2 * song.bar, 4, [violins, flute], [(pad, 52)], [(cello, 60)],
           chord_range=(50, 69, 59, 4), bass_low=38)
    timpani.note(hold_tick, 4 * PPQ, 38, 46)
    return song


def furelise2():
    """Beethoven's 'Für Elise' (the well-known first part and its episode), for piano alone."""
    song = Song("furelise2.mid", "Piano-muziek (Beethoven, Für Elise)", (3, 8), 69, key_sharps=0, minor=True)
    song.level = 1.55
    right = song.part("Piano rechts", 0, PIANO, 90, pan=70, reverb=45)
    left = song.part("Piano links", 1, PIANO, 90, pan=58, reverb=45)
    k, u = "Am", PPQ // 4
    pickup = PPQ // 2
    a_rh = ("e^de B=dc|A2 z CEA|B2 z E^GB|c2 z Ee^d|e^de B=dc|A2 z CEA|B2 z EcB|")
    a_lh = "z6|A,,E,A, z3|E,,E,^G, z3|A,,E,A, z3|z6|A,,E,A, z3|E,,E,^G, z3|"
    a_ch = "Am|Am|E|Am|Am|Am|E|"
    rh_to_a, lh_to_a = "A2 z2 e^d|", "A,,E,A, z3|"
    rh_to_b, lh_to_b = "A2 z Bcd|", "A,,E,A, z3|"
    rh_end, lh_end = "[A6C6E6]|", "A,,E,A,4|"
    b_rh = "e3 Gfe|d3 Fed|c3 Edc|B2 z Eez|z ee' z z^d|e z z^de^d|"
    b_lh = "C,G,C z3|G,,G,B, z3|A,,E,A, z3|E,,E, z4|z6|z6|"
    b_ch = "C|G|Am|E|E|E|"

    w = Writer(song)
    w.melody(right, "e^d|", k, u, 58, pickup=True, bar_origin=pickup, chords=None)
    w.melody(left, "z2|", k, u, 50, pickup=True, at=0, bar_origin=pickup)
    w.tick = pickup
    plan = [(a_rh + rh_to_a, a_lh + lh_to_a, a_ch + "Am|"),
            (a_rh + rh_to_b, a_lh + lh_to_b, a_ch + "Am|"),
            (b_rh, b_lh, b_ch),
            (a_rh + rh_to_b, a_lh + lh_to_b, a_ch + "Am|"),
            (b_rh, b_lh, b_ch),
            (a_rh + rh_end, a_lh + lh_end, a_ch + "Am|")]
    for rh, lh, ch in plan:
        t = w.tick
        w.melody(right, rh, k, u, 62, legato=0.95, chords=ch, bar_origin=pickup)
        w.melody(left, lh, k, u, 50, legato=0.98, at=t, bar_origin=pickup)
    end = w.tick
    hold_tick = end - song.bar

    # The broken chords ring through their bar, as a pianist's pedal would let them.
    bar = pickup
    while bar < hold_tick:
        if any(bar <= t < bar + song.bar for t, _, _, _ in left.notes):
            left.controls.append((bar + 10, 64, 127))
            left.controls.append((bar + song.bar - 12, 64, 0))
            right.controls.append((bar + 10, 64, 127))
            right.controls.append((bar + song.bar - 12, 64, 0))
        bar += song.bar
    right.controls = [c for c in right.controls if c[0] < hold_tick]
    left.controls = [c for c in left.controls if c[0] < hold_tick]
    finish(song, hold_tick, 4, hold_tick - 2 * song.bar, 3, [right, left], [], [], grace=song.bar // 2)
    return song


def duits():
    """Our own Ländler (a German dance in 3/4) in F with a trio in B flat: clarinet, accordion, tuba."""
    song = Song("duits.mid", "Even dansen? (Ländler)", (3, 4), 152, key_sharps=-1)
    song.level = 1.09
    clarinet = song.part("Klarinet", 0, CLARINET, 86, pan=50, reverb=45)
    squeeze = song.part("Accordeon melodie", 1, ACCORDION, 82, pan=78, reverb=45)
    chords_part = song.part("Accordeon akkoorden", 2, ACCORDION, 80, pan=70, reverb=40)
    tuba = song.part("Tuba", 3, TUBA, 86, pan=60, reverb=35)
    k, u = "F", PPQ // 2
    a_part = ("A2 c2 f2|a2 gf ef|g2 e2 c2|BA B2 c2|G2 B2 e2|g2 fe de|f2 c2 A2|F4 z2|"
              "A2 c2 f2|a2 gf ef|g2 e2 c2|BA B2 c2|d2 f2 b2|a3 g f2|g2 ec BG|A2 F2 z2|")
    a_chords = "F|F|C7|C7|C7|C7|F|F|F|F|C7|C7|Bb|F|C7|F|"
    trio = ("F2 B2 d2|f3 _e d2|c2 _e2 A2|B2 F2 D2|_E2 G2 B2|d2 cB AB|c2 AF GA|B4 z2|"
            "F2 B2 d2|f3 _e d2|c2 _e2 A2|B2 F2 D2|G2 B2 _e2|d3 c B2|A2 c2 _e2|d2 B2 z2|")
    trio_chords = "Bb|Bb|F7|Bb|Eb|Bb|F7|Bb|Bb|Bb|F7|Bb|Eb|Bb|F7|Bb|"
    last_a = a_part[:a_part.rindex("A2 F2 z2|")] + "A2 F4|"

    w = Writer(song)
    intro = w.tick
    w.melody(clarinet, "z6|z6|", k, u, 70, chords="F|C7|")
    w.melody(clarinet, a_part, k, u, 74, chords=a_chords)
    t = w.tick
    w.melody(squeeze, trio, k, u, 74, chords=trio_chords)
    w.melody(clarinet, "c2 B2 G2|", k, u, 70, chords="C7|")
    t = w.tick
    w.melody(clarinet, last_a, k, u, 76, chords=a_chords)
    w.melody(squeeze, last_a, k, u, 62, octave=-1, at=t)
    end = w.tick
    hold_tick = end - 2 * PPQ

    oompah = [(0, 420, 72, "alt")]
    lay_pattern(song, tuba, intro, end, oompah, "bass", 34, 0, 0)
    lay_pattern(song, chords_part, intro, end, [(480, 300, 52, "block"), (960, 300, 48, "block")], "chord",
                53, 70, 61, count=3)
    finish(song, hold_tick, 5, hold_tick - 2 * song.bar, 4, [clarinet, squeeze], [(chords_part, 50)],
           [(tuba, 66)], chord_range=(53, 70, 61, 3), bass_low=34)
    return song


def singingrain():
    """Our own rain dance in G: marimba tune, pizzicato strings and celesta raindrops."""
    song = Song("singingrain.mid", "Regendansje", (4, 4), 116, key_sharps=1)
    song.level = 1.35
    marimba = song.part("Marimba", 0, MARIMBA, 90, pan=56, reverb=50)
    celesta = song.part("Celesta", 1, CELESTA, 80, pan=84, reverb=70)
    pizz = song.part("Pizzicato", 2, PIZZICATO, 84, pan=72, reverb=50)
    pizz_bass = song.part("Pizzicato bas", 3, PIZZICATO, 88, pan=60, reverb=40)
    k, u = "G", PPQ // 2
    a_part = "d2 Bd g2 d2|e2 ce g2 e2|dB GB d2 g2|a2 fd A2 z2|d2 Bd g2 d2|e2 Be g2 b2|ce a2 df a2|g2 dB G2 z2|"
    a_chords = "G|C|G|D|G|Em|Am D7|G|"
    b_part = "c2 eg c'2 g2|B2 dg b2 g2|A2 ce a2 e2|f2 af d2 A2|eg c'g eg c'2|dg bg dg b2|a2 e2 d2 c2|A2 c2 f2 a2|"
    b_chords = "C|G|Am|D|C|G|Am D7|D7|"
    last_a = a_part[:a_part.rindex("g2 dB G2 z2|")] + "g2 dB G4|"

    w = Writer(song)
    intro = w.tick
    w.melody(marimba, "z8|z8|", k, u, 70, chords="G|D7|")
    round_a = w.tick
    w.melody(marimba, a_part + a_part, k, u, 78, legato=0.9, chords=a_chords + a_chords)
    round_b = w.tick
    w.melody(marimba, b_part, k, u, 76, legato=0.9, chords=b_chords)
    last = w.tick
    w.melody(marimba, last_a, k, u, 78, legato=0.9, chords=a_chords)
    # The second A and the return are doubled by the celesta an octave up, softly.
    for t0, text in ((round_a + 8 * song.bar, a_part), (last, last_a)):
        w.melody(celesta, text, k, u, 44, octave=1, legato=0.6, at=t0)
    end = w.tick
    hold_tick = end - song.bar // 2

    lay_pattern(song, pizz_bass, intro, end, [(0, 400, 70, "root"), (960, 400, 62, "fifth")], "bass", 38, 0, 0)
    lay_pattern(song, pizz, intro, end, [(480, 300, 50, "block"), (1440, 300, 46, "block")], "chord",
                55, 72, 63, count=3)
    # Raindrops: a few high chord notes off the beat, in a pattern that shifts from bar to bar.
    drops = ([(360, 1), (1200, 2)], [(600, 0), (1560, 2), (1800, 1)], [(120, 2), (840, 1)],
             [(1080, 0), (1680, 2)])
    rainy_bars = list(range(intro, round_a + 8 * song.bar, song.bar)) + list(range(round_b, last, song.bar))
    for bar_no, t in enumerate(rainy_bars):
        for off, which in drops[bar_no % len(drops)]:
            found = song.chord_at(t + off)
            if found:
                notes = voicing(found[2], 76, 93, 84, 3)
                celesta.note(t + off, PPQ // 3, notes[which], 42 - 2 * which)
    finish(song, hold_tick, 6, hold_tick - 2 * song.bar, 4, [marimba, celesta], [(pizz, 50)], [(pizz_bass, 64)],
           chord_range=(55, 72, 63, 3), bass_low=38)
    # One last shower of drops over the held chord.
    for i, p in enumerate((79, 83, 86, 91, 95)):
        celesta.note(hold_tick + PPQ + i * PPQ // 4, PPQ, p, 40 - 2 * i)
    song.end_tick = max(song.end_tick, hold_tick + PPQ + 5 * PPQ // 4 + PPQ + song.ticks_for_seconds(hold_tick, 1.0))
    return song


TUNES = (cooleys, wilucome, pipeswed, highreel, ballet, furelise2, duits, singingrain)

# ---------------------------------------------------------------------------------------------
# Standard MIDI File writing
# ---------------------------------------------------------------------------------------------


def varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def meta(kind, data):
    return bytes([0xFF, kind]) + varlen(len(data)) + data


def track_chunk(events, end_tick):
    """events: (tick, order, bytes). Note-offs sort before note-ons at the same tick so a
    repeated note is released before it is struck again."""
    events = sorted(events, key=lambda e: (e[0], e[1]))
    body = bytearray()
    now = 0
    for tick, _, data in events:
        body += varlen(tick - now) + data
        now = tick
    body += varlen(end_tick - now) + meta(0x2F, b"")
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def song_bytes(song):
    if song.end_tick is None:
        raise NotationError(f"{song.file_name} has no ending")
    end = song.end_tick
    conductor = [(0, 0, meta(0x03, song.title.encode("latin-1")))]
    num, den = song.meter
    clocks = 36 if (den == 8 and num % 3 == 0) else 24
    conductor.append((0, 1, meta(0x58, bytes([num, den.bit_length() - 1, clocks, 8]))))
    sharps, minor = song.key
    conductor.append((0, 1, meta(0x59, struct.pack(">bB", sharps, 1 if minor else 0))))
    for tick, bpm in song.tempos:
        conductor.append((tick, 2, meta(0x51, struct.pack(">I", int(round(60_000_000 / bpm)))[1:])))
    chunks = [track_chunk(conductor, end)]
    for part in song.parts:
        ch = part.channel
        ev = [(0, 0, meta(0x03, part.name.encode("latin-1"))),
              (0, 1, bytes([0xB0 | ch, 121, 0])),
              (0, 2, bytes([0xC0 | ch, part.program])),
              (0, 3, bytes([0xB0 | ch, 7, part.volume])),
              (0, 3, bytes([0xB0 | ch, 10, part.pan])),
              (0, 3, bytes([0xB0 | ch, 91, part.reverb])),
              (0, 3, bytes([0xB0 | ch, 93, part.chorus]))]
        for tick, ctl, value in part.controls:
            ev.append((tick, 5, bytes([0xB0 | ch, ctl, value])))
        for tick, length, pitch, vel in part.notes:
            off = min(tick + length, end - 1)
            vel = max(1, min(100, int(round(vel * song.level))))
            ev.append((tick, 6, bytes([0x90 | ch, pitch, vel])))
            ev.append((off, 4, bytes([0x80 | ch, pitch, 64])))
        chunks.append(track_chunk(ev, end))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    return header + b"".join(chunks)


# ---------------------------------------------------------------------------------------------
# Reading back, to check what was written
# ---------------------------------------------------------------------------------------------


def read_varlen(data, i):
    value = 0
    while True:
        b = data[i]
        i += 1
        value = (value << 7) | (b & 0x7F)
        if not b & 0x80:
            return value, i


def read_midi(data):
    """-> (format, division, tracks) with each track a list of (tick, status, payload)."""
    if data[:4] != b"MThd":
        raise ValueError("no MThd")
    length, fmt, ntracks, division = struct.unpack(">IHHH", data[4:14])
    i = 8 + length
    tracks = []
    for _ in range(ntracks):
        if data[i:i + 4] != b"MTrk":
            raise ValueError("missing MTrk")
        (size,) = struct.unpack(">I", data[i + 4:i + 8])
        j, stop = i + 8, i + 8 + size
        tick, status, events = 0, None, []
        while j < stop:
            delta, j = read_varlen(data, j)
            tick += delta
            if data[j] & 0x80:
                status = data[j]
                j += 1
            if status == 0xFF:
                kind = data[j]
                n, j = read_varlen(data, j + 1)
                events.append((tick, 0xFF, (kind, data[j:j + n])))
                j += n
            elif status in (0xF0, 0xF7):
                n, j = read_varlen(data, j)
                j += n
            else:
                n = 1 if status & 0xF0 in (0xC0, 0xD0) else 2
                events.append((tick, status, tuple(data[j:j + n])))
                j += n
        tracks.append(events)
        i = stop
    return fmt, division, tracks


def check_midi(path, problems):
    """Structure, pairing of notes, levels and length of one tune; returns its length in s."""
    name = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    try:
        fmt, division, tracks = read_midi(data)
    except (ValueError, IndexError, struct.error) as err:
        problems.append(f"{name}: unreadable: {err}")
        return 0.0
    if fmt != 1 or len(tracks) < 3:
        problems.append(f"{name}: format {fmt} with {len(tracks)} tracks")
    tempos = sorted((t, p[1]) for t, s, p in tracks[0] if s == 0xFF and p[0] == 0x51)
    if not tempos or tempos[0][0] != 0:
        problems.append(f"{name}: no tempo at the start")
    first_program, first_note, volumes, notes_on = {}, {}, {}, {}
    last_tick = 0
    for n, track in enumerate(tracks):
        if not any(s == 0xFF and p[0] == 0x03 and p[1] for t, s, p in track):
            problems.append(f"{name}: track {n} has no name")
        if not track or track[-1][1:] != (0xFF, (0x2F, b"")):
            problems.append(f"{name}: track {n} does not close with end-of-track")
        if any(s == 0xFF and p[0] == 0x2F for t, s, p in track[:-1]):
            problems.append(f"{name}: track {n} has end-of-track before its end")
        open_notes = {}
        for tick, status, payload in track:
            last_tick = max(last_tick, tick)
            kind, ch = status & 0xF0, status & 0x0F
            if kind == 0xC0:
                first_program[ch] = min(tick, first_program.get(ch, tick))
            elif kind == 0xB0 and payload[0] == 7:
                volumes[ch] = payload[1]
            elif kind == 0x90 and payload[1] > 0:
                first_note[ch] = min(tick, first_note.get(ch, tick))
                if payload[1] > 100:
                    problems.append(f"{name}: velocity {payload[1]} is not gentle")
                open_notes[(ch, payload[0])] = open_notes.get((ch, payload[0]), 0) + 1
                notes_on[ch] = notes_on.get(ch, 0) + 1
            elif kind == 0x80 or (kind == 0x90 and payload[1] == 0):
                key = (ch, payload[0])
                if not open_notes.get(key):
                    problems.append(f"{name}: note-off without note-on ({ch}, {payload[0]}) at {tick}")
                else:
                    open_notes[key] -= 1
        if any(open_notes.values()):
            problems.append(f"{name}: track {n} leaves notes sounding")
    for ch in notes_on:
        if first_program.get(ch, first_note[ch] + 1) > first_note[ch]:
            problems.append(f"{name}: channel {ch} plays before its program change")
        if ch == 9:
            problems.append(f"{name}: uses the drum channel")
        if not 80 <= volumes.get(ch, 0) <= 90:
            problems.append(f"{name}: channel {ch} volume {volumes.get(ch)}")
    seconds, prev_tick, prev_tempo = 0.0, 0, 500000
    for tick, raw in tempos:
        seconds += (tick - prev_tick) / division * prev_tempo / 1e6
        prev_tick, prev_tempo = tick, int.from_bytes(raw, "big")
    seconds += (last_tick - prev_tick) / division * prev_tempo / 1e6
    if not 40.0 <= seconds <= 90.0:
        problems.append(f"{name}: lasts {seconds:.1f} s")
    print(f"{name}: {len(tracks)} tracks, {sum(notes_on.values())} notes, {seconds:.1f} s")
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the files already in assets/Geluid")
    parser.add_argument("--out", default=OUT_DIR, help="folder to write into (default: assets/Geluid)")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    problems = []
    for make in TUNES:
        song = make()
        path = os.path.join(args.out, song.file_name)
        if not args.check:
            with open(path, "wb") as f:
                f.write(song_bytes(song))
        check_midi(path, problems)
    for p in problems:
        print("PROBLEM:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

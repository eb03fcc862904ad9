#!/usr/bin/python3
"""Checks the sound and tune generators: their notation, their checks, and that the committed
files in assets/Geluid are exactly what the generators make; and that the shipped faces can be told
apart by colour, also by colour-blind children.

Run:  /usr/bin/python3 -m unittest discover -s tools -p 'test_*.py'
"""

import io
import os
import struct
import sys
import tempfile
import unittest
import wave
from contextlib import redirect_stdout
from itertools import combinations

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import colour_vision  # noqa: E402
import make_pictures  # noqa: E402
import make_sounds  # noqa: E402
import make_tunes as mt  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "assets", "Geluid")
EIGHTH = mt.PPQ // 2


def pitches(text, key="C", unit=EIGHTH):
    return [p for _, events in mt.parse_abc(text, key, unit) for _, _, ps in events for p in ps]


class NotationTest(unittest.TestCase):
    def test_pitches_follow_key_octave_and_bar_accidentals(self):
        cases = [
            ("middle C and its octaves", "C c c' C,", "C", [60, 72, 84, 48]),
            ("key of D sharpens F and C", "F c", "D", [66, 73]),
            ("E dorian reads like D major", "F c", "Edor", [66, 73]),
            ("key of F flattens B", "B b", "F", [70, 82]),
            ("accidental lasts to the bar line", "^d d | d", "Am", [75, 75, 74]),
            ("natural cancels the key", "=F F", "G", [65, 65]),
            ("flat inside the bar only", "_e e | e", "F", [75, 75, 76]),
        ]
        for label, text, key, expected in cases:
            with self.subTest(label):
                self.assertEqual(pitches(text, key), expected)

    def test_lengths_ties_and_chords(self):
        bars = mt.parse_abc("A2 B/ c/ d3 | e-e2 [CEG]2 z", "C", EIGHTH)
        self.assertEqual(bars[0][0], 6 * EIGHTH)
        self.assertEqual([(off, ln) for off, ln, _ in bars[0][1]],
                         [(0, 480), (480, 120), (600, 120), (720, 720)])
        off, ln, ps = bars[1][1][0]
        self.assertEqual((off, ln, ps), (0, 3 * EIGHTH, [76]))     # tied e lasts three eighths
        self.assertEqual(bars[1][1][1][2], [60, 64, 67])           # chord in one event
        self.assertEqual(bars[1][1][2][2], [])                     # rest

    def test_bad_notation_is_refused(self):
        for label, text in (("tie between different notes", "c-d"), ("unknown sign", "c x d"),
                            ("length off the tick grid", "c/////")):
            with self.subTest(label), self.assertRaises(mt.NotationError):
                mt.parse_abc(text, "C", EIGHTH)

    def test_a_bar_of_the_wrong_length_is_refused(self):
        song = mt.Song("x.mid", "x", (4, 4), 120)
        part = song.part("p", 0, 0, 85)
        with self.assertRaises(mt.NotationError):
            mt.Writer(song).melody(part, "c8|c6|", "C", EIGHTH, 70)

    def test_chord_count_must_match_bars(self):
        song = mt.Song("x.mid", "x", (3, 4), 120)
        part = song.part("p", 0, 0, 85)
        with self.assertRaises(mt.NotationError):
            mt.Writer(song).melody(part, "c6|c6|", "C", EIGHTH, 70, chords="C|")

    def test_voicing_stays_in_range_and_holds_the_chord(self):
        for name in ("C", "Em", "D7", "Bb", "F#m", "Eb"):
            with self.subTest(name):
                notes = mt.voicing(name, *mt.GUITAR_RANGE)
                self.assertTrue(all(mt.GUITAR_RANGE[0] <= p <= mt.GUITAR_RANGE[1] for p in notes))
                self.assertEqual({p % 12 for p in notes}, set(mt.chord_tones(name)[1]))


def write_midi(path, tracks, ntracks=None):
    chunks = b""
    for body in tracks:
        chunks += b"MTrk" + struct.pack(">I", len(body)) + body
    header = b"MThd" + struct.pack(">IHHH", 6, 1, ntracks or len(tracks), mt.PPQ)
    with open(path, "wb") as f:
        f.write(header + chunks)


def meta(kind, data):
    return b"\x00" + mt.meta(kind, data)


class MidiCheckTest(unittest.TestCase):
    """The reader must see the faults a player would trip over."""

    def check(self, tracks):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "t.mid")
            write_midi(path, tracks)
            problems = []
            with redirect_stdout(io.StringIO()):
                mt.check_midi(path, problems)
            return problems

    def conductor(self, seconds=60):
        ticks = seconds * 2 * mt.PPQ   # 120 bpm
        return (meta(0x03, b"t") + meta(0x51, struct.pack(">I", 500000)[1:])
                + mt.varlen(ticks) + b"\xff\x2f\x00")

    def instrument(self, name=b"p", volume=85, note_off=True, program=True, velocity=70, channel=0):
        body = meta(0x03, name) if name else b""
        if program:
            body += bytes([0, 0xC0 | channel, 0])
        body += bytes([0, 0xB0 | channel, 7, volume, 0, 0x90 | channel, 60, velocity])
        if note_off:
            body += bytes([0x60, 0x80 | channel, 60, 64])
        return body + b"\x00\xff\x2f\x00"

    def test_a_sound_file_passes(self):
        self.assertEqual(self.check([self.conductor(), self.instrument(), self.instrument()]), [])

    def test_faults_are_reported(self):
        cases = [
            ("note without note-off", [self.instrument(note_off=False)], "leaves notes sounding"),
            ("track without a name", [self.instrument(name=None)], "has no name"),
            ("loud channel volume", [self.instrument(volume=127)], "volume"),
            ("note before any program", [self.instrument(program=False, channel=1)], "program change"),
            ("hard velocity", [self.instrument(velocity=127)], "not gentle"),
        ]
        for label, extra, expected in cases:
            with self.subTest(label):
                problems = self.check([self.conductor(), self.instrument()] + extra)
                self.assertTrue(any(expected in p for p in problems), problems)

    def test_length_out_of_bounds_is_reported(self):
        for seconds in (20, 120):
            with self.subTest(seconds=seconds):
                problems = self.check([self.conductor(seconds), self.instrument(), self.instrument()])
                self.assertTrue(any("lasts" in p for p in problems), problems)

    def test_missing_end_of_track_is_reported(self):
        broken = self.instrument()[:-4]
        problems = self.check([self.conductor(), self.instrument(), broken])
        self.assertTrue(any("end-of-track" in p for p in problems), problems)


class WavCheckTest(unittest.TestCase):
    def check(self, samples, channels=1, rate=make_sounds.RATE, peak_db=-6.0):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "s.wav")
            with wave.open(path, "wb") as w:
                w.setnchannels(channels)
                w.setsampwidth(2)
                w.setframerate(rate)
                w.writeframes(struct.pack(f"<{len(samples)}h", *samples))
            problems = []
            with redirect_stdout(io.StringIO()):
                make_sounds.check_wav(path, 1.5, peak_db, problems)
            return problems

    def test_faults_are_reported(self):
        ramp = [int(16400 * min(1.0, i / 2000, (30000 - i) / 2000)) for i in range(30000)]
        short = ramp[:1000] + ramp[-1000:]
        cases = [
            ("stereo", ramp, 2, make_sounds.RATE, "not mono"),
            ("wrong rate", ramp, 1, 22050, "not mono"),
            ("too short", short, 1, make_sounds.RATE, "long"),
            ("ends on a step", ramp[:20000], 1, make_sounds.RATE, "click"),
            ("too loud", [min(32767, 2 * s) for s in ramp], 1, make_sounds.RATE, "peak"),
        ]
        for label, samples, channels, rate, expected in cases:
            with self.subTest(label):
                problems = self.check(samples, channels, rate)
                self.assertTrue(any(expected in p for p in problems), problems)


class CommittedFilesTest(unittest.TestCase):
    """The game ships the files, not the generators: they must match, byte for byte."""

    def test_tunes_match_their_generator(self):
        for make in mt.TUNES:
            song = make()
            with self.subTest(song.file_name):
                with open(os.path.join(ASSETS, song.file_name), "rb") as f:
                    self.assertEqual(f.read(), mt.song_bytes(song))

    def test_sounds_match_their_generator_and_pass_their_checks(self):
        with tempfile.TemporaryDirectory() as tmp:
            problems = []
            with redirect_stdout(io.StringIO()):
                for name, make, max_seconds, peak_db in make_sounds.EFFECTS:
                    path = os.path.join(tmp, name)
                    make_sounds.write_wav(path, make())
                    make_sounds.check_wav(path, max_seconds, peak_db, problems)
                    with open(path, "rb") as made, open(os.path.join(ASSETS, name), "rb") as shipped:
                        self.assertEqual(made.read(), shipped.read(), name)
            self.assertEqual(problems, [])

    def test_shipped_tunes_pass_their_checks(self):
        problems = []
        with redirect_stdout(io.StringIO()):
            for make in mt.TUNES:
                mt.check_midi(os.path.join(ASSETS, make().file_name), problems)
        self.assertEqual(problems, [])


class ColourVisionTest(unittest.TestCase):
    def test_simulation_keeps_greys_and_merges_what_red_green_blind_eyes_merge(self):
        red, green = (204, 68, 68), (68, 153, 68)
        for kind in ("deutan", "protan"):
            with self.subTest(kind):
                for grey in ((0, 0, 0), (128, 128, 128), (255, 255, 255)):
                    self.assertLess(colour_vision.delta_e(colour_vision.simulate(grey, kind), grey), 0.5)
        self.assertGreater(colour_vision.delta_e(red, green), 90)
        self.assertLess(colour_vision.delta_e(colour_vision.simulate(red, "deutan"),
                                              colour_vision.simulate(green, "deutan")), 5)
        # without red cones red looks much darker
        self.assertLess(colour_vision.lab(colour_vision.simulate(red, "protan"))[0],
                        colour_vision.lab(red)[0] - 5)


class FaceColoursTest(unittest.TestCase):
    """Each face's body colour must differ from every other's at a glance, in normal vision and
    with the two common red-green colour blindnesses. CIE76 differences around 2 are just
    noticeable side by side; from about 15 two patches read as different colours rather than
    shades of one, which is what a child needs on small faces seen for a few seconds."""

    MIN_DELTA_E = 15

    def body_colours(self, scale=1):
        """The mean colour of a small patch of bare forehead in each shipped picture (scale 2: in
        each sharp copy)."""
        x, y = (scale * c for c in make_pictures.BODY_SAMPLE)
        colours = []
        for i in range(len(make_pictures.CREATURES)):
            name = f"SM{i}.gif" if scale == 1 else f"SM{i}@2x.gif"
            with make_pictures.Image.open(make_pictures.BEELD / name) as im:
                patch = im.convert("RGB").crop((x - 4, y - 4, x + 5, y + 5))
                colours.append([sum(channel) / len(channel) for channel in zip(*patch.getdata())])
        return colours

    def test_shipped_faces_show_the_body_colours_of_the_generator(self):
        for scale in (1, 2):
            for i, (creature, seen) in enumerate(zip(make_pictures.CREATURES, self.body_colours(scale))):
                with self.subTest(face=i, scale=scale):
                    self.assertLess(colour_vision.delta_e(seen, make_pictures.body_colour(creature)), 3)

    def test_every_pair_of_faces_differs_in_body_colour(self):
        colours = self.body_colours()
        for vision in ("normal", "deutan", "protan"):
            seen = colours if vision == "normal" else colour_vision.simulate(colours, vision)
            for i, j in combinations(range(len(seen)), 2):
                with self.subTest(vision=vision, faces=(i, j)):
                    self.assertGreater(colour_vision.delta_e(seen[i], seen[j]), self.MIN_DELTA_E)


if __name__ == "__main__":
    unittest.main()

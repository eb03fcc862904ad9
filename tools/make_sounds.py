#!/usr/bin/python3
"""Makes the two answer sounds of the game: assets/Geluid/goed.wav and assets/Geluid/fout.wav.

Run from anywhere:  /usr/bin/python3 tools/make_sounds.py
Check the committed files without rewriting them:  /usr/bin/python3 tools/make_sounds.py --check

Standard library only; the output is the same bytes on every run.
"""

import argparse
import math
import os
import struct
import sys
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(HERE, os.pardir, "assets", "Geluid")


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def smooth_ramp(x):
    """0..1 raised-cosine ramp: no corner at either end, so no click."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def mallet_tone(buf, start, freq, length, decay, level):
    """A soft marimba/bell-like stroke added into buf.

    The upper partials sit at the bar's inharmonic ratios and die much faster than the
    fundamental, which is what makes a mallet sound round instead of buzzy.
    """
    partials = (
        (1.0, 1.00, 1.0),
        (2.0, 0.10, 0.55),
        (3.93, 0.22, 0.30),
        (9.2, 0.05, 0.12),
    )
    first = int(start * RATE)
    count = int(length * RATE)
    attack = 0.004
    for i in range(count):
        t = i / RATE
        env_attack = smooth_ramp(t / attack)
        sample = 0.0
        for ratio, amp, decay_scale in partials:
            f = freq * ratio
            if f > RATE * 0.45:
                continue
            sample += amp * math.exp(-t / (decay * decay_scale)) * math.sin(2.0 * math.pi * f * t)
        # Each stroke fades to silence inside its own window so it never ends on a step.
        env_tail = smooth_ramp((length - t) / 0.04)
        buf[first + i] += level * env_attack * env_tail * sample


def soft_voice(buf, start, length, freq_at, level, attack, release):
    """A warm, breathy tone (sine with a little 2nd and 3rd harmonic) whose pitch may glide."""
    first = int(start * RATE)
    count = int(length * RATE)
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq_at(t)
        phase += 2.0 * math.pi * f / RATE
        env = smooth_ramp(t / attack) * smooth_ramp((length - t) / release)
        # A slow swell and sag, so the tone speaks like a voice rather than an organ.
        env *= 0.85 + 0.15 * math.sin(math.pi * min(1.0, t / length))
        sample = math.sin(phase) + 0.18 * math.sin(2.0 * phase) + 0.05 * math.sin(3.0 * phase)
        buf[first + i] += level * env * sample


def normalise(buf, peak_db):
    peak = max(abs(s) for s in buf)
    gain = db_to_gain(peak_db) / peak
    return [s * gain for s in buf]


def fade_edges(buf, seconds=0.005):
    n = int(seconds * RATE)
    for i in range(n):
        g = smooth_ramp(i / n)
        buf[i] *= g
        buf[-1 - i] *= g


def make_goed():
    """Rising C major arpeggio on a soft mallet: a bright 'well done'."""
    total = 0.92
    buf = [0.0] * int(total * RATE)
    notes = (72, 76, 79, 84)  # C5 E5 G5 C6
    step = 0.085
    for k, note in enumerate(notes):
        start = k * step
        last = k == len(notes) - 1
        length = total - start - 0.01
        decay = 0.34 if last else 0.20
        level = 1.0 if last else 0.8
        mallet_tone(buf, start, midi_hz(note), length, decay, level)
    # A quiet fifth above the last stroke gives the chime a little sparkle without getting sharp.
    mallet_tone(buf, 3 * step + 0.012, midi_hz(91), total - 3 * step - 0.03, 0.16, 0.18)
    buf = normalise(buf, -6.0)
    fade_edges(buf)
    return buf


def make_fout():
    """Two soft falling tones, 'uh-oh', with a touch of vibrato on the second."""
    total = 0.82
    buf = [0.0] * int(total * RATE)
    hi = midi_hz(67)  # G4
    lo = midi_hz(64)  # E4: a falling minor third, the sound of a friendly 'oops'

    soft_voice(buf, 0.0, 0.27, lambda t: hi, 1.0, attack=0.025, release=0.06)

    def second(t):
        vibrato = 1.0 + 0.0045 * math.sin(2.0 * math.pi * 5.2 * t) * smooth_ramp((t - 0.08) / 0.15)
        # A small sag at the end: it sounds sorry, not alarming.
        sag = 2.0 ** (-0.35 * smooth_ramp((t - 0.30) / 0.18) / 12.0)
        return lo * vibrato * sag

    soft_voice(buf, 0.30, 0.50, second, 1.0, attack=0.03, release=0.16)
    buf = normalise(buf, -8.0)
    fade_edges(buf)
    return buf


def write_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(s * 32767.0))
        v = max(-32768, min(32767, v))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def check_wav(path, max_seconds, peak_db, problems):
    """Format, length, level and clean edges of one effect."""
    name = os.path.basename(path)
    try:
        with wave.open(path, "rb") as w:
            if (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype()) != (1, 2, RATE, "NONE"):
                problems.append(f"{name}: not mono 16-bit PCM at {RATE} Hz")
                return
            raw = w.readframes(w.getnframes())
    except (OSError, wave.Error) as err:
        problems.append(f"{name}: {err}")
        return
    samples = struct.unpack(f"<{len(raw) // 2}h", raw)
    seconds = len(samples) / RATE
    if not 0.3 <= seconds < max_seconds:
        problems.append(f"{name}: {seconds:.2f} s long")
    peak = max(abs(s) for s in samples) / 32768.0
    got_db = 20.0 * math.log10(peak)
    if abs(got_db - peak_db) > 0.5:
        problems.append(f"{name}: peak {got_db:.1f} dBFS, wanted {peak_db}")
    if abs(samples[0]) > 40 or abs(samples[-1]) > 40:
        problems.append(f"{name}: starts or ends away from silence (click)")
    jump = max(abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1))
    if jump > 0.6 * 32768 * peak:
        problems.append(f"{name}: a sample-to-sample jump of {jump}: a click")
    print(f"{name}: {seconds:.3f} s, peak {got_db:.1f} dBFS")


EFFECTS = (
    ("goed.wav", make_goed, 1.5, -6.0),
    ("fout.wav", make_fout, 1.5, -8.0),
)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="only check the files already in assets/Geluid")
    parser.add_argument("--out", default=OUT_DIR, help="folder to write into (default: assets/Geluid)")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    problems = []
    for name, make, max_seconds, peak_db in EFFECTS:
        path = os.path.join(args.out, name)
        if not args.check:
            write_wav(path, make())
        check_wav(path, max_seconds, peak_db, problems)
    for p in problems:
        print("PROBLEM:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

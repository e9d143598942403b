#!/usr/bin/env python3
"""Makes the game's sounds: a small synthesiser (oscillators, noise, envelopes, filters) that writes every clip
of assets/audio as a 16-bit mono WAV file. The files are committed; run this after changing a sound:

    scripts/make_sounds.py            # writes assets/audio/*.wav
    scripts/make_sounds.py --check    # exits 1 when a committed file differs from what this makes

Only the standard library: the output is the same on every machine (fixed seeds, no time or platform input).
Every clip is levelled to the same loudness (the RMS of its loudest 100 ms), effects a little louder than the
music under them, and kept below -1 dBFS peak; one-shots start and end at silence, loops join without a click.
The game's test of these files (tests/Quarro/Sound) checks the same numbers.
"""
import argparse
import math
import os
import random
import struct
import sys

RATE = 22050
EFFECT_LOUDNESS_DB = -16.0
MUSIC_LOUDNESS_DB = -21.0
PEAK_LIMIT = 10 ** (-1.5 / 20)  # below the -1 dBFS the test allows
TAU = 2 * math.pi


# --- building blocks ---------------------------------------------------------------------------------------

def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def tone(freq, seconds, shape="sine", end_freq=None, vibrato=0.0, phase=0.0):
    """An oscillator gliding exponentially from freq to end_freq."""
    n = frames(seconds)
    out = [0.0] * n
    end_freq = end_freq or freq
    ratio = math.log(end_freq / freq)
    for i in range(n):
        t = i / n
        f = freq * math.exp(ratio * t)
        if vibrato:
            f *= 1.0 + vibrato * math.sin(TAU * 5.5 * i / RATE)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "triangle":
            v = 4.0 * abs(p - 0.5) - 1.0
        elif shape == "soft_square":  # a rounded square: few harmonics, no harsh aliasing
            v = math.tanh(3.0 * math.sin(TAU * p))
        elif shape == "organ":
            v = math.sin(TAU * p) + 0.5 * math.sin(2 * TAU * p) + 0.25 * math.sin(3 * TAU * p)
        else:
            raise ValueError(shape)
        out[i] = v
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def envelope(signal, attack=0.005, decay=0.1, sustain=0.0, release=0.05, hold=0.0):
    """Attack, decay to the sustain level, hold, then release to silence at the end of the signal."""
    n = len(signal)
    a, d, h, r = frames(attack), frames(decay), frames(hold), frames(release)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / max(a, 1)
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * ((i - a) / max(d, 1))
        elif i < a + d + h or sustain > 0:
            g = sustain
        else:
            g = 0.0
        left = n - i
        if left < r:
            g *= left / r
        out[i] = signal[i] * g
    return out


def percussive(signal, attack=0.002, time_constant=0.08):
    """A fast attack and an exponential fall, ending at silence."""
    n = len(signal)
    a = max(frames(attack), 1)
    tail = frames(0.01)
    out = [0.0] * n
    for i in range(n):
        g = i / a if i < a else math.exp(-(i - a) / (time_constant * RATE))
        if n - i < tail:
            g *= (n - i) / tail
        out[i] = signal[i] * g
    return out


def lowpass(signal, cutoff, end_cutoff=None, resonance=0.7):
    """A two-pole low-pass whose cutoff may sweep (a state-variable filter)."""
    end_cutoff = end_cutoff or cutoff
    low = band = 0.0
    q = 1.0 / max(resonance, 0.5)
    out = [0.0] * len(signal)
    n = max(len(signal), 1)
    for i, x in enumerate(signal):
        c = cutoff * (end_cutoff / cutoff) ** (i / n)
        f = 2.0 * math.sin(math.pi * min(c, RATE / 6) / RATE)
        low += f * band
        high = x - low - q * band
        band += f * high
        out[i] = low
    return out


def highpass(signal, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    out = [0.0] * len(signal)
    prev_x = prev_y = 0.0
    for i, x in enumerate(signal):
        prev_y = a * (prev_y + x - prev_x)
        prev_x = x
        out[i] = prev_y
    return out


def mix(*parts):
    """Sums (signal, gain, offset seconds) parts into one signal as long as the longest."""
    length = max(frames(offset) + len(sig) for sig, gain, offset in parts)
    out = [0.0] * length
    for sig, gain, offset in parts:
        start = frames(offset)
        for i, v in enumerate(sig):
            out[start + i] += v * gain
    return out


def note_freq(name):
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


# --- levelling ---------------------------------------------------------------------------------------------

def loudest_window_rms(signal, seconds=0.1):
    """The RMS of the loudest window: how loud a short sound seems, whatever its tail."""
    w = max(1, min(len(signal), frames(seconds)))
    acc = sum(v * v for v in signal[:w])
    best = acc
    for i in range(w, len(signal)):
        acc += signal[i] * signal[i] - signal[i - w] * signal[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / w)


def level(signal, loudness_db):
    target = 10 ** (loudness_db / 20)
    rms = loudest_window_rms(signal)
    gain = target / rms if rms > 0 else 1.0
    out = [v * gain for v in signal]
    peak = max(abs(v) for v in out)
    if peak > PEAK_LIMIT:
        # A gentle limiter instead of a harder clip: scale the peaks down, keep the body.
        out = [PEAK_LIMIT * math.tanh(v / PEAK_LIMIT) for v in out]
    return out


# --- the sounds --------------------------------------------------------------------------------------------

def step(seed, cutoff):
    body = percussive(lowpass(noise(0.09, seed), cutoff, cutoff * 0.5), 0.002, 0.018)
    thump = percussive(tone(95 + seed * 7, 0.09, end_freq=60), 0.002, 0.02)
    return mix((body, 1.0, 0), (thump, 0.6, 0))


def pickup_armor():
    clank = percussive(mix((tone(520, 0.35, "triangle"), 0.6, 0), (tone(1310, 0.35), 0.4, 0),
                           (tone(1990, 0.35), 0.25, 0)), 0.002, 0.07)
    hit = percussive(highpass(noise(0.05, 11), 1500), 0.001, 0.01)
    shine = envelope(tone(note_freq("E6"), 0.3, vibrato=0.004), 0.01, 0.25, release=0.05)
    return mix((clank, 1.0, 0), (hit, 0.5, 0), (shine, 0.25, 0.06))


def pickup_helmet():
    ding = [percussive(tone(note_freq(n), 0.4, "sine"), 0.002, 0.09) for n in ("A5", "E6")]
    return mix((ding[0], 0.8, 0), (ding[1], 0.8, 0.07), (percussive(highpass(noise(0.03, 12), 2500), 0.001, 0.006), 0.3, 0))


def pickup_weapon():
    swoosh = envelope(lowpass(noise(0.22, 13), 600, 5000, 1.5), 0.06, 0.16, release=0.03)
    ring = percussive(mix((tone(note_freq("D6"), 0.45, "triangle"), 0.6, 0), (tone(note_freq("A6"), 0.45), 0.3, 0)),
                      0.003, 0.12)
    return mix((swoosh, 0.7, 0), (ring, 0.8, 0.13))


def kill():
    punch = percussive(tone(180, 0.25, end_freq=45), 0.001, 0.06)
    crack = percussive(lowpass(noise(0.15, 21), 4000, 800), 0.001, 0.03)
    poof = envelope(lowpass(noise(0.35, 22), 1800, 300), 0.02, 0.3, release=0.05)
    pop = percussive(tone(note_freq("G5"), 0.2, "triangle", end_freq=note_freq("C6")), 0.002, 0.05)
    return mix((punch, 1.0, 0), (crack, 0.6, 0), (poof, 0.35, 0.04), (pop, 0.35, 0.05))


def hit():
    thud = percussive(tone(140, 0.3, end_freq=70), 0.001, 0.07)
    buzz = percussive(lowpass(tone(110, 0.3, "soft_square", end_freq=80), 900), 0.002, 0.09)
    return mix((thud, 1.0, 0), (buzz, 0.45, 0.01), (percussive(lowpass(noise(0.1, 31), 2500), 0.001, 0.02), 0.4, 0))


def death():
    parts = []
    for i, n in enumerate(("E4", "D#4", "D4", "C#4")):
        length = 0.22 if i < 3 else 0.6
        parts.append((envelope(lowpass(tone(note_freq(n), length, "soft_square", vibrato=0.006 if i == 3 else 0),
                                       1600), 0.01, 0.1, 0.7, 0.08), 0.7, 0.2 * i))
    return mix(*parts)


def jump():
    boing = envelope(tone(220, 0.28, "triangle", end_freq=660), 0.005, 0.2, 0.3, 0.06)
    air = envelope(lowpass(noise(0.2, 41), 1200, 4000), 0.03, 0.15, release=0.04)
    return mix((boing, 0.9, 0), (air, 0.25, 0))


def sneak():
    # Two soft tiptoes over a hushed swell.
    swell = envelope(lowpass(noise(0.6, 51), 500, 900), 0.2, 0.35, release=0.05)
    toes = [percussive(lowpass(noise(0.08, 52 + i), 1400), 0.003, 0.015) for i in range(2)]
    bell = envelope(tone(note_freq("B5"), 0.5, vibrato=0.01), 0.05, 0.4, release=0.05)
    return mix((swell, 0.7, 0), (toes[0], 0.6, 0.1), (toes[1], 0.5, 0.32), (bell, 0.12, 0.05))


def finish():
    parts = []
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        parts.append((envelope(tone(note_freq(n), 0.35, "organ"), 0.005, 0.2, 0.3, 0.1), 0.5, 0.08 * i))
    parts.append((envelope(lowpass(noise(0.5, 61), 6000), 0.01, 0.45, release=0.04), 0.08, 0.24))
    return mix(*parts)


def wall_break():
    boom = percussive(tone(90, 0.7, end_freq=35), 0.002, 0.15)
    crash = percussive(lowpass(noise(0.8, 71), 3000, 600), 0.002, 0.18)
    rubble = [percussive(lowpass(noise(0.06, 72 + i), 1800 + 300 * i), 0.001, 0.012) for i in range(6)]
    parts = [(boom, 1.0, 0), (crash, 0.8, 0)]
    parts += [(r, 0.5, 0.12 + 0.09 * i) for i, r in enumerate(rubble)]
    return mix(*parts)


def boss_tap():
    pop = percussive(tone(note_freq("A4"), 0.14, "triangle", end_freq=note_freq("A5")), 0.001, 0.035)
    snap = percussive(highpass(noise(0.04, 81), 2000), 0.001, 0.006)
    return mix((pop, 1.0, 0), (snap, 0.4, 0))


def win():
    melody = [("C5", 0.0), ("E5", 0.12), ("G5", 0.24), ("C6", 0.36), ("G5", 0.52), ("C6", 0.64)]
    parts = [(envelope(tone(note_freq(n), 0.5 if i < 5 else 0.9, "organ", vibrato=0.004 if i == 5 else 0),
                       0.005, 0.15, 0.4, 0.15), 0.45, t) for i, (n, t) in enumerate(melody)]
    chord = [envelope(tone(note_freq(n), 1.0, "triangle"), 0.02, 0.6, 0.3, 0.3) for n in ("C4", "E4", "G4")]
    parts += [(c, 0.2, 0.64) for c in chord]
    parts.append((envelope(highpass(noise(0.8, 91), 5000), 0.01, 0.7, release=0.08), 0.06, 0.64))
    return mix(*parts)


def lose():
    melody = [("G4", 0.0), ("F#4", 0.25), ("F4", 0.5), ("E4", 0.75)]
    parts = [(envelope(lowpass(tone(note_freq(n), 0.3 if i < 3 else 0.9, "soft_square", vibrato=0.01 if i == 3 else 0),
                               1400), 0.01, 0.2, 0.5, 0.12), 0.45, t) for i, (n, t) in enumerate(melody)]
    parts.append((envelope(tone(note_freq("C3"), 1.5, "triangle"), 0.05, 1.2, 0.2, 0.2), 0.35, 0.1))
    return mix(*parts)


def button():
    click = percussive(tone(1400, 0.06, "triangle", end_freq=900), 0.001, 0.012)
    body = percussive(tone(520, 0.08), 0.001, 0.02)
    return mix((click, 0.7, 0), (body, 0.6, 0))


# --- music loops -------------------------------------------------------------------------------------------

def loop_track(bpm, bars, chords, lead, bass_shape, lead_shape, seed):
    """Four-four bars: a pad on the chords, a bass on their roots, a lead line and a hi-hat. The tail of every
    note that rings past the end is folded back onto the start, so the loop joins seamlessly."""
    beat = 60.0 / bpm
    length = frames(bars * 4 * beat)
    out = [0.0] * (length + frames(2.0))

    def place(sig, gain, at):
        start = frames(at)
        for i, v in enumerate(sig):
            out[start + i] += v * gain

    for bar, chord in enumerate(chords):
        t0 = bar * 4 * beat
        for n in chord:
            pad = envelope(lowpass(tone(note_freq(n), 4 * beat, "triangle", vibrato=0.003), 1200), 0.3, 1.0, 0.6, 0.5)
            place(pad, 0.16, t0)
        root = note_freq(chord[0]) / 4
        for b in range(4):
            bass = envelope(lowpass(tone(root, beat * 0.9, bass_shape), 500), 0.005, 0.2, 0.5, 0.08)
            place(bass, 0.5, t0 + b * beat)
    for n, at, dur in lead:
        place(envelope(lowpass(tone(note_freq(n), dur * beat, lead_shape, vibrato=0.004), 3000),
                       0.01, 0.15, 0.5, 0.08), 0.28, at * beat)
    rng = random.Random(seed)
    for i in range(bars * 8):
        hat = percussive(highpass(noise(0.05, rng.randrange(1 << 30)), 6000), 0.001, 0.01 if i % 2 else 0.02)
        place(hat, 0.22 if i % 2 == 0 else 0.12, i * beat / 2)
    for i in range(length, len(out)):
        out[i - length] += out[i]
    return out[:length]


def music_meadow():
    chords = [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")]
    lead = [("E5", 0, 1), ("G5", 1, 1), ("C6", 2, 1.5), ("B5", 3.5, 0.5),
            ("A5", 4, 1), ("E5", 5, 1), ("C5", 6, 2),
            ("F5", 8, 1), ("A5", 9, 1), ("C6", 10, 1), ("A5", 11, 1),
            ("G5", 12, 1.5), ("F5", 13.5, 0.5), ("D5", 14, 2)]
    return loop_track(112, 4, chords, lead, "sine", "triangle", 101)


def music_canyon():
    chords = [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("D3", "F3", "A3"), ("E3", "G#3", "B3")]
    lead = [("A5", 0, 0.5), ("C6", 0.5, 0.5), ("E6", 1, 1), ("D6", 2, 1), ("C6", 3, 1),
            ("A5", 4, 1.5), ("C6", 5.5, 0.5), ("F5", 6, 2),
            ("D5", 8, 1), ("F5", 9, 1), ("A5", 10, 1), ("F5", 11, 1),
            ("E5", 12, 1), ("G#5", 13, 1), ("B5", 14, 2)]
    return loop_track(124, 4, chords, lead, "soft_square", "sine", 202)


def music_summit():
    chords = [("D4", "F#4", "A4"), ("B3", "D4", "F#4"), ("G3", "B3", "D4"), ("A3", "C#4", "E4")]
    lead = [("F#5", 0, 1), ("A5", 1, 0.5), ("D6", 1.5, 1.5), ("C#6", 3, 1),
            ("B5", 4, 1), ("F#5", 5, 1), ("D5", 6, 1), ("F#5", 7, 1),
            ("G5", 8, 1.5), ("B5", 9.5, 0.5), ("D6", 10, 2),
            ("E6", 12, 1), ("C#6", 13, 1), ("A5", 14, 2)]
    return loop_track(132, 4, chords, lead, "triangle", "organ", 303)


EFFECTS = {
    "step_1": lambda: step(1, 900), "step_2": lambda: step(2, 1100), "step_3": lambda: step(3, 800),
    "step_4": lambda: step(4, 1300),
    "pickup_armor": pickup_armor, "pickup_helmet": pickup_helmet, "pickup_weapon": pickup_weapon,
    "kill": kill, "hit": hit, "death": death, "jump": jump, "sneak": sneak, "finish": finish,
    "wall_break": wall_break, "boss_tap": boss_tap, "win": win, "lose": lose, "button": button,
}
MUSIC = {"music_meadow": music_meadow, "music_canyon": music_canyon, "music_summit": music_summit}


def wav_bytes(signal):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in signal)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16) + b"data" + struct.pack("<I", len(data))
    return header + data


def same_sound(committed, made):
    """The same header and samples within two steps of each other: the last bit of a sine may differ between
    maths libraries, nothing a listener or the loudness test could tell."""
    if len(committed) != len(made) or committed[:44] != made[:44]:
        return False
    count = (len(made) - 44) // 2
    a = struct.unpack("<%dh" % count, committed[44:])
    b = struct.unpack("<%dh" % count, made[44:])
    return all(abs(x - y) <= 2 for x, y in zip(a, b))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "audio"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    differ = []
    for table, loudness in ((EFFECTS, EFFECT_LOUDNESS_DB), (MUSIC, MUSIC_LOUDNESS_DB)):
        for name, make in table.items():
            data = wav_bytes(level(make(), loudness))
            path = os.path.join(args.out, name + ".wav")
            if args.check:
                with open(path, "rb") as f:
                    if not same_sound(f.read(), data):
                        differ.append(name)
            else:
                with open(path, "wb") as f:
                    f.write(data)
    if differ:
        print("differ from the generator: " + ", ".join(differ), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

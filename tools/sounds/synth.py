#!/usr/bin/env python3
"""A small deterministic synthesiser for the game's sounds (Python 3 standard library only).

    tools/sounds/synth.py [OUT_DIR]      (default: assets/sounds next to this tool's repo)

Every sound is built from oscillators, noise, envelopes and filters, with a fixed random
seed, so a run gives the same files byte for byte. Writes 16-bit mono WAV at 44100 Hz.
"""
import math
import os
import random
import struct
import sys
import wave
import zlib

RATE = 44100  # the mixer's own rate: played without resampling
TAU = 2 * math.pi


# --- building blocks ---------------------------------------------------------------------

def silence(seconds):
    return [0.0] * int(seconds * RATE)


def osc(shape, freq, seconds, phase=0.0):
    """freq may be a number or a function of time (seconds) for glides."""
    n = int(seconds * RATE)
    out = [0.0] * n
    p = phase
    for i in range(n):
        f = freq(i / RATE) if callable(freq) else freq
        p += f / RATE
        x = p % 1.0
        if shape == "sine":
            out[i] = math.sin(TAU * x)
        elif shape == "tri":
            out[i] = 4 * abs(x - 0.5) - 1
        elif shape == "saw":
            out[i] = 2 * x - 1
        else:  # square
            out[i] = 1.0 if x < 0.5 else -1.0
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(int(seconds * RATE))]


def lowpass(sig, cutoff):
    """One-pole low-pass; cutoff may be a function of time for sweeps."""
    out, y = [0.0] * len(sig), 0.0
    for i, x in enumerate(sig):
        c = cutoff(i / RATE) if callable(cutoff) else cutoff
        a = 1 - math.exp(-TAU * c / RATE)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, low, high):
    return lowpass(highpass(sig, low), high)


def env_ad(seconds, attack, decay_rate):
    """A short linear attack, then an exponential decay (decay_rate per second)."""
    n = int(seconds * RATE)
    a = max(1, int(attack * RATE))
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        rise = min(1.0, i / a)
        out[i] = rise * math.exp(-decay_rate * max(0.0, t - attack))
    # fade the last 5 ms so nothing ends on a step
    tail = min(n, int(0.005 * RATE))
    for k in range(tail):
        out[n - 1 - k] *= k / tail
    return out


def env_adsr(seconds, a, d, s, r):
    n = int(seconds * RATE)
    out = [0.0] * n
    hold = seconds - r
    for i in range(n):
        t = i / RATE
        if t < a:
            v = t / a
        elif t < a + d:
            v = 1 - (1 - s) * (t - a) / d
        elif t < hold:
            v = s
        else:
            v = s * max(0.0, 1 - (t - hold) / r)
        out[i] = v
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def gain(sig, g):
    return [x * g for x in sig]


def mix(*sigs):
    n = max(len(s) for s in sigs)
    out = [0.0] * n
    for s in sigs:
        for i, x in enumerate(s):
            out[i] += x
    return out


def place(into, sig, at_seconds, wrap=False):
    start = int(at_seconds * RATE)
    n = len(into)
    for i, x in enumerate(sig):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        into[j] += x


def normalise(sig, peak):
    top = max(abs(x) for x in sig) or 1.0
    return [x * peak / top for x in sig]


def note_freq(name):
    """'A4' -> 440 Hz; sharps as 'C#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def tone(shape, freq, seconds, env, cutoff=None):
    sig = mul(osc(shape, freq, seconds), env)
    return lowpass(sig, cutoff) if cutoff else sig


def mallet(freq, seconds=0.35, decay=12.0, bright=3.0):
    """A soft struck bar: a sine with a quieter octave-and-fifth partial that dies faster."""
    body = tone("sine", freq, seconds, env_ad(seconds, 0.003, decay))
    over = tone("sine", freq * bright, seconds, env_ad(seconds, 0.002, decay * 3))
    return mix(body, gain(over, 0.25))


# --- the sounds --------------------------------------------------------------------------

def shelf_bump(rng):
    thump = tone("sine", lambda t: 55 + 80 * math.exp(-t * 30), 0.35, env_ad(0.35, 0.004, 11))
    knock = mul(bandpass(noise(0.35, rng), 200, 1400), env_ad(0.35, 0.001, 40))
    rattle = mul(bandpass(noise(0.35, rng), 1500, 4000), env_ad(0.35, 0.02, 18))
    return normalise(mix(thump, gain(knock, 0.6), gain(rattle, 0.12)), 0.8)


def goods_land(rng):
    # A short wooden "tok"; the game raises its pitch along a shelf's run.
    tok = mallet(note_freq("G4"), 0.22, 22, 2.76)
    tap = mul(bandpass(noise(0.22, rng), 800, 3000), env_ad(0.22, 0.001, 70))
    return normalise(mix(tok, gain(tap, 0.25)), 0.7)


def score_popup(rng):
    a = mallet(note_freq("E6"), 0.3, 14, 2.0)
    b = mallet(note_freq("B6"), 0.35, 12, 2.0)
    out = silence(0.45)
    place(out, gain(a, 0.6), 0)
    place(out, b, 0.07)
    return normalise(out, 0.6)


def cart_hit(rng):
    parts = [(310, 1.0, 9), (523, 0.6, 13), (787, 0.45, 17), (1249, 0.25, 23)]  # inharmonic: metal
    ring = mix(*[gain(tone("sine", f, 0.5, env_ad(0.5, 0.002, d)), g) for f, g, d in parts])
    clack = mul(bandpass(noise(0.5, rng), 400, 2500), env_ad(0.5, 0.001, 45))
    return normalise(mix(gain(ring, 0.5), clack), 0.75)


def countdown_tick(rng):
    block = mallet(note_freq("A5"), 0.12, 45, 2.5)
    return normalise(block, 0.6)


def time_up(rng):
    out = silence(1.2)
    for k, n in enumerate(["G5", "E5", "C5"]):
        place(out, mallet(note_freq(n), 0.7, 5, 2.0), 0.14 * k)
    place(out, gain(mallet(note_freq("C4"), 1.0, 3.5, 2.0), 0.6), 0.28)
    return normalise(out, 0.7)


def camera_whoosh(rng):
    # Air that swells and passes: noise through a sweeping low-pass, loudest mid-move.
    seconds = 1.5
    sig = noise(seconds, rng)
    sig = lowpass(lowpass(sig, lambda t: 300 + 2200 * math.sin(math.pi * t / seconds) ** 2), 3000)
    env = [math.sin(math.pi * (i / RATE) / seconds) ** 2 for i in range(len(sig))]
    return normalise(mul(sig, env), 0.45)


def list_pick(rng):
    blip = tone("sine", lambda t: 520 + 900 * min(1.0, t / 0.06), 0.14, env_ad(0.14, 0.004, 28))
    return normalise(mix(blip, gain(tone("tri", 1040, 0.14, env_ad(0.14, 0.003, 45)), 0.2)), 0.55)


def truck_drop(rng):
    out = silence(0.5)
    place(out, mallet(note_freq("C5"), 0.35, 10, 2.0), 0)
    place(out, mallet(note_freq("G5"), 0.4, 9, 2.0), 0.08)
    thud = tone("sine", lambda t: 70 + 60 * math.exp(-t * 35), 0.2, env_ad(0.2, 0.003, 25))
    place(out, gain(thud, 0.7), 0)
    return normalise(out, 0.7)


def truck_miss(rng):
    out = silence(0.6)
    soft = lambda f, s: tone("tri", f, s, env_ad(s, 0.01, 7), 1200)
    place(out, soft(note_freq("E4"), 0.3), 0)
    place(out, soft(note_freq("C4"), 0.45), 0.13)
    return normalise(out, 0.6)


def truck_engine(rng):
    # A one-second loop: a 40 Hz firing rhythm over a low hum; every part repeats in it.
    seconds = 1.0
    n = int(seconds * RATE)
    hum = mix(gain(osc("saw", 40, seconds), 0.5), gain(osc("sine", 80, seconds), 0.4),
              gain(osc("sine", 120, seconds), 0.2))
    hum = lowpass(lowpass(hum, 400), 400)
    grit = lowpass(noise(seconds, rng), 600)
    pulse = [0.65 + 0.35 * math.sin(TAU * 8 * i / RATE) ** 2 for i in range(n)]
    sig = mul(mix(hum, gain(grit, 0.5)), pulse)
    # cross-fade the ends so the loop has no seam
    fade = int(0.05 * RATE)
    for k in range(fade):
        w = k / fade
        sig[k] = sig[k] * w + sig[n - fade + k] * (1 - w)
    sig = sig[: n - fade]
    return normalise(sig, 0.6)


def truck_horn(rng):
    seconds = 0.7
    env = env_adsr(seconds, 0.03, 0.1, 0.8, 0.15)
    body = mix(osc("saw", 349, seconds), osc("saw", 440, seconds))
    return normalise(lowpass(lowpass(mul(body, env), 1500), 2500), 0.6)


def score_count(rng):
    return normalise(mallet(note_freq("E6"), 0.07, 60, 2.0), 0.4)


def end_fanfare(rng):
    out = silence(1.6)
    for k, n in enumerate(["C5", "E5", "G5", "C6"]):
        place(out, mallet(note_freq(n), 0.9, 4.5, 2.0), 0.12 * k)
    for n in ["C4", "E4", "G4"]:
        place(out, gain(tone("tri", note_freq(n), 1.2, env_adsr(1.2, 0.05, 0.3, 0.5, 0.5), 1500), 0.25), 0.36)
    return normalise(out, 0.7)


def button_click(rng):
    click = mallet(note_freq("C6"), 0.06, 80, 2.0)
    tick = mul(highpass(noise(0.06, rng), 2000), env_ad(0.06, 0.0005, 150))
    return normalise(mix(click, gain(tick, 0.2)), 0.5)


# --- music -------------------------------------------------------------------------------

def music_loop(rng, bpm, chords, melody, bass_shape, lead_decay, bars_per_chord=1):
    """Bars of 4 beats. chords: lists of note names; melody: (beat, note, beats) triples."""
    beat = 60.0 / bpm
    bars = len(chords) * bars_per_chord
    out = silence(bars * 4 * beat)
    for ci, chord in enumerate(chords):
        start = ci * bars_per_chord * 4 * beat
        length = bars_per_chord * 4 * beat
        for n in chord[1:]:  # a soft pad: detuned triangles through a low-pass
            f = note_freq(n)
            pad = mix(osc("tri", f * 0.998, length + 0.4), osc("tri", f * 1.002, length + 0.4))
            pad = lowpass(mul(pad, env_adsr(length + 0.4, 0.25, 0.3, 0.7, 0.6)), 900)
            place(out, gain(pad, 0.06), start, wrap=True)
        root = note_freq(chord[0])
        for b in range(bars_per_chord * 4):  # bass on every beat, the off-beats quieter
            f = root if b % 4 != 3 else root * 1.5
            note = tone(bass_shape, f, beat * 0.9, env_ad(beat * 0.9, 0.005, 5), 500)
            place(out, gain(note, 0.22 if b % 2 == 0 else 0.15), start + b * beat, wrap=True)
    for at, n, beats in melody:
        s = beats * beat + 0.3
        place(out, gain(mallet(note_freq(n), s, lead_decay, 2.0), 0.16), at * beat, wrap=True)
    # brushed hats on the off-beats keep it moving without a hard edge
    hat = mul(highpass(noise(0.08, rng), 5000), env_ad(0.08, 0.001, 60))
    for b in range(bars * 4):
        place(out, gain(hat, 0.03), (b + 0.5) * beat, wrap=True)
    return normalise(out, 0.55)


def music_shopping(rng):
    chords = [["C3", "E4", "G4", "C5"], ["A2", "E4", "A4", "C5"], ["F2", "F4", "A4", "C5"], ["G2", "D4", "G4", "B4"]] * 2
    tune = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
            "E5", "C5", "A4", "C5", "F5", "E5", "D5", "B4",
            "E5", "G5", "C6", "B5", "A5", "G5", "A5", "E5",
            "F5", "A5", "G5", "E5", "D5", "E5", "D5", "G4"]
    melody = [(float(k), n, 1) for k, n in enumerate(tune)]
    return music_loop(rng, 124, chords, melody, "tri", 6)


def music_loading(rng):
    chords = [["D3", "F4", "A4", "D5"], ["A#2", "F4", "A#4", "D5"], ["F2", "F4", "A4", "C5"], ["C3", "E4", "G4", "C5"]] * 2
    tune = ["A4", "D5", "F5", "E5", "D5", "A4", "C5", "A4",
            "D5", "F5", "A5", "G5", "F5", "E5", "C5", "E5"]
    melody = [(k * 2.0, n, 2) for k, n in enumerate(tune)]
    return music_loop(rng, 100, chords, melody, "sine", 3)


SOUNDS = {
    "shelf_bump": shelf_bump,
    "goods_land": goods_land,
    "score_popup": score_popup,
    "cart_hit": cart_hit,
    "countdown_tick": countdown_tick,
    "time_up": time_up,
    "camera_move": camera_whoosh,
    "list_pick": list_pick,
    "truck_drop": truck_drop,
    "truck_miss": truck_miss,
    "truck_engine": truck_engine,
    "truck_horn": truck_horn,
    "score_count": score_count,
    "end_panel": end_fanfare,
    "button_click": button_click,
    "music_shopping": music_shopping,
    "music_loading": music_loading,
}


LOOPS = {"music_shopping", "music_loading", "truck_engine"}  # played looped: their ends meet


def fade_out(sig, seconds=0.01):
    """A note cut by the end of its buffer would end on a step: the last moments fade."""
    n = min(len(sig), int(seconds * RATE))
    for k in range(n):
        sig[len(sig) - 1 - k] *= k / n
    return sig


def write_wav(path, sig):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in sig))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    only = set(sys.argv[2:])
    for name, make in SOUNDS.items():
        if only and name not in only:
            continue
        rng = random.Random(zlib.crc32(name.encode()))  # a seed per name: adding a sound changes no other
        sig = make(rng)
        if name not in LOOPS:
            sig = fade_out(sig)
        write_wav(os.path.join(out_dir, name + ".wav"), sig)
        print(f"{name}.wav  {len(sig) / RATE:.2f} s")


if __name__ == "__main__":
    main()

"""Sound effects and music, synthesised with numpy and encoded with oggenc.

Every random choice comes from a generator with a fixed seed, and oggenc gets a
fixed stream serial number, so the same source writes the same bytes.  Effects
are mono, music is stereo, all at 44.1 kHz; every signal is normalised below
full scale before encoding so that decoding never clips.
"""
import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
EFFECT_PEAK = 0.80
MUSIC_PEAK = 0.80


# ------------------------------------------------------------------ basics

def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def env_adsr(n, a=0.005, d=0.05, s=0.6, r=0.1, hold=None):
    """Attack, decay, sustain level and release (seconds) over n samples."""
    out = np.zeros(n)
    ia, idd, ir = int(a * RATE), int(d * RATE), int(r * RATE)
    ih = n - ia - idd - ir if hold is None else int(hold * RATE)
    ih = max(0, ih)
    i = 0
    seg = min(ia, n - i)
    out[i:i + seg] = np.linspace(0, 1, ia, endpoint=False)[:seg]
    i += seg
    seg = min(idd, n - i)
    out[i:i + seg] = np.linspace(1, s, idd, endpoint=False)[:seg]
    i += seg
    seg = min(ih, n - i)
    out[i:i + seg] = s
    i += seg
    seg = min(ir, n - i)
    out[i:i + seg] = np.linspace(s, 0, ir, endpoint=False)[:seg]
    return out


def env_exp(n, decay, attack=0.002):
    t = np.arange(n) / RATE
    e = np.exp(-t / decay)
    ia = max(1, int(attack * RATE))
    e[:ia] *= np.linspace(0, 1, ia)
    return e


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def fft_filter(x, lo=None, hi=None):
    """Brick-wall-ish band filter with soft edges, done in the frequency domain."""
    n = len(x)
    # Pad to a power of two: transforms of lengths with large prime factors are very slow.
    m = 1 << max(0, (n - 1).bit_length())
    spectrum = np.fft.rfft(x, m)
    f = np.fft.rfftfreq(m, 1 / RATE)
    g = np.ones_like(f)
    if lo:
        g *= 1 / (1 + (lo / np.maximum(f, 1)) ** 4)
    if hi:
        g *= 1 / (1 + (f / hi) ** 4)
    return np.fft.irfft(spectrum * g, m)[:n]


def noise(n, rng):
    return rng.uniform(-1, 1, n)


def add(buf, sig, start):
    i = int(start * RATE) if isinstance(start, float) else int(start)
    if i >= len(buf):
        return
    end = min(len(buf), i + len(sig))
    buf[i:end] += sig[: end - i]


def normalise(x, peak):
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def fade(x, fin=0.002, fout=0.01):
    n = len(x)
    a, b = int(fin * RATE), int(fout * RATE)
    if a:
        x[:a] *= np.linspace(0, 1, a)
    if b:
        x[n - b:] *= np.linspace(1, 0, b)
    return x


# ------------------------------------------------------------------ voices

def _memo(voice):
    """Voices are pure functions of their arguments, and a piece repeats its notes:
    each distinct note is synthesised once.  Callers must not change the result."""
    cache = {}

    def wrapper(*args, **kwargs):
        key = (tuple(round(a, 6) if isinstance(a, float) else a for a in args), tuple(sorted(kwargs.items())))
        if key not in cache:
            cache[key] = voice(*args, **kwargs)
            cache[key].setflags(write=False)
        return cache[key]
    return wrapper


def _end(sig, seconds=0.012):
    """Fades the last few milliseconds out, so that no voice stops with a click."""
    n = min(len(sig), max(1, int(seconds * RATE)))
    sig[len(sig) - n:] *= np.linspace(1, 0, n)
    return sig


def sine(f, n, phase=0.0):
    return np.sin(2 * np.pi * f * np.arange(n) / RATE + phase)


@_memo
def bell(f, dur, decay=0.5, ratio=3.5, index=2.0):
    """FM bell: bright at the strike, mellowing as it dies away."""
    n = int(dur * RATE)
    t = np.arange(n) / RATE
    e = env_exp(n, decay)
    mod = index * np.exp(-t / (decay * 0.4)) * np.sin(2 * np.pi * f * ratio * t)
    # Let the ring die away over the last quarter instead of stopping it dead.
    e = e * np.minimum(1.0, (n - np.arange(n)) / (0.25 * n))
    return e * np.sin(2 * np.pi * f * t + mod)


@_memo
def epiano(f, dur, vel=1.0):
    n = int((dur + 0.6) * RATE)
    t = np.arange(n) / RATE
    # FM tine: bright at the strike, a warm sine as it rings, released after dur.
    rel = np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.12))
    mod = 1.6 * np.exp(-t / 0.25) * np.sin(2 * np.pi * f * t)
    tone = np.sin(2 * np.pi * f * t + mod) + 0.25 * np.sin(2 * np.pi * 2 * f * t) * np.exp(-t / 0.3)
    a = np.minimum(1, t / 0.004)
    return _end(vel * tone * a * rel * (0.35 + 0.65 * np.exp(-t / 0.9)))


@_memo
def pluck(f, dur, bright=6, decay=0.45):
    n = int((dur + 0.3) * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for h in range(1, bright + 1):
        out += np.sin(2 * np.pi * f * h * t) * np.exp(-t * (1 / decay) * (1 + 0.6 * h)) / h
    out *= np.minimum(1, t / 0.002)
    out *= np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.08))
    return _end(out)


_TABLES = {}
_PADS = {}


def _table(harmonics):
    """One cycle of the pad's waveform, so that each voice is a cheap table lookup."""
    if harmonics not in _TABLES:
        x = np.arange(4096) / 4096
        w = np.zeros(4096)
        for h in range(1, harmonics + 1):
            w += np.sin(2 * np.pi * h * x + h * 0.7) / (h ** 1.6)
        _TABLES[harmonics] = w
    return _TABLES[harmonics]


def pad(f, dur, harmonics=6, detune=0.004):
    key = (round(f, 4), round(dur, 4), harmonics, detune)
    if key in _PADS:
        return _PADS[key]
    n = int((dur + 0.8) * RATE)
    t = np.arange(n) / RATE
    table = _table(harmonics)
    out = np.zeros(n)
    for d in (-detune, 0, detune):
        idx = (np.mod(f * (1 + d) * t, 1.0) * 4096).astype(np.int64) & 4095
        out += table[idx]
    att = np.minimum(1, t / 0.35)
    rel = np.where(t < dur, 1.0, np.exp(-(t - dur) / 0.35))
    out = _end(out * att * rel / 3, 0.05)
    _PADS[key] = out
    return out


@_memo
def bass(f, dur, growl=0.3):
    n = int((dur + 0.15) * RATE)
    t = np.arange(n) / RATE
    out = np.sin(2 * np.pi * f * t) + growl * np.sin(2 * np.pi * 2 * f * t) * np.exp(-t / 0.15) \
        + 0.15 * np.sin(2 * np.pi * 3 * f * t) * np.exp(-t / 0.08)
    out *= np.minimum(1, t / 0.004) * np.where(t < dur, np.exp(-t / 1.5), np.exp(-dur / 1.5) * np.exp(-(t - dur) / 0.04))
    return _end(out)


@_memo
def square_lead(f, dur, duty_harm=9, vib=0.004):
    n = int((dur + 0.1) * RATE)
    t = np.arange(n) / RATE
    # A gentle vibrato of +-vib (relative frequency) at 5.5 Hz that fades in over 0.3 s.
    rate = 5.5
    depth = vib * np.minimum(1, t / 0.3)
    ph = 2 * np.pi * f * t + (f * depth / rate) * (1 - np.cos(2 * np.pi * rate * t))
    out = np.zeros(n)
    for h in range(1, duty_harm + 1, 2):
        out += np.sin(h * ph) / h
    e = np.minimum(1, t / 0.01) * np.where(t < dur, 0.8 + 0.2 * np.exp(-t / 0.1), 0.8 * np.exp(-(t - dur) / 0.05))
    return _end(out * e * 0.6)


def kick(rng):
    n = int(0.35 * RATE)
    t = np.arange(n) / RATE
    f = 45 + 110 * np.exp(-t / 0.03)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    return _end(np.sin(ph) * np.exp(-t / 0.12) + 0.2 * noise(n, rng) * np.exp(-t / 0.004), 0.05)


def snare(rng, brush=False):
    n = int(0.25 * RATE)
    t = np.arange(n) / RATE
    nz = fft_filter(noise(n, rng), lo=1200 if not brush else 2500, hi=9000)
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t / 0.04)
    if brush:
        return _end(nz * np.exp(-t / 0.06) * 0.6)
    return _end(0.8 * nz * np.exp(-t / 0.07) + 0.5 * tone)


def hat(rng, open_=False):
    n = int((0.25 if open_ else 0.06) * RATE)
    t = np.arange(n) / RATE
    nz = fft_filter(noise(n, rng), lo=7000)
    return _end(nz * np.exp(-t / (0.09 if open_ else 0.015)))


def shaker(rng):
    n = int(0.08 * RATE)
    t = np.arange(n) / RATE
    nz = fft_filter(noise(n, rng), lo=5000, hi=12000)
    return _end(nz * np.minimum(1, t / 0.015) * np.exp(-t / 0.025))


# ------------------------------------------------------------------ effects

def fx_button_click(rng):
    n = int(0.09 * RATE)
    t = np.arange(n) / RATE
    tick = fft_filter(noise(n, rng), lo=1500, hi=6000) * np.exp(-t / 0.004)
    tone = np.sin(2 * np.pi * 1180 * t) * np.exp(-t / 0.018) + 0.5 * np.sin(2 * np.pi * 2360 * t) * np.exp(-t / 0.008)
    return tick * 0.7 + tone * 0.6


def fx_gui_fly(rng):
    n = int(0.42 * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    # A whoosh: noise swept through a moving band, louder in the middle.
    bands = [(300, 900), (600, 1600), (1100, 2800), (1800, 4200), (2600, 6000), (1800, 4200)]
    seg = n // len(bands)
    nz = noise(n + seg, rng)
    for i, (lo, hi) in enumerate(bands):
        part = fft_filter(nz[i * seg: i * seg + 2 * seg], lo=lo, hi=hi)
        w = np.hanning(len(part))
        add(out, part * w, i * seg)
    shape = np.sin(np.pi * np.clip(t / t[-1], 0, 1)) ** 1.5
    return out * shape


def fx_error(rng):
    out = np.zeros(int(0.42 * RATE))
    for k, (f, st) in enumerate(((233.1, 0.0), (196.0, 0.17))):
        n = int(0.2 * RATE)
        t = np.arange(n) / RATE
        v = np.zeros(n)
        for h in (1, 2, 3, 5):
            v += np.sin(2 * np.pi * f * h * t) / h
        add(out, v * env_adsr(n, 0.005, 0.03, 0.7, 0.06), st)
    return out


def fx_button_buy_click(rng):
    out = np.zeros(int(0.9 * RATE))
    add(out, fx_button_click(rng) * 0.8, 0)
    # Drawer slide and the bell of a till.
    n = int(0.12 * RATE)
    t = np.arange(n) / RATE
    add(out, fft_filter(noise(n, rng), lo=400, hi=2500) * np.exp(-t / 0.05) * 0.35, 0.03)
    add(out, bell(2093.0, 0.8, decay=0.25, ratio=2.76, index=1.5) * 0.55, 0.08)
    add(out, bell(2637.0, 0.75, decay=0.22, ratio=2.76, index=1.5) * 0.5, 0.14)
    return out


def fx_message(rng):
    out = np.zeros(int(1.0 * RATE))
    add(out, bell(659.3, 0.9, decay=0.35, ratio=2.0, index=1.2), 0)
    add(out, bell(880.0, 0.85, decay=0.4, ratio=2.0, index=1.2), 0.12)
    return out


def fx_message_spare(rng):
    out = np.zeros(int(1.5 * RATE))
    for i, m in enumerate((72, 76, 79, 84)):
        add(out, bell(midi_hz(m), 1.2, decay=0.45, ratio=2.0, index=1.4) * (0.8 if i < 3 else 1.0), 0.1 * i)
        add(out, pluck(midi_hz(m - 12), 0.3) * 0.3, 0.1 * i)
    return out


def _pin_crash(rng, dur=0.9):
    n = int(dur * RATE)
    out = np.zeros(n)
    # Many short, woody knocks with falling density: the pins going down.
    times = np.sort(rng.exponential(0.12, 26))
    for k, st in enumerate(times):
        if st > dur - 0.2:
            continue
        m = int(0.08 * RATE)
        t = np.arange(m) / RATE
        f = rng.uniform(600, 1400)
        knock = (np.sin(2 * np.pi * f * t) + 0.6 * np.sin(2 * np.pi * f * 2.3 * t)) * np.exp(-t / 0.018)
        knock += fft_filter(noise(m, rng), lo=800, hi=5000) * np.exp(-t / 0.01) * 0.8
        add(out, knock * rng.uniform(0.4, 1.0) * math.exp(-st * 2), st)
    m = int(0.5 * RATE)
    t = np.arange(m) / RATE
    add(out, fft_filter(noise(m, rng), lo=200, hi=3000) * np.exp(-t / 0.12) * 0.5, 0.0)
    return out


def fx_message_strike(rng):
    out = np.zeros(int(2.0 * RATE))
    add(out, _pin_crash(rng) * 0.9, 0)
    # Fanfare on top.
    for i, m in enumerate((67, 72, 76, 79)):
        d = 0.14 if i < 3 else 0.9
        add(out, square_lead(midi_hz(m), d, duty_harm=7) * 0.35, 0.35 + 0.13 * i)
        add(out, bell(midi_hz(m + 12), d + 0.4, decay=0.3, ratio=2.0, index=1.0) * 0.25, 0.35 + 0.13 * i)
    add(out, pad(midi_hz(60), 0.9, harmonics=5) * 0.25, 0.74)
    add(out, pad(midi_hz(64), 0.9, harmonics=5) * 0.2, 0.74)
    return out


def fx_multiplier(rng):
    n = int(0.45 * RATE)
    t = np.arange(n) / RATE
    f = 420 * (2 ** (t / 0.25 * 1.4))
    f = np.minimum(f, 1500)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    v = (np.sin(ph) + 0.3 * np.sin(2 * ph)) * env_adsr(n, 0.005, 0.1, 0.6, 0.2)
    out = v * 0.6
    add(out, bell(1568.0, 0.3, decay=0.12) * 0.4, 0.22)
    add(out, bell(2093.0, 0.22, decay=0.1) * 0.3, 0.28)
    return out


def fx_card_select(rng):
    n = int(0.07 * RATE)
    t = np.arange(n) / RATE
    snap = fft_filter(noise(n, rng), lo=2000, hi=9000) * np.exp(-t / 0.006)
    tone = np.sin(2 * np.pi * 1760 * t) * np.exp(-t / 0.015)
    return snap * 0.6 + tone * 0.35


def fx_card_match(rng):
    out = np.zeros(int(0.45 * RATE))
    add(out, pluck(midi_hz(79), 0.25, bright=5, decay=0.25) * 0.7, 0)
    add(out, pluck(midi_hz(86), 0.25, bright=4, decay=0.22) * 0.6, 0.06)
    n = int(0.04 * RATE)
    t = np.arange(n) / RATE
    add(out, np.sin(2 * np.pi * 300 * t * (1 + 3 * t / 0.04)) * np.exp(-t / 0.01) * 0.4, 0)
    return out


def _riffle(rng, dur, count, spread):
    out = np.zeros(int(dur * RATE))
    times = np.sort(rng.uniform(0, spread, count))
    for st in times:
        m = int(0.02 * RATE)
        t = np.arange(m) / RATE
        tick = fft_filter(noise(m, rng), lo=1500, hi=7000) * np.exp(-t / 0.004)
        add(out, tick * rng.uniform(0.4, 1.0), float(st))
    return out


def fx_card_fly(rng):
    out = _riffle(rng, 0.45, 14, 0.3)
    n = len(out)
    t = np.arange(n) / RATE
    out += fft_filter(noise(n, rng), lo=800, hi=3500) * np.sin(np.pi * np.clip(t / 0.4, 0, 1)) * 0.25
    return out


def fx_reshuffle_use(rng):
    out = _riffle(rng, 1.1, 60, 0.9)
    t = np.arange(len(out)) / RATE
    out *= 0.6 + 0.4 * np.sin(np.pi * np.clip(t / 0.95, 0, 1))
    add(out, fx_card_match(rng) * 0.5, 0.9)
    return out


def fx_joker_click(rng):
    out = np.zeros(int(0.55 * RATE))
    for i, m in enumerate((88, 91, 96)):
        add(out, bell(midi_hz(m), 0.35, decay=0.1, ratio=1.5, index=1.0) * 0.5, 0.05 * i)
    return out


def fx_joker_use(rng):
    n = int(1.1 * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    # A glissando of partials upwards with sparkles around it.
    for k, base in enumerate((392.0, 587.3, 784.0)):
        f = base * 2 ** (t / 0.8)
        ph = 2 * np.pi * np.cumsum(f) / RATE
        out += np.sin(ph) * env_adsr(n, 0.05, 0.2, 0.5, 0.5) * (0.3 / (k + 1))
    for i in range(14):
        st = float(rng.uniform(0.0, 0.85))
        add(out, bell(midi_hz(int(rng.choice([84, 88, 91, 96, 100]))), 0.25, decay=0.08) * 0.25, st)
    return out


EFFECTS = {
    "button_click.ogg": fx_button_click,
    "gui_fly.ogg": fx_gui_fly,
    "error.ogg": fx_error,
    "button_buy_click.ogg": fx_button_buy_click,
    "message.ogg": fx_message,
    "message_strike.ogg": fx_message_strike,
    "message_spare.ogg": fx_message_spare,
    "multiplier.ogg": fx_multiplier,
    "card_select.ogg": fx_card_select,
    "card_match.ogg": fx_card_match,
    "card_fly.ogg": fx_card_fly,
    "reshuffle_use.ogg": fx_reshuffle_use,
    "joker_click.ogg": fx_joker_click,
    "joker_use.ogg": fx_joker_use,
}


# ------------------------------------------------------------------ music

CHORDS = {  # scale degree -> semitone offsets of a seventh chord, in a major key
    "I": (0, 4, 7, 11), "ii": (2, 5, 9, 12), "iii": (4, 7, 11, 14), "IV": (5, 9, 12, 16),
    "V": (7, 11, 14, 17), "vi": (9, 12, 16, 19), "V7": (7, 11, 14, 17), "I6": (0, 4, 7, 9),
    "IVm": (5, 8, 12, 15), "bVII": (10, 14, 17, 21),
}
MAJOR = (0, 2, 4, 5, 7, 9, 11)


class Song:
    def __init__(self, seed, bpm, key, length, swing=0.0, beats_per_bar=4):
        self.rng = np.random.RandomState(seed)
        self.bpm = bpm
        self.beat = 60.0 / bpm
        self.key = key
        self.bpb = beats_per_bar
        self.swing = swing
        n = int(length * RATE)
        self.left = np.zeros(n)
        self.right = np.zeros(n)

    def time(self, bar, beat):
        whole = math.floor(beat)
        frac = beat - whole
        if self.swing and abs(frac - 0.5) < 1e-6:
            frac = 0.5 + self.swing
        return (bar * self.bpb + whole + frac) * self.beat

    def put(self, sig, start, gain=1.0, panning=0.0):
        # Equal-power panning; -1 left, +1 right.
        a = (panning + 1) * math.pi / 4
        add(self.left, sig * gain * math.cos(a), start)
        add(self.right, sig * gain * math.sin(a), start)

    def reverb(self, amount=0.25):
        # A few feedback-free echoes with damping, slightly different per side.
        for buf, delays in ((self.left, (0.031, 0.067, 0.113, 0.173)), (self.right, (0.037, 0.071, 0.127, 0.191))):
            wet = np.zeros_like(buf)
            for k, d in enumerate(delays):
                i = int(d * RATE)
                wet[i:] += buf[:-i] * (0.6 ** (k + 1))
            # Damp the echoes' highs: two passes of a 7-sample moving average
            # (about -6 dB near 3 kHz), far cheaper than a transform of the whole piece.
            for _ in range(2):
                c = np.cumsum(np.concatenate([np.zeros(7), wet]))
                wet = (c[7:] - c[:-7]) / 7
            buf += wet * amount

    def mix(self):
        st = np.stack([self.left, self.right], axis=1)
        # Gentle soft clip, then normalise well under full scale.
        st = np.tanh(st / (np.max(np.abs(st)) * 0.9)) if np.max(np.abs(st)) > 0 else st
        n = len(st)
        fo = int(2.5 * RATE)
        st[n - fo:] *= np.linspace(1, 0, fo)[:, None]
        st[: int(0.01 * RATE)] *= np.linspace(0, 1, int(0.01 * RATE))[:, None]
        return normalise(st, MUSIC_PEAK)


def _melody_phrase(rng, chord_tones, length_beats, density, scale_root, low, high, last=None):
    """A phrase of (beat, midi, duration) notes moving mostly stepwise and landing on chord tones."""
    notes = []
    beat = 0.0
    scale = [scale_root + o + 12 * k for k in range(-2, 4) for o in MAJOR]
    scale = [m for m in scale if low <= m <= high]
    cur = last if last is not None else scale[len(scale) // 2]
    while beat < length_beats - 0.01:
        dur = rng.choice([0.5, 0.5, 1.0, 1.0, 1.5, 2.0] if density < 0.5 else [0.5, 0.5, 0.5, 1.0, 1.0])
        dur = min(dur, length_beats - beat)
        if rng.random_sample() < 0.15 and beat > 0:
            beat += dur  # a rest
            continue
        idx = min(range(len(scale)), key=lambda i: abs(scale[i] - cur))
        step = int(rng.choice([-2, -1, -1, 0, 1, 1, 2, 3, -3]))
        idx = max(0, min(len(scale) - 1, idx + step))
        cand = scale[idx]
        if abs(beat - round(beat)) < 1e-6:
            # On the beat: pull towards the nearest chord tone.
            tones = [m for m in scale if (m - scale_root) % 12 in [c % 12 for c in chord_tones]]
            cand = min(tones, key=lambda m: abs(m - cand))
        cur = cand
        notes.append((beat, cur, dur))
        beat += dur
    return notes, cur


def compose(track):
    """Four pieces in different moods; each is a few sections over a chord progression."""
    pieces = {
        1: dict(seed=101, bpm=112, key=60, bars=48, swing=0.08,
                prog=["I", "vi", "ii", "V7"] * 2 + ["IV", "IVm", "I", "V7"] * 2,
                lead="epiano", drums="swing", bass="walk", pad=0.18),
        2: dict(seed=202, bpm=84, key=65, bars=34, swing=0.0,
                prog=["I", "iii", "vi", "IV", "ii", "V", "I6", "V"],
                lead="bell", drums="soft", bass="root", pad=0.30),
        3: dict(seed=303, bpm=128, key=67, bars=56, swing=0.0,
                prog=["I", "V", "vi", "IV"] * 2 + ["ii", "V", "I", "vi", "IV", "bVII", "V", "V"],
                lead="square", drums="pop", bass="octave", pad=0.12),
        4: dict(seed=404, bpm=96, key=62, bars=46, swing=0.0, bpb=3,
                prog=["I", "IV", "V", "I", "vi", "ii", "V", "V"],
                lead="pluck", drums="waltz", bass="root", pad=0.22),
    }
    s = pieces[track]
    bpb = s.get("bpb", 4)
    beat = 60.0 / s["bpm"]
    length = s["bars"] * bpb * beat + 3.5
    song = Song(s["seed"], s["bpm"], s["key"], length, s["swing"], bpb)
    rng = song.rng
    key = s["key"]
    prog = s["prog"]
    # Two motifs, A and B, reused across the piece so that it has a recognisable tune.
    motifs = {}
    last = None
    for name in ("A", "B"):
        phrase = []
        for bar in range(4):
            chord = CHORDS[prog[bar % len(prog)]]
            notes, last = _melody_phrase(rng, chord, bpb, 0.6 if s["lead"] == "square" else 0.4, key,
                                         key + 2, key + 19, last)
            phrase.append(notes)
        motifs[name] = phrase
    form = ["intro", "A", "A", "B", "A", "B", "A", "outro"]
    bar = 0
    section_len = 4
    sections = []
    for sec in form:
        n = 2 if sec in ("intro", "outro") else section_len
        for i in range(n):
            sections.append((sec, i))
    while len(sections) < s["bars"]:
        sections.insert(-2, ("A" if (len(sections) // 4) % 2 else "B", len(sections) % 4))
    sections = sections[: s["bars"]]
    for bar, (sec, i) in enumerate(sections):
        chord_name = prog[bar % len(prog)]
        chord = CHORDS[chord_name]
        root = key + chord[0] - 12
        final = bar == len(sections) - 1
        if final:
            chord = CHORDS["I"]
            root = key - 12
        # Pad chord, held over the bar.
        if s["pad"] > 0:
            for k, off in enumerate(chord):
                song.put(pad(midi_hz(key + off - (12 if off > 7 else 0)), bpb * beat * (1.8 if final else 1.0),
                             harmonics=5), song.time(bar, 0), s["pad"] * 0.35, panning=-0.4 + 0.27 * k)
        # Comping on the off-beats or arpeggios.
        if s["lead"] in ("epiano", "bell"):
            for b in range(bpb):
                if s["lead"] == "epiano" and b % 2 == 1:
                    for off in chord[1:]:
                        song.put(epiano(midi_hz(key + off), beat * 0.45, 0.5), song.time(bar, b + 0.5 if b < bpb - 1 else b), 0.18, panning=0.3)
                elif s["lead"] == "bell" and not final:
                    off = chord[(b * 2 + bar) % 4]
                    song.put(pluck(midi_hz(key + off + 12), beat * 0.9, bright=3, decay=0.6), song.time(bar, b), 0.16, panning=0.45)
                    song.put(pluck(midi_hz(key + chord[(b * 2 + 1) % 4] + 12), beat * 0.4, bright=3, decay=0.4), song.time(bar, b + 0.5), 0.1, panning=-0.45)
        elif s["lead"] == "square":
            for b8 in range(bpb * 2):
                off = chord[[0, 1, 2, 3, 2, 1, 0, 2][b8 % 8]]
                song.put(pluck(midi_hz(key + off), beat * 0.4, bright=4, decay=0.15), song.time(bar, b8 * 0.5), 0.15, panning=-0.5)
        elif s["lead"] == "pluck":
            for b in range(bpb):
                offs = chord[1:] if b else chord[:1]
                for off in offs:
                    song.put(pluck(midi_hz(key + off), beat * 0.9, bright=5, decay=0.5), song.time(bar, b), 0.16 if b else 0.2, panning=0.25)
        # Bass line.
        if s["bass"] == "walk":
            walk = [root, root + chord[1] - chord[0], root + chord[2] - chord[0], root + (7 if rng.random_sample() < 0.5 else 5)]
            for b in range(bpb):
                song.put(bass(midi_hz(walk[b % 4]), beat * 0.9), song.time(bar, b), 0.5)
        elif s["bass"] == "octave":
            for b8 in range(bpb * 2):
                song.put(bass(midi_hz(root + (12 if b8 % 2 else 0)), beat * 0.42, growl=0.5), song.time(bar, b8 * 0.5), 0.42)
        else:
            song.put(bass(midi_hz(root), beat * (bpb - 0.5 if not final else bpb * 1.5)), song.time(bar, 0), 0.55)
            if bpb == 4:
                song.put(bass(midi_hz(root + 7), beat * 0.9), song.time(bar, 2.5), 0.35)
        # Melody.
        if sec in ("A", "B") and not final:
            for (b, m, d) in motifs[sec][i % 4]:
                f = midi_hz(m)
                if s["lead"] == "epiano":
                    sig, g = epiano(f, d * beat * 0.95, 0.9), 0.32
                elif s["lead"] == "bell":
                    sig, g = bell(f, d * beat + 0.6, decay=0.5, ratio=2.0, index=1.1), 0.3
                elif s["lead"] == "square":
                    sig, g = square_lead(f, d * beat * 0.85), 0.22
                else:
                    sig, g = pluck(f * 2, d * beat * 0.95, bright=7, decay=0.7), 0.3
                song.put(sig, song.time(bar, b), g, panning=-0.1)
        # Drums.
        if sec == "intro" and i == 0 and s["drums"] != "pop":
            continue
        for b in range(bpb):
            d = s["drums"]
            if final and b > 0:
                break
            if d == "swing":
                if b % 2 == 0:
                    song.put(kick(rng), song.time(bar, b), 0.45)
                else:
                    song.put(snare(rng, brush=True), song.time(bar, b), 0.35, panning=0.1)
                song.put(hat(rng), song.time(bar, b), 0.16, panning=0.35)
                song.put(hat(rng), song.time(bar, b + 0.5), 0.11, panning=0.35)
            elif d == "soft":
                if b == 0:
                    song.put(kick(rng), song.time(bar, b), 0.35)
                if b == 2:
                    song.put(snare(rng, brush=True), song.time(bar, b), 0.22)
                song.put(shaker(rng), song.time(bar, b + 0.5), 0.12, panning=0.4)
            elif d == "pop":
                if b % 2 == 0:
                    song.put(kick(rng), song.time(bar, b), 0.5)
                else:
                    song.put(snare(rng), song.time(bar, b), 0.32, panning=0.05)
                song.put(hat(rng), song.time(bar, b + 0.5), 0.14, panning=-0.3)
                song.put(hat(rng), song.time(bar, b), 0.09, panning=-0.3)
            elif d == "waltz":
                if b == 0:
                    song.put(kick(rng), song.time(bar, b), 0.35)
                else:
                    song.put(shaker(rng), song.time(bar, b), 0.12, panning=0.3)
    song.reverb(0.3)
    return song.mix()


# ------------------------------------------------------------------ files

def write_wav(path, data):
    data = np.asarray(data)
    channels = 1 if data.ndim == 1 else data.shape[1]
    pcm = np.clip(np.round(data * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(data, path, serial, quality):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, data)
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, wav], check=True)


def generate_effects(out):
    folder = os.path.join(out, "sounds")
    written = []
    for i, (name, fn) in enumerate(sorted(EFFECTS.items())):
        rng = np.random.RandomState(1000 + i)
        sig = fade(np.asarray(fn(rng), dtype=np.float64))
        sig = normalise(sig, EFFECT_PEAK)
        path = os.path.join(folder, name)
        encode(sig, path, 7000 + i, 5)
        written.append(path)
    return written


def generate_music(out, tracks=(1, 2, 3, 4)):
    folder = os.path.join(out, "sounds")
    written = []
    for n in tracks:
        data = compose(n)
        path = os.path.join(folder, "track%d.ogg" % n)
        encode(data, path, 9000 + n, 3)
        written.append(path)
    return written

"""Sound building blocks: oscillators, envelopes, noise and filters.

Signals are plain lists of floats at RATE samples per second, roughly in -1..1. Everything is
deterministic: noise takes a random.Random that the caller seeds.
"""
import math

RATE = 44100
TWO_PI = 2.0 * math.pi


def count(seconds):
    return max(0, int(round(seconds * RATE)))


_STEPS = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
_NAMES = ('C', 'C#', 'D', 'Eb', 'E', 'F', 'F#', 'G', 'Ab', 'A', 'Bb', 'B')


def note_number(name):
    """'A4' -> 69 (the MIDI numbering); sharps as 'C#5', flats as 'Bb3'."""
    semis = _STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in '#b':
        semis += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    return semis + 12 * (int(rest) + 1)


def note_name(number):
    return _NAMES[number % 12] + str(number // 12 - 1)


def transpose(name, semitones):
    return note_name(note_number(name) + semitones)


def note_hz(name):
    return 440.0 * 2.0 ** ((note_number(name) - 69) / 12.0)


def silence(seconds):
    return [0.0] * count(seconds)


def add_into(dest, src, at_sample=0, gain=1.0):
    """Mixes src into dest starting at at_sample, growing dest when src runs past its end."""
    end = at_sample + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src, at_sample):
        dest[i] += v * gain
    return dest


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def scale(x, gain):
    return [v * gain for v in x]


# ----------------------------------------------------------------------------- pitch curves
def sweep(f0, f1, n, shape=1.0):
    """A frequency per sample gliding from f0 to f1 on a log scale; shape > 1 moves early."""
    if n <= 1:
        return [f0] * n
    ratio = math.log(f1 / f0)
    return [f0 * math.exp(ratio * (1.0 - (1.0 - i / (n - 1)) ** shape)) for i in range(n)]


# ----------------------------------------------------------------------------- oscillators
def sine(freq, n, phase=0.0):
    step = TWO_PI * freq / RATE
    return [math.sin(phase + step * i) for i in range(n)]


def sine_fm(freqs, phase=0.0):
    """A sine following a per-sample frequency list (phase accumulates, so no jumps)."""
    out = []
    k = TWO_PI / RATE
    for f in freqs:
        out.append(math.sin(phase))
        phase += k * f
    return out


TABLE_BITS = 16
TABLE_SIZE = 1 << TABLE_BITS
TABLE_MASK = TABLE_SIZE - 1


def harmonic_table(amplitudes):
    """One cycle made of harmonics 1..len(amplitudes) with the given amplitudes, peak 1."""
    table = [0.0] * TABLE_SIZE
    for h, a in enumerate(amplitudes, 1):
        if a:
            step = TWO_PI * h / TABLE_SIZE
            for i in range(TABLE_SIZE):
                table[i] += a * math.sin(step * i)
    peak = max(abs(v) for v in table) or 1.0
    return [v / peak for v in table]


def table_osc(table, freq, n, phase=0.0):
    """Reads a one-cycle table at freq; the table is large enough to need no interpolation."""
    step = freq * TABLE_SIZE / RATE
    start = phase * TABLE_SIZE
    return [table[int(start + step * i) & TABLE_MASK] for i in range(n)]


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


# ----------------------------------------------------------------------------- envelopes
def env_perc(n, attack, decay):
    """A linear rise over `attack` seconds, then an exponential fall with time constant decay,
    ending at zero."""
    a = max(1, count(attack))
    k = math.exp(-1.0 / max(1.0, decay * RATE))
    out = [i / a for i in range(min(a, n))]
    level = 1.0
    for _ in range(n - len(out)):
        out.append(level)
        level *= k
    # Whatever is left of the fall is tapered off over the last few milliseconds, so that a
    # note cut short by its length still ends at silence.
    return fade_edges(out, 0.0, 0.015)


def env_adsr(n, attack, decay, sustain, release):
    """Attack, decay to sustain, and a release over the last `release` seconds of n samples."""
    a, d, r = max(1, count(attack)), max(1, count(decay)), max(1, count(release))
    hold_end = max(0, n - r)
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        out.append(v)
    # The release starts from wherever the envelope was, so a short note does not jump.
    start = out[hold_end - 1] if hold_end > 0 else 0.0
    for i in range(hold_end, n):
        out[i] = start * (1.0 - (i - hold_end + 1) / r) ** 2
    return out


def env_swell(n, peak_at, power=2.0):
    """Rises smoothly to 1 at fraction peak_at of the length, then falls smoothly to 0."""
    p = max(1, int(n * peak_at))
    out = []
    for i in range(n):
        if i < p:
            t = i / p
        else:
            t = 1.0 - (i - p) / max(1, n - p)
        out.append(math.sin(0.5 * math.pi * t) ** power)
    return out


def fade_edges(x, fade_in=0.002, fade_out=0.008):
    """Raised-cosine ramps at both ends so that a clip starts and stops at silence."""
    n = len(x)
    fi, fo = min(n // 2, count(fade_in)), min(n // 2, count(fade_out))
    for i in range(fi):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


# ----------------------------------------------------------------------------- filters
def svf(x, cutoff, q=0.707, mode='low'):
    """State-variable filter (trapezoidal, stable for any cutoff). cutoff: Hz or a list per
    sample; mode: 'low', 'band' or 'high'."""
    k = 1.0 / q
    swept = isinstance(cutoff, list)
    nyq = RATE * 0.49

    def coefs(fc):
        g = math.tan(math.pi * min(max(fc, 10.0), nyq) / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        return a1, g * a1, g * g * a1

    a1, a2, a3 = coefs(cutoff[0] if swept else cutoff)
    ic1 = ic2 = 0.0
    out = []
    for i, v0 in enumerate(x):
        if swept and (i & 15) == 0:
            a1, a2, a3 = coefs(cutoff[i])
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == 'low':
            out.append(v2)
        elif mode == 'band':
            out.append(v1)
        else:
            out.append(v0 - k * v1 - v2)
    return out


def one_pole_low(x, cutoff):
    a = math.exp(-TWO_PI * cutoff / RATE)
    y = 0.0
    out = []
    for v in x:
        y = v * (1.0 - a) + y * a
        out.append(y)
    return out


def dc_block(x, corner=20.0):
    """Removes any constant offset (a one-pole high-pass far below hearing)."""
    r = math.exp(-TWO_PI * corner / RATE)
    prev_in = prev_out = 0.0
    out = []
    for v in x:
        prev_out = v - prev_in + r * prev_out
        prev_in = v
        out.append(prev_out)
    return out


def soft_clip(x, drive=1.0):
    """A gentle tanh saturation that adds warmth without hard edges."""
    norm = math.tanh(drive)
    return [math.tanh(v * drive) / norm for v in x]

"""The instruments the game's sounds and music are played on. Each returns one note as a mono
signal; `seconds` is how long the note is held, the returned signal may ring on past it."""
import math

from synth import (RATE, TWO_PI, count, dc_block, env_adsr, env_perc, harmonic_table, mul, noise,
                   one_pole_low, soft_clip, svf, sweep, sine_fm, table_osc)


def _release(x, held, release):
    """Lets a note ring until `held` samples, then fades it out over `release` seconds."""
    r = max(1, count(release))
    end = min(len(x), held + r)
    for i in range(held, end):
        x[i] *= (1.0 - (i - held) / r) ** 2
    del x[end:]
    return x


RING_OUT = 6.9  # time constants until an exponential fall is 60 dB down


def bell(freq, seconds=1.0, ratio=3.5, index=2.0, decay=0.6, velocity=1.0):
    """An FM bell: a sine whose phase is bent by a faster sine; the bending fades quicker than
    the tone, so the strike is bright and the tail pure. Non-integer ratios ring like metal.
    A bell is never stopped: it rings for `seconds` or until it has died away."""
    n = count(max(seconds, RING_OUT * decay))
    amp = env_perc(n, 0.002, decay)
    bright = env_perc(n, 0.001, decay * 0.35)
    wc, wm = TWO_PI * freq / RATE, TWO_PI * freq * ratio / RATE
    return [velocity * amp[i] * math.sin(wc * i + index * bright[i] * math.sin(wm * i))
            for i in range(n)]


def keys(freq, seconds, velocity=1.0, ring=1.4):
    """A soft electric piano: a 1:1 FM body whose brightness decays, and a short high tine."""
    n = count(seconds + 0.35)
    amp = env_perc(n, 0.003, ring)
    body = env_perc(n, 0.002, 0.25)
    tine = env_perc(n, 0.001, 0.03)
    w = TWO_PI * freq / RATE
    out = [velocity * amp[i] * (math.sin(w * i + (0.35 + 1.1 * body[i]) * math.sin(w * i))
                                + 0.12 * tine[i] * math.sin(w * 7.0 * i))
           for i in range(n)]
    return _release(out, count(seconds), 0.3)


def mallet(freq, seconds=0.6, velocity=1.0, decay=0.35):
    """A marimba-like bar: the fundamental plus the bar's high partials, which die first. It
    rings for `seconds`, then is damped quickly (but not cut)."""
    n = count(min(seconds, RING_OUT * decay) + 0.12)
    parts = ((1.0, 1.0, decay), (3.93, 0.22, decay * 0.18), (9.2, 0.06, decay * 0.06))
    out = [0.0] * n
    for ratio, gain, tau in parts:
        if freq * ratio > RATE * 0.45:
            continue
        env = env_perc(n, 0.0015, tau)
        w = TWO_PI * freq * ratio / RATE
        for i in range(n):
            out[i] += velocity * gain * env[i] * math.sin(w * i)
    return _release(out, n - count(0.12), 0.12)


def pluck(freq, seconds, rng, velocity=1.0, brightness=0.5, ring=1.2):
    """A plucked string (Karplus-Strong): a burst of noise circulating in a tuned delay line,
    softened a little on every pass. An all-pass stage keeps high notes in tune."""
    n = count(seconds + 0.25)
    period = RATE / freq - 0.5  # the averaging filter adds half a sample
    length = int(period)
    frac = period - length
    if frac < 0.1:
        length -= 1
        frac += 1.0
    coef = (1.0 - frac) / (1.0 + frac)
    cutoff = 800.0 + 9000.0 * brightness
    burst = one_pole_low(one_pole_low(noise(length, rng), cutoff), cutoff)
    mean = sum(burst) / length
    line = [v - mean for v in burst]
    peak = max(abs(v) for v in line) or 1.0
    line = [v / peak for v in line]
    loss = 10.0 ** (-3.0 * (period + 0.5) / (ring * RATE))  # -60 dB after `ring` s
    prev = ap_in = ap_out = 0.0
    out = []
    for i in range(n):
        j = i % length
        s = line[j]
        avg = 0.5 * (s + prev) * loss
        prev = s
        ap_out = coef * avg + ap_in - coef * ap_out
        ap_in = avg
        line[j] = ap_out
        out.append(s * velocity)
    out = dc_block(out)
    # A short fade-in takes the edge off the pick.
    for i in range(min(n, 60)):
        out[i] *= i / 60.0
    return _release(out, count(seconds), 0.2)


_PAD_TABLE = harmonic_table([1.0, 0.32, 0.16, 0.07, 0.04, 0.02])


def pad(freq, seconds, velocity=1.0, attack=0.6, release=1.0):
    """A soft pad: two gently detuned voices of a mellow wave that breathe in and out."""
    n = count(seconds + release)
    env = env_adsr(n, attack, 0.8, 0.75, release)
    a = table_osc(_PAD_TABLE, freq * 1.0025, n, 0.0)
    b = table_osc(_PAD_TABLE, freq / 1.0025, n, 0.37)
    return [velocity * 0.5 * e * (x + y) for e, x, y in zip(env, a, b)]


_BASS_TABLE = harmonic_table([1.0, 0.3, 0.08])


def bass(freq, seconds, velocity=1.0):
    """A round bass: a low wave with a soft knock at the start and a gentle fall."""
    n = count(seconds + 0.08)
    env = env_adsr(n, 0.006, 0.25, 0.55, 0.08)
    tone = table_osc(_BASS_TABLE, freq, n)
    return soft_clip([velocity * e * v for e, v in zip(env, tone)], 1.3)


# ----------------------------------------------------------------------------- percussion
def kick(velocity=1.0):
    n = count(0.32)
    body = sine_fm(sweep(150.0, 48.0, n, 3.0))
    env = env_perc(n, 0.001, 0.09)
    return [velocity * e * v for e, v in zip(env, body)]


def clap(rng, velocity=1.0):
    """A few noise bursts in quick succession through a mid band, like hands."""
    n = count(0.25)
    env = [0.0] * n
    for k, at in enumerate((0.0, 0.011, 0.021)):
        start = count(at)
        burst = env_perc(n - start, 0.0005, 0.006 if k < 2 else 0.06)
        for i, v in enumerate(burst):
            env[start + i] = max(env[start + i], v)
    return mul(svf(noise(n, rng), 1500.0, 1.2, 'band'), [velocity * 2.2 * e for e in env])


def hat(rng, velocity=1.0, decay=0.025):
    n = count(decay * 5)
    env = env_perc(n, 0.0005, decay)
    return mul(svf(noise(n, rng), 7500.0, 0.9, 'high'), [velocity * e for e in env])


def shaker(rng, velocity=1.0):
    n = count(0.09)
    env = env_adsr(n, 0.02, 0.03, 0.35, 0.04)
    return mul(svf(noise(n, rng), 6500.0, 1.5, 'band'), [velocity * 1.6 * e for e in env])


def brass(freq, seconds, velocity=1.0, vibrato=0.004):
    """A soft horn: a 1:1 FM voice that gets brighter as it gets louder, with a late vibrato."""
    n = count(seconds + 0.15)
    env = env_adsr(n, 0.035, 0.12, 0.8, 0.15)
    onset = count(0.18)
    phase = 0.0
    k = TWO_PI * freq / RATE
    wv = TWO_PI * 5.5 / RATE
    out = []
    for i in range(n):
        depth = vibrato * min(1.0, max(0.0, (i - onset) / onset))
        phase += k * (1.0 + depth * math.sin(wv * i))
        out.append(velocity * env[i] * math.sin(phase + (0.4 + 1.5 * env[i]) * math.sin(phase)))
    return svf(out, 4200.0, 0.6)

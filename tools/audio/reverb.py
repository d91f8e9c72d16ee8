"""A small room: parallel damped feedback delays (combs) smear the sound into a tail, and chains
of all-pass delays diffuse it; the two chains differ a little so the tail is wide."""
from synth import RATE

_COMBS = (1116, 1277, 1422, 1557)
_ALLPASSES = (556, 441, 341, 225)
_SPREAD = 23


def _scaled(samples):
    return max(1, int(samples * RATE / 44100))


def _comb(x, delay, feedback, damp):
    buf = [0.0] * delay
    store = 0.0
    out = []
    j = 0
    for v in x:
        y = buf[j]
        store = y * (1.0 - damp) + store * damp
        buf[j] = v + store * feedback
        j += 1
        if j == delay:
            j = 0
        out.append(y)
    return out


def _allpass(x, delay, gain=0.5):
    buf = [0.0] * delay
    out = []
    j = 0
    for v in x:
        b = buf[j]
        out.append(b - v)
        buf[j] = v + b * gain
        j += 1
        if j == delay:
            j = 0
    return out


def stereo_tail(x, size=0.8, damp=0.35):
    """The wet signal only, as (left, right). size 0..1 sets how long the tail rings."""
    feedback = 0.5 + 0.47 * size
    summed = [0.0] * len(x)
    for d in _COMBS:
        for i, v in enumerate(_comb(x, _scaled(d), feedback, damp)):
            summed[i] += v
    summed = [v * 0.25 for v in summed]
    sides = []
    for offset in (0, _SPREAD):
        y = summed
        for d in _ALLPASSES:
            y = _allpass(y, _scaled(d + offset))
        sides.append(y)
    return sides[0], sides[1]


def room(x, wet=0.15, size=0.5, damp=0.4):
    """x with a touch of room added (mono), ringing on past its end."""
    padded = x + [0.0] * int(RATE * (0.4 + size))
    left, right = stereo_tail(padded, size, damp)
    return [v + wet * 0.5 * (a + b) for v, a, b in zip(padded, left, right)]

"""The game's sound effects, one recipe each. A recipe takes a seeded random.Random and returns
a mono signal; levels are evened out afterwards (output.finish_effect)."""
import math

from instruments import bell, brass, keys, mallet
from reverb import room
from synth import (RATE, TWO_PI, add_into, count, env_adsr, env_perc, env_swell, mul, noise,
                   note_hz, one_pole_low, sine, sine_fm, soft_clip, svf, sweep)


def _at(seconds):
    return count(seconds)


def _sequence(out, notes, voice):
    """Places (time, note name, gain) triples played by voice(freq) into out."""
    for t, name, gain in notes:
        add_into(out, voice(note_hz(name)), _at(t), gain)
    return out


def _airy_sweep(rng, seconds, f0, f1, peak_at, q=1.4):
    """Noise through a band that glides from f0 to f1, swelling in and out: a soft swish."""
    n = count(seconds)
    band = svf(noise(n, rng), sweep(f0, f1, n), q, 'band')
    air = svf(noise(n, rng), 9000.0, 0.7, 'high')
    env = env_swell(n, peak_at, 1.6)
    return [e * (b + 0.08 * a) for e, b, a in zip(env, band, air)]


def _bubble(f0, f1, seconds=0.09, decay=0.025):
    """A rising sine blip, like a bubble bursting."""
    n = count(seconds)
    env = env_perc(n, 0.001, decay)
    return mul(sine_fm(sweep(f0, f1, n, 2.5)), env)


def _pings(rng, out, names, start, spread, jitter=0.0, decay=0.12, gain=0.5):
    """A run of small bell pings, one after another: sparkle."""
    for k, name in enumerate(names):
        t = start + k * spread + rng.uniform(0.0, jitter)
        f = note_hz(name)
        # High pings get a purer tone so their overtones stay well inside the audible band.
        ping = bell(f, decay * 4, ratio=3.5, index=1.2 * min(1.0, 1200.0 / f), decay=decay)
        add_into(out, ping, _at(t), gain * rng.uniform(0.75, 1.0))
    return out


def _thump(seconds=0.3, f0=120.0, f1=45.0, decay=0.08):
    n = count(seconds)
    return mul(sine_fm(sweep(f0, f1, n, 3.0)), env_perc(n, 0.002, decay))


# ----------------------------------------------------------------------------- interface
def click(rng):
    n = count(0.05)
    body = mul(sine(1650.0, n), env_perc(n, 0.0008, 0.006))
    top = mul(sine(3900.0, n), env_perc(n, 0.0005, 0.0025))
    tick = mul(one_pole_low(noise(n, rng), 5000.0), env_perc(n, 0.0003, 0.0015))
    return [b + 0.25 * t + 0.6 * k for b, t, k in zip(body, top, tick)]


def swish_in(rng):
    return room(_airy_sweep(rng, 0.32, 450.0, 4800.0, 0.72), wet=0.12, size=0.3)


def swish_out(rng):
    return room(_airy_sweep(rng, 0.28, 4200.0, 500.0, 0.3), wet=0.12, size=0.3)


def continue_(rng):
    """Hopeful: a quick rising major arpeggio that lands on a held, bright chord."""
    out = _sequence([], [(0.0, 'C5', 0.8), (0.09, 'E5', 0.8), (0.18, 'G5', 0.85)],
                    lambda f: mallet(f, 0.5))
    add_into(out, bell(note_hz('C6'), 0.9, ratio=2.0, index=1.0, decay=0.35), _at(0.27), 0.8)
    for name in ('C4', 'E4', 'G4'):
        add_into(out, keys(note_hz(name), 0.45), _at(0.27), 0.25)
    return room(out, wet=0.15, size=0.4)


def game_over(rng):
    """Sad but kind: three falling notes that settle on a soft minor chord, slightly drooping."""
    out = _sequence([], [(0.0, 'E5', 0.7), (0.2, 'C5', 0.7), (0.4, 'A4', 0.75)],
                    lambda f: keys(f, 0.22, ring=0.6))
    n = count(1.0)
    for name in ('A3', 'C4', 'E4'):
        droop = sweep(note_hz(name), note_hz(name) * 0.985, n, 0.5)
        add_into(out, mul(sine_fm(droop), env_adsr(n, 0.02, 0.3, 0.6, 0.5)), _at(0.6), 0.22)
    return room(out, wet=0.18, size=0.5)


# ----------------------------------------------------------------------------- rewards
def _star(rng, names, sparkle):
    out = []
    for k, name in enumerate(names):
        ring = bell(note_hz(name), 0.8, ratio=3.5, index=1.4, decay=0.28)
        add_into(out, ring, _at(0.07 * k), 0.7)
        add_into(out, bell(note_hz(name) * 2.0, 0.4, ratio=1.0, index=0.3, decay=0.1),
                 _at(0.07 * k), 0.12)
    if sparkle:
        _pings(rng, out, ['E7', 'G7', 'C8'], 0.2, 0.05, 0.01, decay=0.06, gain=0.22)
    return room(out, wet=0.2, size=0.5)


def star1(rng):
    return _star(rng, ['G5', 'C6'], False)


def star2(rng):
    return _star(rng, ['A5', 'D6'], False)


def star3(rng):
    return _star(rng, ['C6', 'E6', 'G6'], True)


def cash(rng):
    """A coin: a short low ping jumping up to a bright ringing one, with a metallic shimmer."""
    out = []
    add_into(out, bell(note_hz('B5'), 0.09, ratio=2.0, index=1.6, decay=0.05), 0, 0.6)
    ring = bell(note_hz('E6'), 0.55, ratio=2.0, index=1.6, decay=0.2)
    add_into(out, ring, _at(0.075), 0.7)
    add_into(out, bell(note_hz('E6') * 2.76, 0.3, ratio=1.0, index=0.2, decay=0.06), _at(0.075),
             0.15)
    return room(out, wet=0.1, size=0.3)


def collect(rng):
    """A light pickup: two notes a fifth apart, quick and clean."""
    out = []
    add_into(out, bell(note_hz('D6'), 0.3, ratio=1.0, index=0.8, decay=0.07), 0, 0.6)
    add_into(out, bell(note_hz('A6'), 0.45, ratio=1.0, index=0.8, decay=0.14), _at(0.06), 0.6)
    add_into(out, bell(note_hz('A6') * 2, 0.3, ratio=3.5, index=0.6, decay=0.06), _at(0.06), 0.15)
    return room(out, wet=0.15, size=0.35)


def complete1(rng):
    """A cheerful horn call up the major chord, answered by a held chord and a sparkle."""
    out = _sequence([], [(0.0, 'G4', 0.6), (0.12, 'C5', 0.6), (0.24, 'E5', 0.65)],
                    lambda f: brass(f, 0.1))
    add_into(out, brass(note_hz('G5'), 0.95), _at(0.36), 0.7)
    for name in ('C4', 'E4', 'G4', 'C5'):
        add_into(out, brass(note_hz(name), 0.9, vibrato=0.002), _at(0.38), 0.22)
    for k, name in enumerate(('E5', 'G5', 'C6', 'E6')):
        add_into(out, mallet(note_hz(name), 0.4), _at(0.36 + 0.03 * k), 0.2)
    _pings(rng, out, ['C7', 'E7', 'G7', 'C8'], 0.7, 0.06, 0.015, decay=0.1, gain=0.2)
    return room(out, wet=0.18, size=0.5)


def complete2(rng):
    """A bouncier win: a quick triplet, a step up, and a bright final chord."""
    out = _sequence([], [(0.0, 'C5', 0.6), (0.1, 'C5', 0.55), (0.2, 'C5', 0.6),
                         (0.32, 'D5', 0.6), (0.46, 'E5', 0.62)], lambda f: brass(f, 0.08))
    for name, gain in (('C6', 0.45), ('G5', 0.4), ('E5', 0.4), ('C5', 0.3)):
        add_into(out, brass(note_hz(name), 0.8), _at(0.62), gain)
    for k, name in enumerate(('C6', 'E6', 'G6', 'C7')):
        add_into(out, bell(note_hz(name), 0.6, ratio=3.5, index=1.0, decay=0.2),
                 _at(0.62 + 0.05 * k), 0.2)
    return room(out, wet=0.18, size=0.5)


# ----------------------------------------------------------------------------- the board
def wrong_match(rng):
    """A soft, low bonk: a round tone that sags in pitch."""
    n = count(0.26)
    tone = sine_fm(sweep(210.0, 135.0, n, 1.5))
    over = sine_fm(sweep(420.0, 270.0, n, 1.5))
    env = env_perc(n, 0.003, 0.06)
    return one_pole_low([e * (a + 0.3 * b) for e, a, b in zip(env, tone, over)], 1800.0)


def no_match(rng):
    """Two soft notes stepping down: nothing to swap there."""
    out = _sequence([], [(0.0, 'G5', 0.7), (0.15, 'E5', 0.75)], lambda f: mallet(f, 0.35, 1.0,
                                                                                   0.12))
    return room(out, wet=0.1, size=0.3)


def _destroy(rng, base):
    out = _bubble(base, base * 2.3, 0.1, 0.022)
    add_into(out, _bubble(base * 1.5, base * 3.0, 0.06, 0.01), _at(0.012), 0.35)
    add_into(out, bell(base * 2.0, 0.14, ratio=3.5, index=0.8, decay=0.03), _at(0.02), 0.18)
    return room(out, wet=0.08, size=0.2)


def destroy1(rng):
    return _destroy(rng, 620.0)


def destroy2(rng):
    return _destroy(rng, 740.0)


def destroy3(rng):
    return _destroy(rng, 880.0)


def _drop(rng, base):
    """A wooden tap: a block's two lowest modes with a tiny knock of filtered noise."""
    n = count(0.12)
    low = mul(sine(base, n), env_perc(n, 0.0008, 0.022))
    high = mul(sine(base * 2.71, n), env_perc(n, 0.0005, 0.008))
    knock = mul(svf(noise(n, rng), base * 4, 1.0, 'band'), env_perc(n, 0.0003, 0.002))
    return one_pole_low([a + 0.35 * b + 0.5 * k for a, b, k in zip(low, high, knock)], 3500.0)


def drop1(rng):
    return _drop(rng, 360.0)


def drop2(rng):
    return _drop(rng, 410.0)


def drop3(rng):
    return _drop(rng, 470.0)


def block_destroy(rng):
    """Ice cracking: a few sharp crackles and a short glassy ring."""
    n = count(0.35)
    crackle = [0.0] * n
    t = 0.0
    for k in range(7):
        start = _at(t)
        length = count(rng.uniform(0.002, 0.006))
        burst = mul(noise(length, rng), env_perc(length, 0.0002, 0.0015))
        add_into(crackle, burst, start, 0.9 ** k)
        t += rng.uniform(0.006, 0.018)
    crackle = svf(crackle, 2500.0, 0.8, 'high')[:n]
    out = crackle
    for f, gain, tau in ((2350.0, 0.3, 0.09), (3720.0, 0.22, 0.07), (5230.0, 0.15, 0.05),
                         (6900.0, 0.1, 0.035)):
        add_into(out, mul(sine(f, n), env_perc(n, 0.001, tau)), 0, gain)
    crunch = mul(svf(noise(n, rng), 3200.0, 1.2, 'band'), env_perc(n, 0.001, 0.03))
    add_into(out, crunch, 0, 0.6)
    return room(out, wet=0.12, size=0.3)


# ----------------------------------------------------------------------------- specials
def striped_explosion(rng):
    """A laser whoosh: a buzzing tone diving down, over a falling band of air."""
    n = count(0.5)
    freqs = sweep(2600.0, 220.0, n, 1.8)
    phase, out = 0.0, []
    env = env_perc(n, 0.004, 0.14)
    for i in range(n):
        phase += TWO_PI * freqs[i] / RATE
        out.append(env[i] * math.sin(phase + 1.2 * env[i] * math.sin(1.5 * phase)))
    out = svf(out, 5000.0, 0.7)
    whoosh = _airy_sweep(rng, 0.5, 6000.0, 800.0, 0.12, q=1.0)
    add_into(out, whoosh, 0, 1.2)
    return room(out, wet=0.15, size=0.4)


def destroy_package(rng):
    """A wrapped piece bursting: a soft thump, then sparkle falling out of it."""
    out = _thump(0.3, 130.0, 45.0, 0.08)
    knock = mul(svf(noise(count(0.1), rng), 300.0, 0.7), env_perc(count(0.1), 0.001, 0.025))
    add_into(out, knock, 0, 1.5)
    _pings(rng, out, ['G6', 'E7', 'C7', 'A6', 'D7', 'G7'], 0.04, 0.045, 0.02, decay=0.07,
           gain=0.35)
    return room(out, wet=0.18, size=0.45)


def explosion(rng):
    """A soft boom: rumbling noise whose brightness falls away, over a low thump."""
    n = count(0.8)
    rumble = svf(noise(n, rng), sweep(2600.0, 140.0, n, 2.0), 0.7)
    rumble = mul(rumble, env_perc(n, 0.003, 0.2))
    add_into(rumble, _thump(0.8, 85.0, 36.0, 0.2), 0, 0.9)
    return room(soft_clip(rumble, 1.5), wet=0.15, size=0.5)


def _shimmer_sweep(rng, seconds, names, rise, peak_at):
    """A chord of sines all gliding up together, fluttering: a magic sweep."""
    n = count(seconds)
    out = [0.0] * n
    flutter = [0.65 + 0.35 * math.sin(TWO_PI * 13.0 * i / RATE) for i in range(n)]
    for k, name in enumerate(names):
        f = note_hz(name)
        voice = sine_fm(sweep(f, f * rise, n, 0.8), rng.uniform(0.0, TWO_PI))
        add_into(out, mul(voice, flutter), 0, 0.8 ** k)
    env = env_swell(n, peak_at, 1.5)
    out = mul(out, env)
    add_into(out, mul(_airy_sweep(rng, seconds, 2000.0, 9000.0, peak_at, 2.0), env), 0, 0.6)
    return out


def color_bomb(rng):
    out = _shimmer_sweep(rng, 0.9, ['C5', 'G5', 'E6', 'C7', 'G7'], 2.0, 0.35)
    _pings(rng, out, ['C7', 'A6', 'E7', 'G7', 'D7', 'C8'], 0.25, 0.07, 0.03, decay=0.08,
           gain=0.3)
    return room(out, wet=0.22, size=0.6)


def appear_special(rng):
    """Sparkle going up the pentatonic scale."""
    out = []
    _pings(rng, out, ['C6', 'D6', 'E6', 'G6', 'A6', 'C7', 'D7', 'E7'], 0.0, 0.035, 0.0,
           decay=0.1, gain=0.6)
    return room(out, wet=0.2, size=0.45)


def appear_package(rng):
    """A pop as the wrapped piece appears, and the swish of its ribbon."""
    out = _bubble(380.0, 900.0, 0.12, 0.03)
    add_into(out, _airy_sweep(rng, 0.22, 1500.0, 6500.0, 0.55, 1.6), _at(0.05), 0.7)
    add_into(out, bell(note_hz('E6'), 0.3, ratio=3.5, index=0.8, decay=0.07), _at(0.2), 0.25)
    return room(out, wet=0.12, size=0.35)


def boost_bomb(rng):
    """A fuse hissing up, then a soft boom."""
    fuse = _airy_sweep(rng, 0.28, 1200.0, 7000.0, 0.9, 2.5)
    boom = explosion(rng)
    out = [v * 0.5 for v in fuse]
    return add_into(out, boom, _at(0.25), 1.0)


def boost_color(rng):
    """The colour boost: a bright rising shimmer ending in a chime."""
    out = _shimmer_sweep(rng, 0.5, ['E5', 'B5', 'G#6'], 2.0, 0.8)
    add_into(out, bell(note_hz('E7'), 0.5, ratio=3.5, index=1.2, decay=0.18), _at(0.42), 0.5)
    add_into(out, bell(note_hz('B6'), 0.5, ratio=3.5, index=1.2, decay=0.18), _at(0.45), 0.3)
    return room(out, wet=0.2, size=0.5)


# The file each recipe writes, under Sounds/.
# ----------------------------------------------------------------------------- the limit
def time_out(rng):
    """The clock is running out: tick, tock, tick, and a rising bell that asks to hurry."""
    out = []
    for k, (f, gain) in enumerate(((2400.0, 0.55), (1700.0, 0.5), (2400.0, 0.55))):
        n = count(0.06)
        tick = mul(sine(f, n), env_perc(n, 0.0006, 0.008))
        knock = mul(svf(noise(n, rng), f * 1.5, 1.2, 'band'), env_perc(n, 0.0003, 0.003))
        add_into(out, [a + 0.5 * b for a, b in zip(tick, knock)], _at(0.16 * k), gain)
    add_into(out, bell(note_hz('A5'), 0.35, ratio=2.0, index=1.0, decay=0.1), _at(0.5), 0.45)
    add_into(out, bell(note_hz('E6'), 0.5, ratio=2.0, index=1.0, decay=0.16), _at(0.62), 0.5)
    return room(out, wet=0.12, size=0.3)


def alert(rng):
    """Few moves left: two round mallet notes a minor third down, asked twice, softly."""
    notes = [(0.0, 'E5', 0.65), (0.13, 'C#5', 0.7), (0.34, 'E5', 0.5), (0.47, 'C#5', 0.55)]
    out = _sequence([], notes, lambda f: mallet(f, 0.32, 1.0, 0.11))
    add_into(out, bell(note_hz('C#6'), 0.4, ratio=1.0, index=0.5, decay=0.12), _at(0.47), 0.12)
    return room(out, wet=0.15, size=0.35)


EFFECTS = {
    'click': click,
    'swish_in': swish_in,
    'swish_out': swish_out,
    'continue': continue_,
    'game_over': game_over,
    'star1': star1,
    'star2': star2,
    'star3': star3,
    'cash': cash,
    'wrong_match': wrong_match,
    'no_match': no_match,
    'destroy1': destroy1,
    'destroy2': destroy2,
    'destroy3': destroy3,
    'drop1': drop1,
    'drop2': drop2,
    'drop3': drop3,
    'complete1': complete1,
    'complete2': complete2,
    'striped_explosion': striped_explosion,
    'destroy_package': destroy_package,
    'explosion': explosion,
    'color_bomb': color_bomb,
    'appear_special': appear_special,
    'appear_package': appear_package,
    'collect': collect,
    'block_destroy': block_destroy,
    'boost_bomb': boost_bomb,
    'boost_color': boost_color,
    'time_out': time_out,
    'alert': alert,
}

"""Levels and files: effects are brought to one loudness, then written as 16-bit WAV; music
loops can be compressed to Ogg Vorbis with oggenc when it is installed."""
import math
import os
import random
import shutil
import struct
import subprocess
import tempfile
import wave

from synth import RATE, count, dc_block, fade_edges, svf


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def to_db(gain):
    return 20.0 * math.log10(max(gain, 1e-9))


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def loudest_window_rms(x, seconds=0.05):
    """The RMS of the loudest short window: how loud a clip feels at its strongest. The ear is
    deaf to the lowest notes, so they are filtered out of the measure."""
    w = max(1, count(seconds))
    sq = [v * v for v in svf(x, 120.0, 0.707, 'high')]
    run = sum(sq[:w])
    best = run
    for i in range(w, len(sq)):
        run += sq[i] - sq[i - w]
        best = max(best, run)
    return math.sqrt(max(best, 0.0) / min(w, len(sq) or 1))


def trim_tail(x, floor_db=-50.0):
    """Drops the end of a clip once it has faded below floor_db of its peak."""
    limit = peak(x) * db_to_gain(floor_db)
    end = len(x)
    while end > 0 and abs(x[end - 1]) < limit:
        end -= 1
    return x[:end + count(0.03)]


def finish_effect(x, peak_db=-3.0, loudness_db=-12.0):
    """Removes offset, ramps the ends, and scales the clip so that its peak sits at peak_db,
    unless its loudest moment would then be louder than loudness_db: dense sounds (booms,
    chords) are held back so that they do not jump out next to thin ones (ticks, pings)."""
    x = fade_edges(trim_tail(dc_block(x)), 0.001, 0.03)
    p = peak(x)
    if p == 0.0:
        raise ValueError('silent clip')
    gain = db_to_gain(peak_db) / p
    loud = loudest_window_rms(x) * gain
    if loud > db_to_gain(loudness_db):
        gain *= db_to_gain(loudness_db) / loud
    return [v * gain for v in x]


def _pcm16(channels, rng):
    """Interleaved 16-bit samples with a little triangular dither to keep quiet tails smooth."""
    frames = len(channels[0])
    out = bytearray()
    pack = struct.Struct('<h').pack
    for i in range(frames):
        for ch in channels:
            v = ch[i] * 32767.0 + (rng.random() - rng.random())
            out += pack(max(-32767, min(32767, int(round(v)))))
    return bytes(out)


def write_wav(path, channels, rate=RATE, seed=1):
    """channels: a list of equally long sample lists (one for mono)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, 'wb') as f:
        f.setnchannels(len(channels))
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(_pcm16(channels, random.Random(seed)))


def have_oggenc():
    return shutil.which('oggenc') is not None


def write_ogg(path, channels, rate=RATE, kbps=96, serial=1):
    """Encodes through a temporary WAV. Vorbis keeps the exact sample count, so loops stay
    seamless when the player restarts the file. A fixed stream serial keeps the output the same
    from run to run."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, 'loop.wav')
        write_wav(wav, channels, rate)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(['oggenc', '--quiet', '--serial', str(serial), '-b', str(kbps), '-o', path,
                        wav], check=True)

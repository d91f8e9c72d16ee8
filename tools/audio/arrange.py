"""Turns a written song into a stereo loop. Everything that rings past the end of the loop (note
tails, the room) is folded back onto its start, so the loop joins itself without a seam."""
import math
from dataclasses import dataclass, field

from reverb import stereo_tail
from synth import add_into, count, dc_block, note_hz
from output import db_to_gain, peak


@dataclass
class Note:
    beat: float    # when, in beats from the start of the loop
    beats: float   # how long it is held
    pitch: str     # a note name such as 'F#4', or '' for unpitched percussion
    velocity: float = 1.0


@dataclass
class Part:
    name: str
    play: object          # play(freq_hz_or_None, seconds, velocity) -> mono signal
    gain: float = 1.0
    pan: float = 0.0      # -1 left .. 1 right
    send: float = 0.2     # how much goes to the room
    swing: float = 0.0    # random timing spread in seconds, so it does not sound machine-made
    notes: list = field(default_factory=list)


def parse_line(text, start_beat=0.0, velocity=1.0, bar_beats=None):
    """'C5:1.5 D5:.5 r:2' -> notes; 'r' is a rest. With bar_beats, checks the total."""
    notes, beat = [], start_beat
    for token in text.split():
        pitch, beats = token.split(':')
        beats = float(beats)
        if pitch != 'r':
            notes.append(Note(beat, beats, pitch, velocity))
        beat += beats
    if bar_beats is not None and abs(beat - start_beat - bar_beats) > 1e-9:
        raise ValueError(f'bar "{text}" lasts {beat - start_beat} beats, not {bar_beats}')
    return notes


def _pan_gains(pan):
    angle = (pan + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def _fold(x, n):
    """Adds everything past sample n onto the start (again and again if it is that long)."""
    for i in range(n, len(x)):
        x[i % n] += x[i]
    del x[n:]
    return x


def _circular_dc_block(x):
    """A DC blocker in its steady state for a signal that repeats forever: run it over two
    rounds and keep the second."""
    return dc_block(x + x)[len(x):]


def render(bpm, bars, parts, rng, beats_per_bar=4, rms_db=-19.0, peak_db=-4.0):
    seconds_per_beat = 60.0 / bpm
    n = count(bars * beats_per_bar * seconds_per_beat)
    left, right, room_send = [0.0] * n, [0.0] * n, [0.0] * n
    for part in parts:
        gl, gr = _pan_gains(part.pan)
        for note in part.notes:
            freq = note_hz(note.pitch) if note.pitch else None
            signal = part.play(freq, note.beats * seconds_per_beat, note.velocity)
            jitter = rng.uniform(-part.swing, part.swing) if part.swing else 0.0
            at = count(note.beat * seconds_per_beat + jitter) % n
            add_into(left, signal, at, part.gain * gl)
            add_into(right, signal, at, part.gain * gr)
            if part.send:
                add_into(room_send, signal, at, part.gain * part.send)
    room_send.extend([0.0] * count(4.0))  # let the room ring out before folding it back
    wet_l, wet_r = stereo_tail(room_send, size=0.8, damp=0.45)
    add_into(left, wet_l, 0, 0.5)
    add_into(right, wet_r, 0, 0.5)
    left, right = (_circular_dc_block(_fold(ch, n)) for ch in (left, right))
    # Music sits under the effects: set by its average loudness, with the peak held down.
    mean_sq = sum(v * v for v in left + right) / (2 * n)
    gain = db_to_gain(rms_db) / math.sqrt(mean_sq)
    gain = min(gain, db_to_gain(peak_db) / max(peak(left), peak(right)))
    return [v * gain for v in left], [v * gain for v in right]

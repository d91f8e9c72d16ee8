"""The two music loops, written out: chords, a melody, and the parts that play them.

map   - calm, F major, 88 bpm, 16 bars (about 44 s): harp-like plucks, a pad, soft keys.
level - lively, C major, 112 bpm, 16 bars (about 34 s): marimba tune, offbeat plucks, drums.
"""
from arrange import Note, Part, parse_line
from synth import transpose
from instruments import bass, bell, clap, hat, keys, kick, mallet, pad, pluck, shaker

BAR = 4

# Close voicings for the pads and the notes the plucks and the bass take from each chord.
CHORDS = {
    'F': (('F3', 'A3', 'C4'), ('F3', 'C4', 'F4', 'A4'), 'F2'),
    'Dm': (('F3', 'A3', 'D4'), ('D3', 'A3', 'D4', 'F4'), 'D2'),
    'Bb': (('F3', 'Bb3', 'D4'), ('Bb2', 'F3', 'Bb3', 'D4'), 'Bb1'),
    'C': (('E3', 'G3', 'C4'), ('C3', 'G3', 'C4', 'E4'), 'C2'),
    'Am': (('E3', 'A3', 'C4'), ('A2', 'E3', 'A3', 'C4'), 'A1'),
    'Gm': (('G3', 'Bb3', 'D4'), ('G2', 'D3', 'G3', 'Bb3'), 'G1'),
    'Csus4': (('F3', 'G3', 'C4'), ('C3', 'G3', 'C4', 'F4'), 'C2'),
    'G': (('D3', 'G3', 'B3'), ('G2', 'D3', 'G3', 'B3'), 'G1'),
}


def _melody(bars, velocity=1.0):
    notes = []
    for i, line in enumerate(bars):
        notes += parse_line(line, i * BAR, velocity, BAR)
    return notes


def _accented(notes, rng, spread=0.12):
    for note in notes:
        note.velocity *= rng.uniform(1.0 - spread, 1.0)
    return notes


# ----------------------------------------------------------------------------- map
MAP_CHORDS = ['F', 'Dm', 'Bb', 'C', 'F', 'Am', 'Bb', 'C',
              'Dm', 'Am', 'Bb', 'F', 'Gm', 'Bb', 'Csus4', 'C']

MAP_MELODY = [
    'C5:1.5 D5:.5 C5:1 A4:1', 'D5:2 A4:1 F4:1', 'D5:1.5 C5:.5 Bb4:1 D5:1', 'E5:1 D5:1 C5:2',
    'A4:1.5 C5:.5 F5:1 E5:1', 'E5:2 C5:1 A4:1', 'D5:1 F5:1 D5:1 Bb4:1', 'G5:1 F5:.5 E5:.5 D5:2',
    'A4:1 D5:1 F5:1.5 E5:.5', 'E5:1.5 D5:.5 C5:1 A4:1', 'Bb4:1 D5:1 F5:1 D5:1', 'C5:3 r:1',
    'D5:1.5 Bb4:.5 G4:1 Bb4:1', 'F5:2 D5:1 Bb4:1', 'C5:1 F5:1 G5:2', 'E5:1.5 D5:.5 C5:1 G4:1',
]

MAP_ARPEGGIO = (0, 1, 2, 3, 1, 2, 3, 2)  # which chord note each eighth plays


def map_song(rng):
    pads, arps, basses, shakes = [], [], [], []
    for bar, name in enumerate(MAP_CHORDS):
        voicing, spread, root = CHORDS[name]
        start = bar * BAR
        pads += [Note(start, BAR, p, 0.9) for p in voicing]
        arps += [Note(start + 0.5 * k, 0.5, spread[i], 0.8 if k % 2 else 1.0)
                 for k, i in enumerate(MAP_ARPEGGIO)]
        basses += [Note(start, 1.8, root, 1.0), Note(start + 2, 1.8, root, 0.8)]
        if bar >= 8:  # the second half moves a little more
            shakes += [Note(start + 0.5 * k, 0.5, '', 1.0 if k % 2 else 0.55) for k in range(8)]
    melody = _accented(_melody(MAP_MELODY), rng)
    sparkle = [Note(n.beat, n.beats, n.pitch, n.velocity) for n in melody if n.beats >= 1.5]
    parts = [
        Part('pad', lambda f, s, v: pad(f, s, v, attack=0.7, release=1.2), 0.2, 0.0, 0.5,
             notes=pads),
        Part('harp', lambda f, s, v: pluck(f, s, rng, v, brightness=0.3, ring=1.6), 0.32, -0.35,
             0.35, 0.004, _accented(arps, rng)),
        Part('bass', lambda f, s, v: bass(f, s, v), 0.42, 0.0, 0.05, notes=basses),
        Part('keys', lambda f, s, v: keys(f, s, v), 0.34, 0.2, 0.45, 0.006, melody),
        Part('bell', lambda f, s, v: bell(f * 2, 1.6, ratio=3.5, index=1.0, decay=0.45,
                                          velocity=v), 0.06, 0.35, 0.7, notes=sparkle),
        Part('shaker', lambda f, s, v: shaker(rng, v), 0.05, 0.4, 0.1, 0.003, shakes),
    ]
    return 88, len(MAP_CHORDS), parts


# ----------------------------------------------------------------------------- level
LEVEL_CHORDS = ['C', 'G', 'Am', 'F', 'C', 'G', 'F', 'G',
                'Am', 'F', 'C', 'G', 'Am', 'F', 'Dm', 'G']

LEVEL_MELODY = [
    'E5:.5 G5:.5 r:.5 G5:.5 A5:.5 G5:.5 E5:1', 'D5:.5 G5:.5 r:.5 G5:.5 A5:.5 G5:.5 D5:1',
    'C5:.5 E5:.5 r:.5 E5:.5 G5:.5 E5:.5 C5:.5 A4:.5', 'A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1',
    'E5:.5 G5:.5 r:.5 G5:.5 A5:.5 G5:.5 E5:1', 'D5:.5 G5:.5 r:.5 G5:.5 B5:.5 A5:.5 G5:1',
    'A5:1 G5:.5 F5:.5 E5:1 C5:1', 'D5:.5 E5:.5 D5:1 B4:1 G4:1',
    'A4:.5 C5:.5 E5:.5 A5:1 G5:.5 E5:1', 'F5:1 E5:.5 C5:.5 A4:1 C5:1',
    'G5:1 E5:.5 G5:.5 C6:1 G5:1', 'B4:.5 D5:.5 G5:1 F5:.5 D5:.5 B4:1',
    'E5:.5 A5:.5 r:.5 A5:.5 G5:.5 E5:.5 C5:1', 'F5:.5 A5:.5 r:.5 A5:.5 G5:.5 F5:.5 C5:1',
    'D5:.5 F5:.5 A5:.5 F5:.5 G5:.5 F5:.5 D5:1', 'B4:.5 D5:.5 G5:1 F5:.5 D5:.5 B4:.5 D5:.5',
]

# (beat, beats, 'root' / 'fifth' / 'octave', velocity): a bouncing bass bar.
LEVEL_BASS = ((0, 0.45, 'root', 1.0), (1, 0.3, 'root', 0.75), (1.5, 0.3, 'octave', 0.7),
              (2, 0.45, 'root', 0.95), (3, 0.3, 'fifth', 0.75), (3.5, 0.3, 'octave', 0.7))

LEVEL_DRUM_FILL_BARS = (7, 15)  # busier hats before each half comes round


def level_song(rng):
    pads, chops, basses, kicks, claps, hats = [], [], [], [], [], []
    for bar, name in enumerate(LEVEL_CHORDS):
        voicing, spread, root = CHORDS[name]
        start = bar * BAR
        pads += [Note(start, BAR, p, 0.8) for p in voicing]
        for beat in (0.5, 1.5, 2.5, 3.5):  # chords on the offbeats
            chops += [Note(start + beat + 0.008 * k, 0.22, p, 0.9) for k, p in
                      enumerate(spread[1:])]
        pick = {'root': root, 'fifth': transpose(root, 7), 'octave': transpose(root, 12)}
        basses += [Note(start + b, d, pick[which], v) for b, d, which, v in LEVEL_BASS]
        kicks += [Note(start, 0.5, '', 1.0), Note(start + 2, 0.5, '', 0.9)]
        if bar % 2:
            kicks.append(Note(start + 2.5, 0.5, '', 0.6))
        claps += [Note(start + 1, 0.5, '', 1.0), Note(start + 3, 0.5, '', 1.0)]
        step = 0.25 if bar in LEVEL_DRUM_FILL_BARS else 0.5
        hats += [Note(start + step * k, step, '', 1.0 if (step * k) % 1 else 0.55)
                 for k in range(int(BAR / step))]
    melody = _accented(_melody(LEVEL_MELODY), rng, 0.15)
    # In the second half the tune is doubled an octave up by a bell.
    doubled = [Note(n.beat, n.beats, n.pitch, n.velocity) for n in melody if n.beat >= 8 * BAR]
    parts = [
        Part('pad', lambda f, s, v: pad(f, s, v, attack=0.3, release=0.6), 0.1, 0.0, 0.4,
             notes=pads),
        Part('plucks', lambda f, s, v: pluck(f, s, rng, v, brightness=0.55, ring=0.5), 0.16,
             -0.4, 0.25, 0.002, _accented(chops, rng)),
        Part('bass', lambda f, s, v: bass(f, s, v), 0.4, 0.0, 0.03, notes=basses),
        Part('marimba', lambda f, s, v: mallet(f, max(0.5, s + 0.3), v, 0.3), 0.38, 0.2, 0.3,
             0.004, melody),
        Part('bell', lambda f, s, v: bell(f * 2, 0.8, ratio=3.5, index=0.9, decay=0.2,
                                          velocity=v), 0.06, 0.45, 0.5, notes=doubled),
        Part('kick', lambda f, s, v: kick(v), 0.5, 0.0, 0.02, notes=kicks),
        Part('clap', lambda f, s, v: clap(rng, v), 0.16, 0.05, 0.25, 0.002, claps),
        Part('hat', lambda f, s, v: hat(rng, v), 0.07, 0.3, 0.05, 0.002, _accented(hats, rng)),
    ]
    return 112, len(LEVEL_CHORDS), parts


SONGS = {'map': map_song, 'level': level_song}

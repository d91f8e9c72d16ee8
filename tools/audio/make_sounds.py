#!/usr/bin/env python3
"""Generates every Gemfall sound into assets/Sounds/: the effects as 16-bit mono WAV and the two
music loops as Ogg Vorbis (through oggenc, from Debian's vorbis-tools).

    python3 tools/audio/make_sounds.py                # everything
    python3 tools/audio/make_sounds.py click cash     # only these effects
    python3 tools/audio/make_sounds.py music          # only the music
    python3 tools/audio/make_sounds.py --out DIR ...  # somewhere else

Only the standard library is used and every random choice is seeded by the clip's name, so a
run gives the same sounds every time.
"""
import argparse
import os
import random
import sys
import time
import zlib

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arrange import render  # noqa: E402
from effects import EFFECTS  # noqa: E402
from output import (finish_effect, have_oggenc, loudest_window_rms, peak, to_db,  # noqa: E402
                    write_ogg, write_wav)
from songs import SONGS  # noqa: E402
from synth import RATE  # noqa: E402

DEFAULT_OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets',
                           'Sounds')
MUSIC_KBPS = 96


def seeded(name):
    return random.Random(zlib.crc32(name.encode()))


def make_effect(name, out_dir):
    signal = finish_effect(EFFECTS[name](seeded(name)))
    write_wav(os.path.join(out_dir, name + '.wav'), [signal], seed=zlib.crc32(name.encode()))
    return signal


def make_song(name, out_dir):
    rng = seeded(name)
    bpm, bars, parts = SONGS[name](rng)
    left, right = render(bpm, bars, parts, rng)
    write_ogg(os.path.join(out_dir, 'Music', name + '.ogg'), [left, right], kbps=MUSIC_KBPS,
              serial=zlib.crc32(name.encode()) & 0x7FFFFFFF)
    return len(left)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('names', nargs='*', help='effects to make, or "music"; none for all')
    parser.add_argument('--out', default=DEFAULT_OUT, help='the Sounds folder to write')
    args = parser.parse_args()
    out_dir = os.path.normpath(args.out)
    wanted = args.names or list(EFFECTS) + ['music']
    unknown = [n for n in wanted if n not in EFFECTS and n != 'music']
    if unknown:
        parser.error('no such sound: ' + ', '.join(unknown))
    for name in wanted:
        if name == 'music':
            if not have_oggenc():
                print('oggenc not found (apt-get install vorbis-tools): music left as it is')
                continue
            for song in SONGS:
                began = time.time()
                frames = make_song(song, out_dir)
                print(f'Music/{song}.ogg  {frames / RATE:.2f} s  ({time.time() - began:.0f} s)')
        else:
            signal = make_effect(name, out_dir)
            print(f'{name + ".wav":24}{len(signal) / RATE:6.3f} s'
                  f'   peak {to_db(peak(signal)):6.1f} dB'
                  f'   loudest {to_db(loudest_window_rms(signal)):6.1f} dB')


if __name__ == '__main__':
    main()

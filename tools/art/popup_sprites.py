#!/usr/bin/env python3
"""Generates the Gemfall popup sprites (frames, ribbons, buttons, toggles, stars, icons) as small,
self-contained SVG files in assets/Sprites/Popups/.

Like the board sprites, everything is drawn from paths, basic shapes and linear/radial gradients
with plain attributes, so that nanosvg (SDL_image's SVG loader) renders them the same as a
browser. No filters, masks, clip paths or text.

The SVG basics (Doc, gradients, stars, sparkles, output folder) come from svg_kit.py.
"""
import math

import svg_kit
from svg_kit import Doc, f, poly_d, star_pts, use_output, written

OUT = use_output('Popups')


def sparkle(doc, x, y, r, op=1.0):
    """The popups' twinkle: spaced path data over a wide, faint glow."""
    svg_kit.sparkle(doc, x, y, r, op, glow=0.9, glow_op=0.55, sep=' ', op_attr='fill_opacity')


# Colour sets of the glossy buttons: light top, middle, dark bottom, lip, outline.
BUTTONS = {
    'green': ('#c8ff8a', '#5cd43a', '#22932a', '#13651c', '#0b3a10'),
    'orange': ('#ffe070', '#ffb020', '#f07a00', '#8a3a00', '#4a1e00'),
    'blue': ('#a8e4ff', '#38a8f0', '#1a62c8', '#0e3a80', '#08204a'),
    'red': ('#ffb0a0', '#f05a48', '#c0282a', '#7a1218', '#420a0c'),
    'purple': ('#e6b8ff', '#a860e8', '#6a2ab8', '#44167a', '#260a46'),
}


# ----------------------------------------------------------------------------- frames
def frame(w, h):
    """The popup body: a deep violet board with a gold rim, a lighter inner well and studs."""
    doc = Doc(w, h)
    r = 54
    doc.el('rect', x=10, y=20, width=w - 20, height=h - 24, rx=r, fill='#000000', fill_opacity=0.35)
    doc.el('rect', x=8, y=8, width=w - 16, height=h - 20, rx=r,
           fill=doc.lin(0, 8, 0, h, [(0, '#5a3cc0'), (0.5, '#3a2898'), (1, '#22166a')]),
           stroke='#150c40', stroke_width=8)
    doc.el('rect', x=18, y=18, width=w - 36, height=h - 40, rx=r - 10, fill='none', stroke_width=9,
           stroke=doc.lin(0, 18, 0, h - 22, [(0, '#fff3b8'), (0.45, '#f0b848'), (1, '#b0701c')]))
    # the inner well where the content sits
    doc.el('rect', x=40, y=96, width=w - 80, height=h - 160, rx=34,
           fill=doc.lin(0, 96, 0, h - 64, [(0, '#1c1258', 0.55), (1, '#2c1e7c', 0.35)]),
           stroke='#ffffff', stroke_opacity=0.12, stroke_width=3)
    # gloss over the top
    doc.el('rect', x=30, y=28, width=w - 60, height=150, rx=40,
           fill=doc.lin(0, 28, 0, 178, [(0, '#ffffff', 0.2), (1, '#ffffff', 0)]))
    for x, y in ((18, 18), (w - 18, 18), (18, h - 22), (w - 18, h - 22)):
        doc.el('circle', cx=x, cy=y, r=15,
               fill=doc.rad(x - 4, y - 5, 17, [(0, '#fff6c8'), (0.5, '#f0b040'), (1, '#8a5010')]),
               stroke='#4a2a08', stroke_width=3)
    sparkle(doc, w - 70, 48, 16, 0.9)
    sparkle(doc, 64, h - 70, 10, 0.6)
    return doc


def ribbon():
    """The title ribbon across the top of a popup, with folded ends."""
    doc = Doc(560, 140)
    dark, mid, light = '#7a1030', '#d8305a', '#ff8aa0'
    # folded tails
    for s in (1, -1):
        x0 = 0 if s == 1 else 560
        pts = [(x0, 40), (x0 + s * 90, 40), (x0 + s * 90, 120), (x0, 120), (x0 + s * 34, 80)]
        doc.path(poly_d(pts), fill=doc.lin(0, 40, 0, 120, [(0, '#b0204a'), (1, dark)]), stroke='#3a0616',
                 stroke_width=5, stroke_linejoin='round')
        doc.path(poly_d([(x0 + s * 60, 100), (x0 + s * 90, 120), (x0 + s * 90, 100)]), fill='#3a0616', fill_opacity=0.7)
    doc.path('M60 20 Q280 0 500 20 L500 100 Q280 80 60 100 Z',
             fill=doc.lin(0, 10, 0, 100, [(0, light), (0.45, mid), (1, '#a01a44')]), stroke='#3a0616',
             stroke_width=6, stroke_linejoin='round')
    doc.path('M74 30 Q280 12 486 30 L486 52 Q280 34 74 52 Z', fill='#ffffff', fill_opacity=0.28)
    doc.path('M70 92 Q280 72 490 92', fill='none', stroke='#ffd0da', stroke_opacity=0.5, stroke_width=3)
    sparkle(doc, 96, 34, 12, 0.9)
    return doc


def dim():
    """The shade behind an open popup: a soft dark vignette."""
    doc = Doc(64, 64)
    doc.el('rect', x=0, y=0, width=64, height=64, fill=doc.rad(32, 32, 46, [(0, '#0c0626', 0.55), (1, '#06021a', 0.8)]))
    return doc


# ----------------------------------------------------------------------------- buttons
def long_button(colour):
    top, mid, bot, lip, line = BUTTONS[colour]
    doc = Doc(512, 160)
    doc.el('rect', x=8, y=20, width=496, height=136, rx=58, fill='#000000', fill_opacity=0.3)
    doc.el('rect', x=6, y=10, width=500, height=140, rx=60, fill=lip, stroke=line, stroke_width=6)
    doc.el('rect', x=6, y=4, width=500, height=134, rx=60,
           fill=doc.lin(0, 4, 0, 138, [(0, top), (0.45, mid), (1, bot)]), stroke=line, stroke_width=6)
    doc.el('rect', x=22, y=14, width=468, height=56, rx=28,
           fill=doc.lin(0, 14, 0, 70, [(0, '#ffffff', 0.75), (1, '#ffffff', 0.1)]))
    doc.path('M40 112C120 128 392 128 472 112', fill='none', stroke='#ffffff', stroke_opacity=0.35,
             stroke_width=5, stroke_linecap='round')
    sparkle(doc, 58, 34, 14, 0.95)
    return doc


def round_button(colour, icon):
    top, mid, bot, lip, line = BUTTONS[colour]
    doc = Doc(160, 160)
    doc.el('circle', cx=80, cy=86, r=72, fill='#000000', fill_opacity=0.3)
    doc.el('circle', cx=80, cy=82, r=70, fill=lip, stroke=line, stroke_width=6)
    doc.el('circle', cx=80, cy=76, r=70, fill=doc.rad(62, 46, 100, [(0, top), (0.5, mid), (1, bot)]),
           stroke=line, stroke_width=6)
    doc.path('M30 58 A54 50 0 0 1 130 58 Q80 40 30 58 Z', fill='#ffffff', fill_opacity=0.45)
    ICONS[icon](doc, 80, 78)
    sparkle(doc, 46, 42, 10, 0.9)
    return doc


def icon_close(doc, cx, cy):
    for a in (45, -45):
        t = math.radians(a)
        dx, dy = math.cos(t) * 30, math.sin(t) * 30
        doc.el('line', x1=cx - dx, y1=cy - dy + 3, x2=cx + dx, y2=cy + dy + 3, stroke='#000000',
               stroke_opacity=0.3, stroke_width=22, stroke_linecap='round')
        doc.el('line', x1=cx - dx, y1=cy - dy, x2=cx + dx, y2=cy + dy, stroke='#ffffff', stroke_width=18,
               stroke_linecap='round')


def icon_play(doc, cx, cy):
    pts = [(cx - 20, cy - 32), (cx + 34, cy), (cx - 20, cy + 32)]
    doc.path(poly_d([(x, y + 4) for x, y in pts]), fill='#000000', fill_opacity=0.3, stroke='#000000',
             stroke_opacity=0.3, stroke_width=10, stroke_linejoin='round')
    doc.path(poly_d(pts), fill='#ffffff', stroke='#ffffff', stroke_width=10, stroke_linejoin='round')


def speaker(doc, cx, cy, col='#ffffff'):
    doc.path(poly_d([(cx - 34, cy - 12), (cx - 18, cy - 12), (cx + 2, cy - 30), (cx + 2, cy + 30),
                   (cx - 18, cy + 12), (cx - 34, cy + 12)]), fill=col, stroke=col, stroke_width=6,
             stroke_linejoin='round')
    for r in (16, 30):
        doc.path(f'M{f(cx + 10)} {f(cy - r * 0.8)} A{r} {r} 0 0 1 {f(cx + 10)} {f(cy + r * 0.8)}', fill='none',
                 stroke=col, stroke_width=7, stroke_linecap='round')


def icon_sound(doc, cx, cy):
    speaker(doc, cx - 2, cy + 3, '#000000')
    speaker(doc, cx - 2, cy)


def note(doc, cx, cy, col):
    doc.path(f'M{f(cx - 14)} {f(cy + 22)} L{f(cx - 14)} {f(cy - 26)} L{f(cx + 26)} {f(cy - 34)} L{f(cx + 26)} {f(cy + 14)}',
             fill='none', stroke=col, stroke_width=8, stroke_linejoin='round')
    doc.el('ellipse', cx=cx - 24, cy=cy + 24, rx=14, ry=11, fill=col)
    doc.el('ellipse', cx=cx + 16, cy=cy + 16, rx=14, ry=11, fill=col)


def icon_music(doc, cx, cy):
    note(doc, cx, cy + 3, '#000000')
    note(doc, cx, cy, '#ffffff')


def icon_map(doc, cx, cy):
    """A folded map with a marker."""
    for dy, col, op in ((4, '#000000', 0.3), (0, '#ffffff', 1)):
        pts = [(cx - 36, cy - 24 + dy), (cx - 12, cy - 32 + dy), (cx + 12, cy - 24 + dy), (cx + 36, cy - 32 + dy),
               (cx + 36, cy + 26 + dy), (cx + 12, cy + 34 + dy), (cx - 12, cy + 26 + dy), (cx - 36, cy + 34 + dy)]
        doc.path(poly_d(pts), fill=col, fill_opacity=op, stroke=col, stroke_opacity=op, stroke_width=5,
                 stroke_linejoin='round')
    doc.el('line', x1=cx - 12, y1=cy - 30, x2=cx - 12, y2=cy + 26, stroke='#9fb8d8', stroke_width=4)
    doc.el('line', x1=cx + 12, y1=cy - 22, x2=cx + 12, y2=cy + 32, stroke='#9fb8d8', stroke_width=4)
    doc.el('circle', cx=cx + 2, cy=cy - 2, r=10, fill='#e8304a')


def icon_retry(doc, cx, cy):
    for dy, col, op in ((4, '#000000', 0.3), (0, '#ffffff', 1)):
        doc.path(f'M{f(cx + 28)} {f(cy - 8 + dy)} A30 30 0 1 1 {f(cx + 10)} {f(cy - 28 + dy)}', fill='none',
                 stroke=col, stroke_opacity=op, stroke_width=12, stroke_linecap='round')
        doc.path(poly_d([(cx + 4, cy - 44 + dy), (cx + 30, cy - 30 + dy), (cx + 6, cy - 12 + dy)]), fill=col,
                 fill_opacity=op, stroke=col, stroke_opacity=op, stroke_width=5, stroke_linejoin='round')


def icon_info(doc, cx, cy):
    for dy, col, op in ((4, '#000000', 0.3), (0, '#ffffff', 1)):
        doc.el('circle', cx=cx, cy=cy - 28 + dy, r=9, fill=col, fill_opacity=op)
        doc.el('rect', x=cx - 8, y=cy - 12 + dy, width=16, height=44, rx=7, fill=col, fill_opacity=op)


def icon_pause(doc, cx, cy):
    for dy, col, op in ((4, '#000000', 0.3), (0, '#ffffff', 1)):
        for x in (cx - 20, cx + 6):
            doc.el('rect', x=x, y=cy - 28 + dy, width=16, height=56, rx=6, fill=col, fill_opacity=op)


def icon_gear(doc, cx, cy):
    for dy, col, op in ((4, '#000000', 0.3), (0, '#ffffff', 1)):
        pts = []
        for i in range(16):
            a = math.radians(i * 22.5 + 11.25)
            r = 36 if (i // 2) % 2 == 0 else 27
            pts.append((cx + r * math.cos(a), cy + dy + r * math.sin(a)))
        doc.path(poly_d(pts), fill=col, fill_opacity=op, stroke=col, stroke_opacity=op, stroke_width=4,
                 stroke_linejoin='round')
    doc.el('circle', cx=cx, cy=cy, r=12, fill='#1a62c8')


def icon_heart_plus(doc, cx, cy):
    heart(doc, cx, cy, 0.5)


ICONS = {'close': icon_close, 'play': icon_play, 'sound': icon_sound, 'music': icon_music,
         'map': icon_map, 'retry': icon_retry, 'info': icon_info, 'pause': icon_pause,
         'settings': icon_gear}


def off_mark():
    """The red bar over a toggle that is off."""
    doc = Doc(160, 160)
    doc.el('line', x1=36, y1=40, x2=124, y2=128, stroke='#3a0408', stroke_width=26, stroke_linecap='round')
    doc.el('line', x1=36, y1=36, x2=124, y2=124, stroke='#ff3a3a', stroke_width=18, stroke_linecap='round')
    doc.el('line', x1=40, y1=36, x2=80, y2=76, stroke='#ffb0b0', stroke_width=5, stroke_linecap='round')
    return doc


# ----------------------------------------------------------------------------- stars, marks, icons
def star(gold):
    doc = Doc(200, 200)
    pts = star_pts(100, 108, 92, 44, 5, -90)
    doc.path(poly_d([(x, y + 6) for x, y in pts]), fill='#000000', fill_opacity=0.3, stroke='#000000',
             stroke_opacity=0.3, stroke_width=10, stroke_linejoin='round')
    if gold:
        doc.path(poly_d(pts), fill=doc.rad(80, 70, 120, [(0, '#fff8c0'), (0.45, '#ffd030'), (1, '#e08a00')]),
                 stroke='#7a4200', stroke_width=8, stroke_linejoin='round')
        inner = star_pts(100, 108, 56, 27, 5, -90)
        doc.path(poly_d(inner), fill='#ffffff', fill_opacity=0.25)
        sparkle(doc, 66, 62, 16, 1)
    else:
        doc.path(poly_d(pts), fill=doc.lin(0, 16, 0, 200, [(0, '#3a2a80'), (1, '#1a1048')]), stroke='#7a6ac8',
                 stroke_width=8, stroke_linejoin='round')
        inner = star_pts(100, 108, 60, 29, 5, -90)
        doc.path(poly_d(inner), fill='#000000', fill_opacity=0.25)
    return doc


def check(done):
    doc = Doc(120, 120)
    col = ('#b8ff8a', '#3cc43a', '#11701c') if done else ('#ffb0a0', '#e84a40', '#8a1418')
    doc.el('circle', cx=60, cy=64, r=52, fill='#000000', fill_opacity=0.3)
    doc.el('circle', cx=60, cy=60, r=52, fill=doc.rad(46, 40, 80, [(0, col[0]), (0.5, col[1]), (1, col[2])]),
           stroke='#102010' if done else '#401010', stroke_width=5)
    doc.path('M24 44 A40 36 0 0 1 96 44 Q60 30 24 44 Z', fill='#ffffff', fill_opacity=0.45)
    if done:
        doc.path('M34 62 L52 80 L88 40', fill='none', stroke='#ffffff', stroke_width=14, stroke_linecap='round',
                 stroke_linejoin='round')
    else:
        for a, b, c, d in ((40, 40, 80, 80), (80, 40, 40, 80)):
            doc.el('line', x1=a, y1=b, x2=c, y2=d, stroke='#ffffff', stroke_width=13, stroke_linecap='round')
    return doc


def gem():
    doc = Doc(128, 128)
    top = [(24, 46), (44, 20), (84, 20), (104, 46)]
    doc.path(poly_d([(24, 50), (104, 50), (64, 118)]), fill='#000000', fill_opacity=0.25)
    doc.path(poly_d(top + [(64, 112)]), fill=doc.lin(0, 20, 0, 112, [(0, '#b8f4ff'), (0.5, '#30b8f0'), (1, '#0a4aa8')]),
             stroke='#062a60', stroke_width=5, stroke_linejoin='round')
    doc.path(poly_d([(24, 46), (104, 46), (64, 112)]), fill='#0a4aa8', fill_opacity=0.35)
    doc.path(poly_d([(44, 20), (64, 46), (84, 20)]), fill='#ffffff', fill_opacity=0.45)
    doc.path(poly_d([(44, 46), (64, 112), (84, 46)]), fill='#ffffff', fill_opacity=0.18)
    sparkle(doc, 42, 32, 10, 1)
    return doc


def heart(doc=None, cx=64, cy=64, s=1.0):
    own = doc is None
    if own:
        doc = Doc(128, 128)

    def hd(dy):
        return (f'M{f(cx)} {f(cy + 44 * s + dy)} C{f(cx - 70 * s)} {f(cy - 4 * s + dy)} {f(cx - 40 * s)} '
                f'{f(cy - 56 * s + dy)} {f(cx)} {f(cy - 26 * s + dy)} C{f(cx + 40 * s)} {f(cy - 56 * s + dy)} '
                f'{f(cx + 70 * s)} {f(cy - 4 * s + dy)} {f(cx)} {f(cy + 44 * s + dy)} Z')
    doc.path(hd(5 * s), fill='#000000', fill_opacity=0.3)
    doc.path(hd(0), fill=doc.rad(cx - 20 * s, cy - 24 * s, 80 * s, [(0, '#ffb0c0'), (0.45, '#f03a5a'), (1, '#a0102a')]),
             stroke='#4a0614', stroke_width=5 * s, stroke_linejoin='round')
    doc.el('ellipse', cx=cx - 22 * s, cy=cy - 22 * s, rx=14 * s, ry=9 * s, fill='#ffffff', fill_opacity=0.6)
    if own:
        sparkle(doc, cx + 24 * s, cy - 26 * s, 8, 0.9)
    return doc


def video():
    """A film screen with a play mark: the rewarded-video offer."""
    doc = Doc(160, 128)
    doc.el('rect', x=10, y=22, width=140, height=100, rx=18, fill='#000000', fill_opacity=0.3)
    doc.el('rect', x=8, y=14, width=144, height=100, rx=18,
           fill=doc.lin(0, 14, 0, 114, [(0, '#ffe26a'), (1, '#f08a10')]), stroke='#5a2a00', stroke_width=5)
    doc.el('rect', x=24, y=28, width=112, height=72, rx=10,
           fill=doc.lin(0, 28, 0, 100, [(0, '#4a3aa8'), (1, '#1a1058')]))
    doc.path(poly_d([(68, 44), (98, 64), (68, 84)]), fill='#ffffff', stroke='#ffffff', stroke_width=6,
             stroke_linejoin='round')
    sparkle(doc, 30, 24, 9, 0.9)
    return doc


def bar(fill):
    doc = Doc(400, 48)
    if fill:
        doc.el('rect', x=4, y=4, width=392, height=40, rx=20,
               fill=doc.lin(0, 4, 0, 44, [(0, '#fff2a0'), (0.5, '#ffb82a'), (1, '#e86a00')]))
        doc.el('rect', x=14, y=8, width=372, height=12, rx=6, fill='#ffffff', fill_opacity=0.5)
    else:
        doc.el('rect', x=2, y=2, width=396, height=44, rx=22, fill='#140a3a', stroke='#8a78e0', stroke_width=4)
    return doc


def logo_gems():
    """Three gems around a sparkle: the crest above the menu title."""
    doc = Doc(360, 200)
    doc.el('ellipse', cx=180, cy=180, rx=150, ry=16, fill='#000000', fill_opacity=0.25)
    specs = ((96, 118, 0.78, ('#ffc0c8', '#f0384a', '#8a0a1a')), (264, 118, 0.78, ('#c8ffb0', '#3cc43a', '#0a6018')),
             (180, 96, 1.0, ('#b8f4ff', '#30b8f0', '#0a4aa8')))
    for cx, cy, s, (a, b, c) in specs:
        pts = [(cx - 60 * s, cy - 20 * s), (cx - 30 * s, cy - 60 * s), (cx + 30 * s, cy - 60 * s), (cx + 60 * s, cy - 20 * s),
               (cx, cy + 64 * s)]
        doc.path(poly_d(pts), fill=doc.lin(0, cy - 60 * s, 0, cy + 64 * s, [(0, a), (0.5, b), (1, c)]), stroke='#10082a',
                 stroke_width=6, stroke_linejoin='round')
        doc.path(poly_d([(cx - 60 * s, cy - 20 * s), (cx + 60 * s, cy - 20 * s), (cx, cy + 64 * s)]), fill=c,
                 fill_opacity=0.3)
        doc.path(poly_d([(cx - 30 * s, cy - 60 * s), (cx, cy - 20 * s), (cx + 30 * s, cy - 60 * s)]), fill='#ffffff',
                 fill_opacity=0.45)
    sparkle(doc, 140, 44, 18, 1)
    sparkle(doc, 300, 56, 12, 0.9)
    sparkle(doc, 52, 70, 10, 0.8)
    return doc


def main():
    frame(480, 640).save('frame_tall.svg')
    frame(480, 460).save('frame_wide.svg')
    ribbon().save('ribbon.svg')
    dim().save('dim.svg')
    for colour in BUTTONS:
        long_button(colour).save(f'button_{colour}.svg')
    round_button('red', 'close').save('round_close.svg')
    round_button('green', 'play').save('round_play.svg')
    round_button('blue', 'sound').save('toggle_sound.svg')
    round_button('purple', 'music').save('toggle_music.svg')
    round_button('orange', 'map').save('round_map.svg')
    round_button('green', 'retry').save('round_retry.svg')
    round_button('blue', 'info').save('round_info.svg')
    round_button('orange', 'pause').save('round_pause.svg')
    round_button('blue', 'settings').save('round_settings.svg')
    off_mark().save('off_mark.svg')
    star(True).save('star_gold.svg')
    star(False).save('star_slot.svg')
    check(True).save('check.svg')
    check(False).save('uncheck.svg')
    gem().save('gem.svg')
    heart().save('heart.svg')
    video().save('video.svg')
    bar(False).save('bar_back.svg')
    bar(True).save('bar_fill.svg')
    logo_gems().save('logo_gems.svg')
    print(f'{len(written)} files written to {OUT}')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Generates the Gemfall boost pictures as small, self-contained SVG files.

Boost icons are round medallions (a coloured disc, a gold rim, a gloss) with the boost's picture
on top; the badges, the lock and the effects' pictures go with them. Like the board sprites,
everything is paths, basic shapes and linear/radial gradients with plain attributes, so that
nanosvg (SDL_image's SVG loader) draws them as a browser does: no filters, masks, text or CSS.

The SVG basics (Doc, gradients, stars, sparkles, output folder) come from svg_kit.py.

    python3 tools/art/boost_sprites.py            # writes into assets/Sprites/Boosts/
    python3 tools/art/boost_sprites.py /tmp/out   # or into another folder
"""
import math
import os

from svg_kit import Doc, f, poly_d, round_rect_d, star_pts, use_output, written

OUT = use_output('Boosts')

# The six piece colours, as on the board.
PIECES = ['#ff4b4b', '#ff9a2e', '#45d463', '#4aa3ff', '#b86bff', '#ffe14a']
GOLD = ['#fff3b0', '#ffd24a', '#c98a12', '#7a4a05']
INK = '#2a1240'


def shadow(d, cx, cy, rx, ry):
    """A soft contact shadow: an ellipse filled with a radial fade."""
    g = d.rad(cx, cy, rx, [(0, '#000000', 0.35), (1, '#000000', 0)])
    d.el('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=g)


def gloss(d, cx, cy, r):
    """A soft highlight over the top half of a round shape."""
    g = d.lin(0, cy - r, 0, cy + r * 0.1, [(0, '#ffffff', 0.55), (1, '#ffffff', 0)])
    d.el('ellipse', cx=float(cx), cy=float(cy - r * 0.45), rx=float(r * 0.78),
         ry=float(r * 0.5), fill=g)


# ----------------------------------------------------------------------------- medallions
def medallion(d, top, bottom):
    """The round base of every boost icon: a disc in two tones with a gold rim."""
    cx = cy = 128
    shadow(d, 128, 236, 96, 14)
    rim = d.lin(0, 10, 0, 246, [(0, GOLD[0]), (0.35, GOLD[1]), (0.75, GOLD[2]), (1, GOLD[3])])
    d.circle(cx, cy, 118, fill=rim)
    d.circle(cx, cy, 118, fill='none', stroke=INK, stroke_width=5.0)
    inner = d.rad(104, 92, 130, [(0, top), (0.7, bottom), (1, bottom)], fx=96, fy=80)
    d.circle(cx, cy, 102, fill=inner)
    d.circle(cx, cy, 102, fill='none', stroke=GOLD[3], stroke_width=3.0, stroke_opacity=0.7)
    ring = d.rad(cx, cy, 102, [(0.82, '#000000', 0), (1, '#000000', 0.28)])
    d.circle(cx, cy, 102, fill=ring)


def medallion_gloss(d):
    g = d.lin(0, 30, 0, 128, [(0, '#ffffff', 0.42), (1, '#ffffff', 0)])
    d.el('ellipse', cx=128.0, cy=74.0, rx=80.0, ry=46.0, fill=g)


def digit_strokes(d, glyphs, cx, cy, size, color, width, outline=INK):
    """Draws "+", "5" and "3"/"0" as thick rounded strokes (no fonts in SVG sprites)."""
    shapes = {
        '+': ['M-0.35 0 L0.35 0', 'M0 -0.35 L0 0.35'],
        '5': ['M0.32 -0.5 L-0.28 -0.5 L-0.32 -0.02 Q0.42 -0.16 0.38 0.2 Q0.3 0.55 -0.34 0.44'],
        '3': ['M-0.3 -0.46 Q0.38 -0.62 0.3 -0.22 Q0.24 0 -0.06 0 Q0.4 0 0.34 0.26 '
              'Q0.26 0.6 -0.34 0.44'],
        '0': ['M0 -0.5 Q0.36 -0.5 0.36 0 Q0.36 0.5 0 0.5 Q-0.36 0.5 -0.36 0 Q-0.36 -0.5 0 -0.5 Z'],
    }
    step = size * 0.92
    x0 = cx - step * (len(glyphs) - 1) / 2
    paths = []
    for k, g in enumerate(glyphs):
        ox = x0 + k * step
        for seg in shapes[g]:
            out, num = [], ''
            toks = seg.replace('M', ' M ').replace('L', ' L ').replace('Q', ' Q ').replace(
                'Z', ' Z ').split()
            coords = []
            for t in toks:
                if t in 'MLQZ':
                    out.append(t)
                else:
                    coords.append(float(t))
                    if len(coords) == 2:
                        out.append(f'{f(ox + coords[0] * size)} {f(cy + coords[1] * size)}')
                        coords = []
            paths.append(' '.join(out))
    # Every outline first, so that crossing strokes join without a seam.
    for dd in paths:
        d.stroke(dd, outline, width + 10)
    for dd in paths:
        d.stroke(dd, color, width)


def icon_extra_moves():
    d = Doc()
    medallion(d, '#7fe39a', '#1f8a4c')
    digit_strokes(d, '+5', 128, 132, 78, '#ffffff', 20)
    medallion_gloss(d)
    d.save('extra_moves.svg')


def stopwatch(d, cx, cy, r, face='#ffffff'):
    g = d.lin(0, cy - r, 0, cy + r, [(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])])
    d.el('rect', x=float(cx - 10), y=float(cy - r - 22), width=20.0, height=20.0, rx=4.0,
         fill=g, stroke=INK, stroke_width=4.0)
    d.stroke(f'M{f(cx + r * 0.7)} {f(cy - r * 0.85)} L{f(cx + r * 0.9)} {f(cy - r * 1.05)}', INK, 14)
    d.stroke(f'M{f(cx + r * 0.7)} {f(cy - r * 0.85)} L{f(cx + r * 0.9)} {f(cy - r * 1.05)}', GOLD[1], 7)
    d.circle(cx, cy, r, fill=g, stroke=INK, stroke_width=5.0)
    fg = d.rad(cx - r * 0.3, cy - r * 0.3, r, [(0, face), (1, '#d8e6ff')])
    d.circle(cx, cy, r * 0.78, fill=fg)
    for i in range(12):
        a = math.radians(i * 30)
        r1, r2 = r * 0.62, r * 0.72
        d.stroke(f'M{f(cx + r1 * math.sin(a))} {f(cy - r1 * math.cos(a))} '
                 f'L{f(cx + r2 * math.sin(a))} {f(cy - r2 * math.cos(a))}', '#4a3a78',
                 3 if i % 3 else 5)
    d.stroke(f'M{f(cx)} {f(cy)} L{f(cx)} {f(cy - r * 0.52)}', INK, 6)
    d.stroke(f'M{f(cx)} {f(cy)} L{f(cx + r * 0.36)} {f(cy + r * 0.12)}', '#e8324a', 5)
    d.circle(cx, cy, 6, fill=INK)


def icon_extra_time():
    d = Doc()
    medallion(d, '#8fd3ff', '#1c5fb8')
    stopwatch(d, 112, 128, 56)
    digit_strokes(d, '+', 174, 168, 52, '#ffffff', 16)
    medallion_gloss(d)
    d.save('extra_time.svg')


def bomb_shape(d, cx, cy, r, spark=True):
    body = d.rad(cx - r * 0.35, cy - r * 0.35, r * 1.3,
                 [(0, '#6b6f86'), (0.45, '#2b2d3d'), (1, '#0b0b14')])
    # Fuse holder and fuse.
    d.el('rect', x=float(cx - r * 0.28), y=float(cy - r * 1.12), width=float(r * 0.56),
         height=float(r * 0.34), rx=5.0, fill=d.lin(0, 0, 0, 1, [(0, '#9aa0b8'), (1, '#50546a')]),
         stroke=INK, stroke_width=4.0)
    fuse = (f'M{f(cx)} {f(cy - r * 1.1)} Q{f(cx + r * 0.2)} {f(cy - r * 1.6)} '
            f'{f(cx + r * 0.7)} {f(cy - r * 1.5)}')
    d.stroke(fuse, INK, 14)
    d.stroke(fuse, '#d9b27a', 7)
    d.circle(cx, cy, r, fill=body, stroke=INK, stroke_width=5.0)
    gloss(d, cx - r * 0.1, cy - r * 0.1, r * 0.8)
    d.circle(cx - r * 0.42, cy - r * 0.42, r * 0.13, fill='#ffffff', fill_opacity=0.85)
    if spark:
        sx, sy = cx + r * 0.72, cy - r * 1.5
        g = d.rad(sx, sy, 34, [(0, '#ffffff'), (0.3, '#fff1a0'), (0.7, '#ff9a2e', 0.6),
                               (1, '#ff5a1e', 0)])
        d.circle(sx, sy, 34, fill=g)
        d.path(poly_d(star_pts(sx, sy, 26, 8, 8)), fill='#fff6c8')


def icon_bomb():
    d = Doc()
    medallion(d, '#ff9f8a', '#b8262f')
    bomb_shape(d, 122, 146, 58)
    medallion_gloss(d)
    d.save('bomb.svg')


def bomb_drop():
    """The bomb that falls on a piece: the icon's bomb without its medallion."""
    d = Doc()
    shadow(d, 128, 232, 70, 12)
    bomb_shape(d, 120, 150, 72)
    d.save('bomb_drop.svg')


def wedge(cx, cy, r0, r1, a0, a1):
    p = lambda r, a: (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    x0, y0 = p(r1, a0)
    x1, y1 = p(r1, a1)
    x2, y2 = p(r0, a1)
    x3, y3 = p(r0, a0)
    return (f'M{f(x0)} {f(y0)} A{f(r1)} {f(r1)} 0 0 1 {f(x1)} {f(y1)} L{f(x2)} {f(y2)} '
            f'A{f(r0)} {f(r0)} 0 0 0 {f(x3)} {f(y3)} Z')


def icon_random_color():
    d = Doc()
    medallion(d, '#f3e6ff', '#6a3fb8')
    cx, cy = 128, 132
    for i, c in enumerate(PIECES):
        a0 = -90 + i * 60
        g = d.rad(cx, cy, 78, [(0, '#ffffff'), (0.35, c), (1, c)])
        d.path(wedge(cx, cy, 26, 76, a0 + 2, a0 + 58), fill=g, stroke=INK, stroke_width=4.0)
    # Two arrows chasing round the wheel: the colours change.
    for a in (20, 200):
        r = 90
        a0, a1 = math.radians(a), math.radians(a + 70)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        arc = f'M{f(x0)} {f(y0)} A{r} {r} 0 0 1 {f(x1)} {f(y1)}'
        d.stroke(arc, INK, 16)
        d.stroke(arc, '#ffffff', 8)
        t = a1 + math.pi / 2
        hx, hy = x1 + 16 * math.cos(t), y1 + 16 * math.sin(t)
        n = a1
        tip = [(hx, hy), (x1 + 14 * math.cos(n), y1 + 14 * math.sin(n)),
               (x1 - 14 * math.cos(n), y1 - 14 * math.sin(n))]
        d.path(poly_d(tip), fill='#ffffff', stroke=INK, stroke_width=4.0, stroke_linejoin='round')
    d.circle(cx, cy, 24, fill=d.rad(cx - 6, cy - 6, 26, [(0, '#ffffff'), (1, '#e4d6ff')]),
             stroke=INK, stroke_width=4.0)
    medallion_gloss(d)
    d.save('random_color.svg')


def icon_hand():
    d = Doc()
    medallion(d, '#ffe49a', '#d47a12')
    # A two-way arrow above a pointing glove: swap any two pieces.
    arrow = 'M70 66 L186 66'
    d.stroke(arrow, INK, 20)
    d.stroke(arrow, '#ffffff', 10)
    for tip in ([(52, 66), (76, 50), (76, 82)], [(204, 66), (180, 50), (180, 82)]):
        d.path(poly_d(tip), fill='#ffffff', stroke=INK, stroke_width=4.0, stroke_linejoin='round')
    glove = d.lin(0, 90, 0, 220, [(0, '#ffffff'), (1, '#d9dff2')])
    # Index finger up, three curled fingers, thumb, palm and cuff.
    palm = ('M96 150 Q96 128 112 126 L112 100 Q112 86 126 86 Q140 86 140 100 L140 130 '
            'Q160 126 166 140 Q184 138 186 154 Q198 156 196 176 L192 198 Q186 216 164 218 '
            'L118 218 Q98 214 94 196 L88 170 Q80 152 96 150 Z')
    d.path(palm, fill=glove, stroke=INK, stroke_width=6.0, stroke_linejoin='round')
    for seg in ('M140 132 L140 156', 'M166 142 L166 160', 'M112 150 L112 168'):
        d.stroke(seg, '#9aa3c4', 4)
    cuff = d.lin(0, 206, 0, 236, [(0, '#ff8a3d'), (1, '#c2410c')])
    d.path(round_rect_d(110, 206, 64, 26, 8), fill=cuff, stroke=INK, stroke_width=5.0)
    medallion_gloss(d)
    d.save('hand.svg')


def gift(d, cx, cy, s, box, ribbon):
    w = 96 * s
    h = 72 * s
    g = d.lin(0, cy - h / 2, 0, cy + h / 2, [(0, box[0]), (1, box[1])])
    d.path(round_rect_d(cx - w / 2, cy - h / 2 + 10 * s, w, h, 8 * s), fill=g, stroke=INK,
           stroke_width=5.0 * s)
    lid = d.lin(0, cy - h / 2 - 12 * s, 0, cy - h / 2 + 16 * s, [(0, box[0]), (1, box[1])])
    d.path(round_rect_d(cx - w / 2 - 8 * s, cy - h / 2 - 10 * s, w + 16 * s, 26 * s, 7 * s), fill=lid,
           stroke=INK, stroke_width=5.0 * s)
    rg = d.lin(cx - 10 * s, 0, cx + 10 * s, 0, [(0, ribbon[0]), (0.5, '#ffffff'), (1, ribbon[1])])
    d.el('rect', x=float(cx - 9 * s), y=float(cy - h / 2 - 10 * s), width=float(18 * s),
         height=float(h + 20 * s), fill=rg, stroke=INK, stroke_width=3.0 * s)
    for sgn in (-1, 1):
        bow = (f'M{f(cx)} {f(cy - h / 2 - 10 * s)} C{f(cx + sgn * 40 * s)} {f(cy - h / 2 - 52 * s)} '
               f'{f(cx + sgn * 52 * s)} {f(cy - h / 2 - 4 * s)} {f(cx)} {f(cy - h / 2 - 10 * s)} Z')
        d.path(bow, fill=ribbon[0], stroke=INK, stroke_width=4.0 * s, stroke_linejoin='round')
    d.circle(cx, cy - h / 2 - 10 * s, 8 * s, fill=ribbon[1], stroke=INK, stroke_width=3.0 * s)


def icon_packages():
    d = Doc()
    medallion(d, '#ffb3d9', '#b0237a')
    gift(d, 128, 150, 1.0, ('#7fd0ff', '#2a74d6'), ('#ffe14a', '#e0a800'))
    medallion_gloss(d)
    d.save('packages.svg')


def icon_stripes():
    d = Doc()
    medallion(d, '#ffd0a8', '#c24d12')
    cx, cy, r = 128, 136, 60
    # A beam through a striped gem.
    beam = d.lin(0, cy - 18, 0, cy + 18, [(0, '#fff6c8', 0), (0.5, '#ffffff', 0.95), (1, '#fff6c8', 0)])
    d.el('rect', x=24.0, y=float(cy - 18), width=208.0, height=36.0, rx=18.0, fill=beam)
    body = d.rad(cx - 20, cy - 24, r * 1.3, [(0, '#ffb0b0'), (0.5, PIECES[0]), (1, '#8e1420')])
    d.circle(cx, cy, r, fill=body, stroke=INK, stroke_width=5.0)
    for k in (-2, -1, 0, 1, 2):
        y = cy + k * 19
        half = math.sqrt(max(0, r * r - (k * 19) ** 2)) - 6
        d.stroke(f'M{f(cx - half)} {f(y)} L{f(cx + half)} {f(y)}', '#ffffff', 7,
                 stroke_opacity=0.9)
    gloss(d, cx, cy, r)
    medallion_gloss(d)
    d.save('stripes.svg')


def color_bomb(d, cx, cy, r):
    halo = d.rad(cx, cy, r * 1.45, [(0.6, '#ffffff', 0.0), (0.75, '#ff9af0', 0.5),
                                    (0.9, '#8ad8ff', 0.35), (1, '#ffffff', 0)])
    d.circle(cx, cy, r * 1.45, fill=halo)
    body = d.rad(cx - r * 0.35, cy - r * 0.4, r * 1.3, [(0, '#5a4a7a'), (0.5, '#22163a'),
                                                        (1, '#0a0614')])
    d.circle(cx, cy, r, fill=body, stroke=INK, stroke_width=5.0)
    k = 0
    for ring, n in ((0.35, 5), (0.68, 10)):
        for i in range(n):
            a = math.radians(i * 360 / n + ring * 90)
            x, y = cx + r * ring * math.cos(a), cy + r * ring * math.sin(a)
            d.el('rect', x=float(x - 7), y=float(y - 3), width=14.0, height=6.0, rx=3.0,
                 fill=PIECES[k % 6], transform=f'rotate({f(math.degrees(a) * 1.7)} {f(x)} {f(y)})')
            k += 1
    gloss(d, cx, cy, r)


def icon_colorful_bomb():
    d = Doc()
    medallion(d, '#c7f0ff', '#3a2a8a')
    color_bomb(d, 128, 134, 62)
    medallion_gloss(d)
    d.save('colorful_bomb.svg')


# ----------------------------------------------------------------------------- badges
def lock():
    d = Doc()
    # A veil over the whole icon, then a padlock in the middle.
    veil = d.rad(128, 128, 120, [(0, '#1a0b2e', 0.55), (0.9, '#1a0b2e', 0.7), (1, '#1a0b2e', 0)])
    d.circle(128, 128, 120, fill=veil)
    shackle = 'M92 122 L92 92 Q92 56 128 56 Q164 56 164 92 L164 122'
    d.stroke(shackle, INK, 30)
    d.stroke(shackle, d.lin(0, 56, 0, 122, [(0, '#e8ecf6'), (1, '#8b93ad')]), 16)
    body = d.lin(0, 112, 0, 206, [(0, GOLD[0]), (0.4, GOLD[1]), (1, GOLD[2])])
    d.path(round_rect_d(70, 112, 116, 94, 16), fill=body, stroke=INK, stroke_width=6.0)
    d.circle(128, 150, 13, fill=INK)
    d.path('M122 154 L134 154 L138 184 L118 184 Z', fill=INK)
    g = d.lin(0, 112, 0, 150, [(0, '#ffffff', 0.55), (1, '#ffffff', 0)])
    d.path(round_rect_d(80, 118, 96, 28, 10), fill=g)
    d.save('lock.svg')


def round_badge(name, top, bottom, draw):
    d = Doc()
    shadow(d, 128, 232, 80, 14)
    d.circle(128, 128, 112, fill='#ffffff', stroke=INK, stroke_width=8.0)
    g = d.rad(100, 90, 130, [(0, top), (1, bottom)], fx=96, fy=80)
    d.circle(128, 128, 96, fill=g)
    draw(d)
    gloss(d, 128, 128, 96)
    d.save(name)


def badges():
    round_badge('badge.svg', '#ff6b8a', '#b3123a', lambda d: None)

    def plus(d):
        for seg in ('M128 76 L128 180', 'M76 128 L180 128'):
            d.stroke(seg, '#0b4a1e', 42)
            d.stroke(seg, '#ffffff', 28)
    round_badge('plus.svg', '#8af07a', '#1a9a3a', plus)

    def tick(d):
        seg = 'M78 132 L114 168 L180 92'
        d.stroke(seg, '#0b4a1e', 40)
        d.stroke(seg, '#ffffff', 26)
    round_badge('check.svg', '#8af07a', '#1a9a3a', tick)

    def cross(d):
        for seg in ('M88 88 L168 168', 'M168 88 L88 168'):
            d.stroke(seg, '#5a0a14', 40)
            d.stroke(seg, '#ffffff', 26)
    round_badge('close.svg', '#ff8a7a', '#c21c2c', cross)


def gem():
    d = Doc()
    shadow(d, 128, 226, 76, 14)
    outline = poly_d([(60, 92), (96, 52), (160, 52), (196, 92), (128, 212)])
    d.path(outline, fill=d.lin(0, 52, 0, 212, [(0, '#9ff3ff'), (1, '#1a7ad6')]), stroke=INK,
           stroke_width=8.0, stroke_linejoin='round')
    d.path(poly_d([(60, 92), (196, 92), (128, 212)]),
           fill=d.lin(60, 0, 196, 0, [(0, '#3aa8ff'), (0.5, '#7fdcff'), (1, '#1560c0')]))
    d.path(poly_d([(96, 52), (128, 92), (160, 52)]), fill='#d8fbff', fill_opacity=0.8)
    d.path(poly_d([(96, 92), (128, 212), (160, 92)]), fill='#ffffff', fill_opacity=0.25)
    d.path(outline, fill='none', stroke=INK, stroke_width=8.0, stroke_linejoin='round')
    d.path(poly_d(star_pts(92, 70, 16, 4, 4)), fill='#ffffff')
    d.save('gem.svg')


# ----------------------------------------------------------------------------- effects
def bomb_blast():
    d = Doc()
    glow = d.rad(128, 128, 126, [(0, '#ffffff'), (0.25, '#fff3b0'), (0.55, '#ffb02e', 0.7),
                                 (1, '#ff4b1e', 0)])
    d.circle(128, 128, 126, fill=glow)
    d.path(poly_d(star_pts(128, 128, 110, 40, 10)), fill=d.rad(128, 128, 110, [(0, '#ffffff'),
                                                               (0.6, '#ffe27a'),
                                                               (1, '#ff8a1e', 0.2)]))
    d.path(poly_d(star_pts(128, 128, 60, 26, 8, rot=-68)), fill='#ffffff', fill_opacity=0.9)
    d.save('bomb_blast.svg')


def color_swirl():
    d = Doc()
    glow = d.rad(128, 128, 126, [(0, '#ffffff', 0.9), (0.5, '#ffffff', 0.25), (1, '#ffffff', 0)])
    d.circle(128, 128, 126, fill=glow)
    for i, c in enumerate(PIECES):
        a0 = math.radians(i * 60)
        pts = []
        for k in range(13):
            t = k / 12
            r = 16 + 100 * t
            a = a0 + t * 2.2
            pts.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
        arm = 'M' + ' L'.join(f'{f(x)} {f(y)}' for x, y in pts)
        d.stroke(arm, c, 22, stroke_opacity=0.9)
        d.stroke(arm, '#ffffff', 6, stroke_opacity=0.7)
    d.circle(128, 128, 22, fill='#ffffff')
    d.save('color_swirl.svg')


def circle_expl():
    d = Doc()
    ring = d.rad(128, 128, 124, [(0, '#ffffff', 0), (0.62, '#ffffff', 0), (0.8, '#ffffff', 0.95),
                                 (0.88, '#fff3d0', 0.6), (1, '#ffffff', 0)])
    d.circle(128, 128, 124, fill=ring)
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 128 + 100 * math.cos(a), 128 + 100 * math.sin(a)
        d.path(poly_d(star_pts(x, y, 12, 3, 4)), fill='#ffffff')
    d.save('circle_expl.svg')


def offer():
    d = Doc(256, 352)
    d.path(round_rect_d(8, 14, 240, 330, 30), fill='#000000', fill_opacity=0.25)
    d.path(round_rect_d(6, 6, 244, 330, 30), fill=d.lin(0, 6, 0, 336, [(0, GOLD[0]), (0.5, GOLD[1]),
                                                              (1, GOLD[2])]),
           stroke=INK, stroke_width=6.0)
    d.path(round_rect_d(18, 18, 220, 306, 22), fill=d.lin(0, 18, 0, 324, [(0, '#6a4ad8'), (0.6, '#3a2296'),
                                                                 (1, '#24125e')]))
    # A lighter strip at the bottom carries the price.
    d.path(round_rect_d(26, 244, 204, 72, 18), fill='#12083a', fill_opacity=0.55)
    d.path(round_rect_d(26, 26, 204, 96, 20), fill=d.lin(0, 26, 0, 122, [(0, '#ffffff', 0.35),
                                                                (1, '#ffffff', 0)]))
    for (x, y) in ((40, 40), (216, 40)):
        d.path(poly_d(star_pts(x, y, 10, 3, 4)), fill='#fff3b0')
    d.save('offer.svg')


def boost_bar():
    d = Doc(1024, 224)
    d.path(round_rect_d(10, 20, 1004, 196, 90), fill='#000000', fill_opacity=0.22)
    d.path(round_rect_d(6, 8, 1012, 196, 90), fill=d.lin(0, 8, 0, 204, [(0, '#5a3cc0', 0.92),
                                                               (1, '#2a1670', 0.92)]),
           stroke=GOLD[2], stroke_width=6.0)
    d.path(round_rect_d(30, 22, 964, 70, 40), fill=d.lin(0, 22, 0, 92, [(0, '#ffffff', 0.22),
                                                               (1, '#ffffff', 0)]))
    d.save('boost_bar.svg')


def main():
    for make in (icon_extra_moves, icon_extra_time, icon_bomb, bomb_drop, icon_random_color, icon_hand,
                 icon_packages, icon_stripes, icon_colorful_bomb, lock, badges, gem, bomb_blast,
                 color_swirl, circle_expl, offer, boost_bar):
        make()
    print(f'{len(written)} sprites written to {os.path.normpath(OUT)}')


if __name__ == '__main__':
    main()

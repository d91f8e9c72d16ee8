#!/usr/bin/env python3
"""Generates the game screen's pictures as self-contained SVG files: the three level
backgrounds, the HUD frames and goal icons, and the tutorial's overlay, hand and pages.

Only paths, basic shapes and linear/radial gradients with plain attributes are used, so that
nanosvg (SDL_image's SVG loader) draws them as a browser would. Pictures never hold words:
every text the player reads comes from the language files.

The SVG basics (Doc, gradients, stars, sparkles, output folder) come from svg_kit.py.

    python3 tools/art/hud_sprites.py [SPRITES_DIR]
"""
import math
import random

import svg_kit
from svg_kit import Doc, f, poly_d, round_rect_d, star_pts, use_output

use_output()  # argv[1], else assets/Sprites/


def rounded(x, y, w, h, r):
    """The HUD's rounded rectangle: soft quadratic corners, compact path data."""
    return round_rect_d(x, y, w, h, r, arcs=False, sep='')


def sparkle(doc, cx, cy, r, op=0.9):
    """A twinkle without a glow."""
    svg_kit.sparkle(doc, cx, cy, r, op, glow=None)


# ----------------------------------------------------------------------------- backgrounds
W, H = 1080, 1920


def hills(doc, base, amp, waves, phase, top, bottom, rnd):
    pts = []
    for k in range(0, 41):
        x = W * k / 40
        y = base - amp * (0.6 * math.sin(waves * x / W * math.pi * 2 + phase) +
                          0.4 * math.sin(waves * 2.3 * x / W * math.pi * 2 + phase * 1.7))
        pts.append((x, y))
    d = f'M0 {H}L' + 'L'.join(f'{f(x)} {f(y)}' for x, y in pts) + f'L{W} {H}Z'
    doc.path(d, fill=doc.lin(0, base - amp, 0, base + 500, [(0, top), (1, bottom)]))
    return pts


def tree(doc, x, y, s, leaf, dark):
    doc.rect(x - 6 * s, y - 40 * s, 12 * s, 44 * s, fill='#5a3a22')
    g = doc.rad(x - 14 * s, y - 90 * s, 70 * s, [(0, leaf), (1, dark)])
    for dx, dy, r in ((0, -88, 44), (-30, -64, 32), (30, -62, 34), (0, -118, 30)):
        doc.circle(x + dx * s, y + dy * s, r * s, fill=g)


def meadow():
    rnd = random.Random(11)
    doc = Doc(W, H)
    doc.rect(0, 0, W, H, fill=doc.lin(0, 0, 0, H, [(0, '#4aa8f0'), (0.45, '#9fd8ff'),
                                                      (0.62, '#e4f6ff'), (1, '#ffffff')]))
    doc.circle(820, 300, 260, fill=doc.rad(820, 300, 260, [(0, '#fffbe0', 0.9), (0.35, '#fff4c0', 0.35),
                                                              (1, '#fff4c0', 0)]))
    doc.circle(820, 300, 92, fill=doc.rad(800, 280, 92, [(0, '#fffef4'), (1, '#ffe98a')]))
    cloud = doc.lin(0, 0, 0, 120, [(0, '#ffffff'), (1, '#e2f1ff')])
    for cx, cy, s in ((200, 260, 1.2), (560, 520, 0.9), (900, 760, 1.0), (160, 880, 0.8)):
        for dx, dy, r in ((0, 0, 60), (60, -22, 70), (130, 0, 56), (66, 18, 60)):
            doc.circle(cx + dx * s, cy + dy * s, r * s, fill='#ffffff', fill_opacity=0.85)
    far = hills(doc, 1150, 60, 1.3, 0.4, '#9edc8a', '#6fbf62', rnd)
    for k in range(6):
        tree(doc, 90 + k * 190 + rnd.uniform(-30, 30), 1150 + rnd.uniform(-40, 10), 0.7, '#5fbf55', '#2f8a3a')
    hills(doc, 1380, 80, 0.9, 2.1, '#7fd064', '#4aa844', rnd)
    hills(doc, 1620, 70, 1.1, 4.0, '#5dbb4c', '#2f8a36', rnd)
    # flowers
    for k in range(70):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(1300, 1900)
        col = rnd.choice(['#ff6f91', '#ffd84a', '#ffffff', '#c38bff', '#ff9f43'])
        r = rnd.uniform(6, 12) * (0.6 + (y - 1300) / 1200)
        for a in range(5):
            ang = a * 72 * math.pi / 180
            doc.circle(x + r * 0.9 * math.cos(ang), y + r * 0.9 * math.sin(ang), r * 0.6, fill=col)
        doc.circle(x, y, r * 0.45, fill='#ffe066')
    for k in range(14):
        sparkle(doc, rnd.uniform(0, W), rnd.uniform(80, 1000), rnd.uniform(8, 16), 0.55)
    doc.save('Backgrounds/meadow.svg')


def dusk():
    rnd = random.Random(23)
    doc = Doc(W, H)
    doc.rect(0, 0, W, H, fill=doc.lin(0, 0, 0, H, [(0, '#120a3a'), (0.3, '#3b1f6e'), (0.52, '#9a3f86'),
                                                      (0.66, '#f0735a'), (0.78, '#ffb46a'), (1, '#ffd89a')]))
    for k in range(90):
        y = rnd.uniform(0, 900)
        doc.circle(rnd.uniform(0, W), y, rnd.uniform(1.5, 4), fill='#ffffff',
                   fill_opacity=f(max(0.15, 0.9 - y / 1000)))
    for k in range(6):
        sparkle(doc, rnd.uniform(40, W - 40), rnd.uniform(60, 600), rnd.uniform(10, 18), 0.8)
    doc.circle(540, 1250, 420, fill=doc.rad(540, 1250, 420, [(0, '#fff2c0', 0.8), (0.4, '#ffb070', 0.35),
                                                                (1, '#ff8060', 0)]))
    doc.circle(540, 1250, 150, fill=doc.rad(540, 1200, 150, [(0, '#fff8e0'), (1, '#ffb060')]))
    # moon
    doc.circle(230, 330, 70, fill='#fff4d6')
    doc.circle(262, 310, 62, fill='#2a1656')
    # mountains
    for base, amp, col1, col2, seed in ((1300, 260, '#6a3a8a', '#4a2a6a', 3), (1450, 200, '#4a2468', '#2e1648', 5),
                                        (1620, 150, '#2a1444', '#180a2c', 9)):
        r2 = random.Random(seed)
        pts = [(0, base)]
        x = 0
        while x < W:
            x += r2.uniform(90, 180)
            pts.append((x, base - r2.uniform(0.3, 1) * amp))
            x += r2.uniform(60, 140)
            pts.append((x, base - r2.uniform(0, 0.35) * amp))
        d = f'M0 {H}L' + 'L'.join(f'{f(px)} {f(py)}' for px, py in pts) + f'L{W} {H}Z'
        doc.path(d, fill=doc.lin(0, base - amp, 0, H, [(0, col1), (1, col2)]))
    # lanterns in the valley
    for k in range(16):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(1640, 1880)
        doc.circle(x, y, 26, fill=doc.rad(x, y, 26, [(0, '#ffd070', 0.8), (1, '#ff9040', 0)]))
        doc.circle(x, y, 5, fill='#fff0b0')
    doc.save('Backgrounds/dusk.svg')


def crystal(doc, x, y, h, w, tilt, c1, c2):
    a = math.radians(tilt)
    ux, uy = math.sin(a), -math.cos(a)
    px, py = math.cos(a), math.sin(a)
    tip = (x + ux * h, y + uy * h)
    l1 = (x - px * w / 2, y - py * w / 2)
    r1 = (x + px * w / 2, y + py * w / 2)
    l2 = (l1[0] + ux * h * 0.78, l1[1] + uy * h * 0.78)
    r2 = (r1[0] + ux * h * 0.78, r1[1] + uy * h * 0.78)
    mid = (x + ux * h * 0.8, y + uy * h * 0.8)
    g = doc.lin(l1[0], l1[1], r1[0], r1[1], [(0, c1), (0.5, c2), (1, c1)])
    doc.path(poly_d([l1, l2, tip, r2, r1], 'L', 'Z'), fill=g, stroke='#ffffff', stroke_opacity=0.35, stroke_width=2.0)
    doc.path(poly_d([(x, y), mid, tip, l2, l1], 'L', 'Z'), fill='#ffffff', fill_opacity=0.16)
    doc.path(f'M{f(x)} {f(y)}L{f(mid[0])} {f(mid[1])}L{f(tip[0])} {f(tip[1])}', fill='none',
             stroke='#ffffff', stroke_opacity=0.45, stroke_width=2.0)


def crystal_cave():
    rnd = random.Random(37)
    doc = Doc(W, H)
    doc.rect(0, 0, W, H, fill=doc.lin(0, 0, 0, H, [(0, '#07121f'), (0.35, '#0f2c3f'), (0.6, '#16405a'),
                                                      (1, '#0a1a2a')]))
    doc.circle(540, 960, 700, fill=doc.rad(540, 960, 700, [(0, '#3fd0e0', 0.35), (0.5, '#2a7fb0', 0.12),
                                                              (1, '#000000', 0)]))
    # rock walls
    for side in (0, 1):
        pts = []
        for k in range(0, 25):
            y = H * k / 24
            x = 70 + 60 * math.sin(k * 1.3 + side * 2) + rnd.uniform(0, 40)
            pts.append((x if side == 0 else W - x, y))
        edge = 0 if side == 0 else W
        d = f'M{edge} 0L' + 'L'.join(f'{f(px)} {f(py)}' for px, py in pts) + f'L{edge} {H}Z'
        doc.path(d, fill=doc.lin(edge, 0, W / 2, 0, [(0, '#050b14'), (1, '#14283c')]))
    palettes = [('#4a2a9a', '#c890ff'), ('#0e6a8a', '#7ff0ff'), ('#8a2a6a', '#ff9ad8'), ('#1a7a5a', '#8affc8')]
    for k in range(9):
        c = palettes[k % 4]
        crystal(doc, rnd.uniform(30, W - 30), H + 20, rnd.uniform(260, 520), rnd.uniform(70, 130),
                rnd.uniform(-25, 25), c[0], c[1])
    for k in range(7):
        c = palettes[(k + 1) % 4]
        crystal(doc, rnd.uniform(30, W - 30), -20, -rnd.uniform(180, 360), rnd.uniform(50, 100),
                rnd.uniform(-20, 20), c[0], c[1])
    for side, y0 in ((0, 700), (1, 900), (0, 1200), (1, 500)):
        c = palettes[(y0 // 100) % 4]
        x = 40 if side == 0 else W - 40
        crystal(doc, x, y0, rnd.uniform(140, 220), rnd.uniform(40, 70), 60 if side == 0 else -60, c[0], c[1])
    for k in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        r = rnd.uniform(3, 9)
        doc.circle(x, y, r * 3, fill=doc.rad(x, y, r * 3, [(0, '#aaf8ff', 0.7), (1, '#aaf8ff', 0)]))
        doc.circle(x, y, r * 0.6, fill='#ffffff', fill_opacity=0.9)
    doc.save('Backgrounds/crystal_cave.svg')


# ----------------------------------------------------------------------------- HUD
GOLD = [(0, '#fff0b0'), (0.5, '#e0a848'), (1, '#b87828')]


def frame(w, h, r, glass=('#3c3a9a', '#1c1a5a'), opacity=0.9):
    """A rounded glass panel with a gold rim, as the HUD and popups use."""
    doc = Doc(w, h)
    doc.path(rounded(4, 8, w - 8, h - 10, r), fill='#000000', fill_opacity=0.3)
    doc.path(rounded(4, 4, w - 8, h - 10, r), fill=doc.lin(0, 4, 0, h, [(0, glass[0]), (1, glass[1])]),
             fill_opacity=opacity, stroke='#120f3a', stroke_width=4.0)
    doc.path(rounded(9, 9, w - 18, h - 20, r - 4), fill='none', stroke=doc.lin(0, 9, 0, h, GOLD),
             stroke_width=4.0)
    doc.path(rounded(16, 16, w - 32, (h - 32) * 0.42, max(4, r - 10)),
             fill=doc.lin(0, 16, 0, h * 0.45, [(0, '#ffffff', 0.18), (1, '#ffffff', 0)]))
    return doc


def hud():
    frame(130, 120, 30).save('Hud/panel_limit.svg')
    frame(260, 120, 30).save('Hud/panel_goal.svg')
    frame(124, 120, 28).save('Hud/panel_level.svg')
    frame(440, 62, 24).save('Hud/panel_score.svg')
    frame(500, 760, 46, opacity=0.96).save('Hud/popup_frame.svg')
    frame(460, 420, 44, opacity=0.96).save('Hud/preplay_frame.svg')
    frame(460, 170, 40, opacity=0.96).save('Hud/banner.svg')

    # ribbon for the goal panel's title
    doc = Doc(360, 90)
    doc.path(poly_d([(0, 20), (40, 20), (40, 80), (0, 80), (18, 50)], 'L', 'Z'), fill='#a0203a')
    doc.path(poly_d([(360, 20), (320, 20), (320, 80), (360, 80), (342, 50)], 'L', 'Z'), fill='#a0203a')
    doc.path(rounded(28, 6, 304, 70, 16), fill=doc.lin(0, 6, 0, 76, [(0, '#ff6a7a'), (1, '#c4243e')]),
             stroke='#6a0a1e', stroke_width=4.0)
    doc.path(rounded(40, 12, 280, 24, 10), fill='#ffffff', fill_opacity=0.25)
    doc.save('Hud/ribbon.svg')

    # score bar
    doc = Doc(300, 22)
    doc.path(rounded(1, 1, 298, 20, 10), fill='#120c34', stroke='#e0a848', stroke_width=2.0)
    doc.save('Hud/bar_back.svg')
    doc = Doc(300, 22)
    doc.path(rounded(2, 2, 296, 18, 9), fill=doc.lin(0, 2, 0, 20, [(0, '#fff27a'), (0.5, '#ffb020'),
                                                                      (1, '#f07a00')]))
    doc.path(rounded(6, 4, 288, 6, 3), fill='#ffffff', fill_opacity=0.5)
    doc.save('Hud/bar_fill.svg')

    # limit icons: swap arrows for moves, a clock for time
    doc = Doc(64, 64)
    doc.circle(32, 32, 30, fill=doc.rad(26, 24, 34, [(0, '#7ad0ff'), (1, '#2a6ad0')]), stroke='#0e2a60',
               stroke_width=3.0)
    doc.path('M14 26H42L36 18M50 38H22L28 46', fill='none', stroke='#ffffff', stroke_width=6.0,
             stroke_linecap='round', stroke_linejoin='round')
    doc.save('Hud/icon_moves.svg')
    doc = Doc(64, 64)
    doc.circle(32, 34, 28, fill=doc.rad(26, 26, 34, [(0, '#ffffff'), (1, '#d8e4ff')]), stroke='#0e2a60',
               stroke_width=4.0)
    doc.rect(26, 0, 12, 8, rx=3.0, fill='#0e2a60')
    doc.path('M32 34V16M32 34L44 40', fill='none', stroke='#d02040', stroke_width=5.0, stroke_linecap='round')
    doc.circle(32, 34, 4, fill='#0e2a60')
    doc.save('Hud/icon_time.svg')

    # goal icons: every block, and a score to reach
    doc = Doc(96, 96)
    doc.path(rounded(8, 8, 80, 80, 14), fill=doc.lin(0, 8, 0, 88, [(0, '#8fe0ff'), (1, '#3a7ad8')]),
             stroke='#12306a', stroke_width=5.0)
    doc.path(rounded(16, 14, 64, 26, 10), fill='#ffffff', fill_opacity=0.35)
    doc.path('M22 70L40 52M56 74L74 56', stroke='#ffffff', stroke_opacity=0.5, stroke_width=5.0,
             stroke_linecap='round')
    doc.save('Hud/goal_blocks.svg')
    doc = Doc(96, 96)
    doc.circle(48, 48, 42, fill=doc.rad(40, 38, 46, [(0, '#ff8a8a'), (1, '#c41a30')]), stroke='#5a0814',
               stroke_width=4.0)
    doc.circle(48, 48, 29, fill='#ffffff')
    doc.circle(48, 48, 17, fill='#e0283e')
    doc.path(poly_d(star_pts(48, 48, 13, 6), 'L', 'Z'), fill=doc.lin(0, 35, 0, 61, GOLD[:2] + [(1, '#ffb020')]))
    doc.save('Hud/goal_score.svg')

    # continue offer: buy more moves, buy more seconds
    for name, icon in (('buy_moves.svg', 'moves'), ('buy_time.svg', 'time')):
        doc = Doc(256, 96)
        doc.path(rounded(6, 10, 244, 82, 36), fill='#1e6a10')
        doc.path(rounded(6, 4, 244, 80, 36), fill=doc.lin(0, 4, 0, 84, [(0, '#a8f070'), (0.5, '#4cc828'),
                                                                           (1, '#2a9a10')]),
                 stroke='#134a08', stroke_width=5.0)
        doc.path(rounded(24, 10, 208, 26, 13), fill='#ffffff', fill_opacity=0.35)
        doc.circle(52, 44, 26, fill='#ffffff', fill_opacity=0.9)
        if icon == 'moves':
            doc.path('M38 38H62L57 31M66 50H42L47 57', fill='none', stroke='#1e6a10', stroke_width=5.0,
                     stroke_linecap='round', stroke_linejoin='round')
        else:
            doc.circle(52, 44, 17, fill='none', stroke='#1e6a10', stroke_width=4.0)
            doc.path('M52 44V33M52 44L60 48', fill='none', stroke='#1e6a10', stroke_width=4.0,
                     stroke_linecap='round')
        doc.save(f'Hud/{name}')

    # buttons of the picture tutorial
    doc = Doc(96, 96)
    doc.circle(48, 52, 42, fill='#5a0814')
    doc.circle(48, 46, 42, fill=doc.rad(38, 32, 52, [(0, '#ff8a8a'), (1, '#c41a30')]), stroke='#5a0814',
               stroke_width=5.0)
    doc.path('M32 30L64 62M64 30L32 62', stroke='#ffffff', stroke_width=10.0, stroke_linecap='round')
    doc.save('Hud/close.svg')
    for name, flip in (('arrow_next.svg', 1), ('arrow_back.svg', -1)):
        doc = Doc(110, 90)
        doc.path(rounded(4, 10, 102, 76, 30), fill='#8a3a00')
        doc.path(rounded(4, 4, 102, 76, 30), fill=doc.lin(0, 4, 0, 80, [(0, '#ffe070'), (0.45, '#ffb020'),
                                                                           (1, '#f07a00')]),
                 stroke='#4a1e00', stroke_width=4.0)
        cx = 55
        pts = [(cx - 16 * flip, 22), (cx + 18 * flip, 42), (cx - 16 * flip, 62)]
        doc.path(poly_d(pts, 'L', 'Z'), fill='#ffffff', stroke='#4a1e00', stroke_width=4.0, stroke_linejoin='round')
        doc.save(f'Hud/{name}')
    doc = Doc(16, 16)
    doc.circle(8, 8, 6, fill='#ffffff', fill_opacity=0.35)
    doc.save('Hud/dot.svg')
    doc = Doc(16, 16)
    doc.circle(8, 8, 7, fill=doc.rad(6, 6, 8, [(0, '#fff6c0'), (1, '#ffb020')]))
    doc.save('Hud/dot_on.svg')


# ----------------------------------------------------------------------------- tutorial
def hand(doc, x, y, s=1.0):
    """A pointing hand whose fingertip is at (x, y)."""
    def P(px, py):
        return f'{f(x + px * s)} {f(y + py * s)}'
    skin = doc.lin(x, y, x + 100 * s, y + 170 * s, [(0, '#ffe2c4'), (1, '#f0a878')])
    outline = dict(stroke='#6a3a1e', stroke_width=float(5 * s), stroke_linejoin='round')
    # palm and folded fingers
    doc.path(f'M{P(-8, 60)}C{P(-30, 64)} {P(-40, 90)} {P(-26, 112)}L{P(0, 160)}C{P(12, 180)} {P(60, 184)} '
             f'{P(78, 162)}L{P(96, 120)}C{P(104, 96)} {P(96, 76)} {P(80, 74)}C{P(76, 62)} {P(62, 56)} '
             f'{P(52, 64)}C{P(48, 52)} {P(32, 48)} {P(24, 58)}Z', fill=skin, **outline)
    # index finger
    doc.path(f'M{P(-9, 66)}L{P(-12, 10)}C{P(-12, -6)} {P(14, -6)} {P(14, 10)}L{P(18, 66)}', fill=skin, **outline)
    doc.path(f'M{P(-6, 8)}C{P(-4, 0)} {P(6, 0)} {P(8, 8)}', fill='none', stroke='#ffffff', stroke_opacity=0.7,
             stroke_width=float(3 * s), stroke_linecap='round')
    doc.path(f'M{P(52, 64)}L{P(50, 86)}M{P(80, 74)}L{P(76, 96)}M{P(24, 58)}L{P(26, 80)}', fill='none',
             stroke='#b06a3a', stroke_width=float(3 * s), stroke_linecap='round')
    # cuff
    doc.path(f'M{P(-4, 156)}L{P(80, 160)}L{P(74, 186)}L{P(-10, 180)}Z', fill='#3a7ad8', **outline)


def tutorial_overlay():
    doc = Doc(64, 64)
    doc.rect(0, 0, 64, 64, fill='#050818', fill_opacity=0.62)
    doc.save('Tutorial/shade.svg')
    # 130 x 190: the fingertip sits at the top left, where the hand is aimed
    doc = Doc(130, 190)
    hand(doc, 28, 6, 1.0)
    doc.save('Tutorial/hand.svg')
    doc = Doc(470, 120)
    doc.path(rounded(6, 10, 458, 100, 36), fill='#000000', fill_opacity=0.3)
    doc.path(rounded(6, 4, 458, 100, 36), fill=doc.lin(0, 4, 0, 104, [(0, '#7a5ad8'), (1, '#3a2a8a')]),
             stroke='#1a0f4a', stroke_width=4.0)
    doc.path(rounded(12, 10, 446, 88, 30), fill='none', stroke=doc.lin(0, 10, 0, 98, GOLD), stroke_width=3.0)
    doc.path(poly_d([(220, 4), (235, -14), (250, 4)], 'L', 'Z'), fill='#7a5ad8', stroke='#1a0f4a', stroke_width=4.0)
    doc.save('Tutorial/bubble.svg')


PW, PH = 420, 300
CELL = 64


def page_base(cols, rows):
    """A page with a small board of cols x rows cells centred on it; returns the doc and the
    position of cell (0, 0)."""
    doc = Doc(PW, PH)
    doc.path(rounded(0, 0, PW, PH, 28), fill=doc.lin(0, 0, 0, PH, [(0, '#2a2870'), (1, '#15144a')]))
    doc.path(rounded(0, 0, PW, PH, 28), fill=doc.rad(PW / 2, PH * 0.4, PW * 0.6,
                                                        [(0, '#6a5ad8', 0.5), (1, '#6a5ad8', 0)]))
    x0 = (PW - cols * CELL) / 2
    y0 = (PH - rows * CELL) / 2
    for r in range(rows):
        for c in range(cols):
            doc.path(rounded(x0 + c * CELL + 2, y0 + r * CELL + 2, CELL - 4, CELL - 4, 10),
                     fill='#8a86e0' if (r + c) % 2 == 0 else '#6c68c8', fill_opacity=0.55)
    return doc, x0, y0


def piece(doc, x0, y0, c, r, name, size=58):
    off = (CELL - size) / 2
    doc.embed(f'Items/{name}.svg', x0 + c * CELL + off, y0 + r * CELL + off, size)


def arrow(doc, x1, y1, x2, y2, col='#ffffff', w=10.0):
    a = math.atan2(y2 - y1, x2 - x1)
    hx, hy = x2 - 22 * math.cos(a), y2 - 22 * math.sin(a)
    doc.path(f'M{f(x1)} {f(y1)}L{f(hx)} {f(hy)}', stroke='#1a0f4a', stroke_width=w + 6, stroke_linecap='round')
    doc.path(f'M{f(x1)} {f(y1)}L{f(hx)} {f(hy)}', stroke=col, stroke_width=w, stroke_linecap='round')
    p1 = (x2, y2)
    p2 = (hx + 16 * math.sin(a), hy - 16 * math.cos(a))
    p3 = (hx - 16 * math.sin(a), hy + 16 * math.cos(a))
    doc.path(poly_d([p1, p2, p3], 'L', 'Z'), fill=col, stroke='#1a0f4a', stroke_width=4.0, stroke_linejoin='round')


def glow(doc, x, y, w, h):
    doc.path(rounded(x, y, w, h, 16), fill='none', stroke='#fff27a', stroke_width=5.0, stroke_opacity=0.9)


def pages():
    # swapping: drag the odd piece up into the row of two
    doc, x0, y0 = page_base(5, 3)
    layout = [['item3', 'item1', 'item4', 'item1', 'item2'],
              ['item0', 'item0', 'item2', 'item0', 'item5'],
              ['item4', 'item5', 'item0', 'item3', 'item1']]
    for r, row in enumerate(layout):
        for c, name in enumerate(row):
            piece(doc, x0, y0, c, r, name)
    glow(doc, x0 + 2, y0 + CELL + 2, 3 * CELL + CELL - 4, CELL - 4)
    hand(doc, x0 + 2.5 * CELL, y0 + 2.55 * CELL, 0.5)
    arrow(doc, x0 + 2.5 * CELL + 40, y0 + 2.6 * CELL, x0 + 2.5 * CELL + 40, y0 + 1.35 * CELL, '#fff27a', 8.0)
    doc.save('Tutorial/page_swap.svg')

    # four in a row leaves a striped piece
    doc, x0, y0 = page_base(6, 3)
    for c in range(4):
        piece(doc, x0, y0, c, 1, 'item2')
    glow(doc, x0 + 2, y0 + CELL + 2, 4 * CELL - 4, CELL - 4)
    arrow(doc, x0 + 4 * CELL + 4, y0 + 1.5 * CELL, x0 + 5 * CELL - 6, y0 + 1.5 * CELL)
    piece(doc, x0, y0, 5, 1, 'item2_striped_h', 62)
    for c in range(6):
        sparkle(doc, x0 + c * CELL + 32, y0 + 0.5 * CELL, 8, 0.5)
    doc.save('Tutorial/page_striped.svg')

    # an L shape leaves a package
    doc, x0, y0 = page_base(5, 3)
    for c, r in ((0, 0), (0, 1), (0, 2), (1, 2), (2, 2)):
        piece(doc, x0, y0, c, r, 'item4')
    arrow(doc, x0 + 2.2 * CELL, y0 + 1.1 * CELL, x0 + 3.7 * CELL, y0 + 1.1 * CELL)
    piece(doc, x0, y0, 4, 1, 'item4_package', 64)
    doc.circle(x0 + 4.5 * CELL, y0 + 1.5 * CELL, 60, fill=doc.rad(x0 + 4.5 * CELL, y0 + 1.5 * CELL, 60,
                                                                     [(0, '#fff27a', 0.0), (0.7, '#fff27a', 0.3),
                                                                      (1, '#fff27a', 0)]))
    doc.save('Tutorial/page_package.svg')

    # five in a row leaves a colour bomb
    doc, x0, y0 = page_base(6, 3)
    for c in range(5):
        piece(doc, x0, y0, c, 0, 'item5', 52)
    glow(doc, x0 + 2, y0 + 2, 5 * CELL - 4, CELL - 4)
    arrow(doc, x0 + 2.5 * CELL, y0 + 1.05 * CELL, x0 + 2.5 * CELL, y0 + 1.9 * CELL)
    piece(doc, x0, y0, 2, 2, 'bomb', 62)
    for k in range(8):
        a = k * math.pi / 4
        cx, cy = x0 + 2.5 * CELL, y0 + 2.5 * CELL
        doc.path(f'M{f(cx + 38 * math.cos(a))} {f(cy + 38 * math.sin(a))}L{f(cx + 54 * math.cos(a))} '
                 f'{f(cy + 54 * math.sin(a))}', stroke='#fff27a', stroke_width=4.0, stroke_linecap='round')
    doc.save('Tutorial/page_bomb.svg')

    # two special pieces swapped together
    doc, x0, y0 = page_base(4, 3)
    piece(doc, x0, y0, 1, 1, 'item1_striped_v', 62)
    piece(doc, x0, y0, 2, 1, 'item3_package', 62)
    arrow(doc, x0 + 1.6 * CELL, y0 + 0.45 * CELL, x0 + 2.5 * CELL, y0 + 0.45 * CELL, '#fff27a', 7.0)
    arrow(doc, x0 + 2.4 * CELL, y0 + 2.55 * CELL, x0 + 1.5 * CELL, y0 + 2.55 * CELL, '#fff27a', 7.0)
    cx, cy = x0 + 2 * CELL, y0 + 1.5 * CELL
    doc.circle(cx, cy, 130, fill=doc.rad(cx, cy, 130, [(0, '#ffffff', 0.5), (0.4, '#ffd060', 0.25),
                                                          (1, '#ff8040', 0)]))
    for k in range(10):
        sparkle(doc, cx + 120 * math.cos(k * 0.63), cy + 90 * math.sin(k * 0.63), 10, 0.8)
    doc.save('Tutorial/page_combo.svg')

    # blocks under the pieces break when a line is made on them
    doc, x0, y0 = page_base(5, 3)
    for c in range(5):
        for r in range(3):
            doc.embed('Board/block.svg', x0 + c * CELL + 2, y0 + r * CELL + 2, CELL - 4)
    layout = [['item1', 'item3', 'item2', 'item4', 'item5'],
              ['item3', 'item0', 'item0', 'item0', 'item1'],
              ['item5', 'item2', 'item4', 'item1', 'item3']]
    for r, row in enumerate(layout):
        for c, name in enumerate(row):
            if r == 1 and 1 <= c <= 3:
                continue
            piece(doc, x0, y0, c, r, name)
    for c in (1, 2, 3):
        cx, cy = x0 + c * CELL + 32, y0 + 1.5 * CELL
        doc.rect(cx - 30, cy - 30, 60, 60, rx=10.0, fill='#6c68c8', fill_opacity=0.8)
        for k in range(4):
            a = k * math.pi / 2 + 0.6
            doc.path(poly_d([(cx + 8 * math.cos(a), cy + 8 * math.sin(a)),
                             (cx + 26 * math.cos(a + 0.3), cy + 26 * math.sin(a + 0.3)),
                             (cx + 22 * math.cos(a - 0.2), cy + 22 * math.sin(a - 0.2))], 'L', 'Z'), fill='#9fe0ff')
        sparkle(doc, cx, cy, 12)
    doc.save('Tutorial/page_blocks.svg')

    # ingredients travel down to the bottom row
    doc, x0, y0 = page_base(3, 4)
    doc.embed('Items/ingredient1.svg', x0 + CELL + 3, y0 + 3, 58)
    for r, names in enumerate((['item2', None, 'item4'], ['item0', 'item5', 'item1'],
                               ['item3', 'item1', 'item2'], ['item5', 'item4', 'item0'])):
        for c, name in enumerate(names):
            if name:
                piece(doc, x0, y0, c, r, name, 50)
    arrow(doc, x0 + 3.6 * CELL, y0 + 0.5 * CELL, x0 + 3.6 * CELL, y0 + 3.6 * CELL, '#fff27a', 8.0)
    doc.embed('Board/arrow_ingredients.svg', x0 + CELL, y0 + 4 * CELL - 8, CELL)
    doc.save('Tutorial/page_ingredients.svg')

    # the goal: fill the score bar before the moves or the time run out
    doc = Doc(PW, PH)
    doc.path(rounded(0, 0, PW, PH, 28), fill=doc.lin(0, 0, 0, PH, [(0, '#2a2870'), (1, '#15144a')]))
    doc.path(rounded(40, 190, 340, 34, 16), fill='#120c34', stroke='#e0a848', stroke_width=3.0)
    doc.path(rounded(44, 194, 240, 26, 13), fill=doc.lin(0, 194, 0, 220, [(0, '#fff27a'), (0.5, '#ffb020'),
                                                                             (1, '#f07a00')]))
    for k, x in enumerate((150, 260, 370)):
        doc.embed('UI/star.svg' if k < 2 else 'UI/star_empty.svg', x - 28, 178, 56)
    doc.embed('Hud/icon_moves.svg', 70, 48, 96)
    doc.embed('Hud/icon_time.svg', 250, 48, 96)
    sparkle(doc, 210, 96, 14, 0.8)
    doc.save('Tutorial/page_goal.svg')

    # boosts: before a level or while playing
    doc = Doc(PW, PH)
    doc.path(rounded(0, 0, PW, PH, 28), fill=doc.lin(0, 0, 0, PH, [(0, '#2a2870'), (1, '#15144a')]))
    for k, name in enumerate(('Items/bomb.svg', 'Items/item0_striped_v.svg', 'Items/item2_package.svg')):
        cx = 80 + k * 130
        doc.circle(cx, 130, 56, fill=doc.rad(cx - 16, 110, 66, [(0, '#ffe070'), (1, '#f07a00')]),
                   stroke='#4a1e00', stroke_width=5.0)
        doc.embed(name, cx - 40, 90, 80)
        doc.circle(cx + 40, 172, 18, fill='#4cc828', stroke='#134a08', stroke_width=4.0)
        doc.path(f'M{cx + 31} 172H{cx + 49}M{cx + 40} 163V181', stroke='#ffffff', stroke_width=5.0,
                 stroke_linecap='round')
    hand(doc, 340, 214, 0.42)
    doc.save('Tutorial/page_boosts.svg')


if __name__ == '__main__':
    meadow()
    dusk()
    crystal_cave()
    hud()
    tutorial_overlay()
    pages()

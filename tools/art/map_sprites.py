#!/usr/bin/env python3
"""Generates the level map's sprites for Gemfall as self-contained SVG files.

Only paths, basic shapes and linear/radial gradients with plain attributes, so nanosvg (SDL_image's
SVG loader) draws them as a browser would. The painted ground is cut into zones of one group of ten
levels each; the road is drawn with the same numbers the map uses to place its level markers
(app/scenes/levels_map.cpp), so the markers sit on it.

The SVG basics (Doc, gradients, stars, sparkles, output folder) come from svg_kit.py.

    python3 tools/art/map_sprites.py            # writes into assets/Sprites/Map/
    python3 tools/art/map_sprites.py /tmp/out   # or into another folder
"""
import math
import random

from svg_kit import Doc, f, mix, poly_d, star_pts, use_output, written

OUT = use_output('Map')

# Map layout in world units (keep in step with levels_map.cpp).
GROUP_HEIGHT = 13.0
LEVEL_STEP = 1.3
ROAD_SWING = 2.2
ZONE_WIDTH = 24.0
EDGE_HEIGHT = 6.5
GROUP_BUTTON = (-2.05, GROUP_HEIGHT / 4)
PPU = 50  # pixels per world unit in the ground pictures
RIVER_HALF = 0.34


def poly(pts, close=True):
    """The map's polygons: spaced points, closed right after the last one."""
    return poly_d(pts, end='Z' if close else '')


def smooth_d(pts, close=True):
    """A closed (or open) curve through points, with quadratic joins at the midpoints."""
    n = len(pts)
    if close:
        mids = [((pts[i][0] + pts[(i + 1) % n][0]) / 2, (pts[i][1] + pts[(i + 1) % n][1]) / 2) for i in range(n)]
        d = f'M{f(mids[-1][0])} {f(mids[-1][1])}'
        for i in range(n):
            d += f'Q{f(pts[i][0])} {f(pts[i][1])} {f(mids[i][0])} {f(mids[i][1])}'
        return d + 'Z'
    d = f'M{f(pts[0][0])} {f(pts[0][1])}'
    for i in range(1, n - 1):
        mx, my = (pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2
        d += f'Q{f(pts[i][0])} {f(pts[i][1])} {f(mx)} {f(my)}'
    return d + f'L{f(pts[-1][0])} {f(pts[-1][1])}'


def blob(cx, cy, r, rnd, k=9, wob=0.18):
    return smooth_d([(cx + r * (1 + rnd.uniform(-wob, wob)) * math.cos(2 * math.pi * i / k),
                      cy + r * (1 + rnd.uniform(-wob, wob)) * math.sin(2 * math.pi * i / k)) for i in range(k)])


# ----------------------------------------------------------------------------- ground
def road_x(y):
    return ROAD_SWING * math.sin(2 * math.pi * y / GROUP_HEIGHT)


class Ground:
    """A picture of the ground between world heights y0 and y0 + height (y up)."""

    def __init__(self, height, y0=0.0):
        self.height, self.y0 = height, y0
        self.d = Doc(int(ZONE_WIDTH * PPU), int(height * PPU))

    def X(self, x):
        return ZONE_WIDTH * PPU / 2 + x * PPU

    def Y(self, y):
        return (self.height - (y - self.y0)) * PPU

    def P(self, x, y):
        return self.X(x), self.Y(y)


# Keep-out areas for scenery: the road (by distance) and the group button with its labels.
def clear_of_road(x, y, r):
    for k in range(-4, 5):
        yy = y + k * 0.2
        if math.hypot(x - road_x(yy), y - yy) < 0.95 + r:
            return False
    return True


def clear_of_button(x, y, r, local_y):
    bx, by = GROUP_BUTTON
    return not (bx - 1.5 - r < x < bx + 1.5 + r and by - 2.0 - r < local_y < by + 1.9 + r)


THEMES = [
    dict(name='meadow', top='#9ee06a', bottom='#6fc24b', speck='#5aa83c', road='#f3dca0', edge='#b98a4e',
         tuft='#4f9c35'),
    dict(name='forest', top='#74c25a', bottom='#4f9f45', speck='#3f8a3a', road='#e9cf94', edge='#9a6d3a',
         tuft='#36782e'),
    dict(name='desert', top='#f6dc98', bottom='#ecc472', speck='#d9a956', road='#fff0c6', edge='#c08a48',
         tuft='#b98b42'),
    dict(name='snow', top='#f4f9ff', bottom='#d7e8f7', speck='#bcd5ec', road='#e7eef7', edge='#9fb6cf',
         tuft='#a9c4de'),
]


def ground_base(g, theme, rnd):
    d = g.d
    d.el('rect', x=0.0, y=0.0, width=float(d.w), height=float(d.h),
         fill=d.lin(0, 0, 0, d.h, [(0, theme['top']), (1, theme['bottom'])]))
    # Soft patches of lighter and darker ground.
    for _ in range(int(g.height * 2.2)):
        x, y = rnd.uniform(-12, 12), rnd.uniform(g.y0 + 0.8, g.y0 + g.height - 0.8)
        r = rnd.uniform(1.2, 3.0) * PPU
        col = mix(theme['top'], '#ffffff', 0.25) if rnd.random() < 0.5 else theme['speck']
        cx, cy = g.P(x, y)
        d.ellipse(cx, cy, r, r * 0.6, fill=d.rad(cx, cy, r, [(0, col, 0.45), (1, col, 0)]))
    for _ in range(int(g.height * 22)):
        x, y = rnd.uniform(-12, 12), rnd.uniform(g.y0 + 0.3, g.y0 + g.height - 0.3)
        cx, cy = g.P(x, y)
        d.path(f'M{f(cx - 4)} {f(cy)}Q{f(cx - 3)} {f(cy - 9)} {f(cx - 1)} {f(cy - 11)}'
               f'Q{f(cx)} {f(cy - 4)} {f(cx + 1)} {f(cy)}Z', fill=theme['tuft'], opacity=0.55)


def draw_river(g, y):
    """A river across the whole picture at world height y, with a wooden bridge for the road."""
    d = g.d
    top, bottom = g.Y(y + RIVER_HALF), g.Y(y - RIVER_HALF)
    pts_top, pts_bottom = [], []
    for i in range(0, 49):
        x = -12 + i * 0.5
        w = 0.06 * math.sin(i * 1.7) * PPU
        pts_top.append((g.X(x), top + w))
        pts_bottom.append((g.X(x), bottom - w))
    bank = pts_top + [(g.X(12), top - 10), (g.X(-12), top - 10)]
    d.path(poly(pts_top + pts_bottom[::-1]), fill='#c9a86a')
    water_t = [(x, yy + 5) for x, yy in pts_top]
    water_b = [(x, yy - 5) for x, yy in pts_bottom]
    d.path(poly(water_t + water_b[::-1]),
           fill=d.lin(0, top, 0, bottom, [(0, '#3da9e6'), (0.5, '#58c3f2'), (1, '#3da9e6')]))
    for i in range(14):
        x = -11 + i * 1.7
        cx, cy = g.X(x), g.Y(y + (0.1 if i % 2 else -0.1))
        d.path(f'M{f(cx - 14)} {f(cy)}Q{f(cx)} {f(cy - 5)} {f(cx + 14)} {f(cy)}', fill='none',
               stroke='#e8f8ff', stroke_width=3.0, stroke_linecap='round', opacity=0.7)
    del bank
    # The bridge follows the road across.
    slope = ROAD_SWING * 2 * math.pi / GROUP_HEIGHT  # dx/dy where the road crosses
    ang = math.atan2(1, slope)
    ux, uy = math.cos(ang), -math.sin(ang)  # along the road, screen space
    nx, ny = -uy, ux
    cx, cy = g.P(0, y)
    L, W = 1.25 * PPU, 0.62 * PPU
    corners = [(cx + ux * s * L + nx * t * W, cy + uy * s * L + ny * t * W) for s, t in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    d.path(poly(corners), fill='#8a5a2b')
    for k in range(11):
        s = -0.92 + k * 0.184
        a = (cx + ux * s * L + nx * -0.92 * W, cy + uy * s * L + ny * -0.92 * W)
        b = (cx + ux * s * L + nx * 0.92 * W, cy + uy * s * L + ny * 0.92 * W)
        d.path(f'M{f(a[0])} {f(a[1])}L{f(b[0])} {f(b[1])}', stroke='#d9a466', stroke_width=6.0,
               stroke_linecap='round')
    for t in (-1, 1):
        a = (cx + ux * -L + nx * t * W, cy + uy * -L + ny * t * W)
        b = (cx + ux * L + nx * t * W, cy + uy * L + ny * t * W)
        d.path(f'M{f(a[0])} {f(a[1])}L{f(b[0])} {f(b[1])}', stroke='#5e3716', stroke_width=7.0,
               stroke_linecap='round')
        for s in (-1, 0, 1):
            px, py = cx + ux * s * L * 0.95 + nx * t * W, cy + uy * s * L * 0.95 + ny * t * W
            d.circle(px, py, 6, fill='#5e3716')


def draw_road(g, theme, y_from, y_to):
    d = g.d
    pts = []
    steps = int((y_to - y_from) / 0.1)
    for i in range(steps + 1):
        y = y_from + (y_to - y_from) * i / steps
        pts.append(g.P(road_x(y), y))
    stroke_road(d, theme, poly(pts, close=False))
    # Pebbles in the road.
    rnd = random.Random(7)
    y = y_from
    while y < y_to:
        off = rnd.uniform(-0.22, 0.22)
        x = road_x(y) + off
        cx, cy = g.P(x, y)
        d.ellipse(cx, cy, rnd.uniform(2.5, 4.5), rnd.uniform(1.5, 3), fill=theme['edge'], opacity=0.45)
        y += 0.23


def stroke_road(d, theme, line):
    d.path(line, fill='none', stroke='#000000', stroke_opacity=0.12, stroke_width=0.98 * PPU,
           stroke_linecap='round', stroke_linejoin='round')
    d.path(line, fill='none', stroke=theme['edge'], stroke_width=0.86 * PPU, stroke_linecap='round',
           stroke_linejoin='round')
    d.path(line, fill='none', stroke=theme['road'], stroke_width=0.7 * PPU, stroke_linecap='round',
           stroke_linejoin='round')


def tree_round(d, cx, cy, s, rnd, dark='#2f8a3a', mid='#47b04a', light='#8fe070'):
    d.ellipse(cx, cy + 4 * s, 30 * s, 9 * s, fill='#000000', opacity=0.16)
    d.path(poly([(cx - 5 * s, cy + 4 * s), (cx - 4 * s, cy - 22 * s), (cx + 4 * s, cy - 22 * s), (cx + 5 * s, cy + 4 * s)]),
           fill='#7a4a22')
    d.path(blob(cx, cy - 40 * s, 30 * s, rnd), fill=dark)
    d.path(blob(cx - 3 * s, cy - 44 * s, 25 * s, rnd), fill=mid)
    d.ellipse(cx - 10 * s, cy - 54 * s, 11 * s, 8 * s, fill=light, opacity=0.8)
    for _ in range(3):
        d.circle(cx + rnd.uniform(-18, 18) * s, cy + rnd.uniform(-55, -28) * s, 3.2 * s, fill='#ff5a6a')


def tree_pine(d, cx, cy, s, snow=False):
    d.ellipse(cx, cy + 3 * s, 24 * s, 7 * s, fill='#000000', opacity=0.16)
    d.el('rect', x=float(cx - 5 * s), y=float(cy - 14 * s), width=float(10 * s), height=float(17 * s), fill='#6b3f1c')
    for k, (w, y) in enumerate(((30, -12), (24, -32), (17, -50))):
        pts = [(cx - w * s, cy + y * s), (cx, cy + (y - 34) * s), (cx + w * s, cy + y * s)]
        d.path(poly(pts), fill=d.lin(cx - w * s, 0, cx + w * s, 0, [(0, '#2c7d45'), (0.5, '#3a9b55'), (1, '#1f5e34')]))
        if snow:
            d.path(poly([(cx - w * 0.55 * s, cy + (y - 14) * s), (cx, cy + (y - 34) * s), (cx + w * 0.55 * s, cy + (y - 14) * s),
                           (cx + w * 0.2 * s, cy + (y - 10) * s), (cx - w * 0.15 * s, cy + (y - 13) * s)]), fill='#ffffff')


def flower(d, cx, cy, s, col):
    for k in range(5):
        a = 2 * math.pi * k / 5
        d.circle(cx + math.cos(a) * 4 * s, cy + math.sin(a) * 4 * s, 3.2 * s, fill=col)
    d.circle(cx, cy, 2.4 * s, fill='#fff3a0')


def rock(d, cx, cy, s, rnd, col='#a3a8b8'):
    d.ellipse(cx, cy + 2 * s, 20 * s, 6 * s, fill='#000000', opacity=0.15)
    pts = [(cx - 18 * s, cy), (cx - 12 * s, cy - 14 * s), (cx + 2 * s, cy - 19 * s), (cx + 15 * s, cy - 10 * s), (cx + 18 * s, cy)]
    d.path(poly(pts), fill=col)
    d.path(poly([(cx - 11 * s, cy - 12 * s), (cx + 2 * s, cy - 17 * s), (cx + 4 * s, cy - 8 * s), (cx - 6 * s, cy - 6 * s)]),
           fill='#ffffff', opacity=0.35)


def cactus(d, cx, cy, s):
    d.ellipse(cx, cy + 3 * s, 18 * s, 5 * s, fill='#000000', opacity=0.15)
    g = d.lin(cx - 9 * s, 0, cx + 9 * s, 0, [(0, '#3f9a4a'), (0.5, '#5fc466'), (1, '#2d7a38')])
    d.el('rect', x=float(cx - 8 * s), y=float(cy - 52 * s), width=float(16 * s), height=float(55 * s), rx=float(8 * s), fill=g)
    d.path(f'M{f(cx - 7 * s)} {f(cy - 24 * s)}L{f(cx - 20 * s)} {f(cy - 24 * s)}L{f(cx - 20 * s)} {f(cy - 40 * s)}',
           fill='none', stroke='#48a852', stroke_width=float(10 * s), stroke_linecap='round', stroke_linejoin='round')
    d.path(f'M{f(cx + 7 * s)} {f(cy - 32 * s)}L{f(cx + 19 * s)} {f(cy - 32 * s)}L{f(cx + 19 * s)} {f(cy - 46 * s)}',
           fill='none', stroke='#48a852', stroke_width=float(10 * s), stroke_linecap='round', stroke_linejoin='round')
    d.circle(cx, cy - 55 * s, 4 * s, fill='#ff7aa8')


def mushroom(d, cx, cy, s):
    d.el('rect', x=float(cx - 4 * s), y=float(cy - 12 * s), width=float(8 * s), height=float(12 * s), rx=float(3 * s), fill='#fff1d8')
    d.path(f'M{f(cx - 14 * s)} {f(cy - 10 * s)}Q{f(cx)} {f(cy - 32 * s)} {f(cx + 14 * s)} {f(cy - 10 * s)}Z', fill='#e8343f')
    for dx, dy in ((-6, -17), (4, -20), (8, -13)):
        d.circle(cx + dx * s, cy + dy * s, 2.2 * s, fill='#ffffff')


def pond(d, cx, cy, s, rnd, ice=False):
    d.path(blob(cx, cy, 70 * s, rnd, 10, 0.12), fill='#c9a86a' if not ice else '#ffffff')
    d.path(blob(cx, cy, 60 * s, rnd, 10, 0.1), fill=d.rad(cx, cy, 60 * s, [(0, '#8fdcff' if ice else '#64c8f5'), (1, '#9fd4f0' if ice else '#2f93d6')]))
    d.ellipse(cx - 16 * s, cy - 12 * s, 22 * s, 6 * s, fill='#ffffff', opacity=0.45)
    if not ice:
        for k in range(2):
            px, py = cx + (20 - 40 * k) * s, cy + (10 - 6 * k) * s
            d.ellipse(px, py, 12 * s, 8 * s, fill='#4fb848')
            d.circle(px + 3 * s, py - 2 * s, 3 * s, fill='#ff9ad0')


def dune(d, cx, cy, s):
    d.path(f'M{f(cx - 90 * s)} {f(cy)}Q{f(cx - 20 * s)} {f(cy - 50 * s)} {f(cx + 90 * s)} {f(cy)}Z', fill='#e5b25e', opacity=0.8)
    d.path(f'M{f(cx - 60 * s)} {f(cy)}Q{f(cx - 10 * s)} {f(cy - 34 * s)} {f(cx + 10 * s)} {f(cy - 22 * s)}Q{f(cx - 20 * s)} {f(cy - 10 * s)} {f(cx - 60 * s)} {f(cy)}Z',
           fill='#fbe2a6', opacity=0.8)


def snowman(d, cx, cy, s):
    d.ellipse(cx, cy + 2 * s, 20 * s, 6 * s, fill='#000000', opacity=0.12)
    d.circle(cx, cy - 14 * s, 16 * s, fill=d.rad(cx - 4 * s, cy - 18 * s, 18 * s, [(0, '#ffffff'), (1, '#cfe0f0')]))
    d.circle(cx, cy - 38 * s, 11 * s, fill=d.rad(cx - 3 * s, cy - 41 * s, 12 * s, [(0, '#ffffff'), (1, '#cfe0f0')]))
    d.circle(cx - 4 * s, cy - 40 * s, 1.8 * s, fill='#223')
    d.circle(cx + 4 * s, cy - 40 * s, 1.8 * s, fill='#223')
    d.path(poly([(cx, cy - 37 * s), (cx + 10 * s, cy - 35 * s), (cx, cy - 34 * s)]), fill='#ff8a1a')
    d.el('rect', x=float(cx - 12 * s), y=float(cy - 30 * s), width=float(24 * s), height=float(5 * s), rx=float(2 * s), fill='#e8343f')


def scatter(g, theme_i, rnd, local0):
    """Scenery over the picture, kept off the road and the group button."""
    d = g.d
    items = []
    tries = 0
    want = int(g.height * 9)
    while len(items) < want and tries < 4000:
        tries += 1
        x = rnd.uniform(-11.6, 11.6)
        y = rnd.uniform(g.y0 + 0.9, g.y0 + g.height - 0.6)
        near_column = abs(x) < 4.2
        big = not near_column or rnd.random() < 0.25
        r = 0.75 if big else 0.3
        if big and y > g.y0 + g.height - 1.9:
            continue  # tall scenery would reach into the river
        if not clear_of_road(x, y, r) or not clear_of_button(x, y, r, (y - local0) % GROUP_HEIGHT):
            continue
        if any(math.hypot(x - ix, y - iy) < r + ir + 0.15 for ix, iy, ir, _ in items):
            continue
        items.append((x, y, r, big))
    # Ponds first, they lie flat.
    for x, y, r, big in items:
        if big and rnd.random() < 0.05 and abs(x) > 5:
            pond(d, *g.P(x, y), 1.0, rnd, ice=theme_i == 3)
    for x, y, r, big in sorted(items, key=lambda it: -it[1]):
        cx, cy = g.P(x, y)
        s = rnd.uniform(0.85, 1.2)
        if theme_i == 0:
            if big:
                (tree_round if rnd.random() < 0.75 else rock)(d, cx, cy, s, rnd)
            else:
                flower(d, cx, cy, s * 1.3, rnd.choice(['#ff6b8a', '#ffffff', '#ffd23a', '#b58cff']))
        elif theme_i == 1:
            if big:
                if rnd.random() < 0.7:
                    tree_pine(d, cx, cy, s * 1.1)
                else:
                    tree_round(d, cx, cy, s, rnd, '#245f2c', '#2f7d37', '#6cc05a')
            else:
                mushroom(d, cx, cy, s * 1.1) if rnd.random() < 0.5 else flower(d, cx, cy, s, '#ffffff')
        elif theme_i == 2:
            if big:
                k = rnd.random()
                if k < 0.45:
                    cactus(d, cx, cy, s)
                elif k < 0.75:
                    rock(d, cx, cy, s * 1.3, rnd, '#d08a52')
                else:
                    dune(d, cx, cy, s)
            elif rnd.random() < 0.45:
                cactus(d, cx, cy, s * 0.55)
            else:
                rock(d, cx, cy, s * 0.5, rnd, '#c98d58')
        else:
            if big:
                k = rnd.random()
                if k < 0.7:
                    tree_pine(d, cx, cy, s * 1.1, snow=True)
                elif k < 0.85:
                    snowman(d, cx, cy, s)
                else:
                    rock(d, cx, cy, s, rnd, '#b8c8dc')
            else:
                d.path(poly(star_pts(cx, cy, 7 * s, 2.5 * s, 6)), fill='#ffffff', opacity=0.9)


def zone(i):
    theme = THEMES[i]
    g = Ground(GROUP_HEIGHT)
    rnd = random.Random(100 + i)
    ground_base(g, theme, rnd)
    draw_road(g, theme, -1.0, GROUP_HEIGHT + 1.0)
    scatter(g, i, rnd, 0.0)
    draw_river(g, 0.0)
    draw_river(g, GROUP_HEIGHT)
    g.d.save(f'zone{i}.svg')


def cottage(d, cx, cy, s):
    d.ellipse(cx, cy + 4 * s, 70 * s, 14 * s, fill='#000000', opacity=0.16)
    d.el('rect', x=float(cx - 50 * s), y=float(cy - 60 * s), width=float(100 * s), height=float(64 * s),
         fill=d.lin(0, cy - 60 * s, 0, cy, [(0, '#fff4dc'), (1, '#e9cfa0')]))
    d.path(poly([(cx - 62 * s, cy - 56 * s), (cx, cy - 110 * s), (cx + 62 * s, cy - 56 * s)]),
           fill=d.lin(0, cy - 110 * s, 0, cy - 56 * s, [(0, '#ff6a5a'), (1, '#c8322e')]))
    d.el('rect', x=float(cx - 12 * s), y=float(cy - 36 * s), width=float(24 * s), height=float(40 * s), rx=float(10 * s), fill='#8a5a2b')
    for dx in (-34, 34):
        d.el('rect', x=float(cx + dx * s - 11 * s), y=float(cy - 46 * s), width=float(22 * s), height=float(20 * s), rx=float(3 * s), fill='#6fc8ff')
        d.path(f'M{f(cx + dx * s)} {f(cy - 46 * s)}V{f(cy - 26 * s)}M{f(cx + dx * s - 11 * s)} {f(cy - 36 * s)}H{f(cx + dx * s + 11 * s)}',
               stroke='#ffffff', stroke_width=float(3 * s))
    d.el('rect', x=float(cx + 26 * s), y=float(cy - 112 * s), width=float(14 * s), height=float(34 * s), fill='#a8504a')


def start_tile():
    theme = THEMES[0]
    g = Ground(EDGE_HEIGHT, -EDGE_HEIGHT)
    rnd = random.Random(11)
    ground_base(g, theme, rnd)
    draw_road(g, theme, -2.0, 1.0)
    cx, cy = g.P(road_x(-2.0), -2.0)
    cottage(g.d, cx, cy + 30, 1.0)
    for _ in range(60):
        x, y = rnd.uniform(-11.5, 11.5), rnd.uniform(-6.0, -0.8)
        if abs(x) < 2.2 and y > -3.4:
            continue
        if abs(x) < 1.6:
            continue
        px, py = g.P(x, y)
        if abs(x) > 4 or rnd.random() < 0.4:
            tree_round(g.d, px, py, rnd.uniform(0.9, 1.25), rnd)
        else:
            flower(g.d, px, py, 1.3, rnd.choice(['#ff6b8a', '#ffffff', '#ffd23a']))
    draw_river(g, 0.0)
    g.d.save('start.svg')


def castle(d, cx, cy, s):
    d.ellipse(cx, cy + 6 * s, 190 * s, 26 * s, fill='#000000', opacity=0.16)
    wall = d.lin(0, cy - 120 * s, 0, cy, [(0, '#f3e8ff'), (1, '#b9a6d8')])
    d.el('rect', x=float(cx - 130 * s), y=float(cy - 110 * s), width=float(260 * s), height=float(112 * s), fill=wall)
    for k in range(9):
        d.el('rect', x=float(cx - 130 * s + k * 30 * s), y=float(cy - 128 * s), width=float(18 * s), height=float(20 * s), fill=wall)
    for dx, h in ((-150, 200), (150, 200), (-60, 250), (60, 250)):
        x0 = cx + dx * s - 28 * s
        d.el('rect', x=float(x0), y=float(cy - h * s), width=float(56 * s), height=float(h * s + 2 * s),
             fill=d.lin(x0, 0, x0 + 56 * s, 0, [(0, '#e5d8fa'), (0.5, '#fbf6ff'), (1, '#a993cf')]))
        d.path(poly([(x0 - 8 * s, cy - h * s), (x0 + 28 * s, cy - (h + 70) * s), (x0 + 64 * s, cy - h * s)]),
               fill=d.lin(0, cy - (h + 70) * s, 0, cy - h * s, [(0, '#6aa8ff'), (1, '#2f5fd0')]))
        top = cy - (h + 70) * s
        d.path(f'M{f(x0 + 28 * s)} {f(top)}V{f(top - 30 * s)}', stroke='#7a5a3a', stroke_width=float(3 * s))
        d.path(poly([(x0 + 28 * s, top - 30 * s), (x0 + 56 * s, top - 22 * s), (x0 + 28 * s, top - 14 * s)]), fill='#ff4a6a')
        d.el('rect', x=float(x0 + 20 * s), y=float(cy - (h - 40) * s), width=float(16 * s), height=float(26 * s), rx=float(8 * s), fill='#3a2a6a')
    d.path(f'M{f(cx - 34 * s)} {f(cy + 2 * s)}V{f(cy - 50 * s)}Q{f(cx)} {f(cy - 90 * s)} {f(cx + 34 * s)} {f(cy - 50 * s)}V{f(cy + 2 * s)}Z',
           fill='#5a3a1e')
    for k in range(5):
        x = cx - 26 * s + k * 13 * s
        d.path(f'M{f(x)} {f(cy - 66 * s)}V{f(cy)}', stroke='#3a2410', stroke_width=float(2.5 * s))
    d.path(poly(star_pts(cx, cy - 160 * s, 22 * s, 9 * s)), fill='#ffd23a', stroke='#c98a12', stroke_width=float(3 * s))


def end_tile():
    theme = THEMES[3]
    g = Ground(EDGE_HEIGHT, 0.0)
    rnd = random.Random(12)
    ground_base(g, dict(theme, top='#f0e6ff', bottom='#d6ecfb'), rnd)
    draw_road(g, theme, -1.0, 1.0)
    # The last bend turns to the castle gate in the middle.
    ax, ay = g.P(road_x(1.0), 1.0)
    bx, by = g.P(1.2, 2.0)
    cx, cy = g.P(0, 2.7)
    stroke_road(g.d, theme, f'M{f(ax)} {f(ay)}Q{f(bx)} {f(by)} {f(cx)} {f(cy)}')
    castle(g.d, cx, cy + 10, 0.62)
    for _ in range(40):
        x, y = rnd.uniform(-11.5, 11.5), rnd.uniform(0.9, 6.0)
        if abs(x) < 5.2:
            continue
        px, py = g.P(x, y)
        tree_pine(g.d, px, py, rnd.uniform(0.9, 1.3), snow=True)
    draw_river(g, 0.0)
    g.d.save('end.svg')


# ----------------------------------------------------------------------------- markers
def marker(name, face, rim=('#fff1a8', '#f0b321', '#a8660a')):
    d = Doc(128, 128)
    d.ellipse(64, 112, 44, 12, fill='#000000', opacity=0.25)
    d.circle(64, 62, 56, fill=d.lin(0, 6, 0, 118, [(0, rim[0]), (0.45, rim[1]), (1, rim[2])]))
    d.circle(64, 62, 56, fill='none', stroke='#5a3200', stroke_width=3.0, opacity=0.6)
    d.circle(64, 62, 44, fill=d.lin(0, 18, 0, 106, [(0, face[0]), (1, face[1])]))
    d.circle(64, 62, 44, fill='none', stroke=face[2], stroke_width=3.0)
    d.path('M28 52Q64 8 100 52Q64 36 28 52Z', fill='#ffffff', opacity=0.35)
    d.save(name)


def glow():
    d = Doc(192, 192)
    d.circle(96, 96, 94, fill=d.rad(96, 96, 94, [(0, '#fff6b0', 0.95), (0.45, '#ffd24a', 0.6), (1, '#ff9a2a', 0)]))
    for k in range(12):
        a = 2 * math.pi * k / 12
        x1, y1 = 96 + math.cos(a) * 52, 96 + math.sin(a) * 52
        x2, y2 = 96 + math.cos(a + 0.1) * 90, 96 + math.sin(a + 0.1) * 90
        x3, y3 = 96 + math.cos(a - 0.1) * 90, 96 + math.sin(a - 0.1) * 90
        d.path(poly([(x1, y1), (x2, y2), (x3, y3)]), fill='#fff8d0', opacity=0.35)
    d.save('marker_glow.svg')


def star(name, on):
    d = Doc(64, 64)
    pts = star_pts(32, 34, 29, 13)
    if on:
        d.path(poly(pts), fill=d.lin(0, 4, 0, 62, [(0, '#fff4a0'), (0.5, '#ffcf1f'), (1, '#f08a00')]),
               stroke='#8a4a00', stroke_width=3.5, stroke_linejoin='round')
        d.path(poly(star_pts(29, 28, 12, 5)), fill='#ffffff', opacity=0.5)
    else:
        d.path(poly(pts), fill='#3a2a5a', fill_opacity=0.55, stroke='#ffffff', stroke_opacity=0.45,
               stroke_width=3.0, stroke_linejoin='round')
    d.save(name)


def lock():
    d = Doc(64, 72)
    d.path('M18 34V24Q18 8 32 8Q46 8 46 24V34', fill='none', stroke='#8a93a8', stroke_width=7.0, stroke_linecap='round')
    d.path('M18 34V24Q18 8 32 8Q46 8 46 24V34', fill='none', stroke='#d8dde8', stroke_width=3.0, stroke_linecap='round')
    d.el('rect', x=10.0, y=30.0, width=44.0, height=36.0, rx=8.0,
         fill=d.lin(0, 30, 0, 66, [(0, '#ffe06a'), (0.5, '#f0b321'), (1, '#b8720a')]), stroke='#6a3c00', stroke_width=3.0)
    d.circle(32, 45, 5, fill='#5a3200')
    d.path('M30 47L28 58H36L34 47Z', fill='#5a3200')
    d.save('lock.svg')


def group_button(name, open_):
    d = Doc(200, 220)
    d.ellipse(100, 206, 70, 12, fill='#000000', opacity=0.25)
    if open_:
        rim, face = ('#fff3b0', '#f3b52a', '#a3620a'), ('#ff7a9a', '#d0245a', '#7a0a30')
        ribbon = ('#4aa8ff', '#1f5fd1')
    else:
        rim, face = ('#e8ebf2', '#a9afc0', '#646b80'), ('#9aa1b4', '#5f667c', '#3a4052')
        ribbon = ('#a0a6b6', '#6b7184')
    # Shield-like medallion with a crown of points.
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16 - math.pi / 2
        r = 86 if k % 2 == 0 else 76
        pts.append((100 + math.cos(a) * r, 92 + math.sin(a) * r))
    d.path(poly(pts), fill=d.lin(0, 6, 0, 178, [(0, rim[0]), (0.5, rim[1]), (1, rim[2])]), stroke='#4a2a00',
           stroke_width=3.0, stroke_linejoin='round', stroke_opacity=0.7)
    d.circle(100, 92, 64, fill=d.lin(0, 28, 0, 156, [(0, face[0]), (1, face[1])]))
    d.circle(100, 92, 64, fill='none', stroke=face[2], stroke_width=4.0)
    d.path('M48 78Q100 18 152 78Q100 56 48 78Z', fill='#ffffff', opacity=0.3)
    # Ribbon for the level range.
    d.path('M14 152L40 146L40 186L14 192L24 170Z', fill=ribbon[1])
    d.path('M186 152L160 146L160 186L186 192L176 170Z', fill=ribbon[1])
    d.path('M30 144Q100 128 170 144V184Q100 168 30 184Z',
           fill=d.lin(0, 130, 0, 186, [(0, ribbon[0]), (1, ribbon[1])]), stroke='#10306a' if open_ else '#454a5a',
           stroke_width=3.0)
    if not open_:
        # A small padlock hanging on the medallion's side.
        d.path('M140 40V32Q140 20 152 20Q164 20 164 32V40', fill='none', stroke='#5a6070', stroke_width=6.0)
        d.el('rect', x=132.0, y=38.0, width=40.0, height=32.0, rx=7.0,
             fill=d.lin(0, 38, 0, 70, [(0, '#ffe06a'), (1, '#c0800a')]), stroke='#6a3c00', stroke_width=3.0)
        d.circle(152, 52, 4.5, fill='#5a3200')
    d.save(name)


def avatar():
    d = Doc(100, 120)
    d.ellipse(50, 112, 22, 6, fill='#000000', opacity=0.3)
    pin = 'M50 110Q30 80 16 62Q6 48 8 38Q12 6 50 4Q88 6 92 38Q94 48 84 62Q70 80 50 110Z'
    d.path(pin, fill=d.lin(0, 4, 0, 110, [(0, '#ffffff'), (1, '#d8d0ff')]), stroke='#4a2a8a', stroke_width=3.5)
    d.circle(50, 40, 31, fill=d.lin(0, 9, 0, 71, [(0, '#b88aff'), (1, '#6a2ad0')]))
    # A friendly gem face.
    d.ellipse(39, 38, 7, 9, fill='#ffffff')
    d.ellipse(61, 38, 7, 9, fill='#ffffff')
    d.circle(40, 40, 4, fill='#1a0a3a')
    d.circle(62, 40, 4, fill='#1a0a3a')
    d.circle(41.5, 38, 1.5, fill='#ffffff')
    d.circle(63.5, 38, 1.5, fill='#ffffff')
    d.ellipse(30, 51, 5, 3, fill='#ff8ac0', opacity=0.8)
    d.ellipse(70, 51, 5, 3, fill='#ff8ac0', opacity=0.8)
    d.path('M41 52Q50 60 59 52', fill='none', stroke='#1a0a3a', stroke_width=3.0, stroke_linecap='round')
    d.path('M26 26Q50 2 74 26Q50 18 26 26Z', fill='#ffffff', opacity=0.4)
    d.save('avatar.svg')


# ----------------------------------------------------------------------------- goal pictures
def goal_base(d, c1, c2):
    d.circle(32, 33, 29, fill=d.lin(0, 4, 0, 62, [(0, c1), (1, c2)]), stroke='#ffffff', stroke_width=3.5)


def goal_score():
    d = Doc(64, 64)
    goal_base(d, '#7ad0ff', '#2a6ad8')
    d.path(poly(star_pts(32, 34, 19, 8)), fill=d.lin(0, 14, 0, 52, [(0, '#fff4a0'), (1, '#f0a000')]),
           stroke='#8a4a00', stroke_width=2.0, stroke_linejoin='round')
    d.save('goal_score.svg')


def goal_collect():
    d = Doc(64, 64)
    goal_base(d, '#ffe27a', '#f0a020')
    d.path(poly([(32, 12), (50, 26), (44, 50), (20, 50), (14, 26)]), fill=d.lin(0, 12, 0, 50, [(0, '#ff8a9a'), (1, '#c8102e')]),
           stroke='#5a0614', stroke_width=2.0, stroke_linejoin='round')
    d.path(poly([(32, 12), (40, 28), (24, 28)]), fill='#ffffff', opacity=0.5)
    d.save('goal_collect.svg')


def goal_ingredient():
    d = Doc(64, 64)
    goal_base(d, '#a6f28a', '#2f9a40')
    d.path('M26 38Q30 20 40 12M40 38Q40 22 40 12', fill='none', stroke='#5a3a10', stroke_width=3.0, stroke_linecap='round')
    d.path('M40 12Q52 10 54 18Q46 20 40 12Z', fill='#3fb848')
    for x, y in ((24, 42), (40, 42)):
        d.circle(x, y, 10, fill=d.rad(x - 3, y - 3, 12, [(0, '#ff8a8a'), (1, '#b8102a')]), stroke='#5a0614', stroke_width=1.5)
        d.circle(x - 3, y - 4, 2.5, fill='#ffffff', opacity=0.7)
    d.save('goal_ingredient.svg')


def goal_blocks():
    d = Doc(64, 64)
    goal_base(d, '#e6aaff', '#7a2ac0')
    d.el('rect', x=15.0, y=16.0, width=34.0, height=34.0, rx=6.0, fill=d.lin(0, 16, 0, 50, [(0, '#e8fbff'), (1, '#7ad6f2')]),
         stroke='#2a88b8', stroke_width=2.5)
    d.path('M20 22L30 22L22 32Z', fill='#ffffff', opacity=0.8)
    d.path('M36 40L44 34M38 46L46 40', stroke='#ffffff', stroke_width=2.0, stroke_linecap='round')
    d.save('goal_blocks.svg')


def goal_time():
    d = Doc(64, 64)
    goal_base(d, '#ff9a7a', '#d8342a')
    d.el('rect', x=28.0, y=8.0, width=8.0, height=7.0, rx=2.0, fill='#fff1a0', stroke='#7a3a00', stroke_width=1.5)
    d.circle(32, 36, 17, fill='#ffffff', stroke='#7a3a00', stroke_width=2.5)
    d.path('M32 36V25M32 36L40 40', stroke='#d8342a', stroke_width=3.0, stroke_linecap='round')
    d.circle(32, 36, 2.5, fill='#7a3a00')
    d.save('goal_time.svg')


# ----------------------------------------------------------------------------- mini map popup
def mini_panel():
    d = Doc(510, 450)
    d.el('rect', x=6.0, y=14.0, width=498.0, height=432.0, rx=40.0, fill='#000000', opacity=0.25)
    d.el('rect', x=4.0, y=4.0, width=502.0, height=432.0, rx=40.0,
         fill=d.lin(0, 4, 0, 436, [(0, '#b87a3a'), (1, '#7a4a1e')]), stroke='#4a2a0a', stroke_width=4.0)
    d.el('rect', x=22.0, y=22.0, width=466.0, height=396.0, rx=28.0,
         fill=d.lin(0, 22, 0, 418, [(0, '#fff7e2'), (1, '#f3dfb4')]), stroke='#d8b27a', stroke_width=3.0)
    for cx, cy in ((40, 40), (470, 40), (40, 400), (470, 400)):
        d.circle(cx, cy, 9, fill='#ffd24a', stroke='#8a5a1a', stroke_width=2.5)
    d.save('mini_panel.svg')


def mini_ribbon():
    d = Doc(360, 96)
    d.path('M4 30L52 24L52 80L4 86L22 56Z', fill='#a8102e')
    d.path('M356 30L308 24L308 80L356 86L338 56Z', fill='#a8102e')
    d.path('M36 14Q180 -6 324 14V76Q180 56 36 76Z', fill=d.lin(0, 6, 0, 76, [(0, '#ff6a7a'), (1, '#d01e3a')]),
           stroke='#6a0618', stroke_width=3.5)
    d.path('M48 24Q180 6 312 24', fill='none', stroke='#ffffff', stroke_width=3.0, opacity=0.4)
    d.save('mini_ribbon.svg')


def tile(name, c1, c2, rim, locked=False):
    d = Doc(128, 128)
    d.el('rect', x=6.0, y=12.0, width=116.0, height=114.0, rx=26.0, fill='#000000', opacity=0.25)
    d.el('rect', x=4.0, y=4.0, width=120.0, height=116.0, rx=26.0, fill=d.lin(0, 4, 0, 120, [(0, rim[0]), (1, rim[1])]))
    d.el('rect', x=13.0, y=13.0, width=102.0, height=96.0, rx=19.0, fill=d.lin(0, 13, 0, 109, [(0, c1), (1, c2)]))
    d.path('M18 48Q20 18 48 18H80Q108 18 110 48Q64 34 18 48Z', fill='#ffffff', opacity=0.3)
    if locked:
        # The level's padlock, drawn into the face so the tile reads as closed at a glance.
        d.path('M46 62V50Q46 32 64 32Q82 32 82 50V62', fill='none', stroke='#5a6070', stroke_width=9.0,
               stroke_linecap='round')
        d.path('M46 62V50Q46 32 64 32Q82 32 82 50V62', fill='none', stroke='#e8ebf2', stroke_width=3.5,
               stroke_linecap='round')
        d.el('rect', x=36.0, y=58.0, width=56.0, height=42.0, rx=10.0,
             fill=d.lin(0, 58, 0, 100, [(0, '#ffe06a'), (0.5, '#f0b321'), (1, '#b8720a')]), stroke='#6a3c00',
             stroke_width=3.5)
        d.circle(64, 75, 6, fill='#5a3200')
        d.path('M61.5 77L59 90H69L66.5 77Z', fill='#5a3200')
    d.save(name)


def close_button():
    d = Doc(64, 64)
    d.circle(32, 34, 28, fill='#000000', opacity=0.25)
    d.circle(32, 31, 28, fill=d.lin(0, 3, 0, 59, [(0, '#ff8a7a'), (1, '#c8202a')]), stroke='#ffffff', stroke_width=4.0)
    d.path('M21 20L43 42M43 20L21 42', stroke='#ffffff', stroke_width=7.0, stroke_linecap='round')
    d.save('close.svg')


def main():
    for i in range(len(THEMES)):
        zone(i)
    start_tile()
    end_tile()
    marker('marker_open.svg', ('#7ad0ff', '#1f5fd1', '#0a2a7a'))
    marker('marker_current.svg', ('#ff9ad0', '#d0247a', '#6a0a3a'), ('#ffffff', '#ffd24a', '#d07a0a'))
    marker('marker_locked.svg', ('#c9ccd6', '#7b8194', '#4a5064'), ('#eef0f4', '#a9afc0', '#5a6070'))
    glow()
    star('star_on.svg', True)
    star('star_off.svg', False)
    lock()
    group_button('group_open.svg', True)
    group_button('group_closed.svg', False)
    avatar()
    goal_score()
    goal_collect()
    goal_ingredient()
    goal_blocks()
    goal_time()
    mini_panel()
    mini_ribbon()
    tile('tile_open.svg', '#6fd8ff', '#2a7ae0', ('#fff1a8', '#d08a12'))
    tile('tile_locked.svg', '#c0c4d0', '#7b8194', ('#eef0f4', '#7a8090'), locked=True)
    close_button()
    print(f'{len(written)} files written to {OUT}')


if __name__ == '__main__':
    main()

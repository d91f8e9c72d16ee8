#!/usr/bin/env python3
"""Generates the Gemfall board sprites as small, self-contained SVG files.

Everything is drawn from paths, basic shapes and linear/radial gradients with plain
attributes, so that nanosvg (SDL_image's SVG loader) renders them the same as a browser.
Soft edges and "clipping" are made with gradients: an overlay uses the piece's own outline
as its shape and a gradient that is transparent where nothing should show.

The SVG basics (Doc, gradients, stars, sparkles, output folder) come from svg_kit.py.
"""
import math
import random

from svg_kit import Doc, f, mix, sparkle, sparkle_d, star_pts, use_output, written

OUT = use_output()


# ----------------------------------------------------------------------------- path helper
def pd(cmds, s=1.0, c=(128, 128), d=(0, 0)):
    """Path commands -> 'd', scaled by s about c, then moved by d."""
    cx, cy = c

    def X(x):
        return f(cx + (x - cx) * s + d[0])

    def Y(y):
        return f(cy + (y - cy) * s + d[1])

    out = []
    for cm in cmds:
        k = cm[0]
        if k in 'ML':
            out.append(f'{k}{X(cm[1])} {Y(cm[2])}')
        elif k == 'Q':
            out.append(f'Q{X(cm[1])} {Y(cm[2])} {X(cm[3])} {Y(cm[4])}')
        elif k == 'C':
            out.append(f'C{X(cm[1])} {Y(cm[2])} {X(cm[3])} {Y(cm[4])} {X(cm[5])} {Y(cm[6])}')
        elif k == 'A':
            out.append(f'A{f(cm[1] * s)} {f(cm[2] * s)} {f(cm[3])} {cm[4]} {cm[5]} {X(cm[6])} {Y(cm[7])}')
        elif k == 'Z':
            out.append('Z')
    return ''.join(out)


def poly(pts):
    return [('M',) + tuple(pts[0])] + [('L',) + tuple(p) for p in pts[1:]] + [('Z',)]


LIGHT = (-0.45, -0.89)  # light comes from the top, a little from the left


# ----------------------------------------------------------------------------- pieces
PALETTE = [
    # name, light, base, dark, outline
    ('red', '#ff8a8a', '#ec2640', '#9a0c22', '#5a0614'),
    ('orange', '#ffd08a', '#ff8c1a', '#c24e00', '#6e2a00'),
    ('green', '#a6f78a', '#2fcf46', '#0e7a2a', '#064a18'),
    ('blue', '#9ee0ff', '#2a98ff', '#0b46b8', '#06286e'),
    ('purple', '#e6aaff', '#a545ea', '#5c1a9e', '#34095e'),
    ('yellow', '#fff7b0', '#ffd61f', '#cf8e00', '#7a4e00'),
]
SHAPES = ['round gem', 'star', 'hexagon', 'teardrop', 'square gem', 'triangle']


def shade(col, b):
    """Facet colour for a facet facing the light by b in [-1, 1]."""
    _, light, base, dark, _ = col
    t = (b + 1) / 2
    if t < 0.5:
        return mix(dark, base, t * 2)
    return mix(base, light, (t - 0.5) * 2 * 0.85)


class Piece:
    """Outline commands, centre, and how to draw the body."""

    def __init__(self, idx):
        self.idx = idx
        self.col = PALETTE[idx]
        self.kind = ['circle', 'star', 'hex', 'drop', 'square', 'tri'][idx]
        k = self.kind
        if k == 'circle':
            self.c, self.R = (128, 124), 100
            cx, cy, R = 128, 124, 100
            self.cmds = [('M', cx + R, cy), ('A', R, R, 0, 0, 1, cx, cy + R), ('A', R, R, 0, 0, 1, cx - R, cy),
                         ('A', R, R, 0, 0, 1, cx, cy - R), ('A', R, R, 0, 0, 1, cx + R, cy), ('Z',)]
            self.spark = (92, 76)
        elif k == 'star':
            self.c = (128, 134)
            self.pts = star_pts(128, 134, 114, 58)
            self.cmds = poly(self.pts)
            self.spark = (104, 92)
        elif k == 'hex':
            self.c = (128, 126)
            self.pts = [(128 + 104 * math.cos(math.radians(-90 + 60 * i)), 126 + 104 * math.sin(math.radians(-90 + 60 * i)))
                        for i in range(6)]
            self.cmds = poly(self.pts)
            self.spark = (96, 80)
        elif k == 'drop':
            self.c = (128, 146)
            self.cmds = [('M', 128, 18), ('C', 142, 48, 212, 92, 212, 148), ('A', 84, 84, 0, 0, 1, 128, 232),
                         ('A', 84, 84, 0, 0, 1, 44, 148), ('C', 44, 92, 114, 48, 128, 18), ('Z',)]
            self.spark = (90, 128)
        elif k == 'square':
            self.c = (128, 126)
            h, ch = 90, 18
            cx, cy = 128, 126
            self.pts = [(cx - h + ch, cy - h), (cx + h - ch, cy - h), (cx + h, cy - h + ch), (cx + h, cy + h - ch),
                        (cx + h - ch, cy + h), (cx - h + ch, cy + h), (cx - h, cy + h - ch), (cx - h, cy - h + ch)]
            self.cmds = poly(self.pts)
            self.spark = (78, 74)
        elif k == 'tri':
            self.c = (128, 146)
            top, bot, hw = 16, 216, 116
            self.pts = [(128, top), (128 + hw, bot), (128 - hw, bot)]
            self.cmds = poly(self.pts)
            self.spark = (112, 84)

    def d(self, s=1.0, dy=0):
        return pd(self.cmds, s, self.c, (0, dy))

    # ---- body
    def draw(self, doc):
        _, light, base, dark, outl = self.col
        # soft contact shadow
        sy = min(238, self.bounds()[2] + 8)
        doc.el('ellipse', cx=128, cy=sy, rx=84, ry=14,
               fill=doc.rad(128, sy, 84, [(0, '#000000', 0.45), (0.6, '#000000', 0.18), (1, '#000000', 0)],
                            transform=f'translate(0 {sy}) scale(1 0.17) translate(0 -{sy})'))
        # outline + dark base
        doc.path(self.d(), fill=dark, stroke=outl, stroke_width=9, stroke_linejoin='round')
        getattr(self, 'body_' + self.kind)(doc)
        # global gloss over the top part, clipped by the outline itself
        x0, y0, y1 = self.bounds()
        doc.path(self.d(0.9), fill=doc.lin(0, y0, 0, y0 + (y1 - y0) * 0.55,
                                           [(0, '#ffffff', 0.55), (0.55, '#ffffff', 0.14), (1, '#ffffff', 0)]))
        # bright rim along the bottom (reflected light)
        doc.path(self.d(0.97), fill='none', stroke_width=4, stroke_linejoin='round',
                 stroke=doc.lin(0, y0, 0, y1, [(0, light, 0), (0.6, light, 0), (1, light, 0.75)]))
        sparkle(doc, self.spark[0], self.spark[1], 17)
        doc.el('circle', cx=self.spark[0] + 17, cy=self.spark[1] + 13, r=4, fill='#ffffff', opacity=0.8)

    def bounds(self):
        return {
            'circle': (28, 24, 224), 'star': (20, 20, 226), 'hex': (38, 22, 230),
            'drop': (44, 18, 232), 'square': (38, 36, 216), 'tri': (12, 16, 216),
        }[self.kind]

    def facets(self, doc, outer, inner):
        col = self.col
        cx, cy = self.c
        n = len(outer)
        for i in range(n):
            a, b = outer[i], outer[(i + 1) % n]
            ia, ib = inner[i], inner[(i + 1) % n]
            ex, ey = b[0] - a[0], b[1] - a[1]
            nx, ny = ey, -ex
            mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
            if nx * mx + ny * my < 0:
                nx, ny = -nx, -ny
            ln = math.hypot(nx, ny)
            bri = (nx * LIGHT[0] + ny * LIGHT[1]) / ln
            fill = shade(col, bri)
            doc.path(pd(poly([a, b, ib, ia])), fill=fill, stroke=fill, stroke_width=1, stroke_linejoin='round')
        # ridges
        for i in range(n):
            doc.path(f'M{f(inner[i][0])} {f(inner[i][1])}L{f(outer[i][0])} {f(outer[i][1])}',
                     stroke='#ffffff', stroke_opacity=0.28, stroke_width=2, stroke_linecap='round', fill='none')

    def table(self, doc, inner, tc=None):
        _, light, base, dark, _ = self.col
        xs = [p[0] for p in inner]
        ys = [p[1] for p in inner]
        doc.path(pd(poly(inner)), fill=doc.lin(min(xs), min(ys), max(xs), max(ys),
                                               [(0, mix(base, light, 0.7)), (0.5, base), (1, mix(base, dark, 0.35))]),
                 stroke='#ffffff', stroke_opacity=0.35, stroke_width=2, stroke_linejoin='round')
        w, h = max(xs) - min(xs), max(ys) - min(ys)
        mx = (min(xs) + max(xs)) / 2
        doc.path(pd(poly(inner)), fill=doc.rad(mx, max(ys), max(w, h) * 0.6,
                                               [(0, light, 0.7), (0.5, light, 0.2), (1, light, 0)]))
        doc.path(pd(poly(inner)), fill=doc.rad(min(xs) + w * 0.3, min(ys) + h * 0.25, max(w, h) * 0.55,
                                               [(0, '#ffffff', 0.5), (0.6, '#ffffff', 0.1), (1, '#ffffff', 0)]))

    def body_poly(self, doc, s, shift=(0, 0)):
        cx, cy = self.c
        inner = [(cx + (x - cx) * s + shift[0], cy + (y - cy) * s + shift[1]) for x, y in self.pts]
        self.facets(doc, self.pts, inner)
        self.table(doc, inner)

    def body_hex(self, doc):
        self.body_poly(doc, 0.6, (0, -4))

    def body_square(self, doc):
        self.body_poly(doc, 0.64, (0, -3))

    def body_tri(self, doc):
        self.body_poly(doc, 0.5, (0, -2))

    def body_star(self, doc):
        cx, cy = self.c
        inner = [(cx + (x - cx) * 0.42, cy + (y - cy) * 0.42 - 2) for x, y in self.pts]
        self.facets(doc, self.pts, inner)
        self.table(doc, inner)

    def body_circle(self, doc):
        col = self.col
        _, light, base, dark, _ = col
        cx, cy = self.c
        R, n, r = self.R, 10, self.R * 0.58
        off = -90 + 18
        for i in range(n):
            a0 = math.radians(off + i * 360 / n)
            a1 = math.radians(off + (i + 1) * 360 / n)
            am = (a0 + a1) / 2
            bri = math.cos(am) * LIGHT[0] + math.sin(am) * LIGHT[1]
            fill = shade(col, bri)
            p0 = (cx + R * math.cos(a0), cy + R * math.sin(a0))
            p1 = (cx + R * math.cos(a1), cy + R * math.sin(a1))
            q0 = (cx + r * math.cos(a0), cy - 3 + r * math.sin(a0))
            q1 = (cx + r * math.cos(a1), cy - 3 + r * math.sin(a1))
            doc.path(f'M{f(q0[0])} {f(q0[1])}L{f(p0[0])} {f(p0[1])}A{R} {R} 0 0 1 {f(p1[0])} {f(p1[1])}'
                     f'L{f(q1[0])} {f(q1[1])}Z', fill=fill, stroke=fill, stroke_width=1)
        inner = [(cx + r * math.cos(math.radians(off + i * 36)), cy - 3 + r * math.sin(math.radians(off + i * 36)))
                 for i in range(n)]
        for q in inner:
            a = math.atan2(q[1] - cy + 3, q[0] - cx)
            doc.path(f'M{f(q[0])} {f(q[1])}L{f(cx + R * math.cos(a))} {f(cy + R * math.sin(a))}',
                     stroke='#ffffff', stroke_opacity=0.28, stroke_width=2, stroke_linecap='round')
        self.table(doc, inner)
        # a soft star in the table, like a brilliant cut seen from above
        st = star_pts(cx, cy - 3, r * 0.95, r * 0.5, 5, -90)
        doc.path(pd(poly(st)), fill='#ffffff', fill_opacity=0.12)

    def body_drop(self, doc):
        _, light, base, dark, _ = self.col
        doc.path(self.d(), fill=doc.rad(104, 118, 150, [(0, light), (0.35, base), (0.8, dark), (1, mix(dark, '#000000', 0.2))],
                                        fx=100, fy=104))
        # inner depth: darker core lower right, lighter lens lower left
        doc.path(self.d(0.72, 10), fill=doc.rad(150, 190, 90, [(0, light, 0.55), (0.6, base, 0.15), (1, base, 0)]))
        # long curved reflection along the left
        doc.path('M112 50Q72 98 66 150', fill='none', stroke='#ffffff', stroke_opacity=0.75, stroke_width=11,
                 stroke_linecap='round')
        doc.path('M176 176Q170 200 150 212', fill='none', stroke='#ffffff', stroke_opacity=0.45, stroke_width=7,
                 stroke_linecap='round')


def piece_doc(idx):
    doc = Doc()
    p = Piece(idx)
    p.draw(doc)
    return doc, p


# ---- variants
def blink(idx, k):
    doc, p = piece_doc(idx)
    t = [0.3, 0.5, 0.7][k]
    w = 0.085
    g = doc.lin(36, 36, 220, 220, [(0, '#ffffff', 0), (t - w, '#ffffff', 0), (t - w * 0.3, '#ffffff', 0.55), (t, '#ffffff', 0.85),
                                   (t + w * 0.3, '#ffffff', 0.55), (t + w, '#ffffff', 0), (1, '#ffffff', 0)])
    doc.path(p.d(0.95), fill=g)
    # a sparkle riding the band: upper left, middle, lower right of the piece
    cx, cy = p.c
    m = 36 + 184 * t  # band centre on the diagonal
    sx, sy = [(m + 10, m - 10), (m - 22 + cx - 128, m + 2 + cy - 128), (m - 22 + cx - 128, m + 2 + cy - 128)][k]
    size = [20, 30, 20][k]
    sparkle(doc, sx, sy, size)
    return doc


def striped(idx, horizontal):
    doc, p = piece_doc(idx)
    x0, y0, y1 = p.bounds()
    lo, hi = (y0, y1) if horizontal else (x0, 256 - x0)
    n = 4
    span = hi - lo
    stops = [(0, '#ffffff', 0)]
    # n white bands with soft-edged sides, evenly placed
    for i in range(n):
        a = (i + 0.5) / n - 0.05
        b = (i + 0.5) / n + 0.05
        stops += [(a - 0.012, '#ffffff', 0), (a, '#ffffff', 0.93), (b, '#ffffff', 0.93), (b + 0.012, '#ffffff', 0)]
    stops.append((1, '#ffffff', 0))
    if horizontal:
        g = doc.lin(0, lo, 0, hi, stops)
    else:
        g = doc.lin(lo, 0, hi, 0, stops)
    # faint darker channels between the stripes make them read on light colours (yellow)
    dstops = [(0, '#000000', 0)]
    for i in range(n):
        a = (i + 0.5) / n - 0.068
        b = (i + 0.5) / n + 0.068
        dstops += [(a - 0.012, '#000000', 0), (a, '#000000', 0.3), (a + 0.03, '#000000', 0), (b - 0.03, '#000000', 0),
                   (b, '#000000', 0.3), (b + 0.012, '#000000', 0)]
    dstops.append((1, '#000000', 0))
    gd = doc.lin(0, lo, 0, hi, dstops) if horizontal else doc.lin(lo, 0, hi, 0, dstops)
    doc.path(p.d(0.94), fill=gd)
    doc.path(p.d(0.94), fill=g)
    # keep the gloss on top so the piece still looks glassy
    doc.path(p.d(0.9), fill=doc.lin(0, y0, 0, y0 + (y1 - y0) * 0.5, [(0, '#ffffff', 0.35), (1, '#ffffff', 0)]))
    sparkle(doc, p.spark[0], p.spark[1], 14)
    return doc


def package(idx):
    doc, p = piece_doc(idx)
    cx, cy = p.c
    x0, y0, y1 = p.bounds()
    # wrapping-paper sheen with small dots, kept inside the outline by the gradient
    doc.path(p.d(0.94), fill=doc.lin(40, 40, 216, 216, [(0, '#ffffff', 0.18), (0.5, '#ffffff', 0.0), (1, '#000000', 0.15)]))
    rib = '#fff8f0'
    edge = '#d7c2e6'
    hw = 18

    def band(lo, hi):
        # stops for one band from lo to hi in a 0..256 axis
        L, H = lo / 256, hi / 256
        e = 5 / 256
        return [(0, edge, 0), (L - 0.001, edge, 0), (L, '#8c6fa8', 1), (L + e * 0.6, edge, 1), (L + e * 1.6, rib, 1),
                ((L + H) / 2, '#ffffff', 1), (H - e * 1.6, rib, 1), (H - e * 0.6, edge, 1), (H, '#8c6fa8', 1),
                (H + 0.001, edge, 0), (1, edge, 0)]

    doc.path(p.d(0.985), fill=doc.lin(0, 0, 256, 0, band(cx - hw, cx + hw)))
    doc.path(p.d(0.985), fill=doc.lin(0, 0, 0, 256, band(cy - hw, cy + hw)))
    # bow: two loops, two tails, a knot
    bx, by = cx, cy
    shadow = dict(fill='#000000', fill_opacity=0.25)
    doc.path(f'M{bx} {by + 6}C{bx - 30} {by - 30} {bx - 78} {by - 30} {bx - 70} {by + 2}'
             f'C{bx - 64} {by + 30} {bx - 28} {by + 22} {bx} {by + 6}Z', **shadow)
    doc.path(f'M{bx} {by + 6}C{bx + 30} {by - 30} {bx + 78} {by - 30} {bx + 70} {by + 2}'
             f'C{bx + 64} {by + 30} {bx + 28} {by + 22} {bx} {by + 6}Z', **shadow)
    loop_fill = doc.lin(0, by - 30, 0, by + 24, [(0, '#ffffff'), (0.6, '#f3e8f8'), (1, '#c5afd8')])
    for sgn in (-1, 1):
        # tail
        doc.path(f'M{bx} {by}L{bx + sgn * 18} {by + 50}L{bx + sgn * 28} {by + 40}L{bx + sgn * 40} {by + 48}'
                 f'L{bx + sgn * 14} {by - 2}Z', fill=loop_fill, stroke='#7a5c96', stroke_width=2.5,
                 stroke_linejoin='round')
    for sgn in (-1, 1):
        doc.path(f'M{bx} {by}C{bx + sgn * 28} {by - 38} {bx + sgn * 76} {by - 36} {bx + sgn * 68} {by - 4}'
                 f'C{bx + sgn * 62} {by + 22} {bx + sgn * 28} {by + 16} {bx} {by}Z', fill=loop_fill,
                 stroke='#7a5c96', stroke_width=2.5, stroke_linejoin='round')
        # inner fold of the loop
        doc.path(f'M{bx + sgn * 8} {by - 2}C{bx + sgn * 26} {by - 22} {bx + sgn * 52} {by - 22} {bx + sgn * 52} {by - 6}'
                 f'C{bx + sgn * 44} {by + 2} {bx + sgn * 24} {by + 4} {bx + sgn * 8} {by - 2}Z', fill='#9c80b8',
                 fill_opacity=0.45)
        doc.path(f'M{bx + sgn * 14} {by - 16}C{bx + sgn * 30} {by - 28} {bx + sgn * 50} {by - 28} {bx + sgn * 58} {by - 18}',
                 fill='none', stroke='#ffffff', stroke_width=4, stroke_linecap='round', stroke_opacity=0.9)
    doc.el('rect', x=bx - 14, y=by - 14, width=28, height=26, rx=9,
           fill=doc.lin(0, by - 14, 0, by + 12, [(0, '#ffffff'), (1, '#cbb6dc')]), stroke='#7a5c96', stroke_width=2.5)
    doc.el('ellipse', cx=bx - 3, cy=by - 7, rx=6, ry=3, fill='#ffffff', opacity=0.9)
    return doc


# ----------------------------------------------------------------------------- bonus items
def bomb():
    doc = Doc()
    cx, cy, R = 128, 124, 102
    doc.el('ellipse', cx=128, cy=236, rx=86, ry=14,
           fill=doc.rad(128, 236, 86, [(0, '#000000', 0.5), (0.6, '#000000', 0.2), (1, '#000000', 0)],
                        transform='translate(0 236) scale(1 0.17) translate(0 -236)'))
    # faint rainbow halo
    cols = [PALETTE[i][2] for i in range(6)]
    for i, c in enumerate(cols):
        a = math.radians(-90 + i * 60)
        hx, hy = cx + 9 * math.cos(a), cy + 9 * math.sin(a)
        doc.el('circle', cx=hx, cy=hy, r=R + 12, fill=doc.rad(hx, hy, R + 12, [(0.8, c, 0), (0.9, c, 0.55), (1, c, 0)]))
    doc.el('circle', cx=cx, cy=cy, r=R, fill=doc.rad(cx - 30, cy - 36, R * 1.5,
                                                      [(0, '#5b4a86'), (0.3, '#2a1d4a'), (0.7, '#120a24'), (1, '#05020c')],
                                                      fx=cx - 34, fy=cy - 42),
           stroke='#020108', stroke_width=6)
    # coloured glints in the body (multicoloured depth)
    for i, c in enumerate(cols):
        a = math.radians(-60 + i * 60)
        gx, gy = cx + 52 * math.cos(a), cy + 52 * math.sin(a)
        doc.el('circle', cx=gx, cy=gy, r=46, fill=doc.rad(gx, gy, 46, [(0, c, 0.28), (1, c, 0)]))
    rnd = random.Random(7)
    placed = []
    tries = 0
    while len(placed) < 34 and tries < 5000:
        tries += 1
        rr = R * 0.86 * math.sqrt(rnd.random())
        a = rnd.random() * math.tau
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        if any(math.hypot(x - px, y - py) < 22 for px, py, _ in placed):
            continue
        # leave the glossy highlight region a bit clearer
        if math.hypot(x - (cx - 36), y - (cy - 50)) < 22:
            continue
        placed.append((x, y, len(placed) % 6))
    for x, y, ci in placed:
        dx, dy = x - cx, y - cy
        dist = math.hypot(dx, dy) / R
        fore = math.sqrt(max(0.15, 1 - dist * dist))  # foreshortened near the rim
        ang = rnd.uniform(0, 180)
        L, W = 22 * (0.65 + 0.35 * fore), 8
        c = PALETTE[ci]
        doc.el('rect', x=x - L / 2, y=y - W / 2 + 1.5, width=L, height=W, rx=W / 2, fill='#000000', fill_opacity=0.5,
               transform=f'rotate({f(ang)} {f(x)} {f(y + 1.5)})')
        doc.el('rect', x=x - L / 2, y=y - W / 2, width=L, height=W, rx=W / 2,
               fill=c[2],
               transform=f'rotate({f(ang)} {f(x)} {f(y)})')
        doc.el('rect', x=x - L / 2 + 3, y=y - W / 2 + 1.2, width=L - 6, height=2.4, rx=1.2, fill=c[1], fill_opacity=0.9,
               transform=f'rotate({f(ang)} {f(x)} {f(y)})')
    # gloss
    doc.el('ellipse', cx=cx - 22, cy=cy - 52, rx=62, ry=36,
           fill=doc.lin(0, cy - 88, 0, cy - 16, [(0, '#ffffff', 0.55), (1, '#ffffff', 0)]),
           transform=f'rotate(-20 {cx - 22} {cy - 52})')
    doc.el('circle', cx=cx, cy=cy, r=R - 4, fill='none', stroke_width=4,
           stroke=doc.lin(0, cy - R, 0, cy + R, [(0, '#b48cff', 0), (0.65, '#b48cff', 0), (1, '#d8b8ff', 0.7)]))
    sparkle(doc, cx - 52, cy - 56, 16)
    return doc


def cherry():
    doc = Doc()
    doc.el('ellipse', cx=128, cy=236, rx=92, ry=13,
           fill=doc.rad(128, 236, 92, [(0, '#000000', 0.4), (1, '#000000', 0)],
                        transform='translate(0 236) scale(1 0.15) translate(0 -236)'))
    # stems
    stem = doc.lin(0, 30, 0, 160, [(0, '#7a5a1e'), (0.4, '#6f8f24'), (1, '#4f7a18')])
    doc.path('M146 34C134 70 100 104 82 150', fill='none', stroke='#2e4010', stroke_width=11, stroke_linecap='round')
    doc.path('M146 34C150 78 170 112 176 154', fill='none', stroke='#2e4010', stroke_width=11, stroke_linecap='round')
    doc.path('M146 34C134 70 100 104 82 150', fill='none', stroke=stem, stroke_width=7, stroke_linecap='round')
    doc.path('M146 34C150 78 170 112 176 154', fill='none', stroke=stem, stroke_width=7, stroke_linecap='round')
    # leaf
    doc.path('M148 38C170 10 214 12 232 30C210 54 172 58 148 38Z',
             fill=doc.lin(150, 20, 230, 50, [(0, '#9be35a'), (0.6, '#4fb02a'), (1, '#2f7f18')]),
             stroke='#1f5210', stroke_width=4, stroke_linejoin='round')
    doc.path('M152 38C176 30 200 28 226 30', fill='none', stroke='#d8ffb0', stroke_opacity=0.7, stroke_width=3,
             stroke_linecap='round')
    doc.el('ellipse', cx=146, cy=35, rx=9, ry=7, fill='#5a3a14')

    def berry(x, y, r):
        doc.el('circle', cx=x, cy=y, r=r, fill=doc.rad(x - r * 0.35, y - r * 0.4, r * 1.45,
                                                      [(0, '#ff8a96'), (0.25, '#f0203a'), (0.7, '#a80820'), (1, '#5a0010')],
                                                      fx=x - r * 0.4, fy=y - r * 0.45),
               stroke='#4a000c', stroke_width=6)
        # stem dimple
        doc.path(f'M{x - 14} {y - r + 12}Q{x} {y - r + 22} {x + 14} {y - r + 12}', fill='none', stroke='#5a0010',
                 stroke_opacity=0.6, stroke_width=5, stroke_linecap='round')
        doc.el('ellipse', cx=x - r * 0.38, cy=y - r * 0.4, rx=r * 0.32, ry=r * 0.2, fill='#ffffff', opacity=0.75,
               transform=f'rotate(-35 {f(x - r * 0.38)} {f(y - r * 0.4)})')
        doc.el('circle', cx=x - r * 0.05, cy=y - r * 0.6, r=r * 0.07, fill='#ffffff', opacity=0.8)
        doc.el('circle', cx=x, cy=y, r=r - 4, fill='none', stroke_width=3,
               stroke=doc.lin(0, y - r, 0, y + r, [(0, '#ff9aa8', 0), (0.6, '#ff9aa8', 0), (1, '#ff9aa8', 0.7)]))

    berry(176, 176, 52)
    berry(80, 172, 56)
    return doc


def acorn():
    doc = Doc()
    doc.el('ellipse', cx=128, cy=238, rx=74, ry=12,
           fill=doc.rad(128, 238, 74, [(0, '#000000', 0.45), (1, '#000000', 0)],
                        transform='translate(0 238) scale(1 0.16) translate(0 -238)'))
    # nut body
    doc.path('M50 104C46 170 92 226 128 236C164 226 210 170 206 104Z',
             fill=doc.rad(104, 130, 130, [(0, '#f0b870'), (0.35, '#c97a30'), (0.8, '#8a4a18'), (1, '#5a2c0a')],
                          fx=96, fy=124), stroke='#3e1e06', stroke_width=7, stroke_linejoin='round')
    doc.path('M84 130C84 170 100 200 118 214', fill='none', stroke='#ffe2b0', stroke_opacity=0.65, stroke_width=10,
             stroke_linecap='round')
    doc.path('M121 226Q128 238 135 226', fill='none', stroke='#3e1e06', stroke_width=6, stroke_linecap='round')
    # cap
    cap = 'M34 108C30 66 72 40 128 40C184 40 226 66 222 108C200 122 56 122 34 108Z'
    doc.path(cap, fill=doc.lin(0, 40, 0, 120, [(0, '#a07040'), (0.5, '#7a4e26'), (1, '#4e2e12')]), stroke='#2e1806',
             stroke_width=7, stroke_linejoin='round')
    # cap scales: rows of small overlapping scallops, kept inside the cap
    def cap_hw(y):  # half width of the cap at height y (from the cap's outline)
        best = 0
        for k in range(101):
            t = k / 100
            bx = (1 - t) ** 3 * 34 + 3 * (1 - t) ** 2 * t * 30 + 3 * (1 - t) * t * t * 72 + t ** 3 * 128
            by = (1 - t) ** 3 * 108 + 3 * (1 - t) ** 2 * t * 66 + 3 * (1 - t) * t * t * 40 + t ** 3 * 40
            if abs(by - y) < 2.5:
                best = max(best, 128 - bx)
        return best
    for row, y in enumerate((56, 74, 92, 108)):
        hw = cap_hw(y - 6) - 10
        step = 20
        x = 128 - step * int(hw // step) + (step / 2 if row % 2 else 0)
        while x <= 128 + hw:
            if abs(x - 128) <= hw:
                doc.path(f'M{f(x - 10)} {y - 8}Q{f(x)} {y + 4} {f(x + 10)} {y - 8}', fill='none', stroke='#3a200a',
                         stroke_opacity=0.6, stroke_width=3, stroke_linecap='round')
                doc.path(f'M{f(x - 6)} {y - 9}Q{f(x)} {y - 2} {f(x + 6)} {y - 9}', fill='none', stroke='#d8a870',
                         stroke_opacity=0.45, stroke_width=2, stroke_linecap='round')
            x += step
    doc.path(cap, fill=doc.lin(0, 40, 0, 118, [(0, '#ffffff', 0.35), (0.5, '#ffffff', 0.05), (1, '#000000', 0.25)]))
    doc.path('M34 108C56 122 200 122 222 108', fill='none', stroke='#c89a60', stroke_width=4, stroke_opacity=0.8)
    # stem
    doc.path('M124 44C122 30 126 18 140 10', fill='none', stroke='#2e1806', stroke_width=14, stroke_linecap='round')
    doc.path('M124 44C122 30 126 18 140 10', fill='none', stroke='#8a5a2a', stroke_width=8, stroke_linecap='round')
    doc.el('ellipse', cx=92, cy=66, rx=30, ry=10, fill='#ffffff', opacity=0.35, transform='rotate(-14 92 66)')
    sparkle(doc, 86, 150, 12, 0.9)
    return doc


def digit5(doc, x, y, s, **kw):
    """Bold '5' as a stroked path, top-left at (x, y), about 40*s tall."""
    d = (f'M{f(x + 26 * s)} {f(y)}L{f(x + 6 * s)} {f(y)}L{f(x + 3 * s)} {f(y + 18 * s)}'
         f'C{f(x + 10 * s)} {f(y + 14 * s)} {f(x + 28 * s)} {f(y + 14 * s)} {f(x + 28 * s)} {f(y + 28 * s)}'
         f'C{f(x + 28 * s)} {f(y + 44 * s)} {f(x + 6 * s)} {f(y + 44 * s)} {f(x)} {f(y + 36 * s)}')
    doc.path(d, fill='none', stroke_linecap='round', stroke_linejoin='round', **kw)


def plus(doc, x, y, r, **kw):
    doc.path(f'M{f(x - r)} {f(y)}L{f(x + r)} {f(y)}M{f(x)} {f(y - r)}L{f(x)} {f(y + r)}', fill='none',
             stroke_linecap='round', **kw)


def five_sec():
    doc = Doc()
    cx, cy, R = 128, 138, 96
    doc.el('ellipse', cx=128, cy=240, rx=80, ry=10,
           fill=doc.rad(128, 240, 80, [(0, '#000000', 0.4), (1, '#000000', 0)],
                        transform='translate(0 240) scale(1 0.13) translate(0 -240)'))
    # stopwatch crown and side buttons
    doc.el('rect', x=110, y=18, width=36, height=22, rx=7, fill=doc.lin(0, 18, 0, 40, [(0, '#ffe680'), (1, '#c88a00')]),
           stroke='#5a3a00', stroke_width=5)
    doc.el('rect', x=120, y=34, width=16, height=14, fill='#8a5a00')
    for sgn in (-1, 1):
        doc.el('rect', x=cx - 9, y=cy - R - 20, width=18, height=24, rx=6,
               fill=doc.lin(0, cy - R - 20, 0, cy - R + 4, [(0, '#ffe680'), (1, '#c88a00')]),
               stroke='#5a3a00', stroke_width=5, transform=f'rotate({sgn * 45} {cx} {cy})')
    # rim
    doc.el('circle', cx=cx, cy=cy, r=R, fill=doc.lin(0, cy - R, 0, cy + R, [(0, '#fff08a'), (0.5, '#ffb81a'), (1, '#c86a00')]),
           stroke='#5a3000', stroke_width=7)
    # face
    doc.el('circle', cx=cx, cy=cy, r=R - 16, fill=doc.rad(cx - 20, cy - 30, R * 1.2,
                                                           [(0, '#6ff0ff'), (0.5, '#1aa8e8'), (1, '#0a4a9a')]),
           stroke='#0a2a5a', stroke_width=4)
    # ticks
    for i in range(12):
        a = math.radians(i * 30)
        r1, r2 = R - 24, R - (32 if i % 3 == 0 else 28)
        doc.path(f'M{f(cx + r1 * math.sin(a))} {f(cy - r1 * math.cos(a))}L{f(cx + r2 * math.sin(a))} {f(cy - r2 * math.cos(a))}',
                 stroke='#ffffff', stroke_opacity=0.75, stroke_width=4 if i % 3 == 0 else 2.5, stroke_linecap='round')
    # elapsed wedge (five seconds on the dial)
    a1 = math.radians(30)
    doc.path(f'M{cx} {cy}L{cx} {cy - 54}A54 54 0 0 1 {f(cx + 54 * math.sin(a1))} {f(cy - 54 * math.cos(a1))}Z',
             fill='#ffffff', fill_opacity=0.3)
    # "+5" drawn with strokes: dark outline, then white
    for w, c in ((19, '#063060'), (11, '#ffffff')):
        plus(doc, 94, cy + 6, 17, stroke=c, stroke_width=w)
        digit5(doc, 124, cy - 30, 1.45, stroke=c, stroke_width=w)
    # glass gloss
    doc.path(f'M{cx - 66} {cy - 10}C{cx - 62} {cy - 60} {cx - 10} {cy - 84} {cx + 34} {cy - 70}'
             f'C{cx - 10} {cy - 62} {cx - 50} {cy - 40} {cx - 66} {cy - 10}Z', fill='#ffffff', fill_opacity=0.45)
    sparkle(doc, cx + 58, cy - 56, 12)
    return doc


# ----------------------------------------------------------------------------- board
def cell(alt):
    doc = Doc()
    base = '#3640a8' if alt else '#1a1f66'
    top = '#4854c4' if alt else '#262e8a'
    doc.el('rect', x=3, y=3, width=250, height=250, rx=30,
           fill=doc.lin(0, 0, 0, 256, [(0, top, 0.72), (1, base, 0.66)]))
    doc.el('rect', x=4.5, y=4.5, width=247, height=247, rx=28.5, fill='none', stroke_width=3,
           stroke=doc.lin(0, 0, 0, 256, [(0, '#aab4ff', 0.22), (0.5, '#aab4ff', 0.06), (1, '#000020', 0.18)]))
    # faint inner vignette so pieces sit in a shallow dish
    doc.el('rect', x=3, y=3, width=250, height=250, rx=30,
           fill=doc.rad(128, 110, 180, [(0, '#000018', 0), (0.7, '#000018', 0), (1, '#000018', 0.16)]))
    return doc


def block(double):
    doc = Doc()
    if not double:
        body = [(0, '#c8f4ff', 0.5), (0.5, '#7fd8ff', 0.32), (1, '#4aa8f0', 0.48)]
        rim, rim2 = '#e8fbff', '#5ab8f0'
    else:
        body = [(0, '#7ab8ff', 0.72), (0.5, '#3a6ee0', 0.6), (1, '#1e3aa8', 0.75)]
        rim, rim2 = '#c8e0ff', '#1a2a8a'
    doc.el('rect', x=6, y=6, width=244, height=244, rx=34, fill=doc.lin(0, 6, 0, 250, body),
           stroke=doc.lin(0, 6, 0, 250, [(0, rim, 0.95), (1, rim2, 0.9)]), stroke_width=7)
    # inner bevel
    doc.el('rect', x=20, y=20, width=216, height=216, rx=24, fill='none', stroke_width=4,
           stroke=doc.lin(20, 20, 236, 236, [(0, '#ffffff', 0.55), (0.5, '#ffffff', 0.08), (1, '#ffffff', 0.3)]))
    if double:
        doc.el('rect', x=32, y=32, width=192, height=192, rx=18, fill='none', stroke_width=3,
               stroke=doc.lin(0, 32, 0, 224, [(0, '#e0f0ff', 0.45), (1, '#e0f0ff', 0.15)]))
        # frosty cracks
        doc.path('M40 184L78 160L96 176L132 140M78 160L70 120', fill='none', stroke='#ffffff', stroke_opacity=0.4,
                 stroke_width=3, stroke_linecap='round', stroke_linejoin='round')
        doc.path('M212 64L184 92L196 112L170 138', fill='none', stroke='#ffffff', stroke_opacity=0.35, stroke_width=3,
                 stroke_linecap='round', stroke_linejoin='round')
    # glossy top highlight
    doc.path('M30 90C30 48 48 28 90 28L166 28C150 40 90 44 58 62C44 70 34 80 30 90Z', fill='#ffffff', fill_opacity=0.55)
    doc.path('M38 110C40 100 46 92 52 88', fill='none', stroke='#ffffff', stroke_opacity=0.55, stroke_width=6,
             stroke_linecap='round')
    # glints
    doc.path('M188 206L222 172', stroke='#ffffff', stroke_opacity=0.5, stroke_width=6, stroke_linecap='round')
    doc.path('M206 220L228 198', stroke='#ffffff', stroke_opacity=0.35, stroke_width=4, stroke_linecap='round')
    sparkle(doc, 196, 52, 12, 0.9)
    return doc


def wire():
    doc = Doc()
    lo, hi = 14, 242
    lines = []
    # diagonal mesh lines x+y=k and x-y=k clipped to the square [lo,hi]
    for k in range(-2, 2):
        off = (k + 0.5) * 84
        # x - y = off
        x0, y0 = (lo + off, lo) if off >= 0 else (lo, lo - off)
        x1, y1 = (hi, hi - off) if off >= 0 else (hi + off, hi)
        lines.append((x0, y0, x1, y1))
        # x + y = 256 + off
        s = 256 + off
        xa, ya = (lo, s - lo) if s - lo <= hi else (s - hi, hi)
        xb, yb = (s - lo, lo) if s - lo <= hi else (hi, s - hi)
        lines.append((xa, ya, xb, yb))
    lines = [l for l in lines if math.hypot(l[2] - l[0], l[3] - l[1]) > 30]
    d = ''.join(f'M{f(a)} {f(b)}L{f(c)} {f(e)}' for a, b, c, e in lines)
    doc.path(d, fill='none', stroke='#000000', stroke_opacity=0.35, stroke_width=11, stroke_linecap='round',
             transform='translate(2 4)')
    doc.path(d, fill='none', stroke='#2a2f3a', stroke_width=9, stroke_linecap='round')
    doc.path(d, fill='none', stroke=doc.lin(0, 0, 256, 256, [(0, '#f4f8ff'), (0.5, '#9aa4b8'), (1, '#d8e0ee')]),
             stroke_width=5, stroke_linecap='round')
    doc.path(d, fill='none', stroke='#ffffff', stroke_opacity=0.6, stroke_width=1.6, stroke_linecap='round',
             transform='translate(-1 -1)')
    # knots at crossings
    for i in range(-4, 5):
        for j in range(-4, 5):
            # crossings of x-y=64i and x+y=256+64j
            a, b = (i + 0.5) * 84, 256 + (j + 0.5) * 84
            x = (a + b) / 2
            y = (b - a) / 2
            if lo + 6 < x < hi - 6 and lo + 6 < y < hi - 6:
                doc.el('circle', cx=x, cy=y, r=7, fill=doc.rad(x - 2, y - 2, 8, [(0, '#ffffff'), (0.5, '#b0b8c8'), (1, '#4a5060')]),
                       stroke='#23272f', stroke_width=2)
    # frame
    doc.el('rect', x=10, y=10, width=236, height=236, rx=26, fill='none', stroke='#1c2028', stroke_width=16)
    doc.el('rect', x=10, y=10, width=236, height=236, rx=26, fill='none', stroke_width=11,
           stroke=doc.lin(0, 0, 0, 256, [(0, '#e8eef8'), (0.45, '#8a94a8'), (0.55, '#6a7488'), (1, '#b8c2d4')]))
    doc.el('rect', x=8, y=8, width=240, height=240, rx=28, fill='none', stroke='#ffffff', stroke_opacity=0.45,
           stroke_width=2)
    for x, y in ((24, 24), (232, 24), (24, 232), (232, 232)):
        doc.el('circle', cx=x, cy=y, r=9, fill=doc.rad(x - 3, y - 3, 11, [(0, '#ffffff'), (0.5, '#a8b0c0'), (1, '#3a404c')]),
               stroke='#1c2028', stroke_width=2.5)
    return doc


def solid():
    doc = Doc()
    wood = [(0, '#d89a58'), (0.5, '#b87436'), (1, '#8a5020')]
    doc.el('rect', x=2, y=2, width=252, height=252, rx=18, fill='#3a1e08')
    # planks
    for i in range(4):
        y = 8 + i * 60
        doc.el('rect', x=8, y=y, width=240, height=56, rx=4, fill=doc.lin(0, y, 0, y + 56, [(0, '#d9a060'), (0.5, '#c07c3c'), (1, '#94561e')]))
        # grain
        for g in range(3):
            gy = y + 14 + g * 13 + (i * 5) % 7
            doc.path(f'M{20 + g * 12} {gy}C{70 + g * 9} {gy - 5} {120} {gy + 5} {170 - g * 6} {gy}S{220} {gy - 3} {240} {gy + 1}',
                     fill='none', stroke='#7a4414', stroke_opacity=0.35, stroke_width=2)
        doc.el('rect', x=8, y=y, width=240, height=4, fill='#ffe0b0', fill_opacity=0.35)
    # frame boards
    frame = doc.lin(0, 0, 256, 256, [(0, '#e8b070'), (0.5, '#b06a2c'), (1, '#7a4214')])
    doc.path('M2 20A18 18 0 0 1 20 2L236 2A18 18 0 0 1 254 20L254 236A18 18 0 0 1 236 254L20 254A18 18 0 0 1 2 236Z'
             'M34 34L34 222L222 222L222 34Z', fill=frame, fill_rule='evenodd', stroke='#3a1e08', stroke_width=4)
    # diagonal brace
    doc.path('M34 196L196 34L222 34L222 60L60 222L34 222Z', fill=doc.lin(34, 222, 222, 34, [(0, '#c8884a'), (1, '#a0602a')]),
             stroke='#3a1e08', stroke_width=4, stroke_linejoin='round')
    doc.path('M40 200L200 40', stroke='#ffe0b0', stroke_opacity=0.35, stroke_width=3)
    # bevel highlights on the frame
    doc.path('M6 230L6 20A14 14 0 0 1 20 6L236 6', fill='none', stroke='#ffe8c0', stroke_opacity=0.6, stroke_width=3,
             stroke_linecap='round')
    doc.path('M32 222L32 32L222 32', fill='none', stroke='#2a1404', stroke_opacity=0.5, stroke_width=3)
    # nails
    for x, y in ((18, 18), (238, 18), (18, 238), (238, 238), (128, 18), (128, 238), (18, 128), (238, 128)):
        doc.el('circle', cx=x, cy=y, r=6, fill=doc.rad(x - 2, y - 2, 7, [(0, '#f0f0f0'), (0.5, '#9a9aa0'), (1, '#3a3a40')]),
               stroke='#2a1404', stroke_width=1.5)
    return doc


def undestroyable():
    doc = Doc()
    steel = doc.lin(0, 0, 256, 256, [(0, '#dfe6f0'), (0.25, '#9aa6b8'), (0.45, '#c8d2e0'), (0.7, '#7a8698'), (1, '#4a5466')])
    doc.el('rect', x=3, y=3, width=250, height=250, rx=22, fill=steel, stroke='#1a1e26', stroke_width=6)
    # bevel
    doc.path('M10 234L10 28A18 18 0 0 1 28 10L228 10', fill='none', stroke='#ffffff', stroke_opacity=0.7, stroke_width=4,
             stroke_linecap='round')
    doc.path('M246 28L246 228A18 18 0 0 1 228 246L28 246', fill='none', stroke='#1a1e26', stroke_opacity=0.5,
             stroke_width=4, stroke_linecap='round')
    # inset plate
    doc.el('rect', x=44, y=44, width=168, height=168, rx=14,
           fill=doc.lin(44, 44, 212, 212, [(0, '#6a7688'), (0.5, '#a8b4c6'), (1, '#d6deea')]), stroke='#2a303c', stroke_width=3)
    doc.path('M46 208L46 58A12 12 0 0 1 58 46L208 46', fill='none', stroke='#1a1e26', stroke_opacity=0.45, stroke_width=4)
    doc.path('M210 58L210 198A12 12 0 0 1 198 210L58 210', fill='none', stroke='#ffffff', stroke_opacity=0.5, stroke_width=3)
    # brushed streaks
    for i, (a, b) in enumerate(((60, 0.25), (84, 0.15), (140, 0.2), (170, 0.12))):
        doc.path(f'M52 {a}L204 {a - 16}', stroke='#ffffff', stroke_opacity=b, stroke_width=3, stroke_linecap='round')
    # embossed lock: padlock made of a shackle and a body
    doc.path('M104 126L104 106A24 24 0 0 1 152 106L152 126', fill='none', stroke='#3a4250', stroke_width=15,
             stroke_linecap='round')
    doc.path('M104 126L104 106A24 24 0 0 1 152 106L152 126', fill='none',
             stroke=doc.lin(0, 80, 0, 130, [(0, '#f0f4fa'), (1, '#8a94a6')]), stroke_width=9, stroke_linecap='round')
    doc.el('rect', x=88, y=122, width=80, height=62, rx=10, fill=doc.lin(0, 122, 0, 184, [(0, '#e8eef6'), (0.5, '#9aa6b8'), (1, '#5a6476')]),
           stroke='#2a303c', stroke_width=4)
    doc.el('circle', cx=128, cy=148, r=8, fill='#2a303c')
    doc.path('M128 150L128 168', stroke='#2a303c', stroke_width=7, stroke_linecap='round')
    doc.path('M94 130L162 130', stroke='#ffffff', stroke_opacity=0.6, stroke_width=3, stroke_linecap='round')
    # rivets
    for x, y in ((24, 24), (128, 24), (232, 24), (24, 128), (232, 128), (24, 232), (128, 232), (232, 232)):
        doc.el('circle', cx=x + 1, cy=y + 2, r=9, fill='#000000', fill_opacity=0.35)
        doc.el('circle', cx=x, cy=y, r=9, fill=doc.rad(x - 3, y - 3, 12, [(0, '#ffffff'), (0.4, '#b8c2d2'), (1, '#3a4250')]),
               stroke='#1a1e26', stroke_width=2)
    return doc


def thriving():
    doc = Doc()
    # bumpy blob filling the cell
    cx, cy = 128, 128
    pts = []
    n = 16
    rnd = random.Random(3)
    for i in range(n):
        a = math.tau * i / n
        # superellipse-ish so it fills the square, with gentle bumps
        ca, sa = math.cos(a), math.sin(a)
        p = 5
        r = 1 / ((abs(ca) ** p + abs(sa) ** p) ** (1 / p))
        rr = 116 * r * (0.97 + 0.035 * rnd.random())
        pts.append((cx + rr * ca, cy + rr * sa))
    # smooth closed curve through points (Catmull-Rom to cubic)
    d = f'M{f(pts[0][0])} {f(pts[0][1])}'
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f'C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}'
    d += 'Z'
    doc.path(d, fill=doc.rad(100, 90, 200, [(0, '#a0603a'), (0.4, '#6e3a1c'), (0.85, '#42200c'), (1, '#2a1204')],
                             fx=96, fy=80), stroke='#1e0c02', stroke_width=6)
    # drips / swirls of melted chocolate
    doc.path('M60 70C90 56 130 80 160 64C184 52 200 60 206 74C190 70 176 80 160 90C130 106 96 84 68 96C56 100 48 84 60 70Z',
             fill='#8a4e2a', fill_opacity=0.9)
    doc.path('M50 150C80 136 110 160 150 146C176 138 196 146 206 160C186 156 170 170 146 176C110 186 84 164 58 174'
             'C46 178 40 160 50 150Z', fill='#5a2c12', fill_opacity=0.85)
    doc.path('M70 210C100 198 150 214 190 200', fill='none', stroke='#8a4e2a', stroke_width=8, stroke_linecap='round',
             stroke_opacity=0.8)
    # bubbles
    for x, y, r in ((190, 112, 10), (86, 124, 7), (150, 214, 6), (52, 200, 5), (118, 36, 6), (214, 200, 7)):
        doc.el('circle', cx=x, cy=y, r=r, fill=doc.rad(x, y, r, [(0, '#3a1a06'), (0.8, '#4a2410'), (1, '#b07048')]))
        doc.el('circle', cx=x - r * 0.3, cy=y - r * 0.35, r=r * 0.3, fill='#ffffff', opacity=0.55)
    # gloss
    doc.path('M40 96C40 56 64 30 110 26C86 40 62 60 52 96C50 104 40 104 40 96Z', fill='#ffffff', fill_opacity=0.45)
    doc.el('ellipse', cx=150, cy=40, rx=22, ry=7, fill='#ffffff', opacity=0.35, transform='rotate(-8 150 40)')
    return doc


# frame: a light rounded band; the same layered strokes on the edge and both corners so they meet
FRAME_LAYERS = [  # width, colour, opacity
    (20, '#241a5a', 1), (17, '#b8b0f0', 1), (12, '#d8d2ff', 1), (6, '#f4f2ff', 1), (2.5, '#ffffff', 1)]


def frame_piece(d):
    doc = Doc()
    for w, c, o in FRAME_LAYERS:
        doc.path(d, fill='none', stroke=c, stroke_opacity=o, stroke_width=w, stroke_linecap='butt',
                 stroke_linejoin='round')
    return doc


def outline_edge():
    return frame_piece('M10 0L10 256')


def outline_corner_outer():
    return frame_piece('M10 256L10 50A40 40 0 0 1 50 10L256 10')


def outline_corner_inner():
    return frame_piece('M0 10A10 10 0 0 0 10 0')


def arrow():
    doc = Doc(256, 128)
    d = 'M98 16L158 16L158 56L204 56L128 114L52 56L98 56Z'
    # glow
    for w, o in ((24, 0.12), (17, 0.18), (10, 0.28)):
        doc.path(d, fill='none', stroke='#c8ff6a', stroke_opacity=o, stroke_width=w, stroke_linejoin='round')
    doc.path(d, fill=doc.lin(0, 8, 0, 120, [(0, '#f4ffb0'), (0.45, '#9cf03a'), (1, '#3aa818')]), stroke='#1e5a0c',
             stroke_width=5, stroke_linejoin='round')
    doc.path('M98 16L158 16L158 56L204 56L186 70C156 60 104 64 72 72L52 56L98 56Z',
             fill=doc.lin(0, 8, 0, 76, [(0, '#ffffff', 0.55), (1, '#ffffff', 0.05)]))
    return doc


# ----------------------------------------------------------------------------- effects
def explosion():
    doc = Doc()
    c = 128
    doc.el('circle', cx=c, cy=c, r=126, fill=doc.rad(c, c, 126, [(0, '#fff4c0', 0.85), (0.3, '#ffd860', 0.45),
                                                               (0.65, '#ffb020', 0.12), (1, '#ff9000', 0)]))
    rays = doc.rad(c, c, 124, [(0, '#ffffff', 1), (0.35, '#fff0b0', 0.9), (0.8, '#ffc840', 0.35), (1, '#ffb020', 0)])
    n = 12
    d = ''
    for i in range(n):
        a = math.radians(i * 360 / n - 90)
        L = 122 if i % 2 == 0 else 84
        w = math.radians(7 if i % 2 == 0 else 9)
        tip = (c + L * math.cos(a), c + L * math.sin(a))
        l = (c + 22 * math.cos(a - w * 2.2), c + 22 * math.sin(a - w * 2.2))
        r = (c + 22 * math.cos(a + w * 2.2), c + 22 * math.sin(a + w * 2.2))
        d += f'M{f(l[0])} {f(l[1])}L{f(tip[0])} {f(tip[1])}L{f(r[0])} {f(r[1])}Z'
    doc.path(d, fill=rays)
    doc.path(sparkle_d(c, c, 70, 0.16), fill=doc.rad(c, c, 70, [(0, '#ffffff'), (0.6, '#fff8d8', 0.9), (1, '#ffe080', 0.3)]))
    doc.el('circle', cx=c, cy=c, r=34, fill=doc.rad(c, c, 34, [(0, '#ffffff'), (0.6, '#ffffff', 0.9), (1, '#fff0b0', 0)]))
    return doc


def beam(horizontal):
    W, H = (1024, 128) if horizontal else (128, 1024)
    doc = Doc(W, H)
    L = 1024

    def R(x, y, w, h, **kw):  # rect in beam coordinates (length along x)
        if horizontal:
            doc.el('rect', x=x, y=y, width=w, height=h, **kw)
        else:
            doc.el('rect', x=y, y=x, width=h, height=w, **kw)

    def G(stops):  # gradient across the beam
        return doc.lin(0, 0, 0, 128, stops) if horizontal else doc.lin(0, 0, 128, 0, stops)

    # wide soft glow, elliptical falloff along the length
    tr = ('translate(512 64) scale(1 0.125) translate(-512 -64)' if horizontal
          else 'translate(64 512) scale(0.125 1) translate(-64 -512)')
    cxy = (512, 64) if horizontal else (64, 512)
    doc.el('rect', x=0, y=0, width=W, height=H,
           fill=doc.rad(cxy[0], cxy[1], 512, [(0, '#ffe8a0', 0.6), (0.55, '#ffc850', 0.28), (0.85, '#ffa020', 0.08),
                                              (1, '#ffa020', 0)], transform=tr))

    def lens(h, taper):
        pts = [(0, 64), (taper * 0.45, 64 - h * 0.9), (taper, 64 - h), (L - taper, 64 - h), (L - taper * 0.45, 64 - h * 0.9),
               (L, 64), (L - taper * 0.45, 64 + h * 0.9), (L - taper, 64 + h), (taper, 64 + h), (taper * 0.45, 64 + h * 0.9)]
        if not horizontal:
            pts = [(y, x) for x, y in pts]
        p = [f'{f(x)} {f(y)}' for x, y in pts]
        return (f'M{p[0]}Q{p[1]} {p[2]}L{p[3]}Q{p[4]} {p[5]}Q{p[6]} {p[7]}L{p[8]}Q{p[9]} {p[0]}Z')

    doc.path(lens(40, 200), fill=G([(0.19, '#ffe070', 0), (0.36, '#ffe070', 0.4), (0.5, '#fff4c8', 0.7),
                                    (0.64, '#ffe070', 0.4), (0.81, '#ffe070', 0)]))
    doc.path(lens(22, 150), fill=G([(0.32, '#fff4d0', 0), (0.42, '#fff8e0', 0.85), (0.5, '#ffffff', 1),
                                    (0.58, '#fff8e0', 0.85), (0.68, '#fff4d0', 0)]))
    doc.path(lens(7, 90), fill='#ffffff')
    # sparkles along the beam
    for i, t in enumerate((0.12, 0.3, 0.52, 0.71, 0.9)):
        a = t * L
        off = (-18, 16, -10, 20, -16)[i]
        x, y = (a, 64 + off) if horizontal else (64 + off, a)
        sparkle(doc, x, y, (14, 10, 16, 11, 13)[i], 0.9)
    return doc


def particle():
    doc = Doc()
    doc.el('circle', cx=128, cy=128, r=126, fill=doc.rad(128, 128, 126, [(0, '#ffffff', 1), (0.18, '#ffffff', 0.95),
                                                                       (0.4, '#fff6d8', 0.5), (0.7, '#ffe8a8', 0.15),
                                                                       (1, '#ffe0a0', 0)]))
    return doc


# ----------------------------------------------------------------------------- background
def background():
    W, H = 1080, 1920
    doc = Doc(W, H)
    doc.el('rect', x=0, y=0, width=W, height=H, fill=doc.lin(0, 0, 0, H, [
        (0, '#1a1650'), (0.3, '#3a2c8a'), (0.55, '#7a4ab0'), (0.72, '#d07ab8'), (0.82, '#f4a8a0'), (1, '#ffd0a0')]))
    # moon glow
    doc.el('circle', cx=780, cy=520, r=520, fill=doc.rad(780, 520, 520, [(0, '#fff0f8', 0.45), (0.25, '#ffd8f0', 0.18), (1, '#ffc8e8', 0)]))
    doc.el('circle', cx=780, cy=520, r=110, fill=doc.rad(750, 490, 130, [(0, '#fffdf4'), (0.7, '#fff0e0'), (1, '#ffe0d8')]))
    doc.el('circle', cx=742, cy=488, r=26, fill='#f0d8d8', fill_opacity=0.35)
    doc.el('circle', cx=818, cy=560, r=18, fill='#f0d8d8', fill_opacity=0.3)
    # stars
    rnd = random.Random(11)
    for _ in range(70):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.5) ** 1.0
        y = y * (0.6 + 0.4 * rnd.random())
        r = rnd.choice((2, 2.5, 3, 3.5, 4.5))
        doc.el('circle', cx=round(x), cy=round(y), r=r, fill='#ffffff', fill_opacity=round(rnd.uniform(0.35, 0.9), 2))
    for x, y, r in ((180, 240, 18), (930, 180, 14), (420, 420, 12), (120, 720, 10)):
        sparkle(doc, x, y, r, 0.8)
    # soft clouds
    def cloud(x, y, s, op, col='#ffffff'):
        d = (f'M{f(x - 160 * s)} {f(y)}C{f(x - 170 * s)} {f(y - 60 * s)} {f(x - 90 * s)} {f(y - 80 * s)} {f(x - 60 * s)} {f(y - 50 * s)}'
             f'C{f(x - 40 * s)} {f(y - 120 * s)} {f(x + 60 * s)} {f(y - 120 * s)} {f(x + 70 * s)} {f(y - 50 * s)}'
             f'C{f(x + 110 * s)} {f(y - 80 * s)} {f(x + 180 * s)} {f(y - 50 * s)} {f(x + 160 * s)} {f(y)}'
             f'C{f(x + 100 * s)} {f(y + 14 * s)} {f(x - 100 * s)} {f(y + 14 * s)} {f(x - 160 * s)} {f(y)}Z')
        doc.path(d, fill=doc.lin(0, y - 120 * s, 0, y, [(0, col, op), (1, col, op * 0.35)]))
    cloud(260, 980, 1.6, 0.22, '#ffe8f4')
    cloud(860, 1120, 1.3, 0.2, '#ffe0f0')
    cloud(140, 560, 0.9, 0.12)
    cloud(620, 820, 1.0, 0.14, '#f8e8ff')
    # distant mountains and hills, back to front
    doc.path('M0 1240L120 1150L230 1200L380 1060L520 1180L640 1110L780 1190L900 1080L1080 1200L1080 1920L0 1920Z',
             fill=doc.lin(0, 1060, 0, 1500, [(0, '#a06ab8', 0.85), (1, '#c88ac0', 0.6)]))
    doc.path('M380 1060L344 1094L360 1090L372 1104L388 1092L402 1100L420 1094Z', fill='#ffffff', fill_opacity=0.3)
    doc.path('M900 1080L867 1110L880 1106L892 1118L906 1106L922 1114L945 1110Z', fill='#ffffff', fill_opacity=0.3)
    doc.path('M0 1420C160 1330 320 1340 480 1400C640 1460 820 1330 1080 1360L1080 1920L0 1920Z',
             fill=doc.lin(0, 1330, 0, 1920, [(0, '#7a4aa8'), (1, '#5a3a98')]))
    doc.path('M0 1600C200 1520 420 1560 600 1620C780 1680 920 1560 1080 1580L1080 1920L0 1920Z',
             fill=doc.lin(0, 1520, 0, 1920, [(0, '#4a3a9a'), (1, '#2e2470')]))
    doc.path('M0 1780C240 1720 520 1740 760 1800C900 1834 1000 1800 1080 1790L1080 1920L0 1920Z',
             fill=doc.lin(0, 1720, 0, 1920, [(0, '#2e2678'), (1, '#1a1450')]))
    # rim light on the hills
    doc.path('M0 1420C160 1330 320 1340 480 1400C640 1460 820 1330 1080 1360', fill='none', stroke='#ffc8e8',
             stroke_opacity=0.35, stroke_width=5)
    doc.path('M0 1600C200 1520 420 1560 600 1620C780 1680 920 1560 1080 1580', fill='none', stroke='#d8b8ff',
             stroke_opacity=0.3, stroke_width=4)
    # a few round trees on the middle hill
    for x, y, r in ((150, 1360, 46), (230, 1350, 34), (860, 1370, 40), (930, 1362, 30)):
        doc.path(f'M{x} {y + r}L{x} {y + r + 40}', stroke='#3a2670', stroke_width=10)
        doc.el('circle', cx=x, cy=y, r=r, fill=doc.rad(x - r * 0.3, y - r * 0.4, r * 1.3, [(0, '#9a6ac8'), (1, '#4e3090')]))
    # glowing fireflies
    for x, y, r in ((300, 1500, 8), (700, 1460, 6), (520, 1700, 7), (940, 1680, 6), (120, 1660, 5)):
        doc.el('circle', cx=x, cy=y, r=r * 5, fill=doc.rad(x, y, r * 5, [(0, '#fff0a0', 0.7), (0.3, '#ffe070', 0.25), (1, '#ffd040', 0)]))
        doc.el('circle', cx=x, cy=y, r=r * 0.6, fill='#ffffff')
    return doc


# ----------------------------------------------------------------------------- UI
def button():
    doc = Doc(512, 160)
    doc.el('rect', x=8, y=18, width=496, height=138, rx=58, fill='#000000', fill_opacity=0.3)
    doc.el('rect', x=6, y=10, width=500, height=140, rx=60, fill='#8a3a00', stroke='#4a1e00', stroke_width=6)  # lip
    doc.el('rect', x=6, y=4, width=500, height=134, rx=60,
           fill=doc.lin(0, 4, 0, 138, [(0, '#ffe070'), (0.45, '#ffb020'), (1, '#f07a00')]), stroke='#4a1e00', stroke_width=6)
    doc.el('rect', x=22, y=14, width=468, height=56, rx=28,
           fill=doc.lin(0, 14, 0, 70, [(0, '#ffffff', 0.8), (1, '#ffffff', 0.12)]))
    doc.path('M40 112C120 128 392 128 472 112', fill='none', stroke='#ffe6a0', stroke_opacity=0.6, stroke_width=5,
             stroke_linecap='round')
    sparkle(doc, 58, 34, 14, 0.95)
    return doc


def panel():
    doc = Doc(512, 512)
    doc.el('rect', x=10, y=16, width=492, height=492, rx=48, fill='#000000', fill_opacity=0.3)
    doc.el('rect', x=8, y=8, width=496, height=492, rx=48,
           fill=doc.lin(0, 8, 0, 500, [(0, '#3c3a9a'), (1, '#1c1a5a')]), fill_opacity=0.94,
           stroke='#120f3a', stroke_width=8)
    doc.el('rect', x=16, y=16, width=480, height=476, rx=40, fill='none', stroke_width=8,
           stroke=doc.lin(0, 16, 0, 492, [(0, '#fff0b0'), (0.5, '#e0a848'), (1, '#b87828')]))
    doc.el('rect', x=30, y=30, width=452, height=448, rx=30, fill='none', stroke='#ffffff', stroke_opacity=0.15,
           stroke_width=3)
    doc.el('rect', x=30, y=30, width=452, height=160, rx=30,
           fill=doc.lin(0, 30, 0, 190, [(0, '#ffffff', 0.16), (1, '#ffffff', 0)]))
    for x, y in ((16, 16), (496, 16), (16, 492), (496, 492)):
        doc.el('circle', cx=x, cy=y, r=13, fill=doc.rad(x - 3, y - 4, 15, [(0, '#fff6c8'), (0.5, '#f0b040'), (1, '#8a5010')]),
               stroke='#4a2a08', stroke_width=3)
    return doc


# ----------------------------------------------------------------------------- main
def main():
    for i in range(6):
        piece_doc(i)[0].save(f'Items/item{i}.svg')
        for k in range(3):
            blink(i, k).save(f'Items/item{i}_blink{k + 1}.svg')
        striped(i, True).save(f'Items/item{i}_striped_h.svg')
        striped(i, False).save(f'Items/item{i}_striped_v.svg')
        package(i).save(f'Items/item{i}_package.svg')
    bomb().save('Items/bomb.svg')
    cherry().save('Items/ingredient1.svg')
    acorn().save('Items/ingredient2.svg')
    five_sec().save('Items/5sec.svg')
    cell(False).save('Board/cell.svg')
    cell(True).save('Board/cell_alt.svg')
    block(False).save('Board/block.svg')
    block(True).save('Board/block_double.svg')
    wire().save('Board/wire.svg')
    solid().save('Board/solid.svg')
    undestroyable().save('Board/undestroyable.svg')
    thriving().save('Board/thriving.svg')
    outline_edge().save('Board/outline_edge.svg')
    outline_corner_outer().save('Board/outline_corner_outer.svg')
    outline_corner_inner().save('Board/outline_corner_inner.svg')
    arrow().save('Board/arrow_ingredients.svg')
    explosion().save('Effects/explosion.svg')
    beam(True).save('Effects/beam_h.svg')
    beam(False).save('Effects/beam_v.svg')
    particle().save('Effects/particle.svg')
    background().save('Backgrounds/background1.svg')
    button().save('UI/button.svg')
    panel().save('UI/panel.svg')
    print(f'{len(written)} files written to {OUT}')


if __name__ == '__main__':
    main()

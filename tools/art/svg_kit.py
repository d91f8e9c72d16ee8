"""The SVG basics the sprite generators in tools/art/ share.

Every sprite is drawn from paths, basic shapes and linear/radial gradients with plain
attributes, so that nanosvg (SDL_image's SVG loader) renders it the same as a browser.
A script builds a `Doc`, adds shapes to it and saves it under the output folder that
`use_output` picked (the script's first argument, else its folder in assets/Sprites/).

Where the scripts write the same shape with different spacing (a polygon, a sparkle, a
rounded rectangle), the helper takes that spacing as a parameter, so every script keeps
writing exactly the files it always wrote.
"""
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.join(HERE, '..', '..', 'assets', 'Sprites')

output = None  # the folder Doc.save writes into, set by use_output()
written = []  # every file saved so far, relative to the output folder


def use_output(sub=''):
    """Sends saved sprites to argv[1] if given, else to assets/Sprites/<sub>; returns the folder."""
    global output
    if len(sys.argv) > 1:
        output = sys.argv[1]
    else:
        output = os.path.join(SPRITES, sub) if sub else SPRITES
    return output


# ----------------------------------------------------------------------------- numbers, colours
def f(v):
    """A number as short as two decimals allow: 3.0 -> '3', 0.125 -> '0.12', -0.001 -> '0'."""
    s = f"{v:.2f}".rstrip('0').rstrip('.')
    return '0' if s in ('-0', '', '-') else s


def rgb(h):
    h = h.lstrip('#')
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(x)))) for x in c)


def mix(a, b, t):
    """The colour a share t of the way from colour a to colour b."""
    a, b = rgb(a), rgb(b)
    return hexc(tuple(a[i] + (b[i] - a[i]) * t for i in range(3)))


def attrs(kw):
    """Keyword arguments as SVG attributes: stroke_width -> stroke-width, class_ -> class.
    None is left out; floats go through f(), everything else is written as it is."""
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        if isinstance(v, float):
            v = f(v)
        out.append(f'{k}="{v}"')
    return ' '.join(out)


# ----------------------------------------------------------------------------- document
class Doc:
    """One SVG picture: gradient definitions plus a list of body elements."""

    def __init__(self, w=256, h=256):
        self.w, self.h = w, h
        self.defs, self.body, self.n = [], [], 0

    def uid(self, prefix):
        self.n += 1
        return f'{prefix}{self.n}'

    @staticmethod
    def _stops(stops):
        # a stop is (offset, colour) or (offset, colour, opacity); full opacity is not written
        out = []
        for s in stops:
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{f(op)}"' if op != 1 else ''
            out.append(f'<stop offset="{f(s[0])}" stop-color="{s[1]}"{extra}/>')
        return ''.join(out)

    def lin(self, x1, y1, x2, y2, stops):
        """A linear gradient in picture coordinates; returns the url() to fill or stroke with."""
        i = self.uid('l')
        self.defs.append(f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" '
                         f'y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{self._stops(stops)}</linearGradient>')
        return f'url(#{i})'

    def rad(self, cx, cy, r, stops, fx=None, fy=None, transform=None):
        """A radial gradient, optionally with a focus (fx, fy) and a gradientTransform."""
        i = self.uid('r')
        extra = f' fx="{f(fx)}" fy="{f(fy)}"' if fx is not None else ''
        if transform:
            extra += f' gradientTransform="{transform}"'
        self.defs.append(f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" '
                         f'cy="{f(cy)}" r="{f(r)}"{extra}>{self._stops(stops)}</radialGradient>')
        return f'url(#{i})'

    def el(self, tag, **kw):
        self.body.append(f'<{tag} {attrs(kw)}/>')

    def raw(self, text):
        self.body.append(text)

    def path(self, d, **kw):
        self.el('path', d=d, **kw)

    def stroke(self, d, color, width, **kw):
        """An unfilled path with round caps and joins."""
        self.el('path', d=d, fill='none', stroke=color, stroke_width=float(width),
                stroke_linecap='round', stroke_linejoin='round', **kw)

    def rect(self, x, y, w, h, **kw):
        self.el('rect', x=float(x), y=float(y), width=float(w), height=float(h), **kw)

    def circle(self, cx, cy, r, **kw):
        self.el('circle', cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.el('ellipse', cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def embed(self, rel, x, y, size):
        """Draws another of our SVGs (relative to assets/Sprites/) at (x, y), size wide.
        Its gradients are renamed so they stay apart from this picture's own."""
        with open(os.path.join(SPRITES, rel)) as fh:
            text = fh.read()
        m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
        vw = float(m.group(1)) if m else 256
        scale = size / vw
        prefix = self.uid('e') + '_'
        text = re.sub(r'id="([^"]+)"', lambda g: f'id="{prefix}{g.group(1)}"', text)
        text = re.sub(r'url\(#([^)]+)\)', lambda g: f'url(#{prefix}{g.group(1)})', text)
        defs = re.search(r'<defs>(.*?)</defs>', text, re.S)
        if defs:
            self.defs.append(defs.group(1))
        body = re.sub(r'<defs>.*?</defs>', '', text, flags=re.S)
        body = re.sub(r'^.*?<svg[^>]*>', '', body, flags=re.S).replace('</svg>', '')
        self.body.append(f'<g transform="translate({f(x)} {f(y)}) scale({scale:.5f})">{body}</g>')

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {self.w} {self.h}">\n<defs>{"".join(self.defs)}</defs>\n' +
                '\n'.join(self.body) + '\n</svg>\n')

    def save(self, rel):
        """Writes the picture to <output>/<rel>, making folders as needed."""
        p = os.path.join(output, rel)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, 'w') as fh:
            fh.write(self.text())
        written.append(rel)


# ----------------------------------------------------------------------------- shapes
def poly_d(pts, join=' L', end=' Z'):
    """A polygon through pts as path data. join goes between the points and end closes it
    ('' leaves it open); the defaults write 'M0 0 L10 0 L10 10 Z'."""
    return 'M' + join.join(f'{f(x)} {f(y)}' for x, y in pts) + end


def star_pts(cx, cy, R, r, n=5, rot=-90):
    """The corners of an n-pointed star, tips at radius R and dents at r; the first tip
    points rot degrees from the x axis (-90 is straight up)."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def sparkle_d(x, y, r, w=0.22, sep=''):
    """A four-pointed twinkle star of radius r as path data; w is its waist, sep goes
    between the commands."""
    k = r * w
    return (f'M{f(x)} {f(y - r)}{sep}Q{f(x + k)} {f(y - k)} {f(x + r)} {f(y)}'
            f'{sep}Q{f(x + k)} {f(y + k)} {f(x)} {f(y + r)}'
            f'{sep}Q{f(x - k)} {f(y + k)} {f(x - r)} {f(y)}'
            f'{sep}Q{f(x - k)} {f(y - k)} {f(x)} {f(y - r)}{sep}Z')


def sparkle(doc, x, y, r, op=1.0, glow=0.55, glow_op=0.8, sep='', op_attr='opacity'):
    """A white twinkle at opacity op, over a soft round glow glow * r wide whose centre has
    opacity glow_op * op (glow=None: no glow). op_attr names the attribute op goes into."""
    if glow:
        doc.el('circle', cx=x, cy=y, r=r * glow,
               fill=doc.rad(x, y, r * glow, [(0, '#ffffff', glow_op * op), (1, '#ffffff', 0)]))
    doc.path(sparkle_d(x, y, r, sep=sep), fill='#ffffff', **{op_attr: op})


def round_rect_d(x, y, w, h, r, arcs=True, sep=' '):
    """A rectangle with corners of radius r as path data: round arcs, or (arcs=False)
    softer quadratic corners; sep goes between the commands."""
    if arcs:
        a = f'A{f(r)} {f(r)} 0 0 1 '
        corners = [f'{a}{f(x + w)} {f(y + r)}', f'{a}{f(x + w - r)} {f(y + h)}',
                   f'{a}{f(x)} {f(y + h - r)}', f'{a}{f(x + r)} {f(y)}']
    else:
        corners = [f'Q{f(x + w)} {f(y)} {f(x + w)} {f(y + r)}', f'Q{f(x + w)} {f(y + h)} {f(x + w - r)} {f(y + h)}',
                   f'Q{f(x)} {f(y + h)} {f(x)} {f(y + h - r)}', f'Q{f(x)} {f(y)} {f(x + r)} {f(y)}']
    return sep.join([f'M{f(x + r)} {f(y)}', f'H{f(x + w - r)}', corners[0], f'V{f(y + h - r)}', corners[1],
                     f'H{f(x + r)}', corners[2], f'V{f(y + r)}', corners[3], 'Z'])

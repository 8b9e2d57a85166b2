#!/usr/bin/env python3
"""One-off drawing aid for the larger fonts (16, 20 and 24 pixels tall).

Each glyph is described once as pen strokes (lines, elliptic arcs, dots) on a
design grid, then rendered at each size with a rectangular pen whose
coordinates are snapped to the pixel grid, so stems and bowls keep one weight.
The result is written as text art, which is then reviewed and touched up by
hand; the committed art in fonts/ is the source of truth, not this script.

Design grid: x 0 to 10 spans the ink of the cell; y 0 is the baseline,
7 the x-height, 10 the cap height, -3 the descender line.

    python3 tools/fontgen/draw_strokes.py 16 > /tmp/font16.txt

Compare the result with fonts/font16.txt and carry over only the glyphs you
mean to change: copying the whole file would undo the hand edits.
"""
import math
import sys

SIZES = {
    # cell, pen (w, h), dot side, ink columns, rows of cap top, x-height top,
    # baseline and descender bottom
    16: dict(width=11, height=16, pen=(1, 1), dot=2, left=0, right=9,
             cap=2, xh=5, base=10, desc=13),
    20: dict(width=14, height=20, pen=(2, 1), dot=2, left=1, right=12,
             cap=3, xh=6, base=13, desc=17),
    24: dict(width=17, height=24, pen=(2, 2), dot=3, left=1, right=15,
             cap=3, xh=7, base=16, desc=20),
}


def L(*points):
    return ('line', points)


def A(x0, y0, x1, y1, a0, a1):
    """Arc of the ellipse in the box (x0, y0)-(x1, y1), from angle a0 to a1
    in degrees, counter-clockwise when a1 > a0."""
    return ('arc', (x0, y0, x1, y1, a0, a1))


def O(x0, y0, x1, y1):
    return A(x0, y0, x1, y1, 0, 360)


def D(x, y):
    """A square dot centred on x whose lowest row holds the height y."""
    return ('dot', (x, y))


def serifs(y, *pairs):
    return [L((a, y), (b, y)) for a, b in pairs]


def bowl(x_stem, y_bottom, y_top, x_right):
    """A closed bowl to the right of a stem, as in B, P and R."""
    r = min((y_top - y_bottom) / 2 * 0.9, (x_right - x_stem) / 2)
    return [L((x_stem, y_top), (x_right - r, y_top)),
            A(x_right - 2 * r, y_bottom, x_right, y_top, 90, -90),
            L((x_right - r, y_bottom), (x_stem, y_bottom))]


def S_curve(x0, y0, x1, y1, join=0.5):
    ym = y0 + (y1 - y0) * join
    inset = (x1 - x0) * 0.06
    return [A(x0 + inset, ym, x1 - inset, y1, 30, 270), A(x0, y0, x1, ym, 90, -150)]


def mirror(strokes):
    out = []
    for kind, data in strokes:
        if kind == 'line':
            out.append(L(*[(10 - x, y) for x, y in data]))
        elif kind == 'arc':
            x0, y0, x1, y1, a0, a1 = data
            out.append(A(10 - x1, y0, 10 - x0, y1, 180 - a0, 180 - a1))
        else:
            out.append(D(10 - data[0], data[1]))
    return out


CAP_SERIF = [(0, 3), (7, 10)]
paren = [A(3.5, -2.5, 11.5, 11.5, 115, 245)]
bracket = [L((7, 11), (4, 11), (4, -2), (7, -2))]
brace = [L((7.5, 11), (6, 11), (5, 10), (5, 5.8), (3.5, 4.5), (5, 3.2), (5, -1),
           (6, -2), (7.5, -2))]
comma = [D(5, 0), L((5.4, 0), (3.8, -2))]
less = [L((8.5, 8.5), (1.5, 4.5), (8.5, 0.5))]
slash = [L((9, 11), (1, -1.5))]

GLYPHS = {
    ' ': [],
    '!': [L((5, 10), (5, 3.6)), D(5, 0)],
    '"': [L((3.5, 10.5), (3.5, 7)), L((6.5, 10.5), (6.5, 7))],
    '#': [L((4, 10.5), (3, -0.5)), L((7.5, 10.5), (6.5, -0.5)), L((1, 6.8), (9.5, 6.8)),
          L((0.5, 3), (9, 3))],
    '$': S_curve(1.5, 0.5, 8.5, 9.5) + [L((5, 11), (5, -1.5))],
    '%': [O(0.8, 6, 4.2, 10), O(5.8, 0, 9.2, 4), L((9, 10), (1, 0))],
    '&': [A(2.2, 6, 6.8, 10, -40, 220), L((3.0, 6.6), (9.5, 0)),
          A(0.8, 0, 7.5, 6.8, 120, 340), L((8.4, 4.5), (10, 4.5))],
    "'": [L((5, 10.5), (5, 7))],
    '(': paren,
    ')': mirror(paren),
    '*': [L((5, 10), (5, 5)), L((2.5, 9), (7.5, 6)), L((7.5, 9), (2.5, 6))],
    '+': [L((5, 8), (5, 1)), L((1.5, 4.5), (8.5, 4.5))],
    ',': comma,
    '-': [L((2, 4.5), (8, 4.5))],
    '.': [D(5, 0)],
    '/': slash,
    '0': [O(1, 0, 9, 10), L((3, 2.2), (7, 7.8))],
    '1': [L((2.2, 7.6), (5, 10), (5, 0)), L((2, 0), (8, 0))],
    '2': [A(1.5, 5, 8.5, 10, 160, -35), L((7.9, 6.1), (1.2, 0), (8.8, 0), (8.8, 1.5))],
    '3': [A(1.5, 5.2, 8.5, 10, 150, -90), A(1, 0, 9, 5.2, 90, -150), L((3.8, 5.2), (5, 5.2))],
    '4': [L((7, 0), (7, 10), (0.8, 3), (9.8, 3)), L((5, 0), (9, 0))],
    '5': [L((8.5, 10), (2.2, 10), (2.2, 6.2), (5, 6.2)), A(1, 0, 9, 6.2, 90, -150)],
    '6': [O(1, 0, 9, 6.5), L((7.5, 10), (4.5, 9), (2.2, 6.8), (1.2, 4), (1, 3.25))],
    '7': [L((1, 8), (1, 10), (9, 10), (4, 0))],
    '8': [O(1.5, 5.3, 8.5, 10), O(1, 0, 9, 5.3)],
    '9': [O(1, 3.5, 9, 10), L((9, 6.75), (8.8, 4), (7.5, 1.3), (5.5, 0), (2.5, 0))],
    ':': [D(5, 5.2), D(5, 0)],
    ';': [D(5, 5.2)] + comma,
    '<': less,
    '=': [L((1.5, 6), (8.5, 6)), L((1.5, 3), (8.5, 3))],
    '>': mirror(less),
    '?': [A(1.5, 5.5, 8.5, 10, 160, -60), L((6.75, 5.8), (5, 4.6), (5, 3.6)), D(5, 0)],
    '@': [O(3, 1.5, 6.5, 6.5), L((6.5, 6.5), (6.5, 2.5), (7.5, 1.5), (8.8, 2.5), (9.6, 4.5)),
          A(0.3, -1, 9.7, 10, 5, 300)],
    'A': [L((3.5, 10), (5, 10)), L((5, 10), (1.5, 0)), L((5, 10), (8.5, 0)),
          L((2.4, 3.6), (7.6, 3.6))] + serifs(0, (0, 3), (7, 10)),
    'B': [L((1.5, 0), (1.5, 10))] + serifs(10, (0, 1.5)) + serifs(0, (0, 1.5)) +
         bowl(1.5, 5.2, 10, 8.2) + bowl(1.5, 0, 5.2, 9),
    'C': [A(0.5, 0, 9.5, 10, 35, 325), L((9.2, 10), (9.2, 7.2))],
    'D': [L((0, 10), (5, 10)), A(0.5, 0, 9.5, 10, 90, -90), L((5, 0), (0, 0)),
          L((1.5, 0), (1.5, 10))],
    'E': [L((1.5, 0), (1.5, 10)), L((0, 10), (9, 10), (9, 8)), L((1.5, 5.2), (6.5, 5.2)),
          L((6.5, 6.7), (6.5, 3.7)), L((0, 0), (9.5, 0), (9.5, 2.5))],
    'F': [L((1.5, 0), (1.5, 10)), L((0, 10), (9, 10), (9, 8)), L((1.5, 5.2), (6.5, 5.2)),
          L((6.5, 6.7), (6.5, 3.7)), L((0, 0), (4.5, 0))],
    'G': [A(0.5, 0, 9.5, 10, 40, 315), L((8.2, 1.46), (8.2, 4.5)), L((5.5, 4.5), (10, 4.5))],
    'H': [L((1.5, 0), (1.5, 10)), L((8.5, 0), (8.5, 10)), L((1.5, 5.2), (8.5, 5.2))] +
         serifs(10, *CAP_SERIF) + serifs(0, *CAP_SERIF),
    'I': [L((5, 0), (5, 10)), L((1.5, 10), (8.5, 10)), L((1.5, 0), (8.5, 0))],
    'J': [L((4, 10), (9.5, 10)), L((7, 10), (7, 2.5)), A(2, 0, 7, 5, 0, -180),
          L((2, 2.5), (2, 3.5))],
    'K': [L((1.5, 0), (1.5, 10)), L((8.5, 10), (1.5, 3.5)), L((4, 5.8), (8.8, 0))] +
         serifs(10, (0, 3), (6.5, 10)) + serifs(0, (0, 3), (7, 10)),
    'L': [L((1.5, 0), (1.5, 10)), L((0, 10), (4, 10)), L((0, 0), (9.5, 0), (9.5, 3))],
    'M': [L((1, 0), (1, 10), (5, 3), (9, 10), (9, 0))] +
         serifs(10, (0, 1), (9, 10)) + serifs(0, (0, 2.5), (7.5, 10)),
    'N': [L((1.5, 0), (1.5, 10), (8.5, 0), (8.5, 10))] +
         serifs(10, (0, 1.5), (7, 10)) + serifs(0, (0, 3)),
    'O': [O(0.5, 0, 9.5, 10)],
    'P': [L((1.5, 0), (1.5, 10))] + serifs(10, (0, 1.5)) + serifs(0, (0, 4.5)) +
         bowl(1.5, 4.5, 10, 9),
    'Q': [O(0.5, 0, 9.5, 10), L((5, 0), (3.5, -1.5), (5.5, -1.2), (8, -1.8))],
    'R': [L((1.5, 0), (1.5, 10))] + serifs(10, (0, 1.5)) + serifs(0, (0, 4)) +
         bowl(1.5, 4.5, 10, 9) + [L((5, 4.5), (8.5, 0)), L((7.5, 0), (10, 0))],
    'S': S_curve(1, 0, 9, 10) + [L((8.4, 10), (8.4, 7.8)), L((1.2, 0), (1.2, 2.2))],
    'T': [L((0.5, 7.5), (0.5, 10), (9.5, 10), (9.5, 7.5)), L((5, 10), (5, 0)),
          L((2.5, 0), (7.5, 0))],
    'U': [L((1.5, 10), (1.5, 3.5)), A(1.5, 0, 8.5, 7, 180, 360), L((8.5, 3.5), (8.5, 10))] +
         serifs(10, *CAP_SERIF),
    'V': [L((1, 10), (5, 0), (9, 10))] + serifs(10, (0, 2.5), (7.5, 10)),
    'W': [L((0.8, 10), (2.5, 0), (5, 6.5), (7.5, 0), (9.2, 10))] + serifs(10, (0, 2.5), (7.5, 10)),
    'X': [L((1, 10), (9, 0)), L((9, 10), (1, 0))] + serifs(10, *CAP_SERIF) +
         serifs(0, *CAP_SERIF),
    'Y': [L((1, 10), (5, 5), (9, 10)), L((5, 5), (5, 0))] +
         serifs(10, *CAP_SERIF) + serifs(0, (2.5, 7.5)),
    'Z': [L((1, 7.5), (1, 10), (9, 10), (1, 0), (9, 0), (9, 2.5))],
    '[': bracket,
    '\\': mirror(slash),
    ']': mirror(bracket),
    '^': [L((2, 7), (5, 10.5), (8, 7))],
    '_': [L((0, -3), (10, -3))],
    '`': [L((3.5, 10.5), (6, 8.5))],
    'a': [A(1.5, 3.5, 7.5, 7, 150, 0), L((7.5, 5.25), (7.5, 0), (9.5, 0)), O(1, 0, 7.5, 4)],
    'b': [L((0, 10), (1.5, 10), (1.5, 0), (0, 0)), O(1.5, 0, 9, 7)],
    'c': [A(1, 0, 9, 7, 40, 320), L((8.5, 7), (8.5, 5.2))],
    'd': [L((6.5, 10), (8.5, 10), (8.5, 0), (10, 0)), O(1, 0, 8.5, 7)],
    'e': [L((1, 3.5), (9, 3.5)), A(1, 0, 9, 7, 0, 320)],
    'f': [L((4, 0), (4, 8)), A(4, 6, 9, 10, 180, 30), L((1, 7), (8, 7)), L((1.5, 0), (7, 0))],
    'g': [O(1, 0.5, 8, 7), L((8, 7), (8, -1)), A(2, -3, 8, 1, 0, -150), L((8, 7), (10, 7))],
    'h': [L((0, 10), (1.5, 10), (1.5, 0)), A(1.5, 3, 8, 7, 165, 0), L((8, 5), (8, 0))] +
         serifs(0, (0, 3), (6.5, 9.5)),
    'i': [L((2.5, 7), (5, 7), (5, 0)), L((2, 0), (8, 0)), D(5, 9)],
    'j': [L((3, 7), (6.5, 7), (6.5, -1.5)), A(2, -3, 6.5, 0, 0, -150), D(6.5, 9)],
    'k': [L((0, 10), (1.5, 10), (1.5, 0)), L((8, 7), (1.5, 2)), L((3.5, 3.5), (8.5, 0))] +
         serifs(7, (6, 10)) + serifs(0, (0, 3), (7, 10)),
    'l': [L((2.5, 10), (5, 10), (5, 0)), L((2, 0), (8, 0))],
    'm': [L((0, 7), (1, 7), (1, 0)), A(1, 3, 5, 7, 165, 0), A(5, 3, 9, 7, 180, 0),
          L((5, 5), (5, 0)), L((9, 5), (9, 0))] + serifs(0, (0, 2), (8, 10)),
    'n': [L((0, 7), (1.5, 7), (1.5, 0)), A(1.5, 3, 8, 7, 165, 0), L((8, 5), (8, 0))] +
         serifs(0, (0, 3), (6.5, 9.5)),
    'o': [O(1, 0, 9, 7)],
    'p': [L((0, 7), (1.5, 7), (1.5, -3)), O(1.5, 0, 9, 7), L((0, -3), (4, -3))],
    'q': [L((10, 7), (8.5, 7), (8.5, -3)), O(1, 0, 8.5, 7), L((6, -3), (10, -3))],
    'r': [L((0.5, 7), (2.5, 7), (2.5, 0)), A(2.5, 2, 9.5, 7, 170, 30), L((0.5, 0), (7, 0))],
    's': S_curve(1.5, 0, 8.5, 7),
    't': [L((3.5, 9.5), (3.5, 1.5)), A(3.5, 0, 9, 3, 180, 330), L((1, 7), (8.5, 7))],
    'u': [L((0, 7), (1.5, 7), (1.5, 2)), A(1.5, 0, 8, 4, 180, 360), L((6.5, 7), (8, 7), (8, 0),
                                                                         (10, 0))],
    'v': [L((1, 7), (5, 0), (9, 7))] + serifs(7, (0, 2.5), (7.5, 10)),
    'w': [L((0.8, 7), (2.7, 0), (5, 4.5), (7.3, 0), (9.2, 7))] + serifs(7, (0, 2.5), (7.5, 10)),
    'x': [L((1.5, 7), (8.5, 0)), L((8.5, 7), (1.5, 0))] + serifs(7, *CAP_SERIF) +
         serifs(0, *CAP_SERIF),
    'y': [L((1, 7), (5.2, 0)), L((9, 7), (3.3, -3)), L((1.5, -3), (5.5, -3))] +
         serifs(7, (0, 2.5), (7.5, 10)),
    'z': [L((1, 5), (1, 7), (9, 7), (1, 0), (9, 0), (9, 2))],
    '{': brace,
    '|': [L((5, 11), (5, -2.5))],
    '}': mirror(brace),
    '~': [L((1, 3.5), (2.5, 5.5), (4, 5.5), (6, 3.5), (7.5, 3.5), (9, 5.5))],
}


class Grid:
    def __init__(self, m):
        self.m = m
        self.pw, self.ph = m['pen']
        self.cells = [[False] * m['width'] for _ in range(m['height'])]

    # Design units to pixel coordinates of the pen's centre.
    def x(self, u):
        x0 = self.m['left'] + self.pw / 2
        x1 = self.m['right'] + 1 - self.pw / 2
        return x0 + (x1 - x0) * u / 10

    def y(self, v):
        m, half = self.m, self.ph / 2
        knots = [(-3, m['desc'] + 1 - half), (0, m['base'] + 1 - half),
                 (7, m['xh'] + half), (10, m['cap'] + half)]
        if v <= knots[0][0]:
            (a, pa), (b, pb) = knots[0], knots[1]
        elif v >= knots[-1][0]:
            (a, pa), (b, pb) = knots[-2], knots[-1]
        else:
            (a, pa), (b, pb) = next((k, n) for k, n in zip(knots, knots[1:]) if v <= n[0])
        return pa + (pb - pa) * (v - a) / (b - a)

    @staticmethod
    def snap(value, pen):
        offset = 0.5 if pen % 2 else 0.0
        return math.floor(value - offset + 0.5) + offset

    def point(self, u, v):
        return self.snap(self.x(u), self.pw), self.snap(self.y(v), self.ph)

    # The pen's centre moves on a lattice where it covers whole pixels.
    def stamp(self, lu, lv):
        c0 = lu - (self.pw - 1) // 2 if self.pw % 2 else lu - self.pw // 2
        r0 = lv - (self.ph - 1) // 2 if self.ph % 2 else lv - self.ph // 2
        for r in range(r0, r0 + self.ph):
            for c in range(c0, c0 + self.pw):
                self.set(c, r)

    def set(self, c, r):
        if 0 <= r < self.m['height'] and 0 <= c < self.m['width']:
            self.cells[r][c] = True
        else:
            raise ValueError(f'ink outside the cell at column {c}, row {r}')

    def lattice(self, px, py):
        return (px - (0.5 if self.pw % 2 else 0.0), py - (0.5 if self.ph % 2 else 0.0))

    def path(self, points):
        pts = [self.lattice(*p) for p in points]
        # Every crossing of a lattice column or row puts the pen at the nearest
        # lattice point, so a curve turning through 45 degrees leaves no gap.
        for (u0, v0), (u1, v1) in zip(pts, pts[1:]):
            du, dv = u1 - u0, v1 - v0
            if du:
                lo, hi = sorted((u0, u1))
                for lu in range(math.ceil(lo - 1e-9), math.floor(hi + 1e-9) + 1):
                    self.stamp(lu, math.floor(v0 + (lu - u0) / du * dv + 0.5))
            if dv:
                lo, hi = sorted((v0, v1))
                for lv in range(math.ceil(lo - 1e-9), math.floor(hi + 1e-9) + 1):
                    self.stamp(math.floor(u0 + (lv - v0) / dv * du + 0.5), lv)
        for u, v in (pts[0], pts[-1]):
            self.stamp(math.floor(u + 0.5), math.floor(v + 0.5))

    def draw(self, stroke):
        kind, data = stroke
        if kind == 'line':
            self.path([self.point(u, v) for u, v in data])
        elif kind == 'arc':
            u0, v0, u1, v1, a0, a1 = data
            left, right = self.snap(self.x(u0), self.pw), self.snap(self.x(u1), self.pw)
            top, bottom = self.snap(self.y(v1), self.ph), self.snap(self.y(v0), self.ph)
            cx, cy, rx, ry = (left + right) / 2, (top + bottom) / 2, (right - left) / 2, \
                (bottom - top) / 2
            steps = max(8, int(abs(a1 - a0) / 3))
            self.path([(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
                        cy - ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
                       for i in range(steps + 1)])
        else:
            u, v = data
            d = self.m['dot']
            cx = self.snap(self.x(u), d)
            bottom = math.floor(self.y(v) + 1e-6)
            for r in range(bottom - d + 1, bottom + 1):
                for c in range(math.floor(cx - d / 2 + 0.5), math.floor(cx - d / 2 + 0.5) + d):
                    self.set(c, r)


def render(size):
    m = SIZES[size]
    name = f'Font{size}'
    print(f'# {name}: {m["width"]} x {m["height"]} pixel cells, codes 32 to 126 in order.')
    print(f'# Each glyph: a line "code \'character\'", then {m["height"]} rows of '
          f'{m["width"]} cells, \'#\' ink, \'.\' paper.')
    print(f'# Capitals and digits stand on row {m["base"]} (cap height from row {m["cap"]}, '
          f'x-height from row {m["xh"]});')
    print(f'# rows {m["base"] + 1} to {m["height"] - 1} are for descenders.')
    print('# First drawn by tools/fontgen/draw_strokes.py, then edited by hand.')
    print(f'# Regenerate src/font{size}.cpp with: cmake --build build/default --target fonts')
    print(f'font {name} {m["width"]} {m["height"]}')
    for code in range(32, 127):
        grid = Grid(m)
        for stroke in GLYPHS[chr(code)]:
            try:
                grid.draw(stroke)
            except ValueError as error:
                sys.exit(f'{chr(code)!r} at size {size}: {error}')
        print()
        print(f"{code} '{chr(code)}'")
        for row in grid.cells:
            print(''.join('#' if ink else '.' for ink in row))


if __name__ == '__main__':
    render(int(sys.argv[1]))

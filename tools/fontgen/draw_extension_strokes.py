#!/usr/bin/env python3
"""One-off drawing aid for the glyphs beyond ASCII of the larger fonts.

The marks (accents, the cedilla, the stroke of o and O) and the signs that are
not built from letters are described once as pen strokes on the design grid of
draw_strokes.py and rendered with its pen at each size, printed in the syntax
of fonts/fontN_extension.txt. The output was reviewed and placed in those
files, which are the source of truth; the accented letters there are built by
fontgen from the font's own letters and these marks.

    python3 tools/fontgen/draw_extension_strokes.py 16 > /tmp/font16_marks.txt
"""
import sys

from draw_strokes import A, D, L, O, SIZES, Grid, bowl, serifs

# Marks over lowercase letters, between the x-height and the cap height.
LOWER = {
 'grave': [L((3.5, 10.9), (5.5, 9.2))],
 'acute': [L((4.5, 9.2), (6.5, 10.9))],
 'circumflex': [L((2.5, 9), (5, 10.9), (7.5, 9))],
 'tilde': [L((1.5, 9.2), (3, 10.5), (4.5, 10.5), (6, 9.2), (7.5, 9.2), (9, 10.5))],
 'diaeresis': [D(2.8, 9.2), D(7.2, 9.2)],
 'ring': [O(3.3, 8.9, 6.7, 11.3)],
 'macron': [L((2, 10), (8, 10))],
}
# Marks over capitals, above the cap height.
CAP = {
 'grave': [L((3.5, 12.2), (5.5, 11))],
 'acute': [L((4.5, 11), (6.5, 12.2))],
 'circumflex': [L((2.5, 11), (5, 12.2), (7.5, 11))],
 'tilde': [L((1.5, 11.2), (3, 12.3), (4.5, 12.3), (6, 11.2), (7.5, 11.2), (9, 12.3))],
 'diaeresis': [D(2.8, 11.2), D(7.2, 11.2)],
 'ring': [O(3.3, 10.3, 6.7, 12.3)],
}
# Marks laid over the letter as drawn.
OVER = {
 'cedilla': [L((5, 0), (5, -1), (6.5, -1.7), (5, -2.7), (3.5, -2.7))],
 'slash': [L((9, 8), (1, -1))],
 'slash.cap': [L((9.5, 11), (0.5, -1))],
}


def shifted(strokes, dx):
    out = []
    for kind, data in strokes:
        if kind == 'line':
            out.append(L(*[(x + dx, y) for x, y in data]))
        elif kind == 'dot':
            out.append(D(data[0] + dx, data[1]))
        else:
            x0, y0, x1, y1, a0, a1 = data
            out.append(A(x0 + dx, y0, x1 + dx, y1, a0, a1))
    return out


# Quotes: a raised comma and its turn.
rq = [D(5, 8.5), L((5.6, 8.5), (4, 6.8))]
lq = [D(5, 7.0), L((4.4, 8.6), (6, 10.3))]
# The signs, by code point; the em dash is the en dash across the whole cell.
DRAWN = {
 0xA2: [A(1.5, 0.5, 8.5, 7.5, 40, 320), L((5, 9), (5, -1.5))],
 0xA3: [L((8, 8.5), (7, 10), (4.8, 10), (3.5, 8.5), (3.5, 0)), L((1, 5), (7, 5)),
        L((1, 0), (9, 0), (9, 1.5))],
 0xA4: [O(2.5, 2, 7.5, 7), L((1, 0.5), (3, 2.5)), L((9, 0.5), (7, 2.5)), L((1, 8.5), (3, 6.5)),
        L((9, 8.5), (7, 6.5))],
 0xA5: [L((1, 10), (5, 5), (9, 10)), L((5, 5), (5, 0)), L((2, 4), (8, 4)), L((2, 1.8), (8, 1.8))]
       + serifs(0, (2.5, 7.5)) + serifs(10, (0, 2.5), (7.5, 10)),
 0xA6: [L((5, 11), (5, 5.5)), L((5, 3), (5, -2.5))],
 0xA7: [A(2.5, 5.5, 7.5, 10.5, 20, 270), A(2.5, 2.5, 7.5, 8, 90, -90), A(2.5, 2.5, 7.5, 8, 90, 270),
        A(2.5, 0, 7.5, 5, 90, -200)],
 0xA9: [O(0, 0, 10, 10), A(3, 2.5, 7.5, 7.5, 50, 310)],
 0xAA: [A(2.5, 8, 7, 10.5, 150, 0), L((7, 9.2), (7, 6.5)), O(2.5, 6.5, 7, 8.6), L((2, 4.5), (8, 4.5))],
 0xAB: [L((5, 7), (1.5, 3.5), (5, 0)), L((9, 7), (5.5, 3.5), (9, 0))],
 0xAC: [L((1, 5), (9, 5), (9, 2))],
 0xAE: [O(0, 0, 10, 10), L((3.5, 2.5), (3.5, 7.5), (5.5, 7.5)), A(4, 5, 7, 7.5, 90, -90),
        L((5.5, 5), (3.5, 5)), L((5, 5), (7, 2.5))],
 0xB0: [O(2.5, 6.5, 7, 10.5)],
 0xB1: [L((5, 9), (5, 3)), L((1.5, 6), (8.5, 6)), L((1.5, 0.5), (8.5, 0.5))],
 0xB2: [A(2.5, 8, 7.5, 11, 160, -30), L((7, 8.8), (2.5, 5), (7.8, 5))],
 0xB3: [A(2.5, 8, 7.5, 11, 150, -90), A(2.3, 5, 7.7, 8, 90, -150)],
 0xB5: [L((1.5, 7), (1.5, -3)), A(1.5, 0, 8, 4, 180, 360), L((8, 7), (8, 0), (9.5, 0))],
 0xB6: [A(1, 5, 7.5, 10, 90, 270), L((4.2, 5), (5.5, 5)), L((4.2, 10), (9, 10)),
        L((5.5, 10), (5.5, 0)), L((8, 10), (8, 0))],
 0xB7: [D(5, 4.5)],
 0xB9: [L((3, 9.5), (5, 11), (5, 5)), L((3, 5), (7, 5))],
 0xBA: [O(2.5, 6.5, 7.5, 10.5), L((2, 4.5), (8, 4.5))],
 0xBC: [L((0.5, 9), (2.5, 10.5), (2.5, 5.5)), L((8.5, 10.5), (1.5, -0.5)),
        L((8.5, 0), (8.5, 5), (5.5, 2), (10, 2))],
 0xBD: [L((0.5, 9), (2.5, 10.5), (2.5, 5.5)), L((8.5, 10.5), (1.5, -0.5)),
        A(5.5, 2.5, 9.5, 5.2, 160, -30), L((9, 3), (5.5, 0), (10, 0))],
 0xBE: [A(0, 8, 4, 10.5, 150, -90), A(0, 5.5, 4, 8, 90, -150), L((8.5, 10.5), (1.5, -0.5)),
        L((8.5, 0), (8.5, 5), (5.5, 2), (10, 2))],
 0xC6: [L((0, 0), (4.5, 10), (10, 10), (10, 8.5)), L((5.5, 10), (5.5, 0), (10, 0), (10, 1.5)),
        L((5.5, 5.2), (9, 5.2)), L((2.2, 3.6), (5.5, 3.6))],
 0xD0: [L((0, 10), (5, 10)), A(0.5, 0, 9.5, 10, 90, -90), L((5, 0), (0, 0)), L((1.5, 0), (1.5, 10)),
        L((0, 5.2), (4.5, 5.2))],
 0xD7: [L((2, 7.5), (8, 1.5)), L((8, 7.5), (2, 1.5))],
 0xDE: [L((1.5, 0), (1.5, 10))] + serifs(10, (0, 3.5)) + serifs(0, (0, 3.5)) + bowl(1.5, 2.5, 8, 8.5),
 0xDF: [L((0, 0), (1.5, 0), (1.5, 7.5)), A(1.5, 5.5, 8, 10.5, 180, -30), L((7.5, 6.3), (5, 5.5)),
        A(3.5, 0, 9.5, 5.8, 110, -120), L((5.5, 0), (4, 0))],
 0xE6: [A(0.5, 3.5, 5, 7, 150, 0), L((5, 5), (5, 1.5)), O(0.5, 0, 5, 3.8), L((5, 3.5), (9.5, 3.5)),
        A(5, 0, 9.5, 7, 0, 320)],
 0xF0: [O(1, 0, 9, 6.5), L((3, 10), (8.6, 4)), L((4, 9.3), (7.5, 7.7))],
 0xF7: [L((1.5, 4.5), (8.5, 4.5)), D(5, 7), D(5, 1)],
 0xFE: [L((0, 10), (1.5, 10), (1.5, -3)), O(1.5, 0, 9, 7), L((0, -3), (4, -3))],
 0x2013: [L((0.5, 4), (9.5, 4))],
 0x2014: 'emdash',
 0x2018: lq,
 0x2019: rq,
 0x201C: shifted(lq, -2) + shifted(lq, 2),
 0x201D: shifted(rq, -2) + shifted(rq, 2),
 0x2022: [L((3.5, 2.5), (6.5, 2.5)), L((2.5, 3.5), (7.5, 3.5)), L((2.5, 4.5), (7.5, 4.5)),
          L((2.5, 5.5), (7.5, 5.5)), L((3.5, 6.5), (6.5, 6.5))],
 0x2026: [D(1, 0), D(5, 0), D(9, 0)],
 0x20AC: [A(2, 0, 10, 10, 45, 315), L((0, 6), (6.5, 6)), L((0, 4), (6.5, 4))],
 0x2190: [L((0.5, 4.5), (9.5, 4.5)), L((4, 8), (0.5, 4.5), (4, 1))],
 0x2191: [L((5, 10), (5, -1)), L((1.5, 6.5), (5, 10), (8.5, 6.5))],
 0x2192: [L((0.5, 4.5), (9.5, 4.5)), L((6, 8), (9.5, 4.5), (6, 1))],
 0x2193: [L((5, 10), (5, -1)), L((1.5, 2.5), (5, -1), (8.5, 2.5))],
}
REPLACEMENT = [L((1, 0), (1, 10), (9, 10), (9, 0), (1, 0))]


def rows(size, strokes):
    grid = Grid(SIZES[size])
    for stroke in strokes:
        grid.draw(stroke)
    return [''.join('#' if ink else '.' for ink in row) for row in grid.cells]


def render(size):
    width = SIZES[size]['width']
    for title, marks in (('', LOWER), ('.cap', CAP), ('', OVER)):
        for name, strokes in marks.items():
            print(f'mark {name}{title}')
            print('\n'.join(rows(size, strokes)))
            print()
    print('replacement')
    print('\n'.join(rows(size, REPLACEMENT)))
    for code, strokes in DRAWN.items():
        if strokes == 'emdash':
            glyph = ['#' * width if '#' in row else row for row in rows(size, DRAWN[0x2013])]
        else:
            glyph = rows(size, strokes)
        print()
        print(f"U+{code:04X} '{chr(code)}'")
        print('\n'.join(glyph))


if __name__ == '__main__':
    render(int(sys.argv[1]))

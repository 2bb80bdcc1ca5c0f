"""Digits and a few capitals drawn as rounded strokes, for pictures that show a number or a letter
as part of the artwork (stage markers, pack badges, "x2"). They are shapes, not text, so they look
the same wherever the picture is rasterised."""

import math

from motifs import OUTLINE
from svg import num

ADVANCE = 0.6   # glyph width in units of its height
GAP = 0.22      # space between glyphs in units of the height


def _arc(cx, cy, rx, ry, a0, a1, steps=14):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Each glyph is a list of polylines in a box 0.6 wide and 1 high, y pointing down.
GLYPHS = {
    "0": [_arc(0.3, 0.5, 0.3, 0.5, -90, 270, 28)],
    "1": [[(0.1, 0.2), (0.36, 0.0), (0.36, 1.0)]],
    "2": [_arc(0.3, 0.28, 0.28, 0.28, 195, 395) + [(0.02, 1.0), (0.6, 1.0)]],
    "3": [_arc(0.3, 0.26, 0.25, 0.24, 205, 450) + _arc(0.3, 0.73, 0.28, 0.27, 270, 520)],
    "4": [[(0.46, 1.0), (0.46, 0.0), (0.0, 0.68), (0.6, 0.68)]],
    "5": [[(0.56, 0.0), (0.09, 0.0), (0.05, 0.46)] + _arc(0.3, 0.68, 0.29, 0.32, 222, 520)],
    "6": [_arc(0.62, 0.72, 0.6, 0.72, 256, 180) + _arc(0.3, 0.72, 0.28, 0.28, 180, 540, 24)],
    "7": [[(0.0, 0.0), (0.6, 0.0), (0.2, 1.0)]],
    "8": [_arc(0.3, 0.24, 0.23, 0.23, -90, 270, 20), _arc(0.3, 0.72, 0.29, 0.28, -90, 270, 24)],
    "9": [_arc(0.3, 0.28, 0.28, 0.28, 0, 360, 24) + _arc(-0.02, 0.28, 0.6, 0.72, 0, 76)],
    "A": [[(0.0, 1.0), (0.3, 0.0), (0.6, 1.0)], [(0.12, 0.64), (0.48, 0.64)]],
    "D": [[(0.04, 0.0), (0.04, 1.0), (0.22, 1.0)] + _arc(0.22, 0.5, 0.36, 0.5, 90, -90) + [(0.04, 0.0)]],
    "S": [_arc(0.3, 0.26, 0.27, 0.25, -25, -270) + _arc(0.3, 0.75, 0.29, 0.25, -90, 155)],
    "Z": [[(0.02, 0.0), (0.58, 0.0), (0.02, 1.0), (0.58, 1.0)]],
    "X": [[(0.02, 0.0), (0.58, 1.0)], [(0.58, 0.0), (0.02, 1.0)]],
    "x": [[(0.08, 0.4), (0.52, 1.0)], [(0.52, 0.4), (0.08, 1.0)]],
    "?": [_arc(0.3, 0.27, 0.27, 0.26, 190, 430) + [(0.3, 0.66)], [(0.3, 0.93), (0.3, 0.94)]],
    "+": [[(0.3, 0.22), (0.3, 0.78)], [(0.02, 0.5), (0.58, 0.5)]],
}


def text_width(text, height):
    return height * (len(text) * ADVANCE + (len(text) - 1) * GAP)


def text_d(text, cx, cy, height):
    """The strokes of `text` as one path, centred on (cx, cy)."""
    x0 = cx - text_width(text, height) / 2
    y0 = cy - height / 2
    d = []
    for i, char in enumerate(text):
        left = x0 + i * height * (ADVANCE + GAP)
        for line in GLYPHS[char]:
            d.append("M" + " L".join(f"{num(left + x * height)},{num(y0 + y * height)}" for x, y in line))
    return "".join(d)


def write(doc, text, cx, cy, height, colour, outline=OUTLINE, weight=0.2, edge=None):
    """Stroked lettering with a dark outline; `colour` may be a gradient url; `edge` widens the outline."""
    d = text_d(text, cx, cy, height)
    width = height * weight
    joins = {"stroke_linecap": "round", "stroke_linejoin": "round"}
    doc.path(d, stroke=outline, stroke_width=width + (edge if edge is not None else height * 0.16), **joins)
    doc.path(d, stroke=colour, stroke_width=width, **joins)

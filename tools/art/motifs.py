"""Pieces shared by all the pictures: metal fills, rivets, gems, flames, sparkles, runes, skulls,
wings, horns and crowns, each drawn in the same outlined, flat-shaded style."""

import math

from svg import darken, lighten, num, poly_d, polar, star_points

OUTLINE = "#24160f"


def metal(doc, base, angle=0.0, shine=0.55):
    """A banded metallic fill: light and dark bands across the piece give it a polished look.
    `angle` turns it: the lightest edge is at the top for 0, on the left for 90, at the bottom for 180."""
    x2, y2 = 0.5 + 0.5 * math.sin(math.radians(angle)), 0.5 + 0.5 * math.cos(math.radians(angle))
    return doc.linear([(0, lighten(base, shine)), (0.3, base), (0.48, darken(base, 0.3)),
                       (0.6, lighten(base, shine * 0.6)), (0.85, base), (1, darken(base, 0.4))],
                      1 - x2, 1 - y2, x2, y2)


def soft(doc, base, light=0.35, dark=0.3):
    """A plain matt fill lit from the upper left."""
    return doc.radial([(0, lighten(base, light)), (0.6, base), (1, darken(base, dark))],
                      cx=0.35, cy=0.3, r=0.85)


def glow(doc, cx, cy, r, colour, opacity=0.7):
    """A soft halo of light, drawn as a radial gradient (cheaper to rasterise than a blur)."""
    fill = doc.radial([(0, colour, opacity), (0.45, colour, opacity * 0.45), (1, colour, 0)])
    doc.circle(cx, cy, r, fill=fill)


def rivet(doc, x, y, r, base="#a8a8b0", outline=OUTLINE):
    doc.circle(x, y, r, fill=doc.radial([(0, lighten(base, 0.8)), (0.5, base), (1, darken(base, 0.45))],
                                        cx=0.35, cy=0.3, r=0.8),
               stroke=outline, stroke_width=max(1.2, r * 0.32))


def sparkle(doc, cx, cy, r, colour="#ffffff", opacity=1.0):
    """A four-pointed twinkle."""
    pts = []
    for i in range(8):
        pts.append(polar((cx, cy), r if i % 2 == 0 else r * 0.22, -90 + i * 45))
    doc.poly(pts, fill=colour, opacity=opacity)


def gem(doc, cx, cy, r, colour, cut="round", setting=None, outline=OUTLINE):
    """A faceted jewel; `setting` is the colour of a metal bezel around it (or None)."""
    if setting:
        if cut == "round":
            doc.circle(cx, cy, r * 1.28, fill=metal(doc, setting, 30), stroke=outline, stroke_width=r * 0.16)
        else:
            doc.path(_gem_d(cx, cy, r * 1.3, cut), fill=metal(doc, setting, 30), stroke=outline,
                     stroke_width=r * 0.16, stroke_linejoin="round")
    body = doc.radial([(0, lighten(colour, 0.55)), (0.55, colour), (1, darken(colour, 0.5))],
                      cx=0.4, cy=0.35, r=0.75)
    doc.path(_gem_d(cx, cy, r, cut), fill=body, stroke=outline, stroke_width=r * 0.14, stroke_linejoin="round")
    # the table facet and two bright cuts
    doc.path(_gem_d(cx, cy - r * 0.05, r * 0.52, cut), fill=lighten(colour, 0.3), opacity=0.75)
    doc.path(poly_d([(cx - r * 0.52, cy - r * 0.05), (cx - r * 0.85, cy - r * 0.25),
                     (cx - r * 0.45, cy - r * 0.72), (cx - r * 0.22, cy - r * 0.42)]),
             fill="#ffffff", opacity=0.55)
    doc.path(poly_d([(cx + r * 0.1, cy + r * 0.45), (cx + r * 0.5, cy + r * 0.2),
                     (cx + r * 0.7, cy + r * 0.5), (cx + r * 0.3, cy + r * 0.78)]),
             fill=darken(colour, 0.35), opacity=0.6)
    sparkle(doc, cx - r * 0.35, cy - r * 0.4, r * 0.45)


def _gem_d(cx, cy, r, cut):
    if cut == "round":
        pts = [polar((cx, cy), r, -90 + i * 45) for i in range(8)]
    elif cut == "diamond":
        pts = [(cx, cy - r * 1.25), (cx + r * 0.9, cy), (cx, cy + r * 1.25), (cx - r * 0.9, cy)]
    elif cut == "oval":
        pts = [(cx + r * 0.72 * math.cos(math.radians(a)), cy + r * 1.15 * math.sin(math.radians(a)))
               for a in range(-90, 270, 30)]
    elif cut == "square":
        pts = [(cx - r * 0.55, cy - r), (cx + r * 0.55, cy - r), (cx + r, cy - r * 0.55), (cx + r, cy + r * 0.55),
               (cx + r * 0.55, cy + r), (cx - r * 0.55, cy + r), (cx - r, cy + r * 0.55), (cx - r, cy - r * 0.55)]
    elif cut == "drop":
        pts = [(cx, cy - r * 1.3), (cx + r * 0.6, cy - r * 0.35), (cx + r * 0.85, cy + r * 0.35),
               (cx + r * 0.5, cy + r * 0.85), (cx, cy + r), (cx - r * 0.5, cy + r * 0.85),
               (cx - r * 0.85, cy + r * 0.35), (cx - r * 0.6, cy - r * 0.35)]
    else:
        raise ValueError(cut)
    return poly_d(pts)


def flame_d(cx, base_y, w, h, lean=0.0):
    """A single licking flame standing on (cx, base_y)."""
    tip = (cx + lean * w, base_y - h)
    return (f"M{num(cx - w / 2)},{num(base_y - h * 0.25)}"
            f"C{num(cx - w / 2)},{num(base_y + h * 0.12)} {num(cx + w / 2)},{num(base_y + h * 0.12)} "
            f"{num(cx + w / 2)},{num(base_y - h * 0.25)}"
            f"C{num(cx + w / 2)},{num(base_y - h * 0.55)} {num(tip[0] + w * 0.1)},{num(tip[1] + h * 0.3)} "
            f"{num(tip[0])},{num(tip[1])}"
            f"C{num(tip[0] - w * 0.25)},{num(tip[1] + h * 0.35)} {num(cx - w / 2)},{num(base_y - h * 0.5)} "
            f"{num(cx - w / 2)},{num(base_y - h * 0.25)}Z")


def flame(doc, cx, base_y, w, h, lean=0.0, hot=("#d8281a", "#ff8a1c", "#ffe066"), outline=True):
    """A three-layer flame: red outside, orange, yellow heart."""
    doc.path(flame_d(cx, base_y, w, h, lean), fill=hot[0],
             stroke=darken(hot[0], 0.55) if outline else None, stroke_width=max(1.5, w * 0.06) if outline else None,
             stroke_linejoin="round")
    doc.path(flame_d(cx, base_y - h * 0.02, w * 0.68, h * 0.7, lean * 1.1), fill=hot[1])
    doc.path(flame_d(cx, base_y - h * 0.04, w * 0.36, h * 0.4, lean * 1.2), fill=hot[2])


# Rune glyphs in a unit box (0..1), drawn as strokes.
RUNES = [
    [((0.5, 0), (0.5, 1)), ((0.5, 0.2), (0.85, 0.45)), ((0.5, 0.45), (0.85, 0.7))],
    [((0.2, 1), (0.2, 0)), ((0.2, 0), (0.8, 0.35)), ((0.8, 0.35), (0.2, 0.6)), ((0.2, 0.6), (0.8, 1))],
    [((0.5, 0), (0.5, 1)), ((0.15, 0.3), (0.5, 0.55)), ((0.85, 0.3), (0.5, 0.55))],
    [((0.2, 0), (0.8, 1)), ((0.8, 0), (0.2, 1))],
    [((0.5, 0), (0.15, 0.5)), ((0.15, 0.5), (0.5, 1)), ((0.5, 1), (0.85, 0.5)), ((0.85, 0.5), (0.5, 0))],
    [((0.3, 0), (0.3, 1)), ((0.3, 0.15), (0.75, 0.4)), ((0.75, 0.4), (0.3, 0.65))],
    [((0.15, 0), (0.15, 1)), ((0.85, 0), (0.85, 1)), ((0.15, 0.25), (0.85, 0.75))],
    [((0.5, 0), (0.5, 1)), ((0.15, 0.2), (0.85, 0.2)), ((0.25, 0.65), (0.75, 0.65))],
]


def runes(doc, placed, colour, width, glow_colour=None):
    """Engraved runes, each (index, cx, cy, size); an optional glow is blurred once for all of them,
    which keeps rasterising cheap."""
    d = "".join(_rune_d(*item) for item in placed)
    if glow_colour:
        doc.path(d, stroke=glow_colour, stroke_width=width * 2.6, stroke_linecap="round", opacity=0.55,
                 filter=doc.blur(width * 0.9))
    doc.path(d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def rune(doc, index, cx, cy, size, colour, width=None, glow_colour=None):
    runes(doc, [(index, cx, cy, size)], colour, width or size * 0.14, glow_colour)


def _rune_d(index, cx, cy, size):
    return "".join(f"M{num(cx + (a[0] - 0.5) * size * 0.7)},{num(cy + (a[1] - 0.5) * size)}"
                   f"L{num(cx + (b[0] - 0.5) * size * 0.7)},{num(cy + (b[1] - 0.5) * size)}"
                   for a, b in RUNES[index % len(RUNES)])


def skull(doc, cx, cy, s, bone="#efe6cf", eye="#2a1410", eye_glow=None, outline=OUTLINE):
    """A friendly cartoon skull of height about 1.1 s centred on (cx, cy)."""
    d = (f"M{num(cx - s * 0.5)},{num(cy - s * 0.05)}"
         f"C{num(cx - s * 0.55)},{num(cy - s * 0.65)} {num(cx + s * 0.55)},{num(cy - s * 0.65)} "
         f"{num(cx + s * 0.5)},{num(cy - s * 0.05)}"
         f"C{num(cx + s * 0.48)},{num(cy + s * 0.15)} {num(cx + s * 0.36)},{num(cy + s * 0.2)} "
         f"{num(cx + s * 0.3)},{num(cy + s * 0.28)}"
         f"L{num(cx + s * 0.28)},{num(cy + s * 0.48)}L{num(cx - s * 0.28)},{num(cy + s * 0.48)}"
         f"L{num(cx - s * 0.3)},{num(cy + s * 0.28)}"
         f"C{num(cx - s * 0.36)},{num(cy + s * 0.2)} {num(cx - s * 0.48)},{num(cy + s * 0.15)} "
         f"{num(cx - s * 0.5)},{num(cy - s * 0.05)}Z")
    doc.path(d, fill=doc.radial([(0, lighten(bone, 0.5)), (0.7, bone), (1, darken(bone, 0.25))], cx=0.4, cy=0.3),
             stroke=outline, stroke_width=s * 0.06, stroke_linejoin="round")
    for side in (-1, 1):
        ex = cx + side * s * 0.2
        doc.ellipse(ex, cy - s * 0.02, s * 0.14, s * 0.13, fill=eye)
        if eye_glow:
            doc.circle(ex, cy - s * 0.02, s * 0.06, fill=eye_glow)
    doc.path(poly_d([(cx, cy + s * 0.1), (cx - s * 0.06, cy + s * 0.22), (cx + s * 0.06, cy + s * 0.22)]), fill=eye)
    for i in (-1, 0, 1):
        doc.line((cx + i * s * 0.1, cy + s * 0.32), (cx + i * s * 0.1, cy + s * 0.46), outline, s * 0.035)


def wing(doc, root, span, side, colour="#ffffff", feathers=4, outline=OUTLINE):
    """A spread wing growing from `root` towards `side` (-1 left, 1 right): a curved leading edge
    out to the tip and a scalloped trailing edge of `feathers` rounded feathers, under a covert."""
    def scalloped(size, count):
        ends = [polar((0.0, 0.0), size * (1.22 - 0.62 * k / count), -35 + 85 * k / count) for k in range(count + 1)]
        d = f"M0,{num(-0.1 * size)}C{num(0.25 * size)},{num(-0.6 * size)} {num(0.7 * size)},{num(-0.8 * size)} " \
            f"{num(ends[0][0])},{num(ends[0][1])}"
        for a, b in zip(ends, ends[1:]):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ctrl = ((a[0] + b[0]) / 2 + dy * 0.45, (a[1] + b[1]) / 2 - dx * 0.45)
            d += f"Q{num(ctrl[0])},{num(ctrl[1])} {num(b[0])},{num(b[1])}"
        return d + f"Q{num(0.05 * size)},{num(0.3 * size)} 0,{num(0.12 * size)}Z", ends

    stroke = span * 0.035
    with doc.group(transform=f"translate({num(root[0])} {num(root[1])}) scale({side} 1)"):
        d, ends = scalloped(span, feathers)
        doc.path(d, fill=doc.linear([(0, lighten(colour, 0.2)), (1, darken(colour, 0.22))], 0, 0, 1, 1),
                 stroke=outline, stroke_width=stroke, stroke_linejoin="round")
        for e in ends[1:-1]:
            doc.line(e, (e[0] * 0.45, e[1] * 0.45), darken(colour, 0.35), stroke * 0.8)
        covert, _ = scalloped(span * 0.55, max(2, feathers - 1))
        doc.path(covert, fill=lighten(colour, 0.25), stroke=outline, stroke_width=stroke, stroke_linejoin="round",
                 transform=f"translate({num(span * 0.02)} {num(-span * 0.05)})")


def horn(doc, base, tip, width, colour="#e8dcc0", bend=0.35, outline=OUTLINE):
    """A curved horn from a base centre to its tip."""
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length, dx / length
    ctrl = (bx + dx * 0.5 + nx * length * bend, by + dy * 0.5 + ny * length * bend)
    a = (bx + nx * width / 2, by + ny * width / 2)
    b = (bx - nx * width / 2, by - ny * width / 2)
    d = (f"M{num(a[0])},{num(a[1])}Q{num(ctrl[0] + nx * width * 0.3)},{num(ctrl[1] + ny * width * 0.3)} "
         f"{num(tx)},{num(ty)}Q{num(ctrl[0] - nx * width * 0.3)},{num(ctrl[1] - ny * width * 0.3)} "
         f"{num(b[0])},{num(b[1])}Z")
    doc.path(d, fill=doc.linear([(0, darken(colour, 0.2)), (0.6, colour), (1, lighten(colour, 0.5))],
                                0, 0, 1, 0), stroke=outline, stroke_width=max(2.0, width * 0.12),
             stroke_linejoin="round")


def crown(doc, cx, base_y, w, h, colour="#ffcc33", jewel="#e0263a", outline=OUTLINE):
    pts = [(cx - w / 2, base_y), (cx - w / 2, base_y - h * 0.55), (cx - w * 0.3, base_y - h * 0.3),
           (cx - w * 0.15, base_y - h), (cx, base_y - h * 0.4), (cx + w * 0.15, base_y - h),
           (cx + w * 0.3, base_y - h * 0.3), (cx + w / 2, base_y - h * 0.55), (cx + w / 2, base_y)]
    doc.poly(pts, fill=metal(doc, colour, 20), stroke=outline, stroke_width=max(2.0, w * 0.05),
             stroke_linejoin="round")
    doc.rect(cx - w / 2, base_y - h * 0.2, w, h * 0.2, fill=darken(colour, 0.15), stroke=outline,
             stroke_width=max(1.5, w * 0.035))
    for x in (cx - w * 0.15, cx + w * 0.15):
        doc.circle(x, base_y - h, w * 0.06, fill=jewel, stroke=outline, stroke_width=max(1.0, w * 0.025))
    gem(doc, cx, base_y - h * 0.1, h * 0.13, jewel)


def star(doc, cx, cy, r, colour, inner=0.45, points=5, outline=OUTLINE, width=None, angle=-90.0):
    doc.poly(star_points((cx, cy), r, r * inner, points, angle),
             fill=doc.radial([(0, lighten(colour, 0.6)), (0.6, colour), (1, darken(colour, 0.25))]),
             stroke=outline, stroke_width=width or max(1.5, r * 0.12), stroke_linejoin="round")


def burst(doc, cx, cy, r_in, r_out, rays, colour, opacity=1.0, turn=0.0):
    """Sun rays: alternating wedges around a centre."""
    d = []
    for i in range(rays):
        a = turn + i * 360.0 / rays
        p1 = polar((cx, cy), r_in, a - 180.0 / rays * 0.5)
        p2 = polar((cx, cy), r_out, a)
        p3 = polar((cx, cy), r_in, a + 180.0 / rays * 0.5)
        d.append(poly_d([p1, p2, p3]))
    doc.path("".join(d), fill=colour, opacity=opacity)


def eye(doc, cx, cy, r, iris="#3a2418", look=(0.0, 0.0), lid=None, outline=OUTLINE, shine=True):
    """A big cartoon eye: white, iris, pupil, catch lights; `lid` (a colour) closes the top third."""
    doc.circle(cx, cy, r, fill="#ffffff", stroke=outline, stroke_width=r * 0.22)
    ix, iy = cx + look[0] * r * 0.3, cy + look[1] * r * 0.3
    doc.circle(ix, iy, r * 0.62, fill=iris)
    doc.circle(ix, iy, r * 0.32, fill=darken(iris, 0.6))
    if shine:
        doc.circle(ix - r * 0.25, iy - r * 0.28, r * 0.2, fill="#ffffff")
        doc.circle(ix + r * 0.22, iy + r * 0.22, r * 0.09, fill="#ffffff")
    if lid:
        doc.path(f"M{num(cx - r * 1.1)},{num(cy - r * 0.2)}A{num(r * 1.1)},{num(r * 1.1)} 0 0 1 "
                 f"{num(cx + r * 1.1)},{num(cy - r * 0.2)}Z", fill=lid, stroke=outline, stroke_width=r * 0.2)


def shine(doc, d_clip, box, strength=0.45):
    """A glossy highlight across the upper left of a shape (clipped to it)."""
    x, y, w, h = box
    with doc.clipped(d_clip):
        doc.ellipse(x + w * 0.32, y + h * 0.22, w * 0.42, h * 0.2,
                    fill=doc.radial([(0, "#ffffff", strength), (1, "#ffffff", 0)]), transform=
                    f"rotate(-30 {num(x + w * 0.32)} {num(y + h * 0.22)})")


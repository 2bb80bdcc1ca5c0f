"""Shield outlines, rim and field materials, and the field patterns (planks, scales, facets...)."""

import math

from motifs import metal, soft, sparkle
from svg import Outline, circle_outline, darken, lighten, mix, num, poly_d, polar

# ---------------------------------------------------------------- outlines (256 x 256 box)


def rounded_polygon(points, t=0.22):
    """A polygon whose corners are rounded off by a fraction `t` of each edge."""
    n = len(points)
    corners = []
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % n]
        corners.append(((p[0] + (a[0] - p[0]) * t, p[1] + (a[1] - p[1]) * t), p,
                        (p[0] + (b[0] - p[0]) * t, p[1] + (b[1] - p[1]) * t)))
    o = Outline(corners[0][2])
    for before, corner, after in corners[1:] + corners[:1]:
        o.line(before)
        o.quad(corner, after)
    return o


def _round():
    return circle_outline(128, 128, 110)


def _heater():
    o = Outline((26, 34))
    o.quad((128, 12), (230, 34)).line((230, 104))
    o.cubic((230, 170), (188, 214), (128, 244)).cubic((68, 214), (26, 170), (26, 104))
    return o.line((26, 34))


def _kite():
    o = Outline((128, 12))
    o.cubic((194, 12), (222, 44), (222, 88)).cubic((222, 146), (172, 204), (128, 246))
    o.cubic((84, 204), (34, 146), (34, 88)).cubic((34, 44), (62, 12), (128, 12))
    return o


def _tower():
    o = Outline((38, 30))
    o.quad((128, 6), (218, 30)).line((218, 204)).quad((128, 258), (38, 204))
    return o.line((38, 30))


def _almond():
    o = Outline((128, 10))
    o.cubic((198, 46), (226, 90), (226, 128)).cubic((226, 166), (198, 210), (128, 246))
    o.cubic((58, 210), (30, 166), (30, 128)).cubic((30, 90), (58, 46), (128, 10))
    return o


def _ornate():
    o = Outline((20, 26))
    o.quad((80, 48), (128, 12)).quad((176, 48), (236, 26))
    o.cubic((234, 68), (214, 82), (224, 114)).cubic((224, 178), (178, 218), (128, 246))
    o.cubic((78, 218), (32, 178), (32, 114)).cubic((42, 82), (22, 68), (20, 26))
    return o


def _octagon():
    return rounded_polygon([polar((128, 128), 116, 22.5 + i * 45) for i in range(8)], 0.12)


def _hexagon():
    return rounded_polygon([polar((128, 128), 118, -90 + i * 60) for i in range(6)], 0.14)


def _shell():
    return rounded_polygon([polar((128, 130), 118, i * 60) for i in range(6)], 0.32)


def _blob():
    return rounded_polygon([(22, 30), (234, 30), (234, 226), (22, 226)], 0.42)


def _spade():
    o = Outline((128, 22))
    o.cubic((150, 40), (190, 26), (232, 34)).cubic((234, 110), (212, 190), (128, 246))
    o.cubic((44, 190), (22, 110), (24, 34)).cubic((66, 26), (106, 40), (128, 22))
    return o


# name -> (outline factory, emblem centre, emblem size)
SHAPES = {
    "round": (_round, (128, 128), 62),
    "heater": (_heater, (128, 114), 58),
    "kite": (_kite, (128, 110), 54),
    "tower": (_tower, (128, 124), 58),
    "almond": (_almond, (128, 128), 52),
    "ornate": (_ornate, (128, 118), 58),
    "octagon": (_octagon, (128, 128), 60),
    "hexagon": (_hexagon, (128, 128), 58),
    "shell": (_shell, (128, 130), 60),
    "blob": (_blob, (128, 128), 62),
    "spade": (_spade, (128, 124), 58),
}

# ---------------------------------------------------------------- materials


def material(doc, kind, base):
    """The fill of a shield's field or rim: polished "metal" or lit "matt"."""
    return metal(doc, base, 145, 0.6) if kind == "metal" else soft(doc, base, 0.3, 0.35)


# ---------------------------------------------------------------- field patterns
# Each pattern paints over the whole shape box; the caller clips it to the shield.


def planks(doc, base, rand, simple, vertical=True, width=38):
    for i, start in enumerate(range(0, 256, width)):
        shade = mix(base, darken(base, 0.25), (i % 3) / 3)
        if vertical:
            doc.rect(start, 0, width, 256, fill=shade)
        else:
            doc.rect(0, start, 256, width, fill=shade)
        seam = ((start, 0), (start, 256)) if vertical else ((0, start), (256, start))
        doc.line(*seam, darken(base, 0.6), 3.5)
        if simple:
            continue
        for g in range(2):
            off = start + width * (0.3 + 0.4 * g)
            pts = []
            for k in range(9):
                along = k * 32
                wobble = off + math.sin(k * 1.3 + i + g * 2) * 3
                pts.append((wobble, along) if vertical else (along, wobble))
            doc.path(poly_d(pts, closed=False), stroke=darken(base, 0.35), stroke_width=1.6, opacity=0.7)
        if rand.random() < 0.6:
            along = rand.uniform(50, 200)
            kx, ky = (start + width * 0.5, along) if vertical else (along, start + width * 0.5)
            doc.ellipse(kx, ky, 5, 8 if vertical else 5, fill=darken(base, 0.45),
                        transform=None if vertical else f"rotate(90 {num(kx)} {num(ky)})")
            doc.ellipse(kx, ky, 2, 3.5, fill=darken(base, 0.65))


def scales(doc, base, rand, simple, size=26):
    row = 0
    for y in range(-size, 256 + size, int(size * 0.62)):
        shift = (size / 2) if row % 2 else 0
        for x in range(-size, 256 + size, size):
            cx = x + shift
            shade = mix(lighten(base, 0.25), darken(base, 0.2), ((row * 7 + x) % 5) / 5)
            d = (f"M{num(cx - size / 2)},{num(y)}A{num(size / 2)},{num(size / 2)} 0 0 0 "
                 f"{num(cx + size / 2)},{num(y)}")
            doc.path(d + "Z", fill=shade, stroke=darken(base, 0.5), stroke_width=1.8)
            if not simple:
                doc.path(f"M{num(cx - size * 0.3)},{num(y + size * 0.12)}A{num(size * 0.3)},{num(size * 0.3)} 0 0 0 "
                         f"{num(cx)},{num(y + size * 0.38)}", stroke=lighten(base, 0.6), stroke_width=1.6,
                         opacity=0.6)
        row += 1


def hexes(doc, base, rand, simple, size=30, plate=None):
    line = darken(base, 0.45)
    h = size * math.sqrt(3)
    col = 0
    x = 0.0
    while x < 256 + size:
        y = -h + (h / 2 if col % 2 else 0)
        while y < 256 + h:
            pts = [polar((x, y), size * 0.92, i * 60) for i in range(6)]
            shade = mix(lighten(base, 0.2), darken(base, 0.15), ((col * 3 + int(y)) % 4) / 4)
            doc.poly(pts, fill=plate(shade) if plate else shade, stroke=line, stroke_width=3)
            if not simple:
                doc.poly([polar((x, y), size * 0.6, i * 60) for i in range(6)], stroke=lighten(base, 0.35),
                         stroke_width=1.5, opacity=0.5)
            y += h
        x += size * 1.5
        col += 1


def facets(doc, base, rand, simple, cell=46):
    """Crystal facets: a jittered triangle grid in shades of the base colour."""
    grid = {}
    for i in range(-1, 8):
        for j in range(-1, 8):
            grid[i, j] = (i * cell + rand.uniform(-12, 12), j * cell + rand.uniform(-12, 12))
    for i in range(-1, 7):
        for j in range(-1, 7):
            a, b, c, d = grid[i, j], grid[i + 1, j], grid[i, j + 1], grid[i + 1, j + 1]
            for tri in ((a, b, d), (a, d, c)):
                t = rand.random()
                doc.poly(list(tri), fill=mix(lighten(base, 0.45), darken(base, 0.25), t),
                         stroke=lighten(base, 0.7), stroke_width=1.2, stroke_opacity=0.8)


def stars(doc, base, rand, simple, count=40):
    doc.rect(0, 0, 256, 256, fill=doc.radial([(0, lighten(base, 0.25)), (1, darken(base, 0.45))],
                                             cx=0.5, cy=0.4, r=0.7))
    for _ in range(count if not simple else count // 3):
        x, y = rand.uniform(10, 246), rand.uniform(10, 246)
        if rand.random() < 0.2:
            sparkle(doc, x, y, rand.uniform(5, 9), "#fffbe0")
        else:
            doc.circle(x, y, rand.uniform(0.8, 2.2), fill="#ffffff", opacity=rand.uniform(0.5, 1))


def galaxy(doc, base, rand, simple):
    doc.rect(0, 0, 256, 256, fill=doc.radial([(0, "#f4e0ff"), (0.12, "#c06bff"), (0.45, base), (1, "#07051a")],
                                             cx=0.5, cy=0.5, r=0.6))
    for arm in range(3):
        colour = "#ff7ad8" if arm == 1 else "#6fd4ff"
        doc.ellipse(128, 128, 124, 40, fill=doc.radial([(0, colour, 0.45), (1, colour, 0)]),
                    transform=f"rotate({arm * 60 + 15} 128 128)")
    for _ in range(60 if not simple else 20):
        r = rand.uniform(10, 120)
        a = rand.uniform(0, 360)
        x, y = polar((128, 128), r, a + r * 1.4)
        doc.circle(x, y, rand.uniform(0.7, 2), fill="#ffffff", opacity=rand.uniform(0.5, 1))
    for _ in range(6 if not simple else 3):
        sparkle(doc, rand.uniform(30, 226), rand.uniform(30, 226), rand.uniform(5, 10), "#ffffff")


def cracks(doc, colour, rand, count, width, glow_colour=None, centre=(128, 128)):
    """Branching cracks running out from near the centre."""
    d = []
    for k in range(count):
        angle = k * 360 / count + rand.uniform(-15, 15)
        x, y = polar(centre, rand.uniform(10, 30), angle)
        pts = [(x, y)]
        for _ in range(6):
            angle += rand.uniform(-35, 35)
            x, y = polar((x, y), rand.uniform(18, 30), angle)
            pts.append((x, y))
        d.append(poly_d(pts, closed=False))
        if rand.random() < 0.7:
            bx, by = pts[3]
            d.append(poly_d([(bx, by), polar((bx, by), 22, angle + 50), polar((bx, by), 36, angle + 30)],
                            closed=False))
    path = "".join(d)
    if glow_colour:
        doc.path(path, stroke=glow_colour, stroke_width=width * 3, stroke_linecap="round",
                 stroke_linejoin="round", opacity=0.6, filter=doc.blur(width * 1.3))
    doc.path(path, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def fur(doc, base, rand, simple):
    doc.rect(0, 0, 256, 256, fill=base)
    for _ in range(130 if not simple else 40):
        x, y = rand.uniform(0, 256), rand.uniform(0, 256)
        a = rand.uniform(60, 120)
        end = polar((x, y), rand.uniform(10, 18), a)
        ctrl = polar((x, y), 8, a - 30)
        shade = lighten(base, 0.35) if rand.random() < 0.5 else darken(base, 0.2)
        doc.path(f"M{num(x)},{num(y)}Q{num(ctrl[0])},{num(ctrl[1])} {num(end[0])},{num(end[1])}",
                 stroke=shade, stroke_width=2.4, stroke_linecap="round", opacity=0.8)


def stripes(doc, base, rand, simple, colour2, angle=45, width=34):
    doc.rect(0, 0, 256, 256, fill=base)
    with doc.group(transform=f"rotate({angle} 128 128)"):
        for x in range(-160, 420, width * 2):
            doc.rect(x, -100, width, 460, fill=colour2)


def quarters(doc, base, rand, simple, colour2, centre=(128, 118)):
    cx, cy = centre
    doc.rect(0, 0, 256, 256, fill=base)
    doc.rect(cx, 0, 256 - cx, cy, fill=colour2)
    doc.rect(0, cy, cx, 256 - cy, fill=colour2)


def mirror(doc, base, rand, simple):
    doc.rect(0, 0, 256, 256, fill=doc.linear([(0, lighten(base, 0.7)), (0.35, base), (0.55, lighten(base, 0.5)),
                                              (0.7, darken(base, 0.2)), (1, lighten(base, 0.3))], 0, 0, 1, 1))
    for off, w, op in ((60, 26, 0.55), (100, 10, 0.45), (170, 18, 0.3)):
        doc.path(poly_d([(off, -10), (off + w, -10), (off + w - 140, 270), (off - 140, 270)]),
                 fill="#ffffff", opacity=op)


def weathered(doc, base, rand, simple, patch="#6a9a7e"):
    for _ in range(14 if not simple else 6):
        x, y = rand.uniform(20, 236), rand.uniform(20, 236)
        doc.ellipse(x, y, rand.uniform(12, 34), rand.uniform(8, 22), fill=patch, opacity=rand.uniform(0.25, 0.55),
                    transform=f"rotate({rand.randint(0, 180)} {num(x)} {num(y)})")
    if not simple:
        for _ in range(10):
            x, y = rand.uniform(30, 226), rand.uniform(30, 226)
            end = polar((x, y), rand.uniform(10, 26), rand.uniform(0, 360))
            doc.line((x, y), end, darken(base, 0.45), 1.6, opacity=0.7)


def rings(doc, base, rand, simple, colour2, centre=(128, 128), step=22):
    for i, r in enumerate(range(130, 10, -step)):
        doc.circle(centre[0], centre[1], r, fill=base if i % 2 == 0 else colour2)


def rays(doc, base, rand, simple, colour2, centre=(128, 118), count=16):
    doc.rect(0, 0, 256, 256, fill=base)
    d = []
    for i in range(count):
        a = i * 360 / count
        d.append(poly_d([centre, polar(centre, 220, a - 180 / count / 1.6), polar(centre, 220, a + 180 / count / 1.6)]))
    doc.path("".join(d), fill=colour2)


def lava(doc, base, rand, simple):
    doc.rect(0, 0, 256, 256, fill=doc.radial([(0, "#ffb347"), (0.3, "#d43a12"), (0.7, base), (1, "#1a0a06")],
                                             cx=0.5, cy=0.55, r=0.65))
    for _ in range(9 if not simple else 5):
        x, y = rand.uniform(20, 236), rand.uniform(20, 236)
        doc.poly([polar((x, y), rand.uniform(16, 30), a + rand.uniform(-15, 15)) for a in range(0, 360, 60)],
                 fill=mix(base, "#2a1712", rand.random()), stroke="#ff6a1a", stroke_width=2.5)
    cracks(doc, "#ffd24a", rand, 7, 2.6, glow_colour="#ff5a0a")


PATTERNS = {
    "planks": planks, "scales": scales, "hexes": hexes, "facets": facets, "stars": stars, "galaxy": galaxy,
    "fur": fur, "stripes": stripes, "quarters": quarters, "mirror": mirror, "weathered": weathered,
    "rings": rings, "rays": rays, "lava": lava,
}

"""Shield emblems. Each is drawn in its own box from -100 to 100 around the emblem centre; the caller
scales it to the shield, so outline widths stay the same on every shield."""

from motifs import (OUTLINE, burst, crown, eye, flame, gem, glow, horn, metal, rivet, rune, runes, skull, soft, sparkle,
                    star, wing)
from svg import darken, lighten, mix, num, poly_d, polar

W = 8.0  # outline width inside an emblem box


def mirrored(points):
    """A left-right symmetric outline from its right half (top to bottom)."""
    return points + [(-x, y) for x, y in reversed(points)]


def knob(doc, wood="#a0703c"):
    doc.circle(0, 0, 40, fill=soft(doc, wood), stroke=OUTLINE, stroke_width=W)
    doc.circle(0, 0, 26, stroke=darken(wood, 0.35), stroke_width=4)
    rivet(doc, 0, 0, 11, "#8a8a90")


def umbo(doc, base="#9aa0a8", flange=None, studs=8):
    flange = flange or darken(base, 0.2)
    doc.circle(0, 0, 70, fill=metal(doc, flange, 30), stroke=OUTLINE, stroke_width=W)
    for i in range(studs):
        x, y = polar((0, 0), 57, i * 360 / studs)
        rivet(doc, x, y, 7, lighten(base, 0.1))
    doc.circle(0, 0, 44, fill=doc.radial([(0, "#ffffff"), (0.25, lighten(base, 0.5)), (0.7, base),
                                          (1, darken(base, 0.5))], cx=0.35, cy=0.3, r=0.75),
               stroke=OUTLINE, stroke_width=W)


def plate(doc, base="#70747c"):
    doc.path(poly_d([(0, -46), (46, 0), (0, 46), (-46, 0)]), fill=metal(doc, base, 30), stroke=OUTLINE,
             stroke_width=W, stroke_linejoin="round")
    rivet(doc, 0, 0, 14, lighten(base, 0.25))


def eagle(doc, colour="#f2c14e"):
    wing_pts = [(12, -18), (92, -62), (86, -40), (100, -34), (84, -14), (94, -6), (70, 10), (76, 20),
                (44, 26), (16, 24)]
    fill = metal(doc, colour, 20)
    for side in (1, -1):
        doc.poly([(x * side, y) for x, y in wing_pts], fill=fill, stroke=OUTLINE, stroke_width=W,
                 stroke_linejoin="round")
    doc.poly([(-20, 34), (20, 34), (32, 82), (0, 68), (-32, 82)], fill=fill, stroke=OUTLINE, stroke_width=W,
             stroke_linejoin="round")
    doc.ellipse(0, 4, 24, 40, fill=fill, stroke=OUTLINE, stroke_width=W)
    doc.poly([(6, -50), (30, -42), (6, -32)], fill="#ffdf80", stroke=OUTLINE, stroke_width=W * 0.7,
             stroke_linejoin="round")
    doc.circle(0, -46, 20, fill=fill, stroke=OUTLINE, stroke_width=W)
    doc.circle(6, -50, 4.5, fill=OUTLINE)


def laurel(doc, colour="#f2c14e", radius=72, leaves=7):
    fill = metal(doc, colour, 20)
    for side in (1, -1):
        doc.path(f"M{num(side * 10)},{num(radius + 8)}A{radius},{radius} 0 0 {0 if side > 0 else 1} "
                 f"{num(side * radius * 0.86)},{num(-radius * 0.35)}", stroke=OUTLINE, stroke_width=W * 0.9)
        for i in range(leaves):
            a = 90 - side * (12 + i * 17)
            x, y = polar((0, 0), radius, a)
            doc.ellipse(x, y, 16, 8, fill=fill, stroke=OUTLINE, stroke_width=W * 0.5,
                        transform=f"rotate({num(a + 90 + side * 35)} {num(x)} {num(y)})")


def crown_laurel(doc):
    laurel(doc)
    crown(doc, 0, 30, 96, 74, jewel="#e83a4a")


def orb(doc, colour="#b45cff"):
    glow(doc, 0, 0, 95, colour, 0.9)
    doc.circle(0, 0, 40, fill=doc.radial([(0, "#ffffff"), (0.3, lighten(colour, 0.5)), (0.8, colour),
                                          (1, darken(colour, 0.45))], cx=0.4, cy=0.35),
               stroke=OUTLINE, stroke_width=W)
    sparkle(doc, -13, -14, 16)
    for i in range(4):
        a = 45 + i * 90
        doc.poly([polar((0, 0), 46, a - 14), polar((0, 0), 74, a), polar((0, 0), 46, a + 14)],
                 fill=metal(doc, "#8a8aa0", 30), stroke=OUTLINE, stroke_width=W * 0.7, stroke_linejoin="round")


def star_sticker(doc, colour="#fff176"):
    star(doc, 0, 0, 62, colour, 0.5, outline=OUTLINE, width=W)
    doc.circle(-10, -10, 10, fill="#ffffff", opacity=0.7)


def diamond_boss(doc, base="#d8e4ee", jewel="#5fd7ff"):
    doc.path(poly_d([(0, -66), (44, 0), (0, 66), (-44, 0)]), fill=metal(doc, base, 40), stroke=OUTLINE,
             stroke_width=W, stroke_linejoin="round")
    gem(doc, 0, 0, 24, jewel, "diamond")


def hammers(doc, head="#b8bcc4", handle="#8a5a2e"):
    for angle in (-40, 40):
        with doc.group(transform=f"rotate({angle})"):
            doc.rect(-8, -70, 16, 150, fill=soft(doc, handle), stroke=OUTLINE, stroke_width=W, rx=6)
            doc.rect(-34, -86, 68, 34, fill=metal(doc, head, 10), stroke=OUTLINE, stroke_width=W, rx=6)
            doc.rect(-34, -86, 12, 34, fill=darken(head, 0.25), stroke=OUTLINE, stroke_width=W * 0.6)
    gem(doc, 0, 0, 16, "#ffb13b", setting="#d4a23a")


def knight_cross(doc, colour="#fff4c2"):
    burst(doc, 0, -6, 20, 120, 12, "#fff6c8", 0.5)
    d = poly_d([(-16, -82), (16, -82), (16, -36), (54, -36), (54, -6), (16, -6), (16, 82), (-16, 82),
                (-16, -6), (-54, -6), (-54, -36), (-16, -36)])
    doc.path(d, fill=metal(doc, "#f4d46a", 20), stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    doc.path(poly_d([(-6, -74), (6, -74), (6, 74), (-6, 74)]), fill=lighten(colour, 0.3), opacity=0.7)
    gem(doc, 0, -21, 11, "#7fd3ff")
    for x, y, r in ((-62, -66, 14), (66, 30, 11), (-48, 54, 9)):
        sparkle(doc, x, y, r)


def leaf(doc, colour="#5cc46a"):
    def one(angle, length, width):
        d = (f"M0,0C{num(width)},{num(-length * 0.3)} {num(width * 0.6)},{num(-length * 0.8)} 0,{num(-length)}"
             f"C{num(-width * 0.6)},{num(-length * 0.8)} {num(-width)},{num(-length * 0.3)} 0,0Z")
        with doc.group(transform=f"rotate({angle})"):
            doc.path(d, fill=doc.linear([(0, darken(colour, 0.25)), (1, lighten(colour, 0.35))], 0, 1, 0, 0),
                     stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
            doc.path(f"M0,-6L0,{num(-length * 0.9)}", stroke=darken(colour, 0.45), stroke_width=4)
            for k in (0.35, 0.55, 0.75):
                for side in (1, -1):
                    doc.path(f"M0,{num(-length * k)}L{num(side * width * 0.45)},{num(-length * (k + 0.12))}",
                             stroke=darken(colour, 0.4), stroke_width=3)
    with doc.group(transform="translate(0 70)"):
        one(-38, 100, 36)
        one(38, 100, 36)
        one(0, 150, 48)


def snowflake(doc, colour="#ffffff"):
    d = []
    for i in range(6):
        a = -90 + i * 60
        tip = polar((0, 0), 84, a)
        d.append(poly_d([(0, 0), tip], closed=False))
        for k, length in ((0.5, 26), (0.75, 18)):
            base = polar((0, 0), 84 * k, a)
            for turn in (-45, 45):
                d.append(poly_d([base, polar(base, length, a + turn)], closed=False))
    path = "".join(d)
    glow(doc, 0, 0, 100, "#bff4ff", 0.7)
    doc.path(path, stroke=OUTLINE, stroke_width=20, stroke_linecap="round")
    doc.path(path, stroke=colour, stroke_width=9, stroke_linecap="round")
    doc.poly([polar((0, 0), 18, -90 + i * 60) for i in range(6)], fill="#d8f6ff", stroke=OUTLINE,
             stroke_width=W * 0.6)


def crescent(doc, colour="#d9c8ff"):
    glow(doc, 0, 0, 105, "#9a6aff", 0.6)
    d = "M20,-72A76,76 0 1 0 20,72A60,60 0 1 1 20,-72Z"
    doc.path(d, fill=doc.linear([(0, lighten(colour, 0.5)), (1, darken(colour, 0.25))], 0, 0, 1, 1),
             stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    for x, y, r in ((50, -30, 14), (64, 28, 9), (36, 52, 6)):
        star(doc, x, y, r, "#fff3b0", 0.45, width=3)


def amethysts(doc, colour="#a05bf0"):
    gem(doc, -50, 22, 22, colour, "oval", setting="#e0b040")
    gem(doc, 50, 22, 22, colour, "oval", setting="#e0b040")
    gem(doc, 0, -18, 34, colour, "diamond", setting="#e0b040")


def cat_face(doc):
    for side in (-1, 1):
        doc.path(f"M{side * 62},-18Q{side * 42},-42 {side * 22},-18", stroke=OUTLINE, stroke_width=9,
                 stroke_linecap="round")
        doc.ellipse(side * 62, 18, 16, 10, fill="#ff8fa0", opacity=0.75)
        for dy in (-6, 10):
            doc.line((side * 40, 26 + dy * 0.4), (side * 96, 18 + dy), OUTLINE, 4)
    doc.path("M-12,6L12,6L0,20Z", fill="#ff7a92", stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    doc.path("M0,20Q0,34 -16,34M0,20Q0,34 16,34", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")


def fire_spirit(doc):
    glow(doc, 0, 10, 100, "#ff9a2a", 0.8)
    flame(doc, 0, 80, 120, 170, 0.05, outline=True)
    for side in (-1, 1):
        doc.ellipse(side * 18, 30, 9, 13, fill=OUTLINE)
        doc.circle(side * 18 - 3, 25, 3.5, fill="#ffffff")
    doc.path("M-14,52Q0,64 14,52", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")


def elf_wreath(doc):
    laurel(doc, "#5cc46a", radius=84, leaves=6)
    gem(doc, 0, -86, 14, "#48d17a", "drop", setting="#e0b040")


def turtle_plate(doc, colour="#ff8cc6"):
    doc.poly([polar((0, 0), 62, i * 60) for i in range(6)], fill=soft(doc, lighten(colour, 0.2)), stroke=OUTLINE,
             stroke_width=W, stroke_linejoin="round")
    for side in (-1, 1):
        doc.path(f"M{side * 10},-20Q{side * 24},-42 {side * 34},-30", stroke="#7a1f4a", stroke_width=7,
                 stroke_linecap="round")
    doc.path("M-24,8Q0,30 24,8", fill="#7a1f4a", stroke=OUTLINE, stroke_width=5)
    doc.path("M-16,12L-10,22L-4,13Z", fill="#ffffff")
    doc.path("M16,12L10,22L4,13Z", fill="#ffffff")


def rosette(doc, colour="#ffd45c"):
    fill = metal(doc, colour, 20)
    for side in (-1, 1):
        for flip in (-1, 1):
            doc.path(f"M{side * 30},{flip * 10}C{side * 70},{flip * 10} {side * 90},{flip * 50} {side * 62},{flip * 70}"
                     f"C{side * 44},{flip * 82} {side * 34},{flip * 58} {side * 50},{flip * 52}",
                     stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
            doc.path(f"M{side * 30},{flip * 10}C{side * 70},{flip * 10} {side * 90},{flip * 50} {side * 62},{flip * 70}"
                     f"C{side * 44},{flip * 82} {side * 34},{flip * 58} {side * 50},{flip * 52}",
                     stroke=lighten(colour, 0.2), stroke_width=7, stroke_linecap="round")
    for i in range(8):
        x, y = polar((0, 0), 28, i * 45)
        doc.circle(x, y, 18, fill=fill, stroke=OUTLINE, stroke_width=W * 0.7)
    gem(doc, 0, 0, 20, "#3fa8ff")


def rune_circle(doc, colour="#7ff0ff", glow_colour="#20c8ff", centre_rune=2, count=6):
    glow(doc, 0, 0, 110, glow_colour, 0.55)
    doc.circle(0, 0, 78, stroke=glow_colour, stroke_width=14, opacity=0.5, filter=doc.blur(5))
    doc.circle(0, 0, 78, stroke=colour, stroke_width=5)
    ring = [polar((0, 0), 78, -90 + i * 360 / count) for i in range(count)]
    for x, y in ring:
        doc.circle(x, y, 17, fill="#1d2a3a", stroke=colour, stroke_width=4)
    runes(doc, [(i + 3, x, y, 20) for i, (x, y) in enumerate(ring)], colour, 4)
    rune(doc, centre_rune, 0, 0, 78, colour, 10, glow_colour=glow_colour)


def dragon_profile(doc, scale="#3a3446", eye_colour="#ff3a2a", horns="#d8d0c0"):
    """A dragon's head in profile, facing right, jaws open."""
    for base, tip, w in (((-34, -44), (-96, -86), 22), ((-52, -26), (-100, -40), 16)):
        horn(doc, base, tip, w, horns, bend=-0.3)
    doc.poly([(6, 14), (44, 12), (84, 26), (80, 40), (40, 48), (-4, 56)], fill=darken(scale, 0.2),
             stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    for x in (30, 48, 66):
        doc.poly([(x, 20 + (x - 30) * 0.25), (x + 6, 6 + (x - 30) * 0.25), (x + 12, 22 + (x - 30) * 0.25)],
                 fill="#fff6e0", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    for k in range(5):
        y = -26 + k * 22
        doc.poly([(-64 - k * 3, y), (-92 - k * 2, y + 6), (-68 - k * 3, y + 16)], fill=darken(scale, 0.25),
                 stroke=OUTLINE, stroke_width=W * 0.6, stroke_linejoin="round")
    head = [(-66, 96), (-74, 30), (-62, -28), (-30, -54), (10, -54), (40, -40), (72, -30), (98, -22),
            (102, -6), (94, 4), (40, 8), (8, 18), (-14, 44), (-22, 96)]
    doc.poly(head, fill=soft(doc, scale, 0.35), stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    for x, y in ((38, 8), (56, 6), (74, 5), (88, 5)):
        doc.poly([(x - 6, y - 1), (x, y + 13), (x + 5, y - 1)], fill="#fff6e0", stroke=OUTLINE, stroke_width=2.5,
                 stroke_linejoin="round")
    doc.path("M-20,-40Q10,-50 34,-30", stroke=darken(scale, 0.45), stroke_width=7, stroke_linecap="round")
    doc.path("M-12,-30L22,-34L14,-18Z", fill=eye_colour, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    doc.line((8, -33), (6, -20), OUTLINE, 4)
    doc.ellipse(88, -14, 5, 3, fill=OUTLINE)
    for y in (40, 62, 84):
        doc.path(f"M-60,{y}Q-44,{y - 10} -28,{y}", stroke=lighten(scale, 0.25), stroke_width=4,
                 stroke_linecap="round")


def dragon_face(doc, scale="#e8a020", eyes="#fff066"):
    """The face of an eastern dragon: antlers, flaming brows, whiskers and an open, fanged mouth."""
    for side in (-1, 1):
        horn(doc, (side * 30, -58), (side * 84, -112), 22, "#fff2d0", bend=0.3 * side)
        horn(doc, (side * 56, -84), (side * 96, -80), 12, "#fff2d0", bend=-0.2 * side)
        doc.poly([(side * 52, -24), (side * 104, -40), (side * 88, -14), (side * 110, 0), (side * 84, 10),
                  (side * 100, 30), (side * 58, 30)], fill="#d8401a", stroke=OUTLINE, stroke_width=W * 0.7,
                 stroke_linejoin="round")
    head = mirrored([(0, -76), (34, -72), (56, -48), (62, -16), (56, 14), (66, 36), (52, 62), (28, 80), (0, 84)])
    doc.poly(head, fill=soft(doc, scale, 0.4), stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    doc.poly(mirrored([(0, -62), (14, -60), (8, -34), (0, -30)]), fill=darken(scale, 0.2))
    gem(doc, 0, -50, 12, "#ff3a2a", "diamond", setting="#ffe07a")
    doc.path("M-46,48Q0,40 46,48Q40,84 0,88Q-40,84 -46,48Z", fill="#6a0a10", stroke=OUTLINE, stroke_width=W * 0.8,
             stroke_linejoin="round")
    doc.ellipse(0, 76, 20, 8, fill="#e84a5a")
    doc.poly(mirrored([(0, -24), (12, -24), (26, 16), (34, 36), (0, 40)]), fill=lighten(scale, 0.25),
             stroke=OUTLINE, stroke_width=W * 0.6, stroke_linejoin="round")
    for y in (-10, 4):
        doc.path(f"M-10,{y}Q0,{y + 5} 10,{y}", stroke=darken(scale, 0.35), stroke_width=3.5, stroke_linecap="round")
    for side in (-1, 1):
        doc.path(f"M{side * 14},-22Q{side * 40},-50 {side * 64},-30Q{side * 44},-36 {side * 36},-18Z",
                 fill="#ff5a1a", stroke=OUTLINE, stroke_width=W * 0.6, stroke_linejoin="round")
        doc.ellipse(side * 30, -8, 16, 13, fill=eyes, stroke=OUTLINE, stroke_width=W * 0.7)
        doc.ellipse(side * 30, -8, 4, 11, fill=OUTLINE)
        doc.path(f"M{side * 10},30Q{side * 24},18 {side * 26},30Q{side * 24},38 {side * 16},34",
                 stroke=darken(scale, 0.6), stroke_width=5, stroke_linecap="round")
        doc.poly([(side * 34, 50), (side * 28, 70), (side * 22, 50)], fill="#fff6e0", stroke=OUTLINE,
                 stroke_width=3, stroke_linejoin="round")
        whisker = (f"M{side * 36},30C{side * 70},30 {side * 86},60 {side * 104},46"
                   f"C{side * 116},36 {side * 102},24 {side * 96},34")
        doc.path(whisker, stroke=OUTLINE, stroke_width=10, stroke_linecap="round")
        doc.path(whisker, stroke="#ffe07a", stroke_width=5, stroke_linecap="round")


def magic_circle(doc, colour="#e08bff", glow_colour="#b04bff"):
    glow(doc, 0, 0, 110, glow_colour, 0.6)
    for r, w in ((86, 5), (66, 3)):
        doc.circle(0, 0, r, stroke=colour, stroke_width=w)
    tri = [polar((0, 0), 66, -90 + i * 120) for i in range(3)]
    tri2 = [polar((0, 0), 66, 90 + i * 120) for i in range(3)]
    doc.path(poly_d(tri) + poly_d(tri2), stroke=colour, stroke_width=4, stroke_linejoin="round")
    for i in range(12):
        x, y = polar((0, 0), 76, i * 30)
        doc.circle(x, y, 3.5, fill=colour)
    eye(doc, 0, 0, 22, iris="#7a2bd6")


def faded_sun(doc, colour="#c8a25a"):
    with doc.group(opacity=0.75):
        burst(doc, 0, 0, 36, 80, 12, colour)
        doc.circle(0, 0, 40, fill=soft(doc, colour), stroke=darken(colour, 0.5), stroke_width=W)
        for side in (-1, 1):
            doc.path(f"M{side * 22},-6Q{side * 14},-14 {side * 6},-6", stroke=darken(colour, 0.55), stroke_width=5,
                     stroke_linecap="round")
        doc.path("M-14,14Q0,24 14,14", stroke=darken(colour, 0.55), stroke_width=5, stroke_linecap="round")


def winged_sun(doc, disk="#ffcf3a", wings="#38c0b0"):
    for side in (-1, 1):
        for i, (length, y) in enumerate(((98, -14), (84, 2), (66, 18))):
            doc.path(f"M{side * 24},{y - 8}L{side * length},{y - 18 + i * 4}L{side * (length - 10)},{y + 6}"
                     f"L{side * 24},{y + 8}Z", fill=mix(wings, "#ffd86a", i * 0.3), stroke=OUTLINE,
                     stroke_width=W * 0.6, stroke_linejoin="round")
    doc.circle(0, -2, 34, fill=metal(doc, disk, 30), stroke=OUTLINE, stroke_width=W)
    doc.circle(0, -2, 16, fill="#e8401f", stroke=OUTLINE, stroke_width=W * 0.6)
    for x in (-22, 0, 22):
        doc.poly([(x - 7, 40), (x + 7, 40), (x, 40 + 40 - abs(x))], fill=metal(doc, disk, 0), stroke=OUTLINE,
                 stroke_width=W * 0.6, stroke_linejoin="round")


def fleur(doc, colour="#eef2ff"):
    fill = metal(doc, colour, 20, 0.4)
    d = ("M0,-88C26,-62 30,-30 12,-4L-12,-4C-30,-30 -26,-62 0,-88Z")
    doc.path(d, fill=fill, stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    for side in (-1, 1):
        doc.path(f"M{side * 12},-2C{side * 40},-24 {side * 80},-10 {side * 70},24C{side * 64},40 {side * 44},36 "
                 f"{side * 46},20C{side * 52},4 {side * 30},0 {side * 12},18Z", fill=fill, stroke=OUTLINE,
                 stroke_width=W, stroke_linejoin="round")
        doc.path(f"M{side * 6},24L{side * 20},70L{side * 4},58Z", fill=fill, stroke=OUTLINE, stroke_width=W * 0.7,
                 stroke_linejoin="round")
    doc.rect(-40, 6, 80, 22, fill=metal(doc, "#f2c14e", 20), stroke=OUTLINE, stroke_width=W, rx=6)


def yin_yang(doc, light="#f6f0e0", dark="#23303a"):
    for i in range(8):
        a = -90 + i * 45
        for k, r in enumerate((80, 92)):
            broken = (i >> k) & 1
            p1, p2 = polar((0, 0), r, a - 12), polar((0, 0), r, a + 12)
            if broken:
                m1, m2 = polar((0, 0), r, a - 3), polar((0, 0), r, a + 3)
                doc.line(p1, m1, dark, 7)
                doc.line(m2, p2, dark, 7)
            else:
                doc.line(p1, p2, dark, 7)
    doc.circle(0, 0, 64, fill=light, stroke=OUTLINE, stroke_width=W)
    doc.path("M0,-64A64,64 0 0 1 0,64A32,32 0 0 1 0,0A32,32 0 0 0 0,-64Z", fill=dark)
    doc.circle(0, -32, 10, fill=dark)
    doc.circle(0, 32, 10, fill=light)
    doc.circle(0, 0, 64, stroke=OUTLINE, stroke_width=W)


def skull_axes(doc):
    for angle in (-38, 38):
        with doc.group(transform=f"rotate({angle})"):
            doc.rect(-6, -92, 12, 184, fill=soft(doc, "#7a4a26"), stroke=OUTLINE, stroke_width=W * 0.7, rx=5)
            doc.path("M6,-90C40,-96 58,-70 56,-48C40,-54 22,-56 6,-50Z", fill=metal(doc, "#c0c4cc", 30),
                     stroke=OUTLINE, stroke_width=W * 0.8, stroke_linejoin="round")
    skull(doc, 0, 0, 100, eye_glow="#ff3b2f")


def rune_ring(doc, colour="#ff5a4a", glow_colour="#ff2a1a"):
    rune_circle(doc, colour, glow_colour, centre_rune=4, count=8)


def ruby(doc):
    for i in range(4):
        x, y = polar((0, 0), 70, 45 + i * 90)
        gem(doc, x, y, 11, "#ff2e4a", setting="#f2c14e")
    gem(doc, 0, 0, 46, "#e8142e", "oval", setting="#f2c14e")


def royal(doc):
    laurel(doc, radius=78)
    gem(doc, 0, 22, 32, "#2e7bff", "square", setting="#f2c14e")
    crown(doc, 0, -22, 92, 60, jewel="#2e7bff")


def guardian(doc, jewel="#2aa0ff"):
    wing(doc, (-18, 0), 80, -1, "#d8e6f4", 4)
    wing(doc, (18, 0), 80, 1, "#d8e6f4", 4)
    gem(doc, 0, 6, 34, jewel, "drop", setting="#c8d4e0")


def crossed_swords(doc, steel="#c8ccd4"):
    for angle in (-40, 40):
        with doc.group(transform=f"rotate({angle})"):
            doc.path("M-9,-96L9,-96L9,40L0,52L-9,40Z", fill=metal(doc, steel, 90), stroke=OUTLINE,
                     stroke_width=W * 0.8, stroke_linejoin="round", transform="rotate(180)")
            doc.rect(-30, -50, 60, 12, fill=soft(doc, "#a8802e"), stroke=OUTLINE, stroke_width=W * 0.7, rx=4)
            doc.rect(-7, -92, 14, 42, fill=soft(doc, "#6a3a1e"), stroke=OUTLINE, stroke_width=W * 0.7, rx=4)
            doc.circle(0, -96, 10, fill=soft(doc, "#a8802e"), stroke=OUTLINE, stroke_width=W * 0.7)
    for x, y, a in ((-44, 40, 30), (40, -50, -20), (58, 30, 60)):
        doc.path(f"M{x},{y}l14,6m-10,-10l16,10", stroke=darken("#7a3020", 0.3), stroke_width=3,
                 transform=f"rotate({a} {x} {y})")


def gear(doc, brass="#d29a3a"):
    teeth = []
    for i in range(24):
        a = i * 15
        teeth.append(polar((0, 0), 66 if i % 2 == 0 else 52, a - 4))
        teeth.append(polar((0, 0), 66 if i % 2 == 0 else 52, a + 4))
    doc.poly(teeth, fill=metal(doc, brass, 30), stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    doc.circle(0, 0, 30, fill=doc.radial([(0, "#fff0a0"), (0.4, "#ff9a1a"), (1, "#b8300c")]), stroke=OUTLINE,
               stroke_width=W)
    for i in range(6):
        x, y = polar((0, 0), 42, i * 60 + 30)
        rivet(doc, x, y, 5, "#e6c070")


def starlight(doc):
    glow(doc, 0, 0, 110, "#8ac8ff", 0.7)
    burst(doc, 0, 0, 18, 100, 8, "#dff0ff", 0.55, turn=22.5)
    doc.path("M-20,-84A84,84 0 1 0 76,38A70,70 0 1 1 -20,-84Z", fill="#fff3c0", stroke=OUTLINE, stroke_width=W * 0.7,
             opacity=0.9)
    star(doc, 0, 0, 56, "#ffe98a", 0.42, width=W)
    for x, y, r in ((-66, -56, 16), (70, -44, 12), (58, 68, 14), (-62, 60, 10)):
        sparkle(doc, x, y, r, "#fffbe0")


def tribal_mask(doc, wood="#b8743a"):
    face = "M0,-88C52,-88 70,-40 64,10C58,60 30,92 0,94C-30,92 -58,60 -64,10C-70,-40 -52,-88 0,-88Z"
    doc.path(face, fill=soft(doc, wood), stroke=OUTLINE, stroke_width=W)
    for y, colour in ((-58, "#e83a2a"), (-44, "#f2f0e0"), (40, "#2aa8a0")):
        doc.path(f"M-50,{y}Q0,{y + 12} 50,{y}", stroke=colour, stroke_width=8, stroke_linecap="round")
    for side in (-1, 1):
        doc.path(f"M{side * 14},-14L{side * 50},-24L{side * 44},0Z", fill="#1e120c", stroke="#f2f0e0",
                 stroke_width=4, stroke_linejoin="round")
        doc.path(f"M{side * 50},8l{side * 16},0", stroke="#f2f0e0", stroke_width=5, stroke_linecap="round")
    doc.path("M-8,-4L8,-4L6,24L-6,24Z", fill=darken(wood, 0.25), stroke=OUTLINE, stroke_width=4)
    doc.rect(-30, 50, 60, 20, fill="#1e120c", stroke=OUTLINE, stroke_width=4, rx=6)
    for x in (-20, -8, 4, 16):
        doc.rect(x, 50, 8, 10, fill="#f2f0e0")


def halo(doc):
    burst(doc, 0, 0, 26, 110, 16, "#fff6c8", 0.5)
    doc.ellipse(0, -56, 48, 14, stroke=OUTLINE, stroke_width=16)
    doc.ellipse(0, -56, 48, 14, stroke="#ffe37a", stroke_width=8)
    star(doc, 0, 14, 54, "#ffffff", 0.36, points=8, width=W * 0.8)
    gem(doc, 0, 14, 14, "#ffd23a")


def devil_face(doc, skin="#3c7cf0", eyes="#ffe14a"):
    for side in (-1, 1):
        doc.poly([(side * 12, -30), (side * 64, -44), (side * 54, -6)], fill=eyes, stroke=OUTLINE,
                 stroke_width=W, stroke_linejoin="round")
        doc.circle(side * 40, -24, 6, fill=OUTLINE)
        doc.line((side * 8, -50), (side * 64, -64), OUTLINE, 10)
    doc.path("M-52,26Q0,60 52,26Q40,74 0,76Q-40,74 -52,26Z", fill="#2a0a18", stroke=OUTLINE, stroke_width=W,
             stroke_linejoin="round")
    for side in (-1, 1):
        doc.poly([(side * 38, 34), (side * 28, 58), (side * 20, 40)], fill="#ffffff")
    doc.path("M-8,0L8,0L0,14Z", fill=darken(skin, 0.5))


def planet(doc):
    doc.ellipse(0, 0, 96, 28, stroke="#ffd9a0", stroke_width=10, transform="rotate(-18)", opacity=0.9)
    doc.circle(0, 0, 50, fill=doc.radial([(0, "#ffe1b0"), (0.4, "#ff8a5a"), (1, "#7a1a6a")], cx=0.35, cy=0.3),
               stroke=OUTLINE, stroke_width=W)
    for y, w in ((-18, 40), (6, 48), (28, 36)):
        doc.path(f"M{-w},{y}Q0,{y + 8} {w},{y}", stroke="#ffffff", stroke_width=5, opacity=0.35)
    with doc.clipped("M-120,-4A120,36 0 0 0 120,-4L120,120L-120,120Z"):
        doc.ellipse(0, 0, 96, 28, stroke="#ffd9a0", stroke_width=10, transform="rotate(-18)")
    doc.circle(-70, -56, 10, fill=soft(doc, "#7fd8ff"), stroke=OUTLINE, stroke_width=4)


def archdemon(doc, skin="#5a1424", eyes="#ff3a1a"):
    glow(doc, 0, 0, 100, "#ff3a1a", 0.5)
    face = mirrored([(0, -80), (44, -70), (70, -30), (62, 26), (36, 70), (0, 92)])
    doc.poly(face, fill=soft(doc, skin, 0.3), stroke=OUTLINE, stroke_width=W, stroke_linejoin="round")
    for side in (-1, 1):
        doc.poly([(side * 10, -14), (side * 56, -30), (side * 46, 2)], fill=eyes, stroke=OUTLINE,
                 stroke_width=W * 0.6, stroke_linejoin="round")
        doc.line((side * 6, -32), (side * 58, -48), OUTLINE, 10)
    doc.poly([(0, -62), (12, -44), (0, -30), (-12, -44)], fill=eyes, stroke=OUTLINE, stroke_width=W * 0.6,
             stroke_linejoin="round")
    doc.path("M-40,32L40,32L26,62L-26,62Z", fill="#1a0408", stroke=OUTLINE, stroke_width=W * 0.7,
             stroke_linejoin="round")
    for x in (-30, -12, 6, 24):
        doc.poly([(x, 32), (x + 6, 48), (x + 12, 32)], fill="#fff4e0")


def infinity(doc):
    d = "M0,0C-24,-44 -86,-44 -86,0C-86,44 -24,44 0,0C24,-44 86,-44 86,0C86,44 24,44 0,0Z"
    glow(doc, 0, 0, 110, "#9a7aff", 0.7)
    doc.path(d, stroke=OUTLINE, stroke_width=30, stroke_linejoin="round")
    rainbow = doc.linear([(0, "#ff5a8a"), (0.25, "#ffb53a"), (0.5, "#6affc8"), (0.75, "#4ab8ff"), (1, "#c26aff")],
                         0, 0, 1, 0)
    doc.path(d, stroke=rainbow, stroke_width=18, stroke_linejoin="round")
    doc.path(d, stroke="#ffffff", stroke_width=5, opacity=0.7, stroke_linejoin="round")
    sparkle(doc, 0, 0, 26)

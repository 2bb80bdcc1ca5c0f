"""Forge props, interface icons and raid items."""

from motifs import (OUTLINE, burst, flame, gem, glow, metal, rivet, runes, soft, sparkle, star, wing)
from svg import Doc, darken, lighten, num, poly_d, polar

LINE = 6.0
GOLD = "#f2bf3c"
MEDAL_RED = "#d8342a"


def tube(doc, d, colour, width, line=LINE):
    doc.path(d, stroke=OUTLINE, stroke_width=width + line * 2, stroke_linecap="round", stroke_linejoin="round")
    doc.path(d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def hammer_shape(doc, cx, top, size, head="#8a929e", handle="#9a6434", angle=0.0):
    """A smith's hammer standing upright: the head of width `size` at `top`, the handle below."""
    s = size / 100
    with doc.group(transform=f"rotate({num(angle)} {num(cx)} {num(top + 70 * s)})"):
        doc.rect(cx - 9 * s, top + 20 * s, 18 * s, 118 * s, rx=9 * s, fill=doc.linear(
            [(0, lighten(handle, 0.3)), (0.5, handle), (1, darken(handle, 0.35))], 0, 0, 1, 0),
            stroke=OUTLINE, stroke_width=LINE * s * 1.4)
        for k in range(3):
            y = top + (104 + k * 10) * s
            doc.line((cx - 8 * s, y), (cx + 8 * s, y - 4 * s), darken(handle, 0.5), 3 * s)
        doc.rect(cx - 50 * s, top - 8 * s, 100 * s, 40 * s, rx=6 * s, fill=doc.linear(
            [(0, lighten(head, 0.55)), (0.45, head), (1, darken(head, 0.45))], 0, 0, 0, 1),
            stroke=OUTLINE, stroke_width=LINE * s * 1.4)
        doc.rect(cx - 58 * s, top - 12 * s, 16 * s, 48 * s, rx=4 * s, fill=metal(doc, darken(head, 0.15), 0),
                 stroke=OUTLINE, stroke_width=LINE * s * 1.2)
        doc.rect(cx + 42 * s, top - 12 * s, 16 * s, 48 * s, rx=4 * s, fill=metal(doc, darken(head, 0.15), 0),
                 stroke=OUTLINE, stroke_width=LINE * s * 1.2)
        doc.rect(cx - 38 * s, top - 2 * s, 76 * s, 8 * s, rx=4 * s, fill="#ffffff", opacity=0.45)


def anvil_shape(doc, cx, top, width, iron="#4a505c", glow_side="#ff8a2a"):
    """A classic anvil: horn to the left, heel to the right, face on top at `top`."""
    s = width / 300
    x = lambda v: num(cx + v * s)  # noqa: E731
    y = lambda v: num(top + v * s)  # noqa: E731
    d = (f"M{x(-150)},{y(4)}C{x(-110)},{y(2)} {x(-86)},{y(0)} {x(-70)},{y(0)}L{x(130)},{y(0)}L{x(136)},{y(36)}"
         f"L{x(86)},{y(46)}C{x(60)},{y(54)} {x(50)},{y(80)} {x(54)},{y(104)}L{x(96)},{y(126)}L{x(104)},{y(150)}"
         f"L{x(-104)},{y(150)}L{x(-96)},{y(126)}L{x(-54)},{y(104)}C{x(-50)},{y(80)} {x(-60)},{y(54)} {x(-90)},{y(44)}"
         f"C{x(-120)},{y(34)} {x(-140)},{y(20)} {x(-150)},{y(4)}Z")
    doc.path(d, fill=doc.linear([(0, lighten(iron, 0.25)), (0.35, iron), (1, darken(iron, 0.5))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=LINE * 2 * s, stroke_linejoin="round")
    # the polished face and the warm light of the furnace on one side
    doc.path(f"M{x(-70)},{y(0)}L{x(130)},{y(0)}L{x(132)},{y(12)}L{x(-72)},{y(12)}Z", fill=doc.linear(
        [(0, "#ffffff"), (0.5, lighten(iron, 0.6)), (1, lighten(iron, 0.3))], 0, 0, 1, 0), opacity=0.9)
    doc.path(f"M{x(-150)},{y(4)}C{x(-120)},{y(22)} {x(-100)},{y(34)} {x(-80)},{y(40)}", stroke="#ffffff",
             stroke_width=8 * s, opacity=0.4, stroke_linecap="round")
    doc.path(f"M{x(134)},{y(6)}L{x(138)},{y(34)}M{x(98)},{y(128)}L{x(104)},{y(148)}", stroke=glow_side,
             stroke_width=10 * s, opacity=0.8, stroke_linecap="round")
    doc.path(f"M{x(-40)},{y(106)}L{x(40)},{y(106)}", stroke=darken(iron, 0.5), stroke_width=6 * s)


# ---------------------------------------------------------------- forge


def anvil():
    doc = Doc(320, 240)
    doc.ellipse(160, 226, 140, 12, fill="#000000", opacity=0.35)
    # the stump it stands on
    wood = "#8a5a32"
    doc.path("M70,150L250,150L262,226Q160,240 58,226Z", fill=doc.linear(
        [(0, darken(wood, 0.2)), (0.3, lighten(wood, 0.15)), (0.7, wood), (1, darken(wood, 0.4))], 0, 0, 1, 0),
        stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    for x in (96, 130, 172, 214):
        doc.path(f"M{x},156Q{x - 4},190 {x + 2},226", stroke=darken(wood, 0.45), stroke_width=3)
    doc.path("M64,190Q160,204 256,190", stroke=OUTLINE, stroke_width=16)
    doc.path("M64,190Q160,204 256,190", stroke=metal(doc, "#6a707c", 0), stroke_width=9)
    for x in (90, 160, 230):
        rivet(doc, x, 196 if x == 160 else 194, 4.5, "#a8acb4")
    doc.ellipse(160, 150, 92, 14, fill="#c89a62", stroke=OUTLINE, stroke_width=LINE)
    doc.ellipse(160, 150, 60, 8, stroke=darken("#c89a62", 0.3), stroke_width=2.5)
    anvil_shape(doc, 158, 16, 270)
    return doc.text()


def hammer():
    doc = Doc(256, 256)
    hammer_shape(doc, 128, 34, 150)
    return doc.text()


def hit_spark():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 128, "#ffb03a", 0.85)
    burst(doc, 128, 128, 30, 124, 12, "#ffd45c", 0.9, turn=8)
    burst(doc, 128, 128, 24, 90, 12, "#ffffff", 0.95, turn=23)
    doc.circle(128, 128, 34, fill=doc.radial([(0, "#ffffff"), (0.6, "#fff4c0"), (1, "#ffd45c", 0)]))
    for k in range(10):
        a = k * 36 + 10
        p = polar((128, 128), 96 + (k % 3) * 10, a)
        q = polar((128, 128), 118 + (k % 3) * 8, a)
        doc.line(p, q, "#fff4c0", 6)
    return doc.text()


def levelup():
    doc = Doc(320, 256)
    glow(doc, 160, 120, 160, "#ffd45c", 0.8)
    burst(doc, 160, 120, 30, 150, 18, "#fff0a0", 0.6)
    # ribbon: folded tails behind, the band in front
    for side in (-1, 1):
        tail = [(160 + side * 110, 126), (160 + side * 156, 126), (160 + side * 140, 152), (160 + side * 156, 178),
                (160 + side * 104, 178)]
        doc.poly(tail, fill=darken(MEDAL_RED, 0.2), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        doc.poly([(160 + side * 110, 126), (160 + side * 104, 160), (160 + side * 128, 146)],
                 fill=darken(MEDAL_RED, 0.5))
    band = "M40,114Q160,84 280,114L280,166Q160,136 40,166Z"
    doc.path(band, fill=doc.linear([(0, lighten(MEDAL_RED, 0.3)), (1, darken(MEDAL_RED, 0.2))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M48,122Q160,94 272,122", stroke=GOLD, stroke_width=4)
    doc.path("M48,158Q160,130 272,158", stroke=GOLD, stroke_width=4)
    star(doc, 160, 58, 34, GOLD, 0.45, width=LINE)
    star(doc, 104, 70, 18, GOLD, 0.45, width=4)
    star(doc, 216, 70, 18, GOLD, 0.45, width=4)
    for x, y, r in ((60, 60, 12), (262, 54, 14), (80, 206, 10), (240, 210, 12), (160, 214, 9)):
        sparkle(doc, x, y, r, "#fff8d0")
    return doc.text()


# ---------------------------------------------------------------- interface


def medal(doc, cx, cy, r):
    """The gold medal the game pays in: a ribbon above, a starred coin below."""
    for side, colour in ((-1, MEDAL_RED), (1, "#2a6ad8")):
        doc.poly([(cx + side * r * 0.1, cy - r * 0.6), (cx + side * r * 0.75, cy - r * 1.9),
                  (cx + side * r * 0.3, cy - r * 1.9), (cx - side * r * 0.35, cy - r * 0.6)], fill=colour,
                 stroke=OUTLINE, stroke_width=r * 0.09, stroke_linejoin="round")
    coin(doc, cx, cy, r)


def coin(doc, cx, cy, r):
    """The starred gold coin of the medal, without its ribbon."""
    doc.circle(cx, cy, r, fill=doc.radial([(0, "#fff4b0"), (0.5, GOLD), (1, "#b8780e")], cx=0.38, cy=0.32),
               stroke=OUTLINE, stroke_width=r * 0.1)
    doc.circle(cx, cy, r * 0.74, stroke="#b8780e", stroke_width=r * 0.07)
    star(doc, cx, cy + r * 0.03, r * 0.52, "#ffe27a", 0.45, outline="#9a6008", width=r * 0.06)
    sparkle(doc, cx - r * 0.45, cy - r * 0.5, r * 0.3)


def icon_gold():
    doc = Doc(256, 256)
    medal(doc, 128, 162, 78)
    return doc.text()


def icon_gem():
    doc = Doc(256, 256)
    _gem_facets(doc)
    return doc.text()


def cut_gem(doc, cx, cy, size):
    """The cyan gem of the gem counter, `size` pixels tall, centred on (cx, cy)."""
    with doc.group(transform=f"translate({num(cx)} {num(cy)}) scale({num(size / 170)}) translate(-128 -137)"):
        _gem_facets(doc)


def _gem_facets(doc):
    cyan = "#2ee6f0"
    top = [(60, 92), (92, 52), (164, 52), (196, 92)]
    doc.poly(top + [(128, 222)], fill=cyan, stroke=OUTLINE, stroke_width=LINE * 1.2, stroke_linejoin="round")
    doc.poly([(60, 92), (92, 52), (110, 92)], fill=lighten(cyan, 0.45))
    doc.poly([(110, 92), (128, 52), (146, 92)], fill=lighten(cyan, 0.65))
    doc.poly([(146, 92), (164, 52), (196, 92)], fill=lighten(cyan, 0.3))
    doc.poly([(92, 52), (128, 52), (110, 92)], fill=lighten(cyan, 0.8))
    doc.poly([(128, 52), (164, 52), (146, 92)], fill=lighten(cyan, 0.55))
    doc.poly([(60, 92), (110, 92), (128, 222)], fill=darken(cyan, 0.05))
    doc.poly([(110, 92), (146, 92), (128, 222)], fill=lighten(cyan, 0.2))
    doc.poly([(146, 92), (196, 92), (128, 222)], fill=darken(cyan, 0.3))
    doc.path(poly_d(top + [(128, 222)]), stroke=OUTLINE, stroke_width=LINE * 1.2, stroke_linejoin="round")
    doc.path("M60,92L196,92M110,92L128,222M146,92L128,222M110,92L92,52M146,92L164,52M110,92L128,52L146,92",
             stroke=darken(cyan, 0.45), stroke_width=2.5, stroke_linejoin="round")
    sparkle(doc, 96, 76, 22)
    sparkle(doc, 190, 150, 12, "#e8ffff")


def icon_lock():
    doc = Doc(256, 256)
    doc.path("M80,118L80,84Q80,36 128,36Q176,36 176,84L176,118", stroke=OUTLINE, stroke_width=34)
    doc.path("M80,118L80,84Q80,36 128,36Q176,36 176,84L176,118", stroke=metal(doc, "#b8c0cc", 0), stroke_width=20)
    doc.rect(48, 108, 160, 124, rx=22, fill=doc.linear([(0, "#ffe27a"), (0.5, GOLD), (1, "#b8780e")], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=LINE * 1.2)
    doc.rect(62, 120, 132, 12, rx=6, fill="#ffffff", opacity=0.45)
    doc.circle(128, 160, 17, fill="#3a2410")
    doc.path("M120,166L136,166L140,202L116,202Z", fill="#3a2410")
    for x, y in ((66, 126), (190, 126), (66, 216), (190, 216)):
        rivet(doc, x, y, 6, "#fff0b0")
    return doc.text()


def _auto(on):
    doc = Doc(256, 256)
    base = "#ff8a1a" if on else "#4a5266"
    if on:
        glow(doc, 128, 128, 128, "#ffb03a", 0.9)
    doc.circle(128, 128, 104, fill=doc.radial([(0, lighten(base, 0.4)), (0.7, base), (1, darken(base, 0.35))],
                                              cx=0.4, cy=0.3), stroke=OUTLINE, stroke_width=LINE * 1.2)
    doc.circle(128, 128, 90, stroke=lighten(base, 0.5) if on else "#7a8296", stroke_width=5)
    # the circling arrow around the hammer
    arrow = "#fff4c0" if on else "#a8b0c0"
    doc.path("M60,128A68,68 0 1 1 92,186", stroke=OUTLINE, stroke_width=22, stroke_linecap="round")
    doc.path("M60,128A68,68 0 1 1 92,186", stroke=arrow, stroke_width=11, stroke_linecap="round")
    doc.poly([(74, 204), (70, 170), (108, 176)], fill=arrow, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    hammer_shape(doc, 128, 86, 84, head="#c8d0dc" if on else "#8a90a0", handle="#b87a3a" if on else "#7a6a5a",
                 angle=30)
    if on:
        for x, y, r in ((70, 66, 14), (196, 74, 10), (186, 196, 12)):
            sparkle(doc, x, y, r, "#fffbe0")
    return doc.text()


def icon_auto():
    return _auto(False)


def icon_auto_on():
    return _auto(True)


def sparkle_icon():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 120, "#fff0a0", 0.8)
    sparkle(doc, 128, 128, 112, "#fffbe8")
    sparkle(doc, 128, 128, 60, "#ffffff")
    doc.circle(128, 128, 16, fill="#ffffff")
    return doc.text()


def panel_frame():
    """A title plate for popups: a dark banner between gold scrolls; the title is written on it."""
    doc = Doc(640, 160)
    for side in (-1, 1):
        x = 320 + side * 260
        tail = [(x, 50), (x + side * 56, 50), (x + side * 40, 84), (x + side * 56, 122), (x, 122)]
        doc.poly(tail, fill="#7a1a1a", stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.rect(54, 30, 532, 100, rx=26, fill=doc.linear([(0, "#6a3a22"), (0.5, "#4a2616"), (1, "#2e160c")], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=LINE)
    doc.rect(66, 40, 508, 80, rx=18, stroke=GOLD, stroke_width=5)
    doc.rect(76, 48, 488, 10, rx=5, fill="#ffffff", opacity=0.12)
    for side in (-1, 1):
        x = 320 + side * 262
        doc.circle(x, 80, 30, fill=metal(doc, GOLD, 30), stroke=OUTLINE, stroke_width=LINE)
        gem(doc, x, 80, 13, "#e8142e")
        for dy in (-1, 1):
            doc.path(f"M{x - side * 36},{80 + dy * 30}Q{x - side * 80},{80 + dy * 46} {x - side * 120},{80 + dy * 44}",
                     stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
            doc.path(f"M{x - side * 36},{80 + dy * 30}Q{x - side * 80},{80 + dy * 46} {x - side * 120},{80 + dy * 44}",
                     stroke=GOLD, stroke_width=5, stroke_linecap="round")
    doc.poly([(300, 30), (320, 8), (340, 30)], fill=metal(doc, GOLD, 30), stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round")
    doc.poly([(300, 130), (320, 152), (340, 130)], fill=metal(doc, GOLD, 30), stroke=OUTLINE, stroke_width=5,
             stroke_linejoin="round")
    return doc.text()


# page bar icons


def page_forge():
    doc = Doc(256, 256)
    glow(doc, 128, 150, 110, "#ff8a2a", 0.55)
    anvil_shape(doc, 128, 140, 220)
    hammer_shape(doc, 150, 56, 90, angle=-35)
    for x, y, r in ((70, 110, 12), (196, 128, 9)):
        sparkle(doc, x, y, r, "#fff0a0")
    return doc.text()


def page_skill():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 110, "#ffd45c", 0.5)
    bolt = [(148, 20), (70, 140), (120, 140), (100, 236), (188, 106), (136, 106), (162, 20)]
    doc.poly(bolt, fill=doc.linear([(0, "#fff4b0"), (0.5, "#ffc21a"), (1, "#e87a0a")], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=LINE * 1.2, stroke_linejoin="round")
    doc.poly([(146, 36), (94, 126), (112, 126)], fill="#ffffff", opacity=0.55)
    up = [(200, 80), (236, 120), (214, 120), (214, 168), (186, 168), (186, 120), (164, 120)]
    doc.poly(up, fill=soft(doc, "#4ad86a"), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    return doc.text()


def draw_page_book(doc):
    cover = "#8a2a2a"
    doc.path("M128,60Q82,36 28,50L28,206Q82,194 128,216Q174,194 228,206L228,50Q174,36 128,60Z",
             fill=soft(doc, cover), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M128,66Q86,46 40,58L40,192Q86,182 128,202Z", fill="#f6ecd8", stroke=OUTLINE, stroke_width=4,
             stroke_linejoin="round")
    doc.path("M128,66Q170,46 216,58L216,192Q170,182 128,202Z", fill="#ece0c8", stroke=OUTLINE, stroke_width=4,
             stroke_linejoin="round")
    for y in (92, 112, 132, 152):
        doc.path(f"M54,{y - 4}Q84,{y - 12} 112,{y}", stroke="#c8b898", stroke_width=4, stroke_linecap="round")
    shield = "M148,82L200,82L198,128Q194,158 174,170Q154,158 150,128Z"
    doc.path(shield, fill=metal(doc, "#b9c2cc", 30), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M174,92L174,156M156,116L192,116", stroke=GOLD, stroke_width=7)
    doc.path("M128,216L120,246L128,238L136,246Z", fill=GOLD, stroke=OUTLINE, stroke_width=4)


def draw_page_shop(doc):
    bag = "#b8743a"
    doc.path("M84,92Q40,150 52,200Q64,236 128,236Q192,236 204,200Q216,150 172,92Z", fill=soft(doc, bag),
             stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M92,92L76,52Q104,62 128,44Q152,62 180,52L164,92Z", fill=soft(doc, lighten(bag, 0.1)), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    doc.path("M84,94Q128,108 172,94", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    doc.path("M84,94Q128,108 172,94", stroke=MEDAL_RED, stroke_width=8, stroke_linecap="round")
    gem(doc, 128, 168, 38, "#2ee6f0", "diamond")
    sparkle(doc, 196, 60, 16, "#fffbe0")


def page_option():
    doc = Doc(256, 256)
    teeth = []
    for i in range(16):
        a = i * 22.5
        r = 112 if i % 2 == 0 else 88
        teeth += [polar((128, 128), r, a - 7), polar((128, 128), r, a + 7)]
    doc.poly(teeth, fill=metal(doc, "#a8b0bc", 30), stroke=OUTLINE, stroke_width=LINE * 1.2, stroke_linejoin="round")
    doc.circle(128, 128, 66, stroke=darken("#a8b0bc", 0.35), stroke_width=5)
    doc.circle(128, 128, 36, fill="#3a3440", stroke=OUTLINE, stroke_width=LINE)
    doc.circle(128, 128, 18, fill=soft(doc, GOLD), stroke=OUTLINE, stroke_width=4)
    return doc.text()


def crossed_blades(doc, cx, cy, size, steel="#d8e0ea", hilt=GOLD):
    s = size / 100
    for angle in (-45, 45):
        with doc.group(transform=f"translate({num(cx)} {num(cy)}) rotate({angle}) scale({num(s)})"):
            doc.path("M-9,40L-9,-80L0,-96L9,-80L9,40Z", fill=metal(doc, steel, 90), stroke=OUTLINE,
                     stroke_width=LINE, stroke_linejoin="round")
            doc.path("M0,-84L0,36", stroke="#ffffff", stroke_width=3, opacity=0.6)
            doc.rect(-30, 38, 60, 12, rx=5, fill=metal(doc, hilt, 0), stroke=OUTLINE, stroke_width=LINE * 0.8)
            doc.rect(-7, 50, 14, 34, rx=5, fill="#6a3a1e", stroke=OUTLINE, stroke_width=LINE * 0.8)
            doc.circle(0, 90, 9, fill=soft(doc, hilt), stroke=OUTLINE, stroke_width=LINE * 0.7)


def page_raid():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 120, "#b04aff", 0.55)
    crossed_blades(doc, 128, 124, 118)
    return doc.text()


# skill icons: a coloured tile with one picture each


def _tile(doc, colour):
    doc.rect(12, 12, 232, 232, rx=44, fill=doc.linear([(0, lighten(colour, 0.35)), (1, darken(colour, 0.35))],
                                                      0, 0, 0, 1), stroke=OUTLINE, stroke_width=LINE * 1.2)
    doc.rect(24, 22, 208, 60, rx=30, fill="#ffffff", opacity=0.14)


def _crosshair(doc, cx, cy, r, colour="#ff4a4a"):
    doc.circle(cx, cy, r, stroke=OUTLINE, stroke_width=14)
    doc.circle(cx, cy, r, stroke=colour, stroke_width=7)
    for a in range(0, 360, 90):
        p, q = polar((cx, cy), r * 0.55, a), polar((cx, cy), r * 1.3, a)
        doc.line(p, q, OUTLINE, 14)
        doc.line(p, q, colour, 7)


def _gear(doc, cx, cy, r, colour="#a8b0bc"):
    teeth = []
    for i in range(20):
        a = i * 18
        rr = r if i % 2 == 0 else r * 0.8
        teeth += [polar((cx, cy), rr, a - 5), polar((cx, cy), rr, a + 5)]
    doc.poly(teeth, fill=metal(doc, colour, 30), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.circle(cx, cy, r * 0.38, fill="#3a3440", stroke=OUTLINE, stroke_width=LINE * 0.8)


def draw_skill_1(doc):  # firepower focus: the hammer wrapped in flame
    _tile(doc, "#d8402a")
    flame(doc, 128, 214, 150, 190, 0.05)
    hammer_shape(doc, 128, 84, 96, angle=-20)


def draw_skill_2(doc):  # lucky hunch: a four-leaf clover over a medal
    _tile(doc, "#2a9a5a")
    medal(doc, 160, 168, 52)
    for a in (0, 90, 180, 270):
        with doc.group(transform=f"rotate({a} 98 104)"):
            doc.path("M98,104C70,96 60,60 82,54C94,50 98,64 98,72C98,64 102,50 114,54C136,60 126,96 98,104Z",
                     fill=soft(doc, "#5ad86a"), stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    tube(doc, "M98,104Q96,140 74,160", "#3aa84a", 7, 5)


def draw_skill_3(doc):  # auto speed: a stopwatch with speed lines
    _tile(doc, "#2a7ad8")
    for y, w in ((110, 46), (140, 60), (170, 40)):
        doc.line((34, y), (34 + w, y), "#ffffff", 10, opacity=0.8)
    doc.rect(128, 26, 28, 22, rx=6, fill=metal(doc, "#d8dce4", 0), stroke=OUTLINE, stroke_width=5)
    doc.circle(142, 140, 82, fill=metal(doc, "#d8dce4", 30), stroke=OUTLINE, stroke_width=LINE)
    doc.circle(142, 140, 64, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    for a in range(0, 360, 30):
        doc.line(polar((142, 140), 54, a), polar((142, 140), 62, a), OUTLINE, 4)
    doc.path("M142,140L142,92", stroke=OUTLINE, stroke_width=8, stroke_linecap="round")
    doc.path("M142,140L180,160", stroke="#e8342a", stroke_width=7, stroke_linecap="round")
    doc.circle(142, 140, 8, fill=OUTLINE)


def draw_skill_4(doc):  # mana charge: a glowing crystal charging medals
    _tile(doc, "#7a3ad8")
    glow(doc, 128, 116, 100, "#d08aff", 0.9)
    doc.poly([(128, 30), (172, 110), (128, 196), (84, 110)], fill=doc.linear(
        [(0, "#f8e8ff"), (0.5, "#b46aff"), (1, "#5a1ab0")], 0, 0, 1, 1), stroke=OUTLINE, stroke_width=LINE,
        stroke_linejoin="round")
    doc.poly([(128, 40), (150, 110), (128, 186)], fill="#ffffff", opacity=0.35)
    medal(doc, 184, 196, 30)
    for x, y, r in ((62, 70, 14), (196, 60, 10)):
        sparkle(doc, x, y, r, "#fbe8ff")


def draw_skill_5(doc):  # machine strength: a gear with a hammer arm
    _tile(doc, "#5a6478")
    _gear(doc, 100, 156, 70)
    hammer_shape(doc, 160, 54, 92, angle=25)


def draw_skill_6(doc):  # precise hammering: a hammer on the crosshair
    _tile(doc, "#d8902a")
    _crosshair(doc, 128, 140, 62)
    hammer_shape(doc, 150, 44, 88, angle=-30)


def draw_skill_7(doc):  # precise splitting: a gear on the crosshair, split in two
    _tile(doc, "#2aa8a8")
    _crosshair(doc, 128, 128, 74, "#ffe04a")
    with doc.group(transform="translate(-10 0)"):
        with doc.clipped("M0,0L128,0L118,256L0,256Z"):
            _gear(doc, 128, 128, 52)
    with doc.group(transform="translate(10 0)"):
        with doc.clipped("M138,0L256,0L256,256L128,256Z"):
            _gear(doc, 128, 128, 52)


def draw_skill_8(doc):  # otherworld matter research: a flask of glowing matter
    _tile(doc, "#3a2a6a")
    glow(doc, 128, 160, 100, "#5affd0", 0.8)
    flask = "M106,40L150,40L150,96L204,196Q214,222 186,226L70,226Q42,222 52,196L106,96Z"
    doc.path(flask, fill="#e8f4ff", fill_opacity=0.35, stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    with doc.clipped(flask):
        doc.path("M40,150Q128,130 216,150L216,240L40,240Z", fill=doc.linear([(0, "#b4ffe8"), (1, "#1ab08a")],
                                                                             0, 0, 0, 1))
        for x, y, r in ((100, 190, 10), (150, 170, 7), (128, 206, 5)):
            doc.circle(x, y, r, fill="#ffffff", opacity=0.7)
    doc.path(flask, stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.rect(96, 28, 64, 18, rx=6, fill=soft(doc, "#a8763a"), stroke=OUTLINE, stroke_width=5)
    doc.path("M84,180Q60,120 128,100", stroke="#ffffff", stroke_width=6, opacity=0.5, stroke_linecap="round")
    star(doc, 190, 70, 20, "#ffe04a", 0.45, width=4)


# ---------------------------------------------------------------- raid items


def infinity_cube():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 128, "#b04aff", 0.8)
    top = [(128, 30), (218, 78), (128, 126), (38, 78)]
    left = [(38, 78), (128, 126), (128, 230), (38, 182)]
    right = [(128, 126), (218, 78), (218, 182), (128, 230)]
    doc.poly(left, fill=doc.linear([(0, "#5a2ab0"), (1, "#2a0a6a")], 0, 0, 0, 1))
    doc.poly(right, fill=doc.linear([(0, "#3a1a8a"), (1, "#1a0640")], 0, 0, 0, 1))
    doc.poly(top, fill=doc.linear([(0, "#e8c8ff"), (1, "#9a5aff")], 0, 0, 1, 1))
    for face in (top, left, right):
        doc.poly(face, stroke="#5af0ff", stroke_width=4, stroke_linejoin="round", opacity=0.9)
    doc.path(poly_d([(128, 30), (218, 78), (218, 182), (128, 230), (38, 182), (38, 78)]), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    runes(doc, [(i, x, y, 24) for i, (x, y) in enumerate(((70, 140), (96, 170), (160, 170), (186, 140)))],
          "#8af8ff", 4, "#30d0ff")
    d = "M128,78C116,60 84,60 84,78C84,96 116,96 128,78C140,60 172,60 172,78C172,96 140,96 128,78Z"
    doc.path(d, stroke="#30d0ff", stroke_width=16, opacity=0.6, filter=doc.blur(4))
    doc.path(d, stroke="#ffffff", stroke_width=7)
    for x, y, r in ((40, 40, 12), (220, 206, 10), (206, 36, 8)):
        sparkle(doc, x, y, r, "#f0e0ff")
    return doc.text()


POTIONS = [  # liquid colour, bottle shape
    ("#ff3a3a", "round"),
    ("#3a8aff", "tall"),
    ("#ffc21a", "square"),
    ("#c04aff", "star"),
]


def potion(index):
    doc = Doc(256, 256)
    draw_potion(doc, index)
    return doc.text()


def draw_potion(doc, index, halo=True):
    """Potion `index` in a 256 box: a corked bottle of a shape and colour of its own."""
    liquid, bottle = POTIONS[index - 1]
    if halo:
        glow(doc, 128, 160, 110, liquid, 0.55)
    if bottle == "round":
        body = "M108,40L148,40L148,92Q210,112 206,170Q200,232 128,232Q56,232 50,170Q46,112 108,92Z"
    elif bottle == "tall":
        body = "M110,28L146,28L146,80Q182,96 182,132L182,206Q182,232 128,232Q74,232 74,206L74,132Q74,96 110,80Z"
    elif bottle == "square":
        body = "M108,40L148,40L148,80L198,104L198,214Q198,232 178,232L78,232Q58,232 58,214L58,104L108,80Z"
    else:
        body = "M108,40L148,40L148,90L206,116L170,160L196,226L128,196L60,226L86,160L50,116L108,90Z"
    doc.path(body, fill="#e8f4ff", fill_opacity=0.4, stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    with doc.clipped(body):
        doc.rect(0, 128, 256, 128, fill=doc.linear([(0, lighten(liquid, 0.45)), (1, darken(liquid, 0.35))],
                                                   0, 0, 0, 1))
        doc.path("M0,128Q64,116 128,128Q192,140 256,128L256,140Q192,152 128,140Q64,128 0,140Z",
                 fill=lighten(liquid, 0.6))
        for x, y, r in ((100, 190, 9), (150, 168, 6), (128, 212, 5), (164, 204, 4)):
            doc.circle(x, y, r, fill="#ffffff", opacity=0.65)
    doc.path(body, stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M86,140Q80,110 108,100", stroke="#ffffff", stroke_width=8, opacity=0.6, stroke_linecap="round")
    doc.rect(98, 20, 60, 26, rx=8, fill=soft(doc, "#a8763a"), stroke=OUTLINE, stroke_width=5)
    doc.path("M104,48Q128,60 152,48", stroke=liquid, stroke_width=8)
    if index == 4:
        star(doc, 128, 176, 24, "#fff0a0", 0.45, width=4)
    else:
        for k in range(index):
            x = 128 + (k - (index - 1) / 2) * 30
            doc.path(f"M{num(x - 10)},{174}L{num(x)},{160}L{num(x + 10)},{174}", stroke=OUTLINE, stroke_width=11,
                     stroke_linecap="round", stroke_linejoin="round")
            doc.path(f"M{num(x - 10)},{174}L{num(x)},{160}L{num(x + 10)},{174}", stroke="#ffffff", stroke_width=5,
                     stroke_linecap="round", stroke_linejoin="round")
    sparkle(doc, 196, 70, 14, "#ffffff")


def badge():
    doc = Doc(256, 256)
    glow(doc, 128, 128, 128, "#b04aff", 0.6)
    wing(doc, (92, 120), 84, -1, "#e8e0ff", 4)
    wing(doc, (164, 120), 84, 1, "#e8e0ff", 4)
    outer = [polar((128, 128), 92, -90 + i * 60) for i in range(6)]
    doc.poly(outer, fill=metal(doc, GOLD, 30), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    inner = [polar((128, 128), 70, -90 + i * 60) for i in range(6)]
    doc.poly(inner, fill=doc.radial([(0, "#b46aff"), (1, "#3a0a7a")], cx=0.4, cy=0.35), stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    d = "M128,128C116,108 80,108 80,128C80,148 116,148 128,128C140,108 176,108 176,128C176,148 140,148 128,128Z"
    doc.path(d, stroke=OUTLINE, stroke_width=18)
    doc.path(d, stroke="#fff0a0", stroke_width=9)
    for i in range(6):
        x, y = polar((128, 128), 81, -60 + i * 60)
        rivet(doc, x, y, 5, "#fff0b0")
    star(doc, 128, 44, 18, GOLD, 0.45, width=4)
    return doc.text()


SKILLS = [draw_skill_1, draw_skill_2, draw_skill_3, draw_skill_4, draw_skill_5, draw_skill_6, draw_skill_7,
          draw_skill_8]


def app_icon():
    """The game's icon in the desktop's menu: the anvil struck by the hammer, on the forge's glow."""
    doc = Doc(256, 256)
    doc.rect(8, 8, 240, 240, rx=48, fill=doc.radial([(0, "#7a3a1c"), (0.7, "#3a1e14"), (1, "#1c1210")]),
             stroke=OUTLINE, stroke_width=LINE)
    glow(doc, 128, 132, 110, "#ff8a2a", 0.55)
    anvil_shape(doc, 128, 132, 200)
    hammer_shape(doc, 150, 30, 96, angle=-35)
    burst(doc, 116, 128, 10, 46, 10, "#ffd45c", 0.9, turn=8)
    for x, y, r in ((64, 96, 9), (190, 100, 7), (100, 80, 6)):
        sparkle(doc, x, y, r, "#fff4c0")
    return doc.text()


def picture(draw):
    """A 256 x 256 picture made by one of the drawing functions above."""
    def svg():
        doc = Doc(256, 256)
        draw(doc)
        return doc.text()
    return svg


PICTURES = {
    "forge/anvil": anvil, "forge/hammer": hammer, "forge/hit_spark": hit_spark, "forge/levelup": levelup,
    "ui/icon_gold": icon_gold, "ui/icon_gem": icon_gem, "ui/icon_lock": icon_lock, "ui/icon_auto": icon_auto,
    "ui/icon_auto_on": icon_auto_on, "ui/page_forge": page_forge, "ui/page_skill": page_skill,
    "ui/page_book": picture(draw_page_book), "ui/page_shop": picture(draw_page_shop),
    "ui/page_option": page_option, "ui/page_raid": page_raid,
    "ui/sparkle": sparkle_icon, "ui/panel_frame": panel_frame,
    **{f"ui/skill_{i}": picture(draw) for i, draw in enumerate(SKILLS, 1)},
    "raid/infinity_cube": infinity_cube, "raid/badge": badge,
    **{f"raid/potion_{i}": (lambda i=i: potion(i)) for i in range(1, 5)},
}

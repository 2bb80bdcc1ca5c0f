"""The two full-screen backgrounds (720 x 1280, portrait): the forge and the raid arena.

The play field (y 384 to 1024 from the top) is kept calm and even so that the shield and the boss
read clearly on top; the detail lives at the sides, above and below it."""

import math

from motifs import OUTLINE, flame, glow, rune, sparkle
from svg import Doc, darken, lighten, mix, poly_d, rng

W, H = 720, 1280
FLOOR = 980


def bricks(doc, rand, top, bottom, base, mortar, height=56, width=112):
    doc.rect(0, top, W, bottom - top, fill=mortar)
    for row, y in enumerate(range(top, bottom, height)):
        offset = -width / 2 if row % 2 else 0
        x = offset
        while x < W:
            w = width * rand.uniform(0.85, 1.15)
            shade = mix(base, darken(base, 0.35), rand.random())
            doc.rect(x + 3, y + 3, w - 6, height - 6, rx=8, fill=shade)
            doc.rect(x + 6, y + 5, w - 12, 6, rx=3, fill=lighten(base, 0.25), opacity=0.25)
            x += w


def vignette(doc, strength=0.75):
    doc.rect(0, 0, W, H, fill=doc.radial([(0, "#000000", 0), (0.6, "#000000", 0.1), (1, "#000000", strength)],
                                         cx=0.5, cy=0.5, r=0.75))


def embers(doc, rand, count, colour, area):
    x0, y0, x1, y1 = area
    for _ in range(count):
        x, y = rand.uniform(x0, x1), rand.uniform(y0, y1)
        r = rand.uniform(1.5, 4.5)
        doc.circle(x, y, r * 2.5, fill=colour, opacity=0.25)
        doc.circle(x, y, r, fill=lighten(colour, 0.5), opacity=rand.uniform(0.6, 1))


# ---------------------------------------------------------------- forge


def forge_background():
    doc = Doc(W, H)
    rand = rng("forge background")
    doc.rect(0, 0, W, H, fill="#1e120c")
    bricks(doc, rand, 0, FLOOR, "#4a3428", "#24160f")
    # warm light from the furnace pooling behind the anvil
    doc.rect(0, 0, W, H, fill=doc.radial([(0, "#ff9a3a", 0.42), (0.5, "#ff7a1a", 0.16), (1, "#ff7a1a", 0)],
                                         cx=0.5, cy=0.58, r=0.6))
    _beams(doc)
    _furnace(doc, rand)
    _tool_rack(doc)
    _floor(doc, rand)
    _barrel(doc, 620, 1060)
    embers(doc, rand, 26, "#ffb03a", (20, 300, 300, 960))
    vignette(doc)
    return doc.text()


def _beams(doc):
    wood = "#5a3a22"
    for x in (-20, 660):
        doc.rect(x, 0, 80, FLOOR, fill=doc.linear([(0, darken(wood, 0.3)), (0.5, wood), (1, darken(wood, 0.5))],
                                                 0, 0, 1, 0), stroke=OUTLINE, stroke_width=6)
    doc.rect(-10, 150, W + 20, 70, fill=doc.linear([(0, lighten(wood, 0.1)), (1, darken(wood, 0.45))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=6)
    for x in (40, 700):
        for y in (170, 200):
            doc.circle(x, y, 7, fill="#8a8e96", stroke=OUTLINE, stroke_width=3)
    # a chain hanging from the beam
    for k in range(7):
        y = 226 + k * 26
        doc.ellipse(560, y, 9 if k % 2 else 5, 15, stroke=OUTLINE, stroke_width=9)
        doc.ellipse(560, y, 9 if k % 2 else 5, 15, stroke="#7a7e88", stroke_width=4)
    doc.path("M560,412Q548,440 566,452Q584,440 572,420", stroke=OUTLINE, stroke_width=10, stroke_linecap="round")
    doc.path("M560,412Q548,440 566,452Q584,440 572,420", stroke="#9a9ea8", stroke_width=5, stroke_linecap="round")


def _furnace(doc, rand):
    stone, hood = "#6a5446", "#3a3030"
    cx, top = 120, 560
    glow(doc, cx, 860, 330, "#ff7a1a", 0.55)
    # hood and chimney rising out of the top of the screen
    doc.path(f"M{cx - 90},0L{cx + 90},0L{cx + 110},{top - 40}L{cx - 130},{top - 40}Z", fill=doc.linear(
        [(0, darken(hood, 0.4)), (0.55, lighten(hood, 0.12)), (1, darken(hood, 0.6))], 0, 0, 1, 0), stroke=OUTLINE,
        stroke_width=6)
    for y in (120, 300, 460):
        spread = y / (top - 40)
        doc.line((cx - 90 - 40 * spread, y), (cx + 90 + 20 * spread, y), "#24160f", 5)
        for x in range(int(cx - 70 - 40 * spread), int(cx + 90 + 20 * spread), 40):
            doc.circle(x, y + 10, 4, fill="#6a5e5a", stroke=OUTLINE, stroke_width=2)
    doc.path(f"M{cx + 100},{top - 40}L{cx + 90},0", stroke="#ff9a3a", stroke_width=6, opacity=0.35)
    doc.rect(cx - 150, top - 60, 280, 40, rx=8, fill="#4a3c38", stroke=OUTLINE, stroke_width=6)
    # stone body with an arched, glowing mouth
    body = f"M{cx - 170},{FLOOR + 20}L{cx - 170},{top}Q{cx},{top - 40} {cx + 170},{top}L{cx + 170},{FLOOR + 20}Z"
    doc.path(body, fill=stone, stroke=OUTLINE, stroke_width=6)
    with doc.clipped(body):
        bricks(doc, rand, top - 40, FLOOR + 40, stone, darken(stone, 0.55), 48, 80)
        doc.rect(cx - 200, top - 60, 400, 520, fill=doc.radial([(0, "#ff8a2a", 0.55), (1, "#ff8a2a", 0)],
                                                               cx=0.5, cy=0.7, r=0.6))
    mouth = (f"M{cx - 100},{FLOOR - 40}L{cx - 100},{top + 190}Q{cx},{top + 70} {cx + 100},{top + 190}"
             f"L{cx + 100},{FLOOR - 40}Z")
    doc.path(mouth, fill=doc.radial([(0, "#fff4b0"), (0.35, "#ffb03a"), (0.75, "#e8401a"), (1, "#6a1a08")],
                                    cx=0.5, cy=0.75, r=0.7), stroke=OUTLINE, stroke_width=8)
    with doc.clipped(mouth):
        for k, x in enumerate(range(cx - 90, cx + 100, 36)):
            flame(doc, x, FLOOR - 30, 60, 150 + (k % 3) * 40, 0.1 * ((k % 2) * 2 - 1), outline=False)
        doc.rect(cx - 110, top + 60, 220, FLOOR - top, fill=doc.radial(
            [(0, "#fff6c0", 0.55), (0.6, "#ffb03a", 0.2), (1, "#ffb03a", 0)], cx=0.5, cy=0.75, r=0.6))
        doc.rect(cx - 110, FLOOR - 70, 220, 40, fill="#3a1a10")
        for x in range(cx - 96, cx + 100, 30):
            doc.ellipse(x, FLOOR - 62, 18, 10, fill="#ff6a1a", stroke="#2a0a04", stroke_width=3)
    doc.path(f"M{cx - 100},{top + 190}Q{cx},{top + 70} {cx + 100},{top + 190}", stroke="#ffd27a", stroke_width=4,
             opacity=0.6)
    arch = (f"M{cx - 116},{FLOOR - 40}L{cx - 116},{top + 190}Q{cx},{top + 50} {cx + 116},{top + 190}"
            f"L{cx + 116},{FLOOR - 40}")
    doc.path(arch, stroke=OUTLINE, stroke_width=34)
    doc.path(arch, stroke=lighten(stone, 0.2), stroke_width=24)
    doc.path(arch, stroke=darken(stone, 0.5), stroke_width=24, stroke_dasharray="4 40")
    doc.path(arch, stroke="#ffb03a", stroke_width=4, opacity=0.35, transform="translate(0 6)")


def _tool_rack(doc):
    wood, steel = "#6a4428", "#9aa0aa"
    doc.rect(470, 300, 180, 26, rx=6, fill=wood, stroke=OUTLINE, stroke_width=5)
    for x in (500, 560, 620):
        doc.circle(x, 313, 6, fill="#b8bcc4", stroke=OUTLINE, stroke_width=3)
    # tongs
    doc.path("M500,320L486,470M500,320L516,470", stroke=OUTLINE, stroke_width=12, stroke_linecap="round")
    doc.path("M500,320L486,470M500,320L516,470", stroke="#5a5e66", stroke_width=6, stroke_linecap="round")
    # a hanging hammer
    doc.path("M560,320L560,450", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    doc.path("M560,320L560,450", stroke=wood, stroke_width=9, stroke_linecap="round")
    doc.rect(532, 440, 56, 30, rx=5, fill=doc.linear([(0, lighten(steel, 0.4)), (1, darken(steel, 0.4))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=5)
    # a file
    doc.path("M620,320L620,350", stroke=OUTLINE, stroke_width=14, stroke_linecap="round")
    doc.path("M620,320L620,350", stroke=wood, stroke_width=7, stroke_linecap="round")
    doc.path("M612,350L628,350L624,470L616,470Z", fill=steel, stroke=OUTLINE, stroke_width=4)


def _floor(doc, rand):
    doc.rect(0, FLOOR, W, H - FLOOR, fill=doc.linear([(0, "#4a3020"), (1, "#1a0e08")], 0, 0, 0, 1))
    doc.rect(0, FLOOR - 8, W, 18, fill="#2a1a10", stroke=OUTLINE, stroke_width=4)
    # planks running towards the viewer
    for k in range(-6, 8):
        x_far = 360 + k * 60
        x_near = 360 + k * 130
        doc.line((x_far, FLOOR + 10), (x_near, H), "#1e120a", 5)
    for y in (1040, 1120, 1220):
        doc.line((0, y), (W, y), "#1e120a", 3, opacity=0.6)
    doc.rect(0, FLOOR, W, 300, fill=doc.radial([(0, "#ff8a2a", 0.3), (1, "#ff8a2a", 0)], cx=0.2, cy=0.1, r=0.6))
    for _ in range(14):
        x, y = rand.uniform(20, 700), rand.uniform(FLOOR + 30, H - 20)
        doc.ellipse(x, y, rand.uniform(4, 9), rand.uniform(2, 4), fill="#2a1a10")


def _barrel(doc, cx, cy):
    wood = "#7a4e2c"
    doc.path(f"M{cx - 70},{cy - 90}Q{cx - 84},{cy} {cx - 70},{cy + 90}"
             f"L{cx + 70},{cy + 90}Q{cx + 84},{cy} {cx + 70},{cy - 90}Z",
             fill=doc.linear([(0, darken(wood, 0.4)), (0.35, lighten(wood, 0.15)), (1, darken(wood, 0.5))], 0, 0, 1, 0),
             stroke=OUTLINE, stroke_width=6)
    for y in (cy - 56, cy + 56):
        doc.path(f"M{cx - 78},{y}Q{cx},{y + 10} {cx + 78},{y}", stroke=OUTLINE, stroke_width=14)
        doc.path(f"M{cx - 78},{y}Q{cx},{y + 10} {cx + 78},{y}", stroke="#6a6e78", stroke_width=7)
    doc.ellipse(cx, cy - 90, 70, 16, fill="#2a5a7a", stroke=OUTLINE, stroke_width=6)
    doc.ellipse(cx - 16, cy - 94, 26, 5, fill="#8ac8e8", opacity=0.5)


# ---------------------------------------------------------------- raid


def raid_background():
    doc = Doc(W, H)
    rand = rng("raid background")
    doc.rect(0, 0, W, H, fill=doc.linear([(0, "#0e0624"), (0.45, "#2e1256"), (0.75, "#4a1e72"), (1, "#1a0a2e")],
                                         0, 0, 0, 1))
    for _ in range(70):
        x, y = rand.uniform(0, W), rand.uniform(0, 560)
        doc.circle(x, y, rand.uniform(0.8, 2.4), fill="#ffffff", opacity=rand.uniform(0.4, 1))
    for _ in range(6):
        sparkle(doc, rand.uniform(30, 690), rand.uniform(30, 420), rand.uniform(6, 12), "#f0e0ff")
    glow(doc, 540, 230, 230, "#d8b0ff", 0.45)
    doc.circle(540, 230, 96, fill=doc.radial([(0, "#fffaf0"), (0.7, "#f0e0ff"), (1, "#c8a8f0")], cx=0.4, cy=0.4))
    for x, y, r in ((510, 200, 18), (570, 260, 12), (552, 196, 8)):
        doc.circle(x, y, r, fill="#d8c0f0", opacity=0.6)
    _mountains(doc)
    _colosseum(doc)
    _arena_floor(doc)
    for x in (70, 650):
        _pillar(doc, x)
    embers(doc, rand, 30, "#c88aff", (0, 380, W, 1000))
    vignette(doc, 0.7)
    return doc.text()


def _mountains(doc):
    far = [(0, 560), (80, 470), (170, 520), (260, 430), (350, 500), (430, 450), (520, 520), (610, 440), (720, 500),
           (720, 640), (0, 640)]
    doc.poly(far, fill="#2a1450")
    # a castle on the far ridge
    for x, w, h in ((226, 26, 120), (258, 50, 80), (312, 24, 140), (340, 40, 70)):
        doc.rect(x, 560 - h, w, h, fill="#1e0e3c")
        doc.poly([(x - 4, 560 - h), (x + w / 2, 560 - h - 34), (x + w + 4, 560 - h)], fill="#1e0e3c")
    for x, y in ((236, 470), (322, 450), (276, 500)):
        doc.rect(x, y, 6, 10, fill="#ffcf6a", opacity=0.8)
    near = [(0, 620), (120, 560), (220, 600), (360, 540), (480, 600), (600, 560), (720, 610), (720, 700), (0, 700)]
    doc.poly(near, fill="#200e40")


def _colosseum(doc):
    stone = "#4a3470"
    top, bottom = 640, 880
    doc.rect(0, top, W, bottom - top, fill=doc.linear([(0, lighten(stone, 0.1)), (1, darken(stone, 0.45))], 0, 0, 0, 1))
    doc.rect(0, top - 16, W, 22, fill=lighten(stone, 0.2), stroke=OUTLINE, stroke_width=4)
    for x in range(20, W, 120):
        arch = f"M{x},{bottom}L{x},{top + 90}Q{x + 40},{top + 30} {x + 80},{top + 90}L{x + 80},{bottom}Z"
        doc.path(arch, fill="#140828", stroke=darken(stone, 0.5), stroke_width=5)
        doc.path(f"M{x + 6},{top + 92}Q{x + 40},{top + 40} {x + 74},{top + 92}", stroke=lighten(stone, 0.25),
                 stroke_width=3, opacity=0.6)
    for x in range(0, W, 60):
        doc.rect(x + 4, top - 44, 40, 30, fill=lighten(stone, 0.1), stroke=OUTLINE, stroke_width=3)
    # banners
    for x in (160, 560):
        doc.path(f"M{x - 34},{top + 4}L{x + 34},{top + 4}L{x + 34},{top + 150}L{x},{top + 124}L{x - 34},{top + 150}Z",
                 fill="#8a1a4a", stroke=OUTLINE, stroke_width=4)
        doc.circle(x, top + 60, 18, stroke="#ffcf6a", stroke_width=4)
        rune(doc, 3, x, top + 60, 16, "#ffcf6a", 3)


def _arena_floor(doc):
    doc.rect(0, 870, W, H - 870, fill=doc.linear([(0, "#3a2260"), (0.5, "#24123e"), (1, "#0e0618")], 0, 0, 0, 1))
    doc.rect(0, 866, W, 12, fill="#5a3a88", stroke=OUTLINE, stroke_width=3)
    for y, gap in ((920, 70), (990, 100), (1080, 150), (1200, 210)):
        doc.line((0, y), (W, y), "#1a0a2e", 3, opacity=0.7)
        for x in range(-gap // 2 + (y // 7) % gap, W, gap):
            doc.line((x, y), (x + 10, y + 40 + gap * 0.4), "#1a0a2e", 3, opacity=0.5)
    # the rune circle under the boss
    cx, cy = 360, 960
    glow_fill = doc.radial([(0, "#9a5aff", 0.55), (0.7, "#9a5aff", 0.18), (1, "#9a5aff", 0)])
    doc.ellipse(cx, cy, 330, 90, fill=glow_fill)
    for rx, width, colour in ((280, 6, "#c89aff"), (240, 3, "#8af0ff"), (170, 4, "#c89aff")):
        doc.ellipse(cx, cy, rx, rx * 0.26, stroke=colour, stroke_width=width, opacity=0.85)
    points = [(cx + 240 * math.cos(math.radians(a)), cy + 62 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    doc.path(poly_d(points[0::2]) + poly_d(points[1::2]), stroke="#8af0ff", stroke_width=3, opacity=0.6,
             stroke_linejoin="round")
    for i, a in enumerate(range(0, 360, 30)):
        x = cx + 262 * math.cos(math.radians(a))
        y = cy + 68 * math.sin(math.radians(a))
        rune(doc, i, x, y, 16, "#e8d8ff", 2.5)


def _pillar(doc, x):
    stone = "#5a4280"
    doc.rect(x - 44, 500, 88, 520, fill=doc.linear([(0, darken(stone, 0.4)), (0.4, lighten(stone, 0.15)),
                                                    (1, darken(stone, 0.5))], 0, 0, 1, 0), stroke=OUTLINE,
             stroke_width=6)
    for k in range(1, 4):
        doc.line((x - 44 + k * 22, 510), (x - 44 + k * 22, 1010), darken(stone, 0.45), 3)
    doc.rect(x - 60, 1000, 120, 40, rx=6, fill=lighten(stone, 0.05), stroke=OUTLINE, stroke_width=6)
    doc.rect(x - 60, 470, 120, 40, rx=6, fill=lighten(stone, 0.1), stroke=OUTLINE, stroke_width=6)
    # a brazier of violet fire on top
    doc.path(f"M{x - 50},440L{x + 50},440L{x + 30},476L{x - 30},476Z", fill="#3a3040", stroke=OUTLINE, stroke_width=5)
    glow(doc, x, 400, 120, "#b04aff", 0.6)
    flame(doc, x, 446, 80, 120, 0.08, ("#7a2ad8", "#c070ff", "#f6e0ff"))


PICTURES = {"forge/background": forge_background, "raid/background": raid_background}

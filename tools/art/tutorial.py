"""The first-run tutorial: eight illustrated pages that show how the game is played (no words: the
pictures tell it), their title plates, the page dot, and the roadmap of the thirty stages."""

import math

import battle
import companions as comp
import events
import icons
import shop
from bosses import BOSSES
from glyphs import write
from icons import GOLD, anvil_shape, coin, cut_gem, hammer_shape, medal
from motifs import OUTLINE, burst, crown, flame, glow, soft, sparkle, star
from shields import SHIELDS, draw_shield
from svg import Doc, darken, lighten, num, rng
from widgets import gauge_back, gauge_fill, ribbon_band, rounded_rect_d, tap_hand, wood_panel

PW, PH = 600, 400
FORGE_BG = ("#6a3e28", "#2a160e")
RAID_BG = ("#4a2a80", "#160a2e")


def place(doc, draw, cx, cy, scale, angle=0.0):
    """Draw a 256-box picture function centred on (cx, cy) at `scale`."""
    with doc.group(transform=f"translate({num(cx)} {num(cy)}) rotate({num(angle)}) scale({num(scale)}) "
                             f"translate(-128 -128)"):
        draw(doc)


def shield_at(doc, index, cx, cy, scale, simple=False, angle=0.0):
    place(doc, lambda d: draw_shield(d, SHIELDS[index - 1], f"shield {index}", simple), cx, cy, scale, angle)


def backdrop(doc, colours, floor=None):
    """The page: a rounded picture with a lit middle, a floor line and a dark frame."""
    top, bottom = colours
    frame = rounded_rect_d(4, 4, PW - 8, PH - 8, 34)
    doc.path(frame, fill=doc.linear([(0, top), (1, bottom)], 0, 0, 0, 1))
    with doc.clipped(frame):
        doc.rect(0, 0, PW, PH, fill=doc.radial([(0, lighten(top, 0.35), 0.8), (1, top, 0)], cx=0.5, cy=0.55, r=0.6))
        if floor:
            doc.rect(0, floor, PW, PH - floor, fill=doc.linear([(0, darken(bottom, 0.1)), (1, darken(bottom, 0.5))],
                                                               0, 0, 0, 1))
            doc.line((0, floor), (PW, floor), lighten(top, 0.15), 4)
    return frame


def finish(doc, frame):
    doc.path(frame, stroke=OUTLINE, stroke_width=8)
    doc.path(rounded_rect_d(12, 12, PW - 24, PH - 24, 28), stroke="#ffffff", stroke_width=3, opacity=0.18)
    return doc.text()


def bricks(doc, colour, rows=5, top=20):
    rand = rng("tutorial bricks")
    for row in range(rows):
        y = top + row * 46
        x = -40 if row % 2 else 0
        while x < PW:
            w = rand.uniform(90, 120)
            doc.rect(x + 3, y, w - 6, 40, rx=7, fill=darken(colour, rand.uniform(0, 0.3)), fill_opacity=0.55)
            x += w


# ---------------------------------------------------------------- pages


def page_forge():
    """Tap the shield on the anvil: the hammer strikes and sparks fly."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, FORGE_BG, 330)
    with doc.clipped(frame):
        bricks(doc, "#8a5a3a")
        glow(doc, 300, 240, 220, "#ff8a2a", 0.5)
        anvil_shape(doc, 300, 282, 236)
        shield_at(doc, 5, 300, 200, 0.6)
        hammer_shape(doc, 416, 12, 120, angle=-143)
        burst(doc, 384, 150, 10, 60, 10, "#fff0a0", 0.95)
        sparkle(doc, 384, 150, 26, "#ffffff")
        for x, y, r in ((420, 110, 5), (440, 160, 4), (404, 96, 3), (450, 130, 3)):
            doc.circle(x, y, r, fill="#ffd45c")
        gauge_back(doc, 100, 26, 250, 30)
        gauge_fill(doc, 105, 30, 160, 22)
        tap_hand(doc, 270, 222, 0.9)
    return finish(doc, frame)


def page_medals():
    """Medals jump out of the forged shield and fly into the medal counter."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, FORGE_BG, 330)
    with doc.clipped(frame):
        bricks(doc, "#8a5a3a")
        glow(doc, 190, 260, 180, "#ff8a2a", 0.45)
        anvil_shape(doc, 190, 296, 220)
        shield_at(doc, 6, 190, 234, 0.46)
        doc.path("M220,190Q300,40 470,72", stroke="#fff0a0", stroke_width=5, stroke_dasharray="4 14",
                 stroke_linecap="round", opacity=0.9)
        for x, y, r in ((244, 150, 20), (300, 96, 23), (370, 70, 25)):
            coin(doc, x, y, r)
        # the medal counter
        doc.rect(410, 46, 170, 56, rx=28, fill="#1e120c", fill_opacity=0.85, stroke=OUTLINE, stroke_width=5)
        medal(doc, 438, 80, 22)
        write(doc, "+50", 520, 74, 30, doc.linear([(0, "#fff4b0"), (1, GOLD)], 0, 0, 0, 1))
        burst(doc, 438, 80, 16, 48, 10, "#fff0a0", 0.6)
        for x, y, r in ((140, 120, 14), (236, 230, 16)):
            coin(doc, x, y, r)
        sparkle(doc, 96, 200, 12, "#fff0a0")
    return finish(doc, frame)


def page_skills():
    """Spend medals on skills: tap a skill to raise its level."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, ("#3a3460", "#14102a"))
    with doc.clipped(frame):
        for k, (x, skill) in enumerate(((124, 0), (300, 2), (476, 4))):
            if k == 1:
                glow(doc, x, 170, 130, "#ffd45c", 0.7)
            place(doc, icons.SKILLS[skill], x, 170, 0.52 if k != 1 else 0.6)
            for p in range(5):
                filled = p < (2, 4, 1)[k]
                doc.circle(x - 40 + p * 20, 268, 7, fill="#ffd45c" if filled else "#3a3450", stroke=OUTLINE,
                           stroke_width=3)
            coin(doc, x - 20, 318, 16)
            write(doc, "+", x + 14, 318, 22, "#fff4b0")
        comp.up_arrow(doc, 372, 60, 54, 70, "#4ad86a")
        tap_hand(doc, 322, 208, 0.85)
        for x, y in ((60, 60), (540, 80), (520, 330)):
            sparkle(doc, x, y, 10, "#fff4c0")
    return finish(doc, frame)


def page_book():
    """The sword book keeps every shield forged so far; the rest wait, locked."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, ("#5a3a2a", "#22140c"))
    with doc.clipped(frame):
        cover = "#8a2a2a"
        doc.path("M300,64Q190,30 54,48L54,356Q190,336 300,370Q410,336 546,356L546,48Q410,30 300,64Z",
                 fill=soft(doc, cover), stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
        for side, paper in ((-1, "#f6ecd8"), (1, "#ece0c8")):
            x_out = 300 + side * 228
            doc.path(f"M300,72Q{300 + side * 110},44 {x_out},60L{x_out},338Q{300 + side * 110},322 300,350Z",
                     fill=paper, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        for i in range(12):
            page, col, row = i // 6, i % 3, i % 6 // 3
            x, y = (96, 170, 244, 356, 430, 504)[page * 3 + col], 140 + row * 110
            doc.rect(x - 32, y - 40, 64, 80, rx=10, fill="#d8c8a8" if i < 8 else "#b8a888", stroke=OUTLINE,
                     stroke_width=3.5)
            if i < 8:
                shield_at(doc, 1 + i * 3, x, y - 2, 0.24, simple=True)
            else:
                doc.path(f"M{x - 11},{y - 4}L{x - 11},{y - 14}Q{x - 11},{y - 26} {x},{y - 26}Q{x + 11},{y - 26} "
                         f"{x + 11},{y - 14}L{x + 11},{y - 4}", stroke=OUTLINE, stroke_width=6)
                doc.rect(x - 17, y - 6, 34, 28, rx=6, fill=soft(doc, GOLD), stroke=OUTLINE, stroke_width=3.5)
        tap_hand(doc, 226, 150, 0.7)
        doc.path("M300,370L292,396L300,388L308,396Z", fill=GOLD, stroke=OUTLINE, stroke_width=4)
    return finish(doc, frame)


def page_raid():
    """On the raid page the shields you left behind fly at the boss; tap the boss to hit it too."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, RAID_BG, 320)
    with doc.clipped(frame):
        doc.ellipse(300, 330, 230, 46, stroke="#c89aff", stroke_width=4, opacity=0.8)
        glow(doc, 300, 200, 200, "#b04aff", 0.5)
        gauge_back(doc, 200, 26, 200, 26, "#2a0e10")
        gauge_fill(doc, 204, 30, 140, 18, "#e8342a", stripes=False)
        place(doc, BOSSES[0], 300, 196, 1.05)
        for x, y, angle, index in ((86, 120, -20, 4), (120, 270, -35, 8), (510, 140, 20, 12), (486, 284, 30, 16)):
            shield_at(doc, index, x, y, 0.3, simple=True, angle=angle)
            side = 1 if x < 300 else -1
            for k in range(3):
                doc.line((x - side * (40 + k * 10), y - 14 + k * 14), (x - side * (70 + k * 10), y - 14 + k * 14),
                         "#e8d8ff", 4, opacity=0.6)
        place(doc, battle.draw_sword_hit, 220, 180, 0.42)
        place(doc, battle.draw_sword_hit, 380, 230, 0.38)
        tap_hand(doc, 312, 170, 0.85)
    return finish(doc, frame)


def page_potions():
    """Drink a potion before a raid: its timer runs and every hit grows stronger."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, RAID_BG, 250)
    with doc.clipped(frame):
        place(doc, BOSSES[3], 300, 132, 0.82)
        burst(doc, 300, 130, 20, 110, 12, "#ff5a4a", 0.55)
        write(doc, "x2", 420, 80, 40, doc.linear([(0, "#ffffff"), (1, "#ff6a5a")], 0, 0, 0, 1))
        for k in range(4):
            x = 156 + k * 96
            if k == 1:
                place(doc, battle.draw_potion_active, x, 320, 0.46)
            place(doc, lambda d, i=k + 1: battle.draw_potion_button(d, i), x, 320, 0.34)
        doc.path("M252,268Q270,220 290,196", stroke="#fff0a0", stroke_width=5, stroke_dasharray="4 12",
                 stroke_linecap="round")
        tap_hand(doc, 258, 322, 0.7)
    return finish(doc, frame)


def page_companions():
    """Companions help at the forge: spirits, the dragon and the snowman work for you."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, FORGE_BG, 330)
    with doc.clipped(frame):
        bricks(doc, "#8a5a3a", rows=3)
        glow(doc, 300, 270, 170, "#ff8a2a", 0.45)
        anvil_shape(doc, 300, 306, 180)
        shield_at(doc, 13, 300, 258, 0.36)
        place(doc, comp.anvil_spirit, 420, 280, 0.5)
        place(doc, comp.young_dragon, 130, 270, 0.56)
        place(doc, comp.lucky_spirit, 200, 96, 0.42)
        place(doc, comp.archer_spirit, 382, 98, 0.42)
        place(doc, lambda d: events.bat(d, 1), 534, 72, 0.3)
        doc.line((440, 98), (500, 84), "#9aff8a", 4, opacity=0.8)
        place(doc, comp.snowman_figure, 540, 296, 0.42)
    return finish(doc, frame)


def page_shop():
    """The shop sells medals, spirits and packs for gems."""
    doc = Doc(PW, PH)
    frame = backdrop(doc, ("#6a4a30", "#2a180c"), 300)
    with doc.clipped(frame):
        # shelves behind the counter
        for y in (110, 200):
            doc.rect(30, y, 540, 14, rx=4, fill="#8a5a34", stroke=OUTLINE, stroke_width=4)
        for k, x in enumerate(range(70, 560, 70)):
            if k % 2:
                place(doc, lambda d, i=k // 2 % 4 + 1: icons.draw_potion(d, i, halo=False), x, 80, 0.24)
            else:
                place(doc, shop.draw_gem_pile, x, 84, 0.22)
        wood_panel(doc, 20, 286, 560, 130, r=20)
        place(doc, shop.draw_medal_pouch, 150, 230, 0.5)
        place(doc, lambda d: shop.draw_pack(d, "S"), 300, 212, 0.62)
        with doc.group(transform="translate(404 140) rotate(8) scale(0.42)"):
            shop.draw_spirit_card(doc, 1)
        for x in (150, 300, 450):
            doc.rect(x - 44, 316, 88, 34, rx=17, fill="#1e120c", stroke=OUTLINE, stroke_width=4)
            cut_gem(doc, x - 22, 333, 26)
            for d in range(3):
                doc.circle(x + 2 + d * 12, 333, 4, fill="#e8f8ff")
        tap_hand(doc, 306, 222, 0.8)
    return finish(doc, frame)


PAGES = [page_forge, page_medals, page_skills, page_book, page_raid, page_potions, page_companions, page_shop]


# ---------------------------------------------------------------- titles and dot


def _title_icon(index):
    def hammer(doc):
        hammer_shape(doc, 128, 50, 140, angle=-30)

    def medal_icon(doc):
        coin(doc, 128, 128, 96)

    def bolt(doc):
        doc.poly([(148, 20), (70, 140), (120, 140), (100, 236), (188, 106), (136, 106), (162, 20)],
                 fill=doc.linear([(0, "#fff4b0"), (1, "#ff9a1a")], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=10,
                 stroke_linejoin="round")

    def blades(doc):
        icons.crossed_blades(doc, 128, 124, 118)

    return [hammer, medal_icon, bolt, icons.draw_page_book, blades, lambda d: icons.draw_potion(d, 1, halo=False),
            comp.lucky_spirit, icons.draw_page_shop][index - 1]


TITLE_COLOURS = ["#d8342a", "#d89a1a", "#3a7ad8", "#8a3a2a", "#7a3ad8", "#c83a8a", "#2a9a5a", "#c8742a"]


def title(index):
    """The title plate of a page: a ribbon with the page's emblem on a medallion; the game writes the
    title over the band."""
    doc = Doc(480, 112)
    colour = TITLE_COLOURS[index - 1]
    ribbon_band(doc, 256, 52, 440, 72, colour)
    doc.circle(58, 56, 46, fill=doc.radial([(0, "#fff4c0"), (0.6, GOLD), (1, "#b8780e")], cx=0.4, cy=0.35),
               stroke=OUTLINE, stroke_width=6)
    doc.circle(58, 56, 36, fill=doc.radial([(0, lighten(colour, 0.4)), (1, darken(colour, 0.4))]), stroke=OUTLINE,
               stroke_width=3)
    place(doc, _title_icon(index), 58, 56, 0.25)
    return doc.text()


def dot():
    doc = Doc(32, 32)
    doc.circle(16, 16, 12, fill=doc.radial([(0, "#ffffff"), (1, "#d8d8e0")], cx=0.4, cy=0.35), stroke=OUTLINE,
               stroke_width=3)
    return doc.text()


# ---------------------------------------------------------------- roadmap


MAP_W, MAP_H = 640, 1000
REGIONS = [  # stages, marker colour
    (range(1, 11), "#4ad86a"),
    (range(11, 21), "#b46aff"),
    (range(21, 31), "#ff6a3a"),
]


def stage_points():
    """The thirty stops of the road, winding up the map in rows of five from the bottom."""
    points = []
    for row in range(6):
        y = 900 - row * 150
        for k in range(5):
            t = k if row % 2 == 0 else 4 - k
            x = 110 + t * 105
            points.append((x, y - 18 * math.sin(t * math.pi / 4)))
    return points


def roadmap():
    doc = Doc(MAP_W, MAP_H)
    rand = rng("roadmap")
    doc.rect(0, 0, MAP_W, MAP_H, rx=30, fill=doc.linear([(0, "#3a1a14"), (0.35, "#2a1a40"), (0.7, "#1e3a24"),
                                                         (1, "#24401e")], 0, 0, 0, 1))
    # scenery of each third: trees at the bottom, crystals in the middle, volcanoes at the top
    for _ in range(16):
        x, y = rand.uniform(20, 620), rand.uniform(700, 990)
        doc.poly([(x, y - 44), (x + 22, y), (x - 22, y)], fill="#2a6a2a", stroke=OUTLINE, stroke_width=3)
        doc.rect(x - 4, y, 8, 10, fill="#5a3a1e")
    for _ in range(12):
        x, y = rand.uniform(20, 620), rand.uniform(380, 640)
        doc.poly([(x - 10, y), (x, y - 36), (x + 10, y)], fill="#8a5ad8", stroke=OUTLINE, stroke_width=3)
    for x, y, w in ((120, 200, 150), (520, 150, 170), (330, 80, 120)):
        doc.poly([(x - w / 2, y + 70), (x - w * 0.12, y - 30), (x + w * 0.12, y - 30), (x + w / 2, y + 70)],
                 fill="#4a2a26", stroke=OUTLINE, stroke_width=4)
        flame(doc, x, y - 26, w * 0.22, w * 0.3, 0.05, outline=False)
    points = stage_points()
    # the road
    d = "M" + " ".join(f"{num(x)},{num(y)}" for x, y in points[:1])
    for a, b in zip(points, points[1:]):
        if abs(a[1] - b[1]) > 60:
            side = 1 if a[0] > MAP_W / 2 else -1
            d += f"C{num(a[0] + side * 90)},{num(a[1])} {num(b[0] + side * 90)},{num(b[1])} {num(b[0])},{num(b[1])}"
        else:
            d += f"L{num(b[0])},{num(b[1])}"
    doc.path(d, stroke=OUTLINE, stroke_width=40, stroke_linecap="round", stroke_linejoin="round")
    doc.path(d, stroke="#c8a06a", stroke_width=30, stroke_linecap="round", stroke_linejoin="round")
    doc.path(d, stroke="#f0d8a8", stroke_width=4, stroke_dasharray="10 16", stroke_linecap="round")
    for stage, (x, y) in enumerate(points, 1):
        colour = next(c for stages, c in REGIONS if stage in stages)
        boss_stop = stage % 5 == 0
        r = 34 if boss_stop else 27
        doc.circle(x, y + 5, r, fill="#000000", opacity=0.35)
        doc.circle(x, y, r, fill=doc.radial([(0, lighten(colour, 0.5)), (0.7, colour), (1, darken(colour, 0.35))],
                                             cx=0.4, cy=0.35), stroke=OUTLINE, stroke_width=5)
        doc.circle(x, y, r - 7, stroke=lighten(colour, 0.6), stroke_width=2.5, opacity=0.8)
        write(doc, str(stage), x, y + 1, 24 if stage < 10 else 21, "#ffffff", weight=0.2)
        if boss_stop:
            for side in (-1, 1):
                doc.poly([(x + side * 20, y - 26), (x + side * 30, y - 44), (x + side * 8, y - 32)], fill=GOLD,
                         stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    # start flag and the final crown
    sx, sy = points[0]
    doc.line((sx - 52, sy + 20), (sx - 52, sy - 60), OUTLINE, 8)
    doc.line((sx - 52, sy + 20), (sx - 52, sy - 60), "#8a6a4a", 4)
    doc.path(f"M{sx - 50},{sy - 60}L{sx - 10},{sy - 48}L{sx - 50},{sy - 34}Z", fill="#e8342a", stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    ex, ey = points[-1]
    glow(doc, ex, ey - 60, 80, "#ffd45c", 0.8)
    crown(doc, ex, ey - 40, 64, 46)
    for _ in range(10):
        sparkle(doc, rand.uniform(30, 610), rand.uniform(30, 970), rand.uniform(5, 10), "#fff4c0")
    doc.rect(3, 3, MAP_W - 6, MAP_H - 6, rx=28, stroke=OUTLINE, stroke_width=6)
    doc.rect(12, 12, MAP_W - 24, MAP_H - 24, rx=22, stroke=GOLD, stroke_width=3, opacity=0.6)
    return doc.text()


def pin():
    """The marker of the stage being played, set on top of the map's stop."""
    doc = Doc(96, 128)
    doc.ellipse(48, 120, 18, 5, fill="#000000", opacity=0.35)
    d = "M48,118C30,84 12,68 12,46A36,36 0 1 1 84,46C84,68 66,84 48,118Z"
    doc.path(d, fill=doc.linear([(0, "#ff7a5a"), (1, "#c81e1a")], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=6,
             stroke_linejoin="round")
    doc.circle(48, 46, 22, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    star(doc, 48, 47, 16, GOLD, 0.45, width=3)
    doc.ellipse(32, 30, 9, 6, fill="#ffffff", opacity=0.5, transform="rotate(-35 32 30)")
    return doc.text()


PICTURES = {
    **{f"tutorial/page_{i}": page for i, page in enumerate(PAGES, 1)},
    **{f"tutorial/title_{i}": (lambda i=i: title(i)) for i in range(1, 9)},
    "tutorial/dot": dot, "roadmap/map": roadmap, "roadmap/pin": pin,
}

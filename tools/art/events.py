"""Forge-page events and the rewarded-video buttons: the four bats, the surprise box, the candy with
its pieces and the combo result, and the reward buttons (the double-ability buff on and off with its
fire ring, gems, surprise box, candy)."""

import math

from bosses import blush, eyes, mouth
from companions import dragon_wing
from glyphs import write
from icons import GOLD, coin, cut_gem
from motifs import OUTLINE, burst, flame, glow, metal, soft, sparkle, star
from svg import Doc, darken, lighten, num, polar, rng
from widgets import play_badge, ribbon_band, round_button

LINE = 5.0

BATS = [  # fur, wing membrane, eye colour
    ("#7a5ab8", "#5a3a8a", "#ffd23a"),
    ("#8a5a3a", "#6a4028", "#ff6a3a"),
    ("#d8403a", "#a02a2a", "#fff06a"),
    ("#f2bf3c", "#d8901a", "#3a2418"),
]


def bat(doc, variant, cx=128, cy=128, s=1.0):
    fur, membrane, iris = BATS[variant - 1]
    with doc.group(transform=f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate(-128 -128)"):
        if variant == 4:
            glow(doc, 128, 128, 128, "#ffe27a", 0.6)
        for side in (-1, 1):
            dragon_wing(doc, (128 + side * 34, 128), 76, side, membrane, darken(membrane, 0.4), lift=-18)
        for side in (-1, 1):
            doc.poly([(128 + side * 14, 92), (128 + side * 46, 50), (128 + side * 48, 106)], fill=soft(doc, fur),
                     stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
            doc.poly([(128 + side * 22, 94), (128 + side * 42, 66), (128 + side * 42, 100)], fill="#ff9ab0")
        doc.circle(128, 132, 52, fill=soft(doc, fur, 0.4), stroke=OUTLINE, stroke_width=LINE)
        doc.ellipse(128, 152, 30, 24, fill=lighten(fur, 0.35))
        for side in (-1, 1):
            doc.path(f"M{128 + side * 12},182l{side * 4},14l{side * 6},-10", stroke=OUTLINE, stroke_width=4,
                     stroke_linecap="round", stroke_linejoin="round")
        eyes(doc, 128, 124, 20, 13, "round", iris=darken(iris, 0.2))
        blush(doc, 128, 142, 36, 8)
        mouth(doc, 128, 146, 12, "fangs")
        if variant == 4:
            coin(doc, 186, 182, 18)
            for x, y, r in ((44, 60, 12), (214, 56, 10), (60, 196, 8)):
                sparkle(doc, x, y, r, "#fff8c0")


def bat_svg(variant):
    doc = Doc(256, 256)
    bat(doc, variant)
    return doc.text()


def surprise_box(doc, cx=128, cy=140, s=1.0):
    """A gift box with a big bow and a question mark: what is inside is a surprise."""
    with doc.group(transform=f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate(-128 -140)"):
        box, ribbon = "#8a4ad8", GOLD
        doc.rect(48, 108, 160, 120, rx=10, fill=soft(doc, box), stroke=OUTLINE, stroke_width=LINE * 1.2)
        doc.rect(48, 108, 160, 120, rx=10, fill=doc.linear([(0, "#000000", 0), (0.5, "#000000", 0),
                                                            (1, "#000000", 0.25)], 0, 0, 1, 0))
        doc.rect(38, 88, 180, 34, rx=8, fill=soft(doc, lighten(box, 0.1)), stroke=OUTLINE, stroke_width=LINE * 1.2)
        doc.rect(112, 88, 32, 140, fill=metal(doc, ribbon, 90), stroke=OUTLINE, stroke_width=LINE)
        for side in (-1, 1):
            doc.path(f"M128,86C{128 + side * 30},40 {128 + side * 86},54 {128 + side * 64},84"
                     f"Q{128 + side * 40},94 128,86Z",
                     fill=soft(doc, ribbon), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
            doc.path(f"M128,86Q{128 + side * 40},62 {128 + side * 56},78", stroke=darken(ribbon, 0.35), stroke_width=3)
        doc.circle(128, 86, 14, fill=soft(doc, ribbon), stroke=OUTLINE, stroke_width=LINE)
        write(doc, "?", 80, 172, 58, doc.linear([(0, "#ffffff"), (1, "#ffe27a")], 0, 0, 0, 1), weight=0.22)
        write(doc, "?", 178, 172, 58, doc.linear([(0, "#ffffff"), (1, "#ffe27a")], 0, 0, 0, 1), weight=0.22)
        doc.rect(56, 96, 60, 8, rx=4, fill="#ffffff", opacity=0.35)


def box():
    doc = Doc(256, 256)
    glow(doc, 128, 140, 124, "#c08aff", 0.6)
    doc.ellipse(128, 236, 90, 10, fill="#000000", opacity=0.28)
    surprise_box(doc)
    for x, y, r in ((36, 60, 12), (224, 96, 10), (220, 34, 7)):
        sparkle(doc, x, y, r, "#fff4ff")
    return doc.text()


def lollipop(doc, cx, cy, r, swirl="#ff5a9a", stick=True):
    """A swirl lollipop: a candy disc of radius r centred on (cx, cy), its stick below."""
    if stick:
        doc.rect(cx - r * 0.1, cy + r * 0.6, r * 0.2, r * 1.15, rx=r * 0.1, fill=doc.linear(
            [(0, "#ffffff"), (1, "#d8d0c8")], 0, 0, 1, 0), stroke=OUTLINE, stroke_width=r * 0.07)
    disc = f"M{num(cx - r)},{num(cy)}A{num(r)},{num(r)} 0 1 1 {num(cx + r)},{num(cy)}A{num(r)},{num(r)} 0 1 1 " \
           f"{num(cx - r)},{num(cy)}Z"
    doc.path(disc, fill="#fff4f8")
    with doc.clipped(disc):
        pts = []
        for i in range(120):
            t = i / 119
            a = t * 3.2 * 2 * math.pi
            pts.append((cx + math.cos(a) * r * 1.05 * t, cy + math.sin(a) * r * 1.05 * t))
        d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts)
        doc.path(d, stroke=swirl, stroke_width=r * 0.2, stroke_linecap="round", stroke_linejoin="round")
        doc.path(disc, fill=doc.radial([(0, "#ffffff", 0), (0.7, "#ffffff", 0), (1, darken(swirl, 0.4), 0.45)],
                                       cx=0.45, cy=0.4, r=0.6))
        doc.ellipse(cx - r * 0.35, cy - r * 0.45, r * 0.38, r * 0.2, fill="#ffffff", opacity=0.6,
                    transform=f"rotate(-30 {num(cx - r * 0.35)} {num(cy - r * 0.45)})")
    doc.path(disc, stroke=OUTLINE, stroke_width=r * 0.08)


def candy():
    doc = Doc(256, 256)
    lollipop(doc, 128, 100, 84)
    sparkle(doc, 206, 36, 12, "#ffffff")
    return doc.text()


def candy_piece(index):
    """A sweet that bursts out of a split candy."""
    doc = Doc(64, 64)
    if index == 1:
        star(doc, 32, 34, 26, "#ff7ab8", 0.5, width=3.5)
    elif index == 2:
        for side in (-1, 1):
            doc.poly([(32 + side * 12, 32), (32 + side * 28, 20), (32 + side * 28, 44)], fill=soft(doc, "#6ab8ff"),
                     stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
        doc.ellipse(32, 32, 16, 13, fill=soft(doc, "#4a9aff"), stroke=OUTLINE, stroke_width=3.5)
        doc.path("M24,28Q32,22 40,28", stroke="#ffffff", stroke_width=3, stroke_linecap="round")
    else:
        lollipop(doc, 32, 32, 22, "#ffb02a", stick=False)
    return doc.text()


def combo_result():
    """The picture of the combo result popup: a sweet jackpot of candy and medals in a burst of light,
    over a ribbon that carries the combo count."""
    doc = Doc(640, 400)
    rand = rng("combo result")
    glow(doc, 320, 170, 240, "#ffd45c", 0.7)
    burst(doc, 320, 170, 40, 230, 20, "#fff0a0", 0.5)
    for _ in range(26):
        x, y = rand.uniform(40, 600), rand.uniform(20, 300)
        colour = rand.choice(("#ff5a9a", "#6ab8ff", "#ffd23a", "#6ad86a", "#c08aff"))
        w, h = rand.uniform(8, 14), rand.uniform(4, 7)
        doc.rect(x - w / 2, y - h / 2, w, h, rx=2, fill=colour, transform=f"rotate({rand.uniform(0, 180):.0f} "
                                                                       f"{num(x)} {num(y)})")
    for x, y, r in ((170, 200, 44), (470, 196, 40), (226, 250, 34), (412, 250, 36)):
        coin(doc, x, y, r)
    lollipop(doc, 320, 134, 96)
    ribbon_band(doc, 320, 330, 560, 84)
    for x, y, r in ((96, 70, 16), (548, 60, 14), (470, 110, 10)):
        sparkle(doc, x, y, r, "#fffbe0")
    return doc.text()


# ---------------------------------------------------------------- rewarded-video buttons


def buff_icon(doc, cx, cy, lit):
    """Double ability: a fist of power with a bold x2."""
    glow_colour = "#ffe27a" if lit else "#9aa8c8"
    doc.poly([(cx - 6, cy - 70), (cx - 46, cy + 6), (cx - 14, cy + 6), (cx - 30, cy + 66), (cx + 26, cy - 18),
              (cx - 6, cy - 18), (cx + 14, cy - 70)],
             fill=doc.linear([(0, "#fff4b0" if lit else "#e0e4f0"), (1, "#ff9a1a" if lit else "#8a94b0")], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=LINE * 1.2, stroke_linejoin="round")
    write(doc, "x2", cx + 46, cy + 20, 44, doc.linear([(0, "#ffffff"), (1, glow_colour)], 0, 0, 0, 1), weight=0.24)


def _reward_button(colour):
    doc = Doc(256, 256)
    round_button(doc, 128, 122, 110, colour)
    doc.circle(128, 122, 88, fill=doc.radial([(0, lighten(colour, 0.35), 0.8), (1, darken(colour, 0.4), 0.9)]))
    return doc


def _finish(doc, badge=True):
    if badge:
        play_badge(doc, 204, 200, 30)
    return doc.text()


def buff(lit):
    doc = _reward_button("#ff8a1a" if lit else "#5a6480")
    buff_icon(doc, 108, 118, lit)
    if lit:
        for x, y, r in ((70, 60, 12), (196, 70, 9), (60, 180, 8)):
            sparkle(doc, x, y, r, "#fffbe0")
    return _finish(doc, badge=not lit)


def buff_fire():
    """Shown around the buff button while the buff runs: a ring of flames with an open middle."""
    doc = Doc(256, 256)
    glow(doc, 128, 128, 128, "#ff8a2a", 0.6)
    for k in range(12):
        a = k * 30
        x, y = polar((128, 128), 80, a - 90)
        with doc.group(transform=f"rotate({a} {num(x)} {num(y)})"):
            flame(doc, x, y + 10, 46, 46 + (k % 3) * 9, 0.15, outline=False)
    doc.circle(128, 128, 80, stroke="#ffd04a", stroke_width=6, opacity=0.7)
    return doc.text()


def reward_gems():
    doc = _reward_button("#2aa8b8")
    cut_gem(doc, 96, 138, 70)
    cut_gem(doc, 154, 138, 70)
    cut_gem(doc, 126, 104, 92)
    return _finish(doc)


def reward_box():
    doc = _reward_button("#8a4ad8")
    surprise_box(doc, 126, 126, 0.62)
    return _finish(doc)


def reward_candy():
    doc = _reward_button("#ff6aa8")
    lollipop(doc, 122, 100, 52)
    return _finish(doc)


PICTURES = {
    **{f"events/bat_{i}": (lambda i=i: bat_svg(i)) for i in range(1, 5)},
    "events/box": box, "events/candy": candy,
    **{f"events/candy_piece_{i}": (lambda i=i: candy_piece(i)) for i in range(1, 4)},
    "events/combo_result": combo_result,
    "ads/buff_on": lambda: buff(True), "ads/buff_off": lambda: buff(False), "ads/buff_fire": buff_fire,
    "ads/medal_500": reward_gems, "ads/box": reward_box, "ads/candy": reward_candy,
}

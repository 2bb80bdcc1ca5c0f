"""The gem shop's goods: four medal bundles of growing size, cards for the three spirits and the
snowman, the no-ad option, packs A, S and Z, gem icons, and the covers laid over goods already
bought or no longer on sale."""

from companions import SPIRITS, snowman_figure
from glyphs import write
from icons import GOLD, MEDAL_RED, coin, cut_gem, picture
from motifs import OUTLINE, burst, crown, flame, gem, glow, metal, rivet, soft, sparkle, wing
from svg import Doc, darken, lighten, num, rng
from widgets import card

LINE = 6.0


def coin_heap(doc, cx, base, count, r=24, seed="heap"):
    """Coins piled into a mound standing on `base`."""
    rand = rng(seed)
    rows = []
    left = count
    width = 1
    while left > 0:
        rows.append(min(width, left))
        left -= width
        width += 1
    rows.reverse()
    for row, n in enumerate(rows):
        y = base - r * 0.9 - row * r * 0.95
        for k in range(n):
            x = cx + (k - (n - 1) / 2) * r * 1.45 + rand.uniform(-4, 4)
            coin(doc, x, y + rand.uniform(-3, 3), r)


def chest(doc, cx, base, w, wood="#a0622e", trim=GOLD, lid_open=True, fill=None):
    """A treasure chest `w` wide standing on `base`; open, it shows what `fill` draws inside."""
    h = w * 0.5
    top = base - h
    if lid_open:
        doc.path(f"M{num(cx - w * 0.5)},{num(top)}L{num(cx - w * 0.44)},{num(top - h * 0.85)}Q{num(cx)},"
                 f"{num(top - h * 1.25)} {num(cx + w * 0.44)},{num(top - h * 0.85)}L{num(cx + w * 0.5)},{num(top)}Z",
                 fill=doc.linear([(0, darken(wood, 0.5)), (1, darken(wood, 0.2))], 0, 0, 0, 1), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
        doc.path(f"M{num(cx - w * 0.44)},{num(top - h * 0.85)}Q{num(cx)},{num(top - h * 1.25)} {num(cx + w * 0.44)},"
                 f"{num(top - h * 0.85)}", stroke=metal(doc, trim, 0), stroke_width=10)
        glow(doc, cx, top, w * 0.55, "#fff0a0", 0.9)
        if fill:
            fill(doc, cx, top + h * 0.12)
    body = f"M{num(cx - w / 2)},{num(top)}L{num(cx + w / 2)},{num(top)}L{num(cx + w * 0.47)},{num(base)}" \
           f"L{num(cx - w * 0.47)},{num(base)}Z"
    doc.path(body, fill=doc.linear([(0, lighten(wood, 0.2)), (1, darken(wood, 0.3))], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    with doc.clipped(body):
        for k in (1, 2):
            y = top + h * k / 3
            doc.line((cx - w / 2, y), (cx + w / 2, y), darken(wood, 0.4), 3)
    if not lid_open:
        doc.path(f"M{num(cx - w * 0.52)},{num(top + 4)}L{num(cx - w * 0.5)},{num(top - h * 0.4)}Q{num(cx)},"
                 f"{num(top - h * 0.8)} {num(cx + w * 0.5)},{num(top - h * 0.4)}L{num(cx + w * 0.52)},{num(top + 4)}Z",
                 fill=doc.linear([(0, lighten(wood, 0.3)), (1, wood)], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=LINE,
                 stroke_linejoin="round")
    for x in (cx - w * 0.36, cx + w * 0.36):
        doc.rect(x - w * 0.05, top - (0 if lid_open else h * 0.55), w * 0.1, base - top + (0 if lid_open else h * 0.55),
                 fill=metal(doc, trim, 90), stroke=OUTLINE, stroke_width=LINE * 0.7)
    doc.rect(cx - w * 0.5, top - 2, w, h * 0.14, fill=metal(doc, trim, 0), stroke=OUTLINE, stroke_width=LINE * 0.7)
    doc.rect(cx - w * 0.08, top + h * 0.1, w * 0.16, h * 0.34, rx=w * 0.03, fill=metal(doc, trim, 0), stroke=OUTLINE,
             stroke_width=LINE * 0.7)
    doc.circle(cx, top + h * 0.24, w * 0.025, fill=OUTLINE)
    for x in (cx - w * 0.44, cx + w * 0.44):
        rivet(doc, x, base - h * 0.12, w * 0.025, lighten(trim, 0.4))


def _coins_inside(count, r):
    def draw(doc, cx, base):
        coin_heap(doc, cx, base, count, r, seed=f"chest {count}")
    return draw


# ---------------------------------------------------------------- medal bundles


def draw_medal_heap(doc):
    glow(doc, 128, 160, 120, "#ffd45c", 0.5)
    doc.ellipse(128, 226, 96, 12, fill="#000000", opacity=0.25)
    coin_heap(doc, 128, 230, 10, 28)
    sparkle(doc, 60, 70, 14, "#fff8d0")
    sparkle(doc, 206, 90, 10, "#fff8d0")


def draw_medal_pouch(doc):
    glow(doc, 128, 150, 124, "#ffd45c", 0.55)
    doc.ellipse(128, 232, 100, 12, fill="#000000", opacity=0.25)
    bag = "#8a5a9a"
    doc.path("M84,98Q30,150 44,200Q58,236 128,236Q198,236 212,200Q226,150 172,98Z", fill=soft(doc, bag),
             stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M92,100L70,56Q104,68 128,48Q152,68 186,56L164,100Z", fill=soft(doc, lighten(bag, 0.1)), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    for x, y, r in ((104, 58, 18), (140, 50, 20), (162, 66, 16)):
        coin(doc, x, y, r)
    doc.path("M84,100Q128,114 172,100", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    doc.path("M84,100Q128,114 172,100", stroke=GOLD, stroke_width=8, stroke_linecap="round")
    coin(doc, 128, 168, 40)
    for x, y, r in ((48, 220, 20), (206, 224, 18), (80, 236, 14)):
        coin(doc, x, y, r)


def draw_medal_king_box(doc):
    glow(doc, 128, 140, 128, "#ffd45c", 0.6)
    doc.ellipse(128, 234, 110, 12, fill="#000000", opacity=0.25)
    chest(doc, 128, 232, 200, fill=_coins_inside(6, 22))
    crown(doc, 196, 70, 54, 40)


def draw_medal_god_box(doc):
    glow(doc, 128, 128, 128, "#fff0a0", 0.85)
    burst(doc, 128, 120, 40, 128, 16, "#fff4c0", 0.45)
    for side in (-1, 1):
        wing(doc, (128 + side * 70, 160), 54, side, "#fffaf0", 4)
    doc.ellipse(128, 236, 110, 12, fill="#000000", opacity=0.25)

    def riches(doc, cx, base):
        coin_heap(doc, cx, base, 6, 21, seed="god box")
        gem(doc, cx - 40, base - 46, 13, "#e8142e")
        gem(doc, cx + 42, base - 40, 12, "#2ab8ff", "diamond")

    chest(doc, 128, 234, 188, wood="#c8202a", trim=GOLD, fill=riches)
    crown(doc, 128, 62, 80, 56)
    for x, y, r in ((30, 40, 12), (226, 44, 12), (224, 200, 9)):
        sparkle(doc, x, y, r, "#ffffff")


# ---------------------------------------------------------------- cards


CARD_COLOURS = ["#e8a818", "#e8502a", "#3aa84a"]


def spirit_card(index):
    doc = Doc(256, 320)
    draw_spirit_card(doc, index)
    return doc.text()


def draw_spirit_card(doc, index):
    card(doc, 6, 6, 244, 308, CARD_COLOURS[index - 1])
    with doc.group(transform="translate(128 168) scale(0.86) translate(-128 -128)"):
        SPIRITS[index - 1](doc)
    for x, y in ((40, 40), (216, 40), (40, 280), (216, 280)):
        sparkle(doc, x, y, 8, "#fffbe0")


def snowman_card():
    doc = Doc(256, 320)
    card(doc, 6, 6, 244, 308, "#3a8ad8")
    with doc.group(transform="translate(128 170) scale(0.9) translate(-128 -128)"):
        snowman_figure(doc)
    return doc.text()


# ---------------------------------------------------------------- no-ad and packs


def no_ad_sign(doc, cx, cy, s=1.0):
    """A little screen showing AD, struck through by a red no-entry ring."""
    with doc.group(transform=f"translate({num(cx)} {num(cy)}) scale({num(s)}) translate(-128 -128)"):
        doc.rect(38, 62, 180, 124, rx=18, fill=metal(doc, "#5a6070", 20), stroke=OUTLINE, stroke_width=LINE)
        doc.rect(52, 74, 152, 100, rx=10, fill=doc.linear([(0, "#3a6ad8"), (1, "#1a2a6a")], 0, 0, 1, 1),
                 stroke=OUTLINE, stroke_width=4)
        write(doc, "AD", 128, 124, 56, "#ffffff", weight=0.18)
        doc.path("M100,186L86,214M156,186L170,214M72,214L184,214", stroke=OUTLINE, stroke_width=12,
                 stroke_linecap="round")
        doc.path("M100,186L86,214M156,186L170,214M72,214L184,214", stroke="#8a90a0", stroke_width=6,
                 stroke_linecap="round")
        ring = "M128,34A94,94 0 1 1 127.9,34ZM194.5,61.5L61.5,194.5"
        doc.path(ring, stroke=OUTLINE, stroke_width=30)
        doc.path(ring, stroke="#e8242a", stroke_width=20)
        doc.path("M128,38A90,90 0 0 0 52,86", stroke="#ff8a80", stroke_width=5, stroke_linecap="round")


def draw_no_ad(doc):
    glow(doc, 128, 128, 124, "#ff6a5a", 0.35)
    no_ad_sign(doc, 128, 128)


PACKS = {  # letter: chest wood, trim, letter colour, aura, coins
    "A": ("#4a7ad8", "#c8d0dc", "#e8f4ff", "#8ac8ff", 5),
    "S": ("#7a3ad8", GOLD, "#fff4b0", "#d08aff", 6),
    "Z": ("#c8202a", GOLD, "#ffe27a", "#ff8a2a", 6),
}


def draw_pack(doc, letter):
    wood, trim, ink_colour, aura, coins = PACKS[letter]
    glow(doc, 128, 128, 128, aura, 0.75)
    if letter == "Z":
        for x, h, lean in ((50, 120, -0.3), (206, 120, 0.3), (90, 150, -0.1), (166, 150, 0.1)):
            flame(doc, x, 214, 70, h, lean)
    if letter != "A":
        burst(doc, 128, 130, 30, 128, 14, lighten(aura, 0.5), 0.4)
    doc.ellipse(128, 238, 104, 11, fill="#000000", opacity=0.28)

    def goods(doc, cx, base):
        coin_heap(doc, cx, base, coins, 20, seed=f"pack {letter}")
        if letter != "A":
            gem(doc, cx + 44, base - 34, 11, "#e8142e" if letter == "Z" else "#2ab8ff", "diamond")

    chest(doc, 128, 236, 176, wood=wood, trim=trim, fill=goods)
    # the letter on a medallion over the chest, the no-ad badge in a corner
    doc.circle(128, 172, 34, fill=metal(doc, trim, 30), stroke=OUTLINE, stroke_width=LINE)
    doc.circle(128, 172, 26, fill=doc.radial([(0, lighten(wood, 0.3)), (1, darken(wood, 0.4))]), stroke=OUTLINE,
               stroke_width=3)
    write(doc, letter, 128, 172, 30, ink_colour, weight=0.22)
    no_ad_sign(doc, 208, 52, 0.32)
    if letter == "Z":
        crown(doc, 128, 44, 60, 40)


# ---------------------------------------------------------------- gems and covers


def gem_small():
    """The gem price icon, drawn bold so it reads at label size."""
    doc = Doc(64, 64)
    cut_gem(doc, 32, 33, 60)
    return doc.text()


def draw_gem_pile(doc):
    glow(doc, 128, 150, 124, "#2ee6f0", 0.55)
    doc.ellipse(128, 232, 100, 12, fill="#000000", opacity=0.25)
    for x, y, size in ((72, 196, 78), (184, 196, 78), (100, 176, 84), (160, 170, 88), (128, 136, 120)):
        cut_gem(doc, x, y, size)
    sparkle(doc, 50, 70, 14, "#e8ffff")
    sparkle(doc, 212, 80, 10, "#e8ffff")


def _cover(doc):
    doc.rect(6, 6, 244, 244, rx=32, fill="#140c08", fill_opacity=0.62, stroke=OUTLINE, stroke_width=LINE)


def cover_owned():
    """Laid over goods already bought: a shaded tile with a green tick."""
    doc = Doc(256, 256)
    _cover(doc)
    doc.circle(128, 128, 66, fill=doc.linear([(0, "#8af07a"), (1, "#2a9a3a")], 0, 0, 0, 1), stroke=OUTLINE,
               stroke_width=LINE)
    doc.circle(128, 128, 56, stroke="#c8ffc0", stroke_width=4, opacity=0.7)
    tick = "M94,130L118,154L164,104"
    doc.path(tick, stroke=OUTLINE, stroke_width=30, stroke_linecap="round", stroke_linejoin="round")
    doc.path(tick, stroke="#ffffff", stroke_width=16, stroke_linecap="round", stroke_linejoin="round")
    return doc.text()


def cover_locked():
    """Laid over goods no longer on sale: a shaded tile with a red no-entry sign."""
    doc = Doc(256, 256)
    _cover(doc)
    ring = "M128,66A62,62 0 1 1 127.9,66ZM171.8,84.2L84.2,171.8"
    doc.path(ring, stroke=OUTLINE, stroke_width=28)
    doc.path(ring, stroke=MEDAL_RED, stroke_width=18)
    return doc.text()


PICTURES = {
    "shop/medal_10000": picture(draw_medal_heap), "shop/medal_55000": picture(draw_medal_pouch),
    "shop/medal_125000": picture(draw_medal_king_box), "shop/medal_270000": picture(draw_medal_god_box),
    **{f"shop/spirit_{i}": (lambda i=i: spirit_card(i)) for i in range(1, 4)},
    "shop/snowman": snowman_card, "shop/no_ad": picture(draw_no_ad),
    **{f"shop/pack_{k.lower()}": picture(lambda doc, k=k: draw_pack(doc, k)) for k in PACKS},
    "shop/gem_small": gem_small, "shop/gem_pile": picture(draw_gem_pile),
    "shop/cover_owned": cover_owned, "shop/cover_locked": cover_locked,
}

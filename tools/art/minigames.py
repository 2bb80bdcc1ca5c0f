"""The candy run's candies in more flavours, its hint banner, and the treasure of the three secret swipe
codes (a chest that grows richer from the first code to the third, under as many stars)."""

from events import lollipop
from motifs import OUTLINE, burst, glow, sparkle, star
from shop import chest, coin_heap
from svg import Doc, darken, lighten, num, rng
from widgets import rounded_rect_d

LINE = 5.0
PINK = "#e8407a"
# The flavours beside the pink candy of the candy reward: blue, orange and green swirls.
FLAVOURS = ["#3a8aff", "#ff8a1a", "#2ab85a"]


def candy_flavour(index):
    """A candy as the pink one is drawn, with another swirl."""
    doc = Doc(256, 256)
    lollipop(doc, 128, 100, 84, FLAVOURS[index - 1])
    sparkle(doc, 206, 36, 12, "#ffffff")
    return doc.text()


def candy_hint():
    """A soft pink banner edged with a candy-cane stripe, a lollipop at each end; the hint's text sits
    on its middle, so the middle stays plain and dark enough for white lettering."""
    doc = Doc(560, 96)
    x, y, w, h = 30, 10, 500, 76
    outer = rounded_rect_d(x, y, w, h, h / 2)
    doc.path(outer, fill="#ffffff", stroke=OUTLINE, stroke_width=LINE)
    with doc.clipped(outer):
        stripes = "".join(f"M{num(x + k * 26)},{num(y - 10)}l40,{num(h + 20)}l14,0l-40,{num(-h - 20)}Z"
                          for k in range(-3, int(w / 26) + 3))
        doc.path(stripes, fill=PINK)
    inner = rounded_rect_d(x + 9, y + 9, w - 18, h - 18, (h - 18) / 2)
    doc.path(inner, fill=doc.linear([(0, lighten(PINK, 0.1)), (0.5, darken(PINK, 0.25)), (1, darken(PINK, 0.45))],
                                    0, 0, 0, 1), stroke=darken(PINK, 0.55), stroke_width=3)
    doc.rect(x + 40, y + 14, w - 80, 12, rx=6, fill="#ffffff", opacity=0.28)
    for cx, swirl in ((30, "#ff5a9a"), (530, "#6ab8ff")):
        lollipop(doc, cx, 48, 30, swirl, stick=False)
    for sx, sy, r in ((74, 14, 7), (486, 84, 6), (300, 8, 5)):
        sparkle(doc, sx, sy, r, "#fffbe0")
    return doc.text()


HIDDEN_CHESTS = [  # wood, coins inside, glow colour, rays
    ("#a0622e", 3, "#ffd45c", 12),
    ("#6a3aa8", 6, "#ffe27a", 16),
    ("#c8202a", 10, "#fff0a0", 22),
]


def hidden_reward(tier):
    """The treasure of secret code `tier` (1 to 3): an open chest of medals in a burst of light, more
    of everything for the harder codes, and `tier` stars over it."""
    wood, coins, light, rays = HIDDEN_CHESTS[tier - 1]
    doc = Doc(300, 300)
    rand = rng(f"hidden reward {tier}")
    glow(doc, 150, 170, 150, light, 0.55 + 0.1 * tier)
    burst(doc, 150, 170, 40, 150, rays, lighten(light, 0.4), 0.35 + 0.05 * tier, turn=rand.uniform(0, 30))
    doc.ellipse(150, 276, 120, 14, fill="#000000", opacity=0.25)

    def riches(d, cx, base):
        coin_heap(d, cx, base, coins, 22 - tier, seed=f"hidden chest {tier}")

    chest(doc, 150, 272, 170 + tier * 15, wood=wood, fill=riches)
    for k in range(tier):
        cx = 150 + (k - (tier - 1) / 2) * 60
        star(doc, cx, 52 - (8 if tier == 3 and k == 1 else 0), 24, "#ffd23a", 0.48, width=4)
    for _ in range(3 + tier * 2):
        sparkle(doc, rand.uniform(20, 280), rand.uniform(80, 240), rand.uniform(6, 12), "#fffbe0")
    if tier >= 2:
        for side in (-1, 1):
            coin_heap(doc, 150 + side * (118 + tier * 4), 282, 1 + tier // 2, 16, seed=f"spill {tier} {side}")
    return doc.text()


PICTURES = {
    **{f"events/candy_flavour_{i}": (lambda i=i: candy_flavour(i)) for i in range(1, 4)},
    "events/candy_hint": candy_hint,
    **{f"events/hidden_reward_{i}": (lambda i=i: hidden_reward(i)) for i in range(1, 4)},
}

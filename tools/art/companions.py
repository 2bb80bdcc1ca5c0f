"""The forge's companions: the four spirits and the archer's arrow, the creature from egg to holy
dragon with its fire breath and panel pictures, the snowman with its snow, and the brazier.

Characters stand in a 256 x 256 box like the bosses and share their drawing kit, so a spirit can be
put on a shop card or a tutorial page by drawing it into another picture under a transform."""

from bosses import blob, blush, eyes, limb, mouth, shape, tube
from icons import GOLD, coin, hammer_shape
from motifs import OUTLINE, burst, flame, gem, glow, horn, metal, rivet, soft, sparkle, star, wing
from svg import Doc, darken, lighten, num, polar, rng

LINE = 5.0


def spirit_tail(doc, colour, x=128, y=150, curl=1):
    """The wisp a floating spirit trails instead of legs, curling to one side."""
    c = curl
    d = (f"M{x - 50},{y}Q{x - 44},{y + 58} {x + c * 6},{y + 72}Q{x + c * 46},{y + 80} {x + c * 50},{y + 52}"
         f"Q{x + c * 34},{y + 64} {x + c * 20},{y + 54}Q{x + c * 44},{y + 34} {x + 50},{y}Z")
    shape(doc, d, colour, 0.3)


def clover(doc, cx, cy, r, colour="#4ac85a"):
    leaf = "M0,0C-0.9,-0.3 -0.9,-1.3 -0.2,-1.1Q0,-1 0,-0.75Q0,-1 0.2,-1.1C0.9,-1.3 0.9,-0.3 0,0Z"
    for a in (45, 135, 225, 315):
        doc.path(leaf, fill=soft(doc, colour), stroke=OUTLINE, stroke_width=0.14, stroke_linejoin="round",
                 transform=f"translate({num(cx)} {num(cy)}) scale({num(r)}) rotate({a})")


# ---------------------------------------------------------------- the spirits


def lucky_spirit(doc):
    """Spirit 1, the jackpot spirit: a golden puff with a four-leaf clover, hugging a coin."""
    body = "#ffd23a"
    glow(doc, 128, 120, 124, "#ffe27a", 0.6)
    spirit_tail(doc, body, y=146)
    tube(doc, "M128,62Q124,44 138,30", "#3aa84a", 6)
    clover(doc, 140, 26, 17)
    blob(doc, 128, 112, 70, 62, body)
    doc.ellipse(100, 80, 20, 12, fill="#ffffff", opacity=0.45, transform="rotate(-25 100 80)")
    eyes(doc, 128, 108, 26, 15, "round", iris="#7a4a12")
    blush(doc, 128, 128, 46, 10)
    mouth(doc, 128, 130, 13, "open")
    coin(doc, 128, 178, 30)
    for side in (-1, 1):
        doc.ellipse(128 + side * 30, 170, 14, 12, fill=soft(doc, body), stroke=OUTLINE, stroke_width=LINE)
    for x, y, r in ((50, 60, 13), (210, 74, 10), (214, 176, 12), (44, 170, 8)):
        sparkle(doc, x, y, r, "#fff6c0")


def anvil_spirit(doc):
    """Spirit 2, the anvil spirit: an ember smith with flame hair, an apron and a raised hammer."""
    skin = "#ff7a3a"
    glow(doc, 128, 130, 120, "#ff8a2a", 0.5)
    for x, h, lean in ((92, 60, -0.25), (128, 84, 0.05), (162, 64, 0.3)):
        flame(doc, x, 84, 48, h, lean)
    limb(doc, (108, 206), (104, 232), 22, "#5a3a2a")
    limb(doc, (148, 206), (152, 232), 22, "#5a3a2a")
    for x in (102, 154):
        doc.ellipse(x, 234, 18, 9, fill=soft(doc, "#3a2a22"), stroke=OUTLINE, stroke_width=LINE)
    shape(doc, "M80,150Q128,132 176,150L184,214Q128,228 72,214Z", skin)
    shape(doc, "M94,152L162,152L168,212Q128,222 88,212Z", "#8a5430")
    doc.path("M94,156Q128,168 162,156", stroke=darken("#8a5430", 0.4), stroke_width=3)
    rivet(doc, 100, 160, 4, "#d8b070")
    rivet(doc, 156, 160, 4, "#d8b070")
    tube(doc, "M84,168Q62,170 60,146", skin, 18)
    hammer_shape(doc, 200, 30, 66, angle=15)
    tube(doc, "M172,168Q194,150 190,116", skin, 18)
    doc.circle(190, 112, 12, fill=soft(doc, skin), stroke=OUTLINE, stroke_width=LINE)
    doc.circle(60, 142, 12, fill=soft(doc, skin), stroke=OUTLINE, stroke_width=LINE)
    blob(doc, 128, 112, 56, 50, skin)
    eyes(doc, 128, 108, 22, 13, "round", iris="#5a1a0a")
    doc.path("M96,88L118,94M160,88L138,94", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    blush(doc, 128, 126, 38, 9, "#ff3a2a")
    mouth(doc, 128, 128, 14, "grin")
    for x, y, r in ((48, 96, 6), (214, 196, 5), (40, 200, 4)):
        doc.circle(x, y, r, fill="#ffd45c")


def archer_spirit(doc):
    """Spirit 3, the bow spirit: a leaf-hooded sylph with a bow, looking to the right."""
    skin, leaf = "#d8f4c0", "#3aa84a"
    glow(doc, 128, 122, 120, "#9aff8a", 0.4)
    # quiver on the back
    with doc.group(transform="rotate(-24 86 120)"):
        doc.rect(70, 84, 30, 84, rx=10, fill=soft(doc, "#a0622e"), stroke=OUTLINE, stroke_width=LINE)
        for x in (78, 92):
            doc.poly([(x - 6, 84), (x, 60), (x + 6, 84)], fill="#f0f0e0", stroke=OUTLINE, stroke_width=3,
                     stroke_linejoin="round")
    spirit_tail(doc, lighten(leaf, 0.35), x=118, y=150, curl=-1)
    with doc.group(transform="translate(-8 0)"):
        blob(doc, 124, 116, 54, 50, skin)
        # leaf hood with a pointed tip
        shape(doc, "M70,122Q58,60 106,44Q136,30 170,18Q160,42 174,66Q188,96 178,124Q166,94 126,88Q92,90 70,122Z", leaf)
        doc.path("M108,50Q132,58 160,32M118,70Q140,64 166,56", stroke=darken(leaf, 0.4), stroke_width=3.5,
                 stroke_linecap="round")
        for side in (-1, 1):
            x = 124 + side * 52
            doc.poly([(x, 106), (x + side * 26, 90), (x, 124)], fill=soft(doc, skin), stroke=OUTLINE,
                     stroke_width=LINE, stroke_linejoin="round")
        eyes(doc, 130, 120, 20, 13, "round", iris="#2a7a3a", look=(0.6, 0.0))
        blush(doc, 130, 138, 34, 8)
        mouth(doc, 134, 142, 9, "smile")
    # the bow, drawn and aimed to the right
    doc.path("M204,58Q244,128 204,198", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    doc.path("M204,58Q244,128 204,198", stroke=metal(doc, "#c8903a", 90), stroke_width=8, stroke_linecap="round")
    doc.path("M204,58L174,128L204,198", stroke="#f8f4e0", stroke_width=2.5)
    tube(doc, "M150,178Q178,156 174,130", skin, 12)
    doc.line((166, 128), (238, 128), OUTLINE, 9)
    doc.line((166, 128), (234, 128), "#b07a3a", 4)
    doc.poly([(232, 120), (252, 128), (232, 136)], fill=metal(doc, "#d8e0ea", 0), stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round")
    doc.poly([(164, 128), (156, 119), (172, 119), (178, 128), (172, 137), (156, 137)], fill="#ff5a4a", stroke=OUTLINE,
             stroke_width=2.5, stroke_linejoin="round")
    doc.circle(176, 128, 9, fill=soft(doc, skin), stroke=OUTLINE, stroke_width=LINE * 0.8)
    sparkle(doc, 56, 50, 10, "#e8ffd8")
    sparkle(doc, 222, 52, 8, "#e8ffd8")


def koon_spirit(doc):
    """Spirit 4: a furry blue giant that pays medals for each thundering blow of its mallet."""
    fur = "#6a86e8"
    doc.ellipse(128, 240, 92, 11, fill="#000000", opacity=0.28)
    limb(doc, (100, 206), (96, 230), 30, fur)
    limb(doc, (156, 206), (160, 230), 30, fur)
    body = ("M58,150Q50,96 84,74Q128,50 172,74Q206,96 198,150L200,206Q190,222 170,214Q150,228 128,216"
            "Q106,228 86,214Q66,222 56,206Z")
    shape(doc, body, fur)
    doc.path("M92,140Q128,128 164,140L166,200Q128,212 90,200Z", fill=lighten(fur, 0.45), stroke=OUTLINE,
             stroke_width=LINE * 0.8)
    coin(doc, 128, 172, 20)
    for side in (-1, 1):
        horn(doc, (128 + side * 34, 70), (128 + side * 56, 34), 18, "#f4e8c8", -side * 0.35)
    doc.ellipse(128, 106, 46, 30, fill=lighten(fur, 0.5), stroke=OUTLINE, stroke_width=LINE * 0.8)
    eyes(doc, 128, 100, 20, 11, "round", iris="#1a2a6a")
    doc.path("M94,82L118,90M162,82L138,90", stroke=OUTLINE, stroke_width=7, stroke_linecap="round")
    mouth(doc, 128, 116, 16, "fangs")
    tube(doc, "M64,150Q40,170 62,190", fur, 24)
    # the mallet resting on its shoulder, head up to the right
    with doc.group(transform="translate(196 54) rotate(23.5)"):
        limb(doc, (0, 30), (0, 136), 12, "#8a5a30")
        doc.rect(-46, -30, 92, 60, rx=16, fill=doc.linear([(0, "#c8925a"), (0.5, "#a0683a"), (1, "#6a4020")],
                                                          0, 0, 1, 0), stroke=OUTLINE, stroke_width=LINE * 1.2)
        for x in (-32, 32):
            doc.rect(x - 7, -32, 14, 64, rx=5, fill=metal(doc, "#9aa0aa", 90), stroke=OUTLINE, stroke_width=4)
        doc.ellipse(0, -18, 26, 6, fill="#ffffff", opacity=0.3)
    tube(doc, "M192,150Q206,136 178,118", fur, 24)
    doc.circle(176, 114, 15, fill=soft(doc, fur), stroke=OUTLINE, stroke_width=LINE)
    doc.circle(64, 190, 15, fill=soft(doc, fur), stroke=OUTLINE, stroke_width=LINE)
    for x, y in ((70, 120), (186, 176), (110, 204)):
        doc.path(f"M{x},{y}q6,-8 12,0", stroke=darken(fur, 0.35), stroke_width=3, stroke_linecap="round")


SPIRITS = [lucky_spirit, anvil_spirit, archer_spirit, koon_spirit]


def spirit_svg(index):
    doc = Doc(256, 256)
    SPIRITS[index - 1](doc)
    return doc.text()


def arrow():
    """Spirit 3's homing arrow, pointing right, trailing green light."""
    doc = Doc(256, 96)
    trail = doc.linear([(0, "#9aff8a", 0), (1, "#9aff8a", 0.7)], 0, 0, 1, 0)
    doc.path("M8,48Q80,30 150,44L150,52Q80,66 8,48Z", fill=trail)
    doc.line((40, 48), (214, 48), OUTLINE, 12)
    doc.line((40, 48), (212, 48), metal(doc, "#c08a4a", 0), 6)
    for dy in (-1, 1):
        doc.path(f"M40,48L20,{48 + dy * 22}L60,{48 + dy * 22}L76,48Z", fill=soft(doc, "#4ac85a"), stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round")
    doc.poly([(204, 32), (248, 48), (204, 64), (212, 48)], fill=metal(doc, "#e0e8f0", 0), stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    sparkle(doc, 232, 30, 8, "#e8ffd8")
    return doc.text()


# ---------------------------------------------------------------- the creature

HOLY = "#fff4dc"       # the creature's pale scales
BELLY = "#ffd79a"
MEMBRANE = "#8ad8ff"   # the light blue of its wings


def dragon_wing(doc, root, span, side, membrane=MEMBRANE, bone=HOLY, lift=0.0):
    """A bat-like dragon wing: an arm to the wrist, three fingers and a scalloped membrane."""
    with doc.group(transform=f"translate({num(root[0])} {num(root[1])}) scale({side} 1) rotate({num(-lift)})"):
        s = span
        wrist = (0.5 * s, -0.78 * s)
        tips = [(1.0 * s, -0.58 * s), (0.98 * s, -0.12 * s), (0.72 * s, 0.26 * s)]
        d = f"M0,0L{num(wrist[0])},{num(wrist[1])}L{num(tips[0][0])},{num(tips[0][1])}"
        for a, b in zip(tips, tips[1:] + [(0.12 * s, 0.2 * s)]):
            mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
            ctrl = (mid[0] - (mid[0] - wrist[0]) * 0.35, mid[1] - (mid[1] - wrist[1]) * 0.35)
            d += f"Q{num(ctrl[0])},{num(ctrl[1])} {num(b[0])},{num(b[1])}"
        d += "Z"
        doc.path(d, fill=doc.linear([(0, lighten(membrane, 0.45)), (1, darken(membrane, 0.2))], 0, 0, 1, 1),
                 stroke=OUTLINE, stroke_width=s * 0.04, stroke_linejoin="round")
        for t in tips:
            doc.line(wrist, t, bone, s * 0.035)
        tube_d = f"M0,0L{num(wrist[0])},{num(wrist[1])}"
        doc.path(tube_d, stroke=OUTLINE, stroke_width=s * 0.12, stroke_linecap="round")
        doc.path(tube_d, stroke=bone, stroke_width=s * 0.07, stroke_linecap="round")
        doc.poly([(wrist[0] - 4, wrist[1] + 2), (wrist[0] + 2, wrist[1] - s * 0.14), (wrist[0] + 8, wrist[1] + 2)],
                 fill="#ffe27a", stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")


def dragon_head(doc, cx, cy, s, scale=HOLY, horn_colour="#ffd45c", eye_iris="#2a8ad8"):
    """A round, friendly dragon head with a snout, horns and big eyes, about 2 s wide."""
    for side in (-1, 1):
        horn(doc, (cx + side * s * 0.5, cy - s * 0.55), (cx + side * s * 0.95, cy - s * 1.25), s * 0.26,
             horn_colour, -side * 0.4)
    for side in (-1, 1):
        doc.poly([(cx + side * s * 0.8, cy - s * 0.15), (cx + side * s * 1.25, cy - s * 0.35),
                  (cx + side * s * 0.9, cy + s * 0.15)], fill=soft(doc, MEMBRANE), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
    blob(doc, cx, cy, s * 0.95, s * 0.85, scale)
    doc.ellipse(cx, cy + s * 0.42, s * 0.62, s * 0.4, fill=soft(doc, lighten(BELLY, 0.3)), stroke=OUTLINE,
                stroke_width=LINE)
    for side in (-1, 1):
        doc.ellipse(cx + side * s * 0.2, cy + s * 0.36, s * 0.06, s * 0.04, fill=OUTLINE)
    eyes(doc, cx, cy - s * 0.1, s * 0.38, s * 0.24, "round", iris=eye_iris)
    blush(doc, cx, cy + s * 0.2, s * 0.66, s * 0.14)
    mouth(doc, cx, cy + s * 0.56, s * 0.2, "smile")


def egg(doc):
    """The dragon egg in its straw nest, glowing softly."""
    glow(doc, 128, 124, 126, "#ffe8a0", 0.55)
    shell = "M128,32C190,32 206,144 200,176C192,222 64,222 56,176C50,144 66,32 128,32Z"
    doc.path(shell, fill=doc.radial([(0, "#ffffff"), (0.55, HOLY), (1, "#e8c89a")], cx=0.38, cy=0.3, r=0.8),
             stroke=OUTLINE, stroke_width=LINE * 1.2)
    with doc.clipped(shell):
        for x, y, r, colour in ((98, 84, 14, "#ffb0c8"), (154, 114, 18, "#8ad8ff"), (104, 154, 16, "#ffd45c"),
                                (162, 176, 12, "#ffb0c8"), (128, 54, 9, "#8ad8ff"), (76, 124, 9, "#8ad8ff")):
            doc.circle(x, y, r, fill=colour, stroke=darken(colour, 0.3), stroke_width=2.5)
    doc.ellipse(100, 76, 16, 28, fill="#ffffff", opacity=0.6, transform="rotate(20 100 76)")
    straw = "#d8a44a"
    doc.path("M24,194Q128,254 232,194Q224,236 128,240Q32,236 24,194Z", fill=soft(doc, straw), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    rand = rng("nest")
    for _ in range(16):
        x, y, a = rand.uniform(36, 220), rand.uniform(202, 230), rand.uniform(-25, 25)
        doc.line(polar((x, y), 16, a), polar((x, y), -16, a), darken(straw, rand.uniform(0.2, 0.45)), 3)
    for x, y, r in ((46, 52, 12), (212, 80, 10), (200, 28, 7)):
        sparkle(doc, x, y, r, "#fff8d8")


def baby_dragon(doc):
    """Form 1 (levels 1-5): a hatchling peeking out of the lower half of its shell."""
    glow(doc, 128, 130, 120, "#ffe8a0", 0.45)
    doc.ellipse(128, 240, 80, 10, fill="#000000", opacity=0.25)
    tube(doc, "M176,196Q214,196 212,160", HOLY, 14)
    doc.poly([(206, 150), (222, 140), (218, 162)], fill="#ffd45c", stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round")
    for side in (-1, 1):
        dragon_wing(doc, (128 + side * 40, 150), 56, side, lift=-10)
    blob(doc, 128, 168, 50, 46, HOLY)
    doc.ellipse(128, 178, 30, 30, fill=soft(doc, BELLY), stroke=OUTLINE, stroke_width=LINE * 0.8)
    dragon_head(doc, 128, 100, 58)
    # the lower half of the shell it still sits in
    half = "M62,176L80,160L98,178L116,158L134,178L152,160L172,178L194,164Q204,236 128,238Q52,236 62,176Z"
    doc.path(half, fill=doc.radial([(0, "#ffffff"), (0.6, HOLY), (1, "#e8c89a")], cx=0.4, cy=0.3),
             stroke=OUTLINE, stroke_width=LINE * 1.1, stroke_linejoin="round")
    for x, y, r, colour in ((96, 206, 10, "#ffb0c8"), (150, 212, 12, "#8ad8ff"), (176, 194, 7, "#ffd45c")):
        doc.circle(x, y, r, fill=colour, stroke=darken(colour, 0.3), stroke_width=2.5)
    for side in (-1, 1):
        doc.ellipse(128 + side * 40, 172, 11, 9, fill=soft(doc, HOLY), stroke=OUTLINE, stroke_width=LINE)
    sparkle(doc, 48, 70, 10, "#fff8d8")
    sparkle(doc, 214, 96, 8, "#fff8d8")


def young_dragon(doc):
    """Form 2 (levels 6-15): standing up, wings spread, small horns grown into a crest."""
    glow(doc, 128, 124, 126, "#bfe8ff", 0.5)
    doc.ellipse(128, 240, 86, 11, fill="#000000", opacity=0.28)
    for side in (-1, 1):
        dragon_wing(doc, (128 + side * 34, 128), 92, side, lift=6)
    tube(doc, "M160,206Q224,214 222,164Q220,140 236,130", HOLY, 16)
    doc.poly([(230, 118), (250, 120), (238, 140)], fill="#ffd45c", stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round")
    limb(doc, (106, 206), (100, 230), 24, HOLY)
    limb(doc, (150, 206), (156, 230), 24, HOLY)
    for x in (98, 158):
        for k in (-1, 0, 1):
            doc.circle(x + k * 8, 236, 4, fill="#ffd45c", stroke=OUTLINE, stroke_width=2)
    shape(doc, "M86,150Q128,124 170,150L176,210Q128,226 80,210Z", HOLY)
    doc.path("M104,150Q128,140 152,150L156,206Q128,216 100,206Z", fill=soft(doc, BELLY), stroke=OUTLINE,
             stroke_width=LINE * 0.8)
    for y in (164, 180, 196):
        doc.path(f"M106,{y}Q128,{y + 6} 150,{y}", stroke=darken(BELLY, 0.3), stroke_width=2.5)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 42},160Q{128 + side * 60},180 {128 + side * 48},192", HOLY, 14)
    dragon_head(doc, 128, 92, 56, horn_colour="#ffcf3a")
    gem(doc, 128, 52, 8, "#4ab8ff", "diamond")
    for x, y, r in ((40, 44, 10), (222, 60, 8), (30, 180, 7)):
        sparkle(doc, x, y, r, "#e8f8ff")


def holy_dragon(doc):
    """Form 3 (levels 16-30): the holy-light dragon, feathered wings of light, a halo and gold plate."""
    glow(doc, 128, 118, 128, "#fff0a0", 0.75)
    burst(doc, 128, 92, 40, 128, 16, "#fff6c8", 0.35)
    for side in (-1, 1):
        wing(doc, (128 + side * 34, 130), 78, side, "#fffaf0", 5)
    doc.ellipse(128, 240, 90, 11, fill="#000000", opacity=0.28)
    tube(doc, "M166,206Q222,220 220,170Q218,146 236,136", HOLY, 18)
    doc.poly([(228, 122), (246, 128), (234, 146)], fill=GOLD, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    limb(doc, (104, 206), (98, 230), 26, HOLY)
    limb(doc, (152, 206), (158, 230), 26, HOLY)
    for x in (98, 158):
        doc.rect(x - 16, 222, 32, 14, rx=6, fill=metal(doc, GOLD, 0), stroke=OUTLINE, stroke_width=3.5)
    shape(doc, "M82,148Q128,120 174,148L180,212Q128,228 76,212Z", HOLY)
    # gold breastplate with a sun jewel
    doc.path("M96,146Q128,132 160,146L156,190Q128,206 100,190Z", fill=metal(doc, GOLD, 20), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    gem(doc, 128, 166, 13, "#4ab8ff", setting=GOLD)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 46},158Q{128 + side * 66},180 {128 + side * 52},196", HOLY, 16)
    doc.ellipse(128, 18, 40, 10, stroke=OUTLINE, stroke_width=11)
    doc.ellipse(128, 18, 40, 10, stroke="#fff0a0", stroke_width=6)
    dragon_head(doc, 128, 90, 58, horn_colour=GOLD, eye_iris="#d89a1a")
    doc.poly([(112, 46), (128, 30), (144, 46), (128, 54)], fill=metal(doc, GOLD, 20), stroke=OUTLINE, stroke_width=3.5,
             stroke_linejoin="round")
    for x, y, r in ((30, 40, 12), (228, 40, 10), (20, 150, 8), (238, 200, 7)):
        sparkle(doc, x, y, r, "#fffbe8")


CREATURES = [baby_dragon, young_dragon, holy_dragon]


def creature_svg(form):
    doc = Doc(256, 256)
    CREATURES[form - 1](doc)
    return doc.text()


def egg_svg():
    doc = Doc(256, 256)
    egg(doc)
    return doc.text()


def fire_breath():
    """The creature's breath on the boss: billowing holy fire from the left edge towards the right."""
    doc = Doc(512, 256)
    rand = rng("fire breath")
    glow(doc, 300, 128, 230, "#ffb03a", 0.45)
    puffs = []
    for i in range(13):
        t = i / 12
        puffs.append((26 + 330 * t ** 1.15, 128 + rand.uniform(-1, 1) * 18 * t, 16 + 62 * t ** 0.6))
    tips = [(330 + rand.uniform(-8, 8) - abs(dy) * 0.4, 128 + dy, 170 + rand.uniform(0, 20) - abs(dy) * 0.8, dy / 200)
            for dy in (-50, -16, 18, 52)]

    def layer(scale, colour, stroke=None):
        d = "".join(f"M{num(x - r * scale)},{num(y)}a{num(r * scale)},{num(r * scale)} 0 1 0 {num(r * scale * 2)},0"
                    f"a{num(r * scale)},{num(r * scale)} 0 1 0 {num(-r * scale * 2)},0Z" for x, y, r in puffs)
        if stroke:
            doc.path(d, stroke=stroke, stroke_width=8)
        doc.path(d, fill=colour)

    for x, y, h, lean in tips:  # flame tongues licking out of the front of the cloud
        with doc.group(transform=f"rotate(90 {num(x)} {num(y)})"):
            flame(doc, x, y, 84, h, lean)
    layer(1.0, "#e8401a", darken("#e8401a", 0.55))
    layer(0.8, "#ff8a1c")
    layer(0.58, "#ffd04a")
    layer(0.34, "#fff6d0")
    for _ in range(14):
        x, y = rand.uniform(120, 480), 128 + rand.uniform(-100, 100)
        doc.circle(x, y, rand.uniform(3, 7), fill="#fff4b0", stroke="#e8601a", stroke_width=2)
    for x, y, r in ((430, 40, 12), (470, 210, 10), (300, 24, 8)):
        sparkle(doc, x, y, r, "#fffbe0")
    return doc.text()


# ---------------------------------------------------------------- creature panel pictures


def feed_icon():
    """The feed button: a bowl heaped with medals and a heart."""
    doc = Doc(256, 256)
    glow(doc, 128, 140, 120, "#ffd45c", 0.5)
    for x, y, r in ((96, 128, 30), (150, 122, 32), (124, 100, 30), (176, 146, 24), (74, 150, 22)):
        coin(doc, x, y, r)
    bowl = "M32,146L224,146Q220,226 128,230Q36,226 32,146Z"
    doc.path(bowl, fill=doc.linear([(0, "#ff8a5a"), (1, "#c83a2a")], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=LINE * 1.2)
    doc.ellipse(128, 146, 96, 12, fill=darken("#c83a2a", 0.3), stroke=OUTLINE, stroke_width=LINE)
    doc.path("M56,172Q128,190 200,172", stroke="#ffffff", stroke_width=6, opacity=0.5, stroke_linecap="round")
    for x in (80, 128, 176):
        doc.circle(x, 198, 7, fill="#ffe0d0")
    heart(doc, 200, 62, 30)
    return doc.text()


def heart(doc, cx, cy, r, colour="#ff4a6a"):
    d = (f"M{num(cx)},{num(cy + r * 0.9)}C{num(cx - r * 1.4)},{num(cy)} {num(cx - r * 0.9)},{num(cy - r * 1.1)} "
         f"{num(cx)},{num(cy - r * 0.45)}C{num(cx + r * 0.9)},{num(cy - r * 1.1)} {num(cx + r * 1.4)},{num(cy)} "
         f"{num(cx)},{num(cy + r * 0.9)}Z")
    doc.path(d, fill=soft(doc, colour), stroke=OUTLINE, stroke_width=max(2.5, r * 0.16), stroke_linejoin="round")
    doc.ellipse(cx - r * 0.42, cy - r * 0.3, r * 0.22, r * 0.14, fill="#ffffff", opacity=0.7,
                transform=f"rotate(-35 {num(cx - r * 0.42)} {num(cy - r * 0.3)})")


def up_arrow(doc, cx, top, w, h, colour="#4ad86a"):
    pts = [(cx, top), (cx + w / 2, top + h * 0.45), (cx + w * 0.2, top + h * 0.45), (cx + w * 0.2, top + h),
           (cx - w * 0.2, top + h), (cx - w * 0.2, top + h * 0.45), (cx - w / 2, top + h * 0.45)]
    doc.poly(pts, fill=doc.linear([(0, lighten(colour, 0.5)), (1, darken(colour, 0.25))], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=max(3.0, w * 0.06), stroke_linejoin="round")
    doc.poly([(cx, top + h * 0.08), (cx - w * 0.32, top + h * 0.4), (cx - w * 0.12, top + h * 0.4)], fill="#ffffff",
             opacity=0.45)


def evolve_icon():
    """The evolve button: a gem lifted by a rising arrow in a burst of holy light."""
    doc = Doc(256, 256)
    glow(doc, 128, 128, 128, "#8ad8ff", 0.6)
    burst(doc, 128, 128, 30, 124, 14, "#e8f8ff", 0.45)
    up_arrow(doc, 128, 40, 150, 190, "#ffcf3a")
    gem(doc, 128, 150, 34, "#2ee6f0", "diamond", setting=None)
    for x, y, r in ((44, 60, 14), (214, 80, 10), (206, 206, 12)):
        sparkle(doc, x, y, r, "#ffffff")
    return doc.text()


def den():
    """The creature panel's backdrop: a snug cave nook with a straw nest and glowing crystals."""
    doc = Doc(640, 420)
    doc.rect(0, 0, 640, 420, rx=36, fill=doc.linear([(0, "#3a2a4a"), (1, "#1a1224")], 0, 0, 0, 1))
    arch = "M60,420L60,190Q60,40 320,36Q580,40 580,190L580,420Z"
    doc.path(arch, fill=doc.radial([(0, "#ffe8b0"), (0.45, "#c88a5a"), (1, "#4a2a3a")], cx=0.5, cy=0.75, r=0.75))
    rand = rng("den")
    with doc.clipped(arch):
        for _ in range(22):
            x, y = rand.uniform(60, 580), rand.uniform(40, 300)
            doc.ellipse(x, y, rand.uniform(18, 40), rand.uniform(10, 22), fill="#ffffff", opacity=0.06)
    doc.path(arch, stroke="#2a1a2a", stroke_width=26)
    doc.path(arch, stroke="#5a4262", stroke_width=14)
    for x, y, h, colour in ((92, 400, 90, "#8ad8ff"), (122, 404, 56, "#b48aff"), (540, 400, 100, "#ffb0c8"),
                            (506, 404, 60, "#8ad8ff")):
        doc.poly([(x - h * 0.22, y), (x - h * 0.12, y - h * 0.7), (x, y - h), (x + h * 0.14, y - h * 0.66),
                  (x + h * 0.22, y)],
                 fill=doc.linear([(0, lighten(colour, 0.5)), (1, darken(colour, 0.3))], 0, 0, 1, 1),
                 stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        doc.line((x - h * 0.05, y - h * 0.8), (x - h * 0.08, y - h * 0.2), "#ffffff", 3, opacity=0.6)
    straw = "#d8a44a"
    doc.path("M150,400Q320,300 490,400Q480,420 320,420Q160,420 150,400Z", fill=soft(doc, straw), stroke=OUTLINE,
             stroke_width=5)
    for _ in range(30):
        x, y = rand.uniform(180, 460), rand.uniform(370, 410)
        a = rand.uniform(-30, 30)
        doc.line(polar((x, y), 20, a), polar((x, y), -20, a), darken(straw, rand.uniform(0.15, 0.45)), 3)
    for _ in range(8):
        sparkle(doc, rand.uniform(100, 540), rand.uniform(60, 260), rand.uniform(5, 10), "#fff8d8")
    return doc.text()


def _fx(doc, colour, rays):
    glow(doc, 128, 128, 128, colour, 0.85)
    burst(doc, 128, 128, 24, 124, rays, lighten(colour, 0.6), 0.7)
    doc.circle(128, 128, 86, stroke=lighten(colour, 0.7), stroke_width=6, opacity=0.8)


def fx_level_up():
    doc = Doc(256, 256)
    _fx(doc, "#b46aff", 12)
    up_arrow(doc, 128, 44, 120, 150, "#4ad86a")
    for x, y, r in ((60, 70, 18), (196, 84, 14), (188, 196, 16)):
        star(doc, x, y, r, GOLD, width=3)
    return doc.text()


def fx_feed():
    doc = Doc(256, 256)
    _fx(doc, "#ff7a9a", 10)
    heart(doc, 128, 124, 60)
    for x, y, r in ((56, 70, 20), (204, 84, 16)):
        coin(doc, x, y, r)
    for x, y, r in ((62, 196, 14), (200, 192, 12)):
        heart(doc, x, y, r, "#ff9ab0")
    return doc.text()


def fx_evolve():
    doc = Doc(256, 256)
    _fx(doc, "#ffd45c", 18)
    for r, colour in ((100, "#ff7a9a"), (88, "#ffd45c"), (76, "#4ad86a"), (64, "#4ab8ff")):
        doc.circle(128, 128, r, stroke=colour, stroke_width=5, opacity=0.7)
    star(doc, 128, 128, 52, "#fff4b0", 0.45, width=5)
    for a in range(0, 360, 60):
        x, y = polar((128, 128), 112, a + 30)
        sparkle(doc, x, y, 14, "#ffffff")
    return doc.text()


# ---------------------------------------------------------------- snowman, snow and brazier


def snowman_figure(doc):
    """The snowman in a 256 box: knitted hat, scarf, and one stick arm holding up a coin."""
    snow = "#f4faff"
    with doc.group(transform="translate(125 238) scale(0.88)"):  # (0, 0) is the middle of its feet
        doc.ellipse(0, 0, 86, 12, fill="#dceaf8", stroke=OUTLINE, stroke_width=LINE)
        limb(doc, (-44, -108), (-92, -140), 6, "#7a4a26")
        limb(doc, (-80, -132), (-90, -156), 5, "#7a4a26")
        blob(doc, 0, -50, 66, 54, snow, light=0.5)
        blob(doc, 0, -122, 50, 42, snow, light=0.5)
        for y in (-136, -114, -70, -44):
            doc.circle(0, y, 6, fill="#3a3440")
        limb(doc, (44, -112), (86, -150), 6, "#7a4a26")
        coin(doc, 92, -168, 20)
        blob(doc, 0, -186, 40, 36, snow, light=0.5)
        doc.path("M-40,-160Q0,-146 40,-160L42,-148Q0,-132 -42,-148Z", fill=soft(doc, "#e8342a"), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
        doc.path("M14,-148L30,-104L46,-110L34,-150Z", fill=soft(doc, "#c8282a"), stroke=OUTLINE, stroke_width=LINE,
                 stroke_linejoin="round")
        for k in range(3):
            doc.line((24 + k * 3, -128 + k * 10), (40 + k * 3, -132 + k * 10), "#ffffff", 3)
        for side in (-1, 1):
            doc.circle(side * 14, -192, 5.5, fill="#2a2430")
            doc.circle(side * 14 - 1.5, -194, 1.8, fill="#ffffff")
        doc.path("M-2,-186L34,-178L-2,-176Z", fill=soft(doc, "#ff8a1a"), stroke=OUTLINE, stroke_width=3,
                 stroke_linejoin="round")
        blush(doc, 0, -176, 24, 6)
        doc.path("M-12,-168Q0,-160 12,-168", stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round")
        doc.path("M-38,-202Q-36,-244 0,-246Q36,-244 38,-202Z", fill=soft(doc, "#2a7ad8"), stroke=OUTLINE,
                 stroke_width=LINE)
        doc.rect(-42, -212, 84, 16, rx=8, fill=soft(doc, snow), stroke=OUTLINE, stroke_width=LINE)
        doc.circle(6, -250, 11, fill=soft(doc, snow), stroke=OUTLINE, stroke_width=LINE)


def snowman():
    doc = Doc(256, 256)
    snowman_figure(doc)
    for x, y, r in ((30, 40, 5), (226, 120, 4), (40, 150, 4), (220, 40, 3)):
        doc.circle(x, y, r, fill="#ffffff", stroke="#9ac0e0", stroke_width=1.5)
    return doc.text()


def flake(doc, cx, cy, r, colour="#ffffff", angle=0.0, detail=True):
    d = []
    for k in range(6):
        a = angle + k * 60
        tip = polar((cx, cy), r, a)
        d.append(f"M{num(cx)},{num(cy)}L{num(tip[0])},{num(tip[1])}")
        if detail:
            mid = polar((cx, cy), r * 0.55, a)
            for side in (-1, 1):
                b = polar(mid, r * 0.3, a + side * 45)
                d.append(f"M{num(mid[0])},{num(mid[1])}L{num(b[0])},{num(b[1])}")
    path = "".join(d)
    doc.path(path, stroke="#7aa8d0", stroke_width=r * 0.3, stroke_linecap="round", stroke_linejoin="round")
    doc.path(path, stroke=colour, stroke_width=r * 0.16, stroke_linecap="round", stroke_linejoin="round")


def snowflake():
    doc = Doc(64, 64)
    flake(doc, 32, 32, 26)
    return doc.text()


def snow():
    """A full-screen layer of falling snow: the scene slides it down and turns it slowly."""
    doc = Doc(720, 1280)
    rand = rng("snow")
    for _ in range(110):
        x, y = rand.uniform(8, 712), rand.uniform(8, 1272)
        r = rand.uniform(2.5, 7)
        doc.circle(x, y, r, fill="#ffffff", fill_opacity=rand.uniform(0.55, 0.95))
    for _ in range(18):
        flake(doc, rand.uniform(20, 700), rand.uniform(20, 1260), rand.uniform(9, 16), angle=rand.uniform(0, 60))
    return doc.text()


def brazier(lit):
    doc = Doc(256, 256)
    iron = "#5a5a66"
    if lit:
        glow(doc, 128, 110, 128, "#ff8a2a", 0.75)
    doc.ellipse(128, 240, 70, 9, fill="#000000", opacity=0.3)
    for a, b in (((100, 170), (72, 236)), ((156, 170), (184, 236)), ((128, 176), (128, 238))):
        limb(doc, a, b, 9, iron)
    if lit:
        for x, h, lean in ((92, 96, -0.2), (164, 92, 0.25), (128, 140, 0.05), (108, 110, -0.1), (148, 116, 0.15)):
            flame(doc, x, 124, 56, h, lean)
    bowl = "M40,112L216,112Q210,176 128,182Q46,176 40,112Z"
    doc.path(bowl, fill=metal(doc, iron, 0, 0.4), stroke=OUTLINE, stroke_width=LINE * 1.2)
    doc.ellipse(128, 112, 88, 16, fill="#ff6a1a" if lit else "#2a2a30", stroke=OUTLINE, stroke_width=LINE)
    with doc.clipped("M40,112A88,16 0 1 1 216,112A88,16 0 1 1 40,112Z"):
        for x, y, r in ((80, 110, 14), (110, 116, 16), (146, 112, 15), (176, 116, 13), (128, 104, 12)):
            doc.circle(x, y, r, fill=("#ffb03a" if lit else "#4a4650"), stroke=("#8a2a0a" if lit else "#1e1e24"),
                       stroke_width=3)
    for x in (62, 128, 194):
        rivet(doc, x, 140 if x != 128 else 150, 6, "#a8acb4")
    doc.path("M54,130Q128,160 202,130", stroke=GOLD if lit else "#8a8a94", stroke_width=5)
    if not lit:
        for k, (x, y) in enumerate(((110, 80), (134, 56), (118, 30))):
            doc.circle(x, y, 10 - k * 2, fill="#b8b8c4", opacity=0.45)
    else:
        for x, y, r in ((60, 40, 5), (200, 50, 4), (170, 20, 3), (90, 16, 3)):
            doc.circle(x, y, r, fill="#ffd45c")
    return doc.text()


PICTURES = {
    **{f"companions/spirit_{i}": (lambda i=i: spirit_svg(i)) for i in range(1, 5)},
    "companions/arrow": arrow,
    "companions/egg": egg_svg,
    **{f"companions/creature_{i}": (lambda i=i: creature_svg(i)) for i in range(1, 4)},
    "companions/fire_breath": fire_breath,
    "companions/feed": feed_icon, "companions/evolve": evolve_icon, "companions/den": den,
    "companions/fx_level_up": fx_level_up, "companions/fx_feed": fx_feed, "companions/fx_evolve": fx_evolve,
    "companions/snowman": snowman, "companions/snow": snow, "companions/snowflake": snowflake,
    "companions/brazier_off": lambda: brazier(False), "companions/brazier_on": lambda: brazier(True),
}

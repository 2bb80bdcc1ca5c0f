"""The 30 raid bosses, chunky and cute: big heads, stubby limbs, one clear idea each.

Every boss stands in a 256 x 256 box with its feet on a shadow at the bottom."""

from motifs import OUTLINE, crown, eye, gem, glow, horn, metal, rivet, rune, skull, soft, sparkle, star
from svg import Doc, darken, lighten, num, poly_d

LINE = 5.0  # outline width of a boss


# ---------------------------------------------------------------- kit


def shadow(doc, width=86):
    doc.ellipse(128, 240, width, 11, fill="#000000", opacity=0.28)


def blob(doc, cx, cy, rx, ry, colour, angle=0.0, light=0.35):
    doc.ellipse(cx, cy, rx, ry, fill=soft(doc, colour, light), stroke=OUTLINE, stroke_width=LINE,
                transform=f"rotate({num(angle)} {num(cx)} {num(cy)})" if angle else None)


def shape(doc, d, colour, light=0.35, width=LINE):
    doc.path(d, fill=soft(doc, colour, light), stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")


def tube(doc, d, colour, width):
    """A thick rounded stroke with an outline: arms, tails, handles, whiskers."""
    doc.path(d, stroke=OUTLINE, stroke_width=width + LINE * 2, stroke_linecap="round", stroke_linejoin="round")
    doc.path(d, stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def limb(doc, a, b, width, colour):
    tube(doc, poly_d([a, b], closed=False), colour, width)


def eyes(doc, cx, cy, gap, r, kind="round", iris="#3a2418", look=(0.0, 0.0)):
    """A pair of eyes: round (big and shiny), angry (slanted lids), glow (no pupils), dot, happy."""
    for side in (-1, 1):
        x = cx + side * gap
        if kind == "round":
            eye(doc, x, cy, r, iris, look)
        elif kind == "angry":
            eye(doc, x, cy, r, iris, look)
            inner, outer = (1.3, 0.2) if side > 0 else (0.2, 1.3)
            doc.poly([(x - r * 1.3, cy - r * inner), (x + r * 1.3, cy - r * outer),
                      (x + r * 1.3, cy - r * 1.6), (x - r * 1.3, cy - r * 1.6)], fill=OUTLINE)
        elif kind == "glow":
            doc.ellipse(x, cy, r * 1.6, r * 1.6, fill=iris, opacity=0.35, filter=doc.blur(r * 0.5))
            doc.ellipse(x, cy, r * 0.8, r, fill=iris, stroke=OUTLINE, stroke_width=LINE * 0.6)
            doc.ellipse(x - r * 0.2, cy - r * 0.3, r * 0.3, r * 0.35, fill="#ffffff", opacity=0.8)
        elif kind == "dot":
            doc.ellipse(x, cy, r * 0.45, r * 0.6, fill=OUTLINE)
            doc.circle(x - r * 0.12, cy - r * 0.22, r * 0.16, fill="#ffffff")
        elif kind == "happy":
            doc.path(f"M{num(x - r * 0.8)},{num(cy + r * 0.2)}Q{num(x)},{num(cy - r)} "
                     f"{num(x + r * 0.8)},{num(cy + r * 0.2)}",
                     stroke=OUTLINE, stroke_width=LINE * 1.1, stroke_linecap="round")
        else:
            raise ValueError(kind)


def mouth(doc, cx, cy, w, kind="smile"):
    if kind == "smile":
        doc.path(f"M{num(cx - w)},{num(cy)}Q{num(cx)},{num(cy + w * 0.9)} {num(cx + w)},{num(cy)}", stroke=OUTLINE,
                 stroke_width=LINE, stroke_linecap="round")
    elif kind in ("grin", "fangs", "open"):
        doc.path(f"M{num(cx - w)},{num(cy)}Q{num(cx)},{num(cy + w * 0.25)} {num(cx + w)},{num(cy)}"
                 f"Q{num(cx)},{num(cy + w * 1.5)} {num(cx - w)},{num(cy)}Z", fill="#5a1420", stroke=OUTLINE,
                 stroke_width=LINE * 0.9, stroke_linejoin="round")
        if kind == "open":
            doc.ellipse(cx, cy + w * 0.55, w * 0.45, w * 0.22, fill="#ff6a7a")
        if kind == "fangs":
            for side in (-1, 1):
                doc.poly([(cx + side * w * 0.65, cy + w * 0.05), (cx + side * w * 0.45, cy + w * 0.5),
                          (cx + side * w * 0.25, cy + w * 0.12)], fill="#ffffff")
        if kind == "grin":
            doc.path(f"M{num(cx - w * 0.8)},{num(cy + w * 0.12)}Q{num(cx)},{num(cy + w * 0.45)} "
                     f"{num(cx + w * 0.8)},{num(cy + w * 0.12)}", stroke="#ffffff", stroke_width=w * 0.22)
    elif kind == "frown":
        doc.path(f"M{num(cx - w)},{num(cy + w * 0.4)}Q{num(cx)},{num(cy - w * 0.4)} {num(cx + w)},{num(cy + w * 0.4)}",
                 stroke=OUTLINE, stroke_width=LINE, stroke_linecap="round")
    elif kind == "cat":
        doc.path(f"M{num(cx - w)},{num(cy)}Q{num(cx - w / 2)},{num(cy + w * 0.7)} {num(cx)},{num(cy)}"
                 f"Q{num(cx + w / 2)},{num(cy + w * 0.7)} {num(cx + w)},{num(cy)}", stroke=OUTLINE, stroke_width=LINE,
                 stroke_linecap="round")
    else:
        raise ValueError(kind)


def blush(doc, cx, cy, gap, r=9, colour="#ff7a8a"):
    for side in (-1, 1):
        doc.ellipse(cx + side * gap, cy, r, r * 0.6, fill=colour, opacity=0.55)


def sword(doc, hilt, angle, length=110, blade="#dfe6ee", guard="#e0b040", width=14):
    """A sword held at `hilt`, pointing at `angle` degrees (0 = right, -90 = up)."""
    with doc.group(transform=f"translate({num(hilt[0])} {num(hilt[1])}) rotate({num(angle)})"):
        doc.path(f"M8,{num(-width / 2)}L{num(length - width)},{num(-width / 2)}L{num(length)},0"
                 f"L{num(length - width)},{num(width / 2)}L8,{num(width / 2)}Z", fill=metal(doc, blade, 0),
                 stroke=OUTLINE, stroke_width=LINE * 0.8, stroke_linejoin="round")
        doc.line((14, 0), (length - width, 0), lighten(blade, 0.6), 2.5)
        doc.rect(2, -width * 1.3, 10, width * 2.6, fill=metal(doc, guard, 0), stroke=OUTLINE, stroke_width=LINE * 0.7,
                 rx=3)
        doc.rect(-22, -5, 26, 10, fill="#6a3a1e", stroke=OUTLINE, stroke_width=LINE * 0.7, rx=4)
        doc.circle(-24, 0, 6, fill=guard, stroke=OUTLINE, stroke_width=LINE * 0.6)


def staff(doc, bottom, top, wood="#7a4a26", orb="#8a5aff"):
    limb(doc, bottom, top, 8, wood)
    glow(doc, top[0], top[1], 34, orb, 0.8)
    doc.circle(top[0], top[1], 14, fill=doc.radial([(0, "#ffffff"), (0.4, lighten(orb, 0.3)), (1, orb)], cx=0.4,
                                                     cy=0.35), stroke=OUTLINE, stroke_width=LINE * 0.8)


def hand(doc, x, y, r, colour):
    doc.circle(x, y, r, fill=soft(doc, colour), stroke=OUTLINE, stroke_width=LINE)


def pointy_ears(doc, cx, cy, gap, length, colour, droop=10):
    for side in (-1, 1):
        x = cx + side * gap
        doc.poly([(x, cy - 14), (x + side * length, cy - 22 + droop), (x, cy + 14)], fill=soft(doc, colour),
                 stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        doc.poly([(x + side * 4, cy - 6), (x + side * length * 0.7, cy - 16 + droop), (x + side * 4, cy + 6)],
                 fill=darken(colour, 0.2))


def witch_hat(doc, cx, base_y, w, h, colour="#4a2a6a", band="#ffb03a", tilt=12):
    doc.ellipse(cx, base_y, w * 0.75, w * 0.16, fill=soft(doc, colour), stroke=OUTLINE, stroke_width=LINE)
    d = (f"M{num(cx - w * 0.38)},{num(base_y - 2)}Q{num(cx - w * 0.1)},{num(base_y - h * 0.6)} "
         f"{num(cx + tilt + w * 0.3)},{num(base_y - h)}Q{num(cx + w * 0.05)},{num(base_y - h * 0.5)} "
         f"{num(cx + w * 0.38)},{num(base_y - 2)}Z")
    shape(doc, d, colour)
    doc.path(f"M{num(cx - w * 0.36)},{num(base_y - 10)}Q{num(cx)},{num(base_y - 2)} "
             f"{num(cx + w * 0.36)},{num(base_y - 10)}",
             stroke=band, stroke_width=9)


# ---------------------------------------------------------------- the bosses, stage by stage


def goblin_thief(doc):
    shadow(doc)
    doc.path("M70,150Q40,190 60,226L110,228Z", fill=soft(doc, "#a07a4a"), stroke=OUTLINE, stroke_width=LINE)
    blob(doc, 62, 196, 34, 34, "#c8a060")  # loot sack
    doc.path("M50,166Q62,176 76,166", stroke=darken("#c8a060", 0.4), stroke_width=5, stroke_linecap="round")
    star(doc, 66, 200, 10, "#ffd23a", 0.45, width=3)
    limb(doc, (110, 214), (106, 232), 20, "#5fae3a")
    limb(doc, (146, 214), (150, 232), 20, "#5fae3a")
    shape(doc, "M92,150Q128,136 164,150L172,214Q128,226 84,214Z", "#6a4a8a")
    doc.path("M92,180L164,180", stroke="#c89a3a", stroke_width=8)
    limb(doc, (160, 170), (192, 150), 18, "#5fae3a")
    sword(doc, (196, 146), -60, 62, width=12)
    pointy_ears(doc, 128, 96, 52, 48, "#5fae3a", 0)
    blob(doc, 128, 96, 60, 54, "#6cc040")
    doc.path("M72,80Q128,24 184,80Q180,62 128,46Q76,62 72,80Z", fill="#3a2a4a", stroke=OUTLINE, stroke_width=LINE)
    doc.rect(76, 76, 104, 22, fill="#3a2a4a", stroke=OUTLINE, stroke_width=LINE, rx=10)
    for side in (-1, 1):
        doc.ellipse(128 + side * 24, 87, 12, 9, fill="#fff8c0", stroke=OUTLINE, stroke_width=3)
        doc.circle(128 + side * 24 + 3, 88, 4.5, fill=OUTLINE)
    doc.path("M118,106Q128,118 138,106", fill="#3a8a2a", stroke=OUTLINE, stroke_width=4)
    mouth(doc, 128, 124, 20, "fangs")


def fallen_dwarf(doc):
    shadow(doc, 96)
    limb(doc, (104, 214), (100, 232), 24, "#4a3a3a")
    limb(doc, (152, 214), (156, 232), 24, "#4a3a3a")
    shape(doc, "M76,150Q128,130 180,150L186,218Q128,232 70,218Z", "#6a5a6a")
    doc.rect(74, 190, 108, 14, fill="#3a2a1e", stroke=OUTLINE, stroke_width=LINE)
    doc.rect(118, 186, 20, 22, fill=metal(doc, "#c8a040", 0), stroke=OUTLINE, stroke_width=4, rx=3)
    limb(doc, (180, 166), (206, 188), 20, "#c89a7a")
    with doc.group(transform="rotate(-20 210 170)"):
        limb(doc, (210, 236), (210, 100), 9, "#5a3a1e")
        doc.path("M210,104C250,96 254,140 232,150L210,140Z", fill=metal(doc, "#8a8e98", 20), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
        doc.path("M210,104C170,96 166,140 188,150L210,140Z", fill=metal(doc, "#8a8e98", 20), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
    blob(doc, 128, 100, 56, 52, "#d8a888")
    shape(doc, "M76,104Q80,200 128,206Q176,200 180,104Q160,126 128,124Q96,126 76,104Z", "#7a7480")
    for x in (104, 128, 152):
        doc.path(f"M{x},136Q{x - 6},166 {x + 2},190", stroke=darken("#7a7480", 0.35), stroke_width=3.5)
    shape(doc, "M72,92Q72,42 128,40Q184,42 184,92Z", "#5a5e68")
    doc.rect(68, 84, 120, 16, fill=metal(doc, "#7a7e88", 0), stroke=OUTLINE, stroke_width=LINE, rx=6)
    for side in (-1, 1):
        horn(doc, (128 + side * 50, 70), (128 + side * 96, 24), 20, "#e8dcc0", -side * 0.4)
    for x in (88, 168):
        rivet(doc, x, 92, 5, "#b8bcc4")
    eyes(doc, 128, 110, 20, 11, "glow", iris="#ff3a2a")
    doc.ellipse(128, 124, 14, 10, fill="#e8988a", stroke=OUTLINE, stroke_width=4)
    doc.path("M100,100L120,106M156,100L136,106", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")


def mimic_ghost(doc):
    shadow(doc, 80)
    glow(doc, 128, 120, 120, "#9ad8ff", 0.35)
    with doc.group(transform="translate(0 -16)"):  # the ghost rising from the chest
        shape(doc, "M80,120Q70,40 128,30Q186,40 176,120L176,150L80,150Z", "#e8f4ff", 0.5)
        eyes(doc, 128, 84, 20, 13, "dot")
        blush(doc, 128, 102, 34)
        mouth(doc, 128, 104, 9, "open")
        for side in (-1, 1):
            doc.path(f"M{128 + side * 46},110Q{128 + side * 76},96 {128 + side * 72},70", stroke=OUTLINE,
                     stroke_width=20, stroke_linecap="round")
            doc.path(f"M{128 + side * 46},110Q{128 + side * 76},96 {128 + side * 72},70", stroke="#e8f4ff",
                     stroke_width=10, stroke_linecap="round")
    # chest with teeth and tongue
    shape(doc, "M62,150L194,150L190,232L66,232Z", "#a0622e")
    doc.path("M56,126Q128,100 200,126L194,154L62,154Z", fill=soft(doc, "#b8743a"), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    for x in range(72, 190, 16):
        doc.poly([(x, 154), (x + 8, 172), (x + 16, 154)], fill="#ffffff", stroke=OUTLINE, stroke_width=2.5,
                 stroke_linejoin="round")
    doc.path("M112,168Q128,210 150,196Q156,176 140,168Z", fill="#ff5a7a", stroke=OUTLINE, stroke_width=4)
    for x in (62, 190):
        doc.rect(x - 8, 118, 16, 116, fill=metal(doc, "#e0b040", 90), stroke=OUTLINE, stroke_width=4)
    doc.rect(116, 196, 24, 28, fill=metal(doc, "#e0b040", 0), stroke=OUTLINE, stroke_width=4, rx=4)
    doc.circle(128, 206, 4, fill=OUTLINE)


def mana_slime(doc):
    shadow(doc, 96)
    body = "M40,232Q24,176 64,132Q92,96 128,96Q164,96 192,132Q232,176 216,232Z"
    doc.path(body, fill=doc.radial([(0, "#c8fff4"), (0.5, "#4ad8c8"), (1, "#1a8aa0")], cx=0.4, cy=0.35),
             stroke=OUTLINE, stroke_width=LINE)
    glow(doc, 128, 108, 60, "#b07aff", 0.9)
    doc.poly([(128, 44), (152, 88), (128, 128), (104, 88)], fill=doc.linear([(0, "#f0d8ff"), (0.5, "#a05aff"),
                                                                           (1, "#5a2ab0")], 0, 0, 1, 1),
             stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.poly([(128, 50), (140, 88), (128, 120)], fill="#ffffff", opacity=0.35)
    eyes(doc, 128, 170, 30, 16, "round", iris="#1a5a8a")
    mouth(doc, 128, 200, 12, "cat")
    blush(doc, 128, 192, 50)
    doc.ellipse(76, 150, 16, 24, fill="#ffffff", opacity=0.35, transform="rotate(30 76 150)")
    for x, y, r in ((40, 200, 8), (222, 180, 6)):
        doc.circle(x, y, r, fill="#4ad8c8", stroke=OUTLINE, stroke_width=3)


def red_devil_ghost(doc):
    shadow(doc, 60)
    glow(doc, 128, 120, 120, "#ff4a3a", 0.35)
    for side in (-1, 1):
        horn(doc, (128 + side * 30, 56), (128 + side * 54, 14), 20, "#ffe0c0", -side * 0.3)
    body = ("M64,120Q60,40 128,40Q196,40 192,120L196,200Q180,186 168,206Q150,186 136,210Q120,186 104,208"
            "Q92,186 76,204Q64,190 60,200Z")
    shape(doc, body, "#e8342a", 0.4)
    eyes(doc, 128, 100, 24, 14, "angry", iris="#2a0a0a")
    mouth(doc, 128, 132, 22, "fangs")
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 62},130Q{128 + side * 88},140 {128 + side * 96},116", "#e8342a", 18)
    tube(doc, "M188,176Q226,190 220,150", "#e8342a", 8)
    doc.poly([(220, 132), (232, 156), (208, 154)], fill="#e8342a", stroke=OUTLINE, stroke_width=4,
             stroke_linejoin="round")
    with doc.group(transform="rotate(-14 44 130)"):
        limb(doc, (44, 226), (44, 60), 7, "#3a2a2a")
        doc.path("M28,64L28,40M44,60L44,30M60,64L60,40", stroke=OUTLINE, stroke_width=10, stroke_linecap="round")
        doc.path("M28,64L28,40M44,60L44,30M60,64L60,40", stroke="#c8ccd4", stroke_width=5, stroke_linecap="round")
        doc.path("M28,66Q44,76 60,66", stroke="#c8ccd4", stroke_width=6)


def puppet_golem(doc):
    shadow(doc, 90)
    cloth, patch = "#c89a6a", "#8ab0d8"
    limb(doc, (104, 206), (98, 232), 26, cloth)
    limb(doc, (152, 206), (158, 232), 26, cloth)
    shape(doc, "M78,140Q128,126 178,140L184,212Q128,226 72,212Z", cloth)
    doc.rect(96, 160, 34, 30, fill=patch, stroke=OUTLINE, stroke_width=3.5, rx=4, transform="rotate(-8 113 175)")
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 48},150Q{128 + side * 80},170 {128 + side * 78},196", cloth, 22)
        doc.circle(128 + side * 78, 198, 14, fill=soft(doc, cloth), stroke=OUTLINE, stroke_width=LINE)
    for y in (148, 168, 188):
        doc.path(f"M146,{y}l14,4", stroke=OUTLINE, stroke_width=3)
    doc.path("M154,144L154,200", stroke=OUTLINE, stroke_width=2.5, stroke_dasharray="6 5")
    # spring on top of the head
    doc.path("M128,46C112,42 112,34 128,30C144,26 144,18 128,14C112,10 114,2 128,0", stroke=OUTLINE, stroke_width=9)
    doc.path("M128,46C112,42 112,34 128,30C144,26 144,18 128,14C112,10 114,2 128,0", stroke="#c8ccd4",
             stroke_width=4.5)
    blob(doc, 128, 96, 60, 52, "#f0d8b8")
    doc.path("M86,70Q128,56 170,70", stroke=OUTLINE, stroke_width=2.5, stroke_dasharray="6 5")
    for side, colour in ((-1, "#e84a4a"), (1, "#4a8ae8")):
        x = 128 + side * 24
        doc.circle(x, 96, 15, fill=soft(doc, colour), stroke=OUTLINE, stroke_width=4)
        for dx, dy in ((-5, -5), (5, -5), (-5, 5), (5, 5)):
            doc.circle(x + dx, 96 + dy, 2.5, fill=OUTLINE)
    doc.path("M104,124L152,124", stroke=OUTLINE, stroke_width=4)
    for x in range(108, 152, 8):
        doc.path(f"M{x},118L{x},130", stroke=OUTLINE, stroke_width=3)
    blush(doc, 128, 116, 44)


def fighting_villain(doc):
    shadow(doc, 100)
    skin = "#e8a878"
    limb(doc, (104, 206), (96, 232), 24, "#2a2a3a")
    limb(doc, (152, 206), (160, 232), 24, "#2a2a3a")
    shape(doc, "M66,136Q128,116 190,136L176,210Q128,220 80,210Z", skin)
    doc.path("M100,150Q128,166 156,150M104,176Q128,186 152,176", stroke=darken(skin, 0.35), stroke_width=4)
    doc.rect(78, 198, 100, 16, fill="#e8342a", stroke=OUTLINE, stroke_width=LINE, rx=4)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 56},144Q{128 + side * 90},150 {128 + side * 92},120", skin, 26)
        blob(doc, 128 + side * 94, 108, 26, 24, "#e8342a")
        doc.path(f"M{128 + side * 80},100Q{128 + side * 94},92 {128 + side * 108},100", stroke="#ffffff",
                 stroke_width=4, opacity=0.6)
    blob(doc, 128, 90, 52, 48, skin)
    doc.path("M118,46Q128,10 138,46Z", fill="#8a2ad8", stroke=OUTLINE, stroke_width=4)
    doc.path("M96,52Q110,18 120,48M136,48Q146,18 160,52", fill="#8a2ad8", stroke=OUTLINE, stroke_width=4)
    doc.path("M76,84L180,84L176,104L80,104Z", fill="#2a2a3a", stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.path("M178,90Q204,96 214,118M178,96Q198,110 200,132", stroke="#2a2a3a", stroke_width=7,
             stroke_linecap="round")
    for side in (-1, 1):
        doc.ellipse(128 + side * 22, 94, 10, 6, fill="#ffffff")
        doc.circle(128 + side * 22, 94, 3.5, fill=OUTLINE)
    mouth(doc, 128, 116, 18, "grin")
    doc.path("M150,68l10,10", stroke="#c84a3a", stroke_width=4, stroke_linecap="round")


def frost_blade_ghost(doc):
    shadow(doc, 70)
    glow(doc, 128, 130, 125, "#8ae0ff", 0.45)
    body = "M78,100Q76,60 128,56Q180,60 178,100L186,196Q170,184 158,204Q142,184 128,206Q114,184 98,204Q86,184 70,196Z"
    shape(doc, body, "#c8ecff", 0.5)
    doc.path("M86,150Q128,170 170,150L172,170Q128,188 84,170Z", fill="#3a6aa8", stroke=OUTLINE, stroke_width=4)
    eyes(doc, 128, 112, 20, 12, "glow", iris="#2ab8ff")
    doc.path("M114,136Q128,130 142,136", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    # straw hat with frost
    doc.path("M40,76Q128,20 216,76Q128,64 40,76Z", fill=soft(doc, "#d8c080"), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    shape(doc, "M96,62Q128,24 160,62Q128,70 96,62Z", "#c8b070")
    for x in (60, 96, 150, 196):
        doc.poly([(x - 5, 70), (x + 5, 70), (x, 84)], fill="#e8faff", stroke=OUTLINE, stroke_width=2.5)
    # the curved ghost blade
    with doc.group(transform="rotate(-30 190 170)"):
        doc.path("M170,180C176,120 200,70 236,40C222,90 206,130 190,180Z", fill=doc.linear(
            [(0, "#ffffff"), (0.5, "#9ae8ff"), (1, "#3a9ad8")], 0, 0, 1, 1), stroke=OUTLINE, stroke_width=LINE,
            stroke_linejoin="round")
        doc.rect(166, 176, 32, 10, fill="#2a3a5a", stroke=OUTLINE, stroke_width=4, rx=4)
        limb(doc, (182, 190), (182, 222), 10, "#2a3a5a")
    for x, y, r in ((60, 150, 10), (200, 90, 8), (90, 210, 7)):
        sparkle(doc, x, y, r, "#e8faff")


def demon_commander(doc):
    shadow(doc, 100)
    skin, armour = "#c83a3a", "#3a3440"
    doc.path("M70,130Q50,200 60,232L196,232Q206,200 186,130Z", fill=soft(doc, "#6a1424"), stroke=OUTLINE,
             stroke_width=LINE)
    limb(doc, (106, 206), (102, 232), 26, armour)
    limb(doc, (150, 206), (154, 232), 26, armour)
    shape(doc, "M80,138Q128,122 176,138L180,212Q128,224 76,212Z", armour)
    doc.path("M128,140L128,210M92,168L164,168", stroke=darken(armour, 0.4), stroke_width=4)
    gem(doc, 128, 158, 10, "#ff3a2a", setting="#c8a040")
    for side in (-1, 1):
        shape(doc, f"M{128 + side * 40},128Q{128 + side * 80},112 {128 + side * 84},150L{128 + side * 50},152Z",
              "#5a5464")
        for k in range(3):
            doc.poly([(128 + side * (54 + k * 10), 124 - k * 2), (128 + side * (60 + k * 12), 104 - k * 2),
                      (128 + side * (66 + k * 10), 126 - k * 2)], fill="#c8ccd4", stroke=OUTLINE, stroke_width=3)
    sword(doc, (196, 176), -100, 150, "#8a8e98", "#c8a040", 20)
    hand(doc, 194, 178, 14, skin)
    blob(doc, 128, 92, 50, 46, skin)
    for side in (-1, 1):
        horn(doc, (128 + side * 36, 62), (128 + side * 74, 14), 22, "#2a2228", side * -0.45)
    doc.path("M80,86Q128,74 176,86L172,60Q128,44 84,60Z", fill=metal(doc, "#5a5464", 0), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    eyes(doc, 128, 98, 20, 11, "angry", iris="#ffcc2a")
    doc.path("M106,122Q128,114 150,122", stroke=OUTLINE, stroke_width=LINE, stroke_linecap="round")
    doc.poly([(112, 120), (116, 130), (120, 119)], fill="#ffffff")
    doc.poly([(136, 119), (140, 130), (144, 120)], fill="#ffffff")


def dark_tome(doc):
    shadow(doc, 80)
    glow(doc, 128, 120, 128, "#8a3aff", 0.55)
    for x, y, a in ((40, 70, -20), (210, 60, 25), (214, 170, -10), (34, 170, 15)):
        doc.rect(x - 16, y - 20, 32, 40, fill="#f0e6d0", stroke=OUTLINE, stroke_width=3.5, rx=2,
                 transform=f"rotate({a} {x} {y})")
        doc.path(f"M{x - 9},{y - 8}h18M{x - 9},{y}h18M{x - 9},{y + 8}h12", stroke="#a89a80", stroke_width=2.5,
                 transform=f"rotate({a} {x} {y})")
    # open book seen from the front, standing on its spine
    doc.path("M128,70Q90,50 52,62L52,196Q90,184 128,204Z", fill="#f6ecd8", stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.path("M128,70Q166,50 204,62L204,196Q166,184 128,204Z", fill="#ece0c8", stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.path("M44,56L44,204Q86,192 128,214Q170,192 212,204L212,56", stroke=OUTLINE, stroke_width=LINE + 8,
             stroke_linejoin="round")
    doc.path("M44,56L44,204Q86,192 128,214Q170,192 212,204L212,56", stroke="#4a1a6a", stroke_width=8,
             stroke_linejoin="round")
    for i, (x, y) in enumerate(((74, 90), (96, 84), (74, 160), (180, 90), (160, 160), (182, 160))):
        rune(doc, i, x, y, 16, "#8a3aff", 3)
    eye(doc, 128, 120, 26, iris="#b04aff")
    doc.path("M96,120Q128,82 160,120", stroke=OUTLINE, stroke_width=4)
    doc.path("M92,176Q128,150 164,176Q128,196 92,176Z", fill="#3a0a2a", stroke=OUTLINE, stroke_width=4)
    for x in range(100, 160, 12):
        doc.poly([(x, 170), (x + 6, 182), (x + 12, 168)], fill="#ffffff")
    doc.path("M128,204L120,236L128,228L136,236Z", fill="#c83aff", stroke=OUTLINE, stroke_width=3.5)


def red_wyvern(doc):
    shadow(doc, 96)
    red, belly = "#e8402a", "#ffd08a"
    for side in (-1, 1):
        d = (f"M{128 + side * 30},120L{128 + side * 112},60Q{128 + side * 104},110 {128 + side * 116},130"
             f"Q{128 + side * 90},128 {128 + side * 92},160Q{128 + side * 70},146 {128 + side * 50},166Z")
        doc.path(d, fill=soft(doc, "#c8302a"), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        doc.path(f"M{128 + side * 34},124L{128 + side * 110},66M{128 + side * 36},130L{128 + side * 110},128"
                 f"M{128 + side * 40},140L{128 + side * 90},156", stroke="#7a1414", stroke_width=3.5)
    tube(doc, "M160,210Q214,226 226,190", red, 16)
    doc.poly([(222, 176), (240, 192), (220, 200)], fill=red, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    limb(doc, (106, 206), (100, 232), 22, red)
    limb(doc, (150, 206), (156, 232), 22, red)
    blob(doc, 128, 180, 46, 44, red)
    doc.ellipse(128, 188, 28, 32, fill=belly)
    for y in (172, 186, 200):
        doc.path(f"M108,{y}Q128,{y + 6} 148,{y}", stroke=darken(belly, 0.3), stroke_width=3)
    for side in (-1, 1):
        horn(doc, (128 + side * 26, 60), (128 + side * 50, 22), 16, "#fff0d0", -side * 0.3)
    blob(doc, 128, 92, 52, 44, red)
    blob(doc, 128, 116, 32, 20, "#f06a4a")
    for side in (-1, 1):
        doc.ellipse(128 + side * 10, 112, 3.5, 2.5, fill=OUTLINE)
    eyes(doc, 128, 84, 22, 13, "round", iris="#e8a020")
    mouth(doc, 128, 124, 12, "smile")
    for k, x in enumerate((104, 128, 152)):
        doc.poly([(x - 8, 54 - (k == 1) * 4), (x, 36 - (k == 1) * 6), (x + 8, 54 - (k == 1) * 4)], fill="#ffb03a",
                 stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")


def full_armour(doc):
    shadow(doc, 96)
    steel = "#9aa4b4"
    limb(doc, (104, 206), (100, 232), 28, darken(steel, 0.2))
    limb(doc, (152, 206), (156, 232), 28, darken(steel, 0.2))
    doc.path("M74,140Q128,122 182,140L186,214Q128,228 70,214Z", fill=metal(doc, steel, 20), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M92,170Q128,182 164,170M90,194Q128,206 166,194", stroke=darken(steel, 0.4), stroke_width=4)
    for side in (-1, 1):
        doc.ellipse(128 + side * 62, 144, 28, 22, fill=metal(doc, steel, 30), stroke=OUTLINE, stroke_width=LINE)
        limb(doc, (128 + side * 66, 160), (128 + side * 74, 196), 24, darken(steel, 0.15))
    # big round shield on the left arm, lance on the right
    doc.circle(56, 190, 36, fill=metal(doc, "#3a6ad8", 30), stroke=OUTLINE, stroke_width=LINE)
    doc.circle(56, 190, 22, stroke="#ffd45c", stroke_width=5)
    star(doc, 56, 190, 12, "#ffd45c", width=3)
    doc.path("M196,214L214,40L232,214Z", fill=metal(doc, "#c8ccd4", 90), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.rect(192, 196, 44, 14, fill="#c8a040", stroke=OUTLINE, stroke_width=4, rx=4)
    hand(doc, 202, 200, 13, darken(steel, 0.15))
    doc.path("M66,104Q66,36 128,34Q190,36 190,104Q190,138 128,140Q66,138 66,104Z", fill=metal(doc, steel, 30),
             stroke=OUTLINE, stroke_width=LINE)
    doc.path("M128,34L128,140", stroke=darken(steel, 0.3), stroke_width=3)
    doc.rect(82, 84, 92, 20, fill="#1a1a24", stroke=OUTLINE, stroke_width=4, rx=8)
    eyes(doc, 128, 94, 22, 6, "glow", iris="#ffe04a")
    for x in (96, 110, 146, 160):
        doc.circle(x, 120, 3, fill="#1a1a24")
    doc.path("M128,34Q150,0 190,12Q160,20 150,40Z", fill=soft(doc, "#e8342a"), stroke=OUTLINE, stroke_width=4)


def mushroom_king(doc):
    shadow(doc, 90)
    stem = "#f6ead0"
    limb(doc, (110, 216), (106, 234), 18, "#c8a070")
    limb(doc, (146, 216), (150, 234), 18, "#c8a070")
    shape(doc, "M86,124Q80,200 96,222L160,222Q176,200 170,124Z", stem)
    doc.path("M96,200Q128,214 160,200", stroke="#d8c8a0", stroke_width=4)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 40},160Q{128 + side * 66},170 {128 + side * 70},146", stem, 16)
    eyes(doc, 128, 150, 18, 11, "round")
    mouth(doc, 128, 176, 10, "smile")
    doc.path("M100,168Q114,160 128,168Q142,160 156,168Q148,182 128,176Q108,182 100,168Z", fill="#8a5a2e",
             stroke=OUTLINE, stroke_width=3.5)
    blush(doc, 128, 168, 34)
    cap = "M30,120Q30,36 128,32Q226,36 226,120Q200,132 128,132Q56,132 30,120Z"
    shape(doc, cap, "#e8342a", 0.4)
    for x, y, r in ((70, 86, 14), (116, 62, 12), (170, 78, 16), (200, 112, 9), (58, 116, 8), (136, 104, 10)):
        doc.ellipse(x, y, r, r * 0.8, fill="#fff6ea", stroke=darken("#e8342a", 0.3), stroke_width=2)
    crown(doc, 128, 42, 70, 44, jewel="#3a8aff")
    staff(doc, (212, 232), (212, 84), "#8a5a2e", "#7aff8a")
    hand(doc, 206, 150, 11, stem)


def pumpkin_witch(doc):
    shadow(doc, 96)
    with doc.group(transform="rotate(-24 128 200)"):
        limb(doc, (20, 200), (236, 200), 8, "#8a5a2e")
        doc.path("M200,186L246,176L250,224L200,214Z", fill=soft(doc, "#d8b060"), stroke=OUTLINE, stroke_width=4)
    doc.path("M78,150Q60,210 70,232L186,232Q196,210 178,150Z", fill=soft(doc, "#4a2a6a"), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M84,190Q128,204 172,190", stroke="#8a5aff", stroke_width=5)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 46},164Q{128 + side * 70},180 {128 + side * 64},200", "#4a2a6a", 18)
        hand(doc, 128 + side * 64, 202, 10, "#8ad860")
    pumpkin = "#ff8a1a"
    for dx, rx in ((-34, 36), (34, 36), (0, 40)):
        blob(doc, 128 + dx, 118, rx, 46, pumpkin if dx else lighten(pumpkin, 0.1))
    tube(doc, "M128,74Q130,62 140,58", "#5a8a2a", 9)
    for side in (-1, 1):
        doc.poly([(128 + side * 14, 104), (128 + side * 38, 98), (128 + side * 28, 120)], fill="#ffe04a",
                 stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    doc.path("M96,134Q128,164 160,134L150,140L142,132L134,142L122,132L114,142L106,132Z", fill="#ffe04a",
             stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    witch_hat(doc, 128, 78, 120, 82)
    doc.circle(166, 36, 8, fill="#ffe04a", stroke=OUTLINE, stroke_width=3)


def drill_knight(doc):
    shadow(doc, 100)
    alloy, trim = "#8a9ab8", "#ffb03a"
    limb(doc, (104, 206), (98, 232), 28, darken(alloy, 0.25))
    limb(doc, (152, 206), (158, 232), 28, darken(alloy, 0.25))
    doc.path("M76,136L180,136L172,214L84,214Z", fill=metal(doc, alloy, 20), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.poly([(128, 146), (150, 170), (128, 194), (106, 170)], fill=trim, stroke=OUTLINE, stroke_width=4)
    doc.circle(128, 170, 9, fill="#5af0ff", stroke=OUTLINE, stroke_width=3)
    limb(doc, (84, 150), (58, 188), 24, darken(alloy, 0.15))
    hand(doc, 56, 194, 14, darken(alloy, 0.15))
    # the drill arm
    limb(doc, (174, 150), (196, 160), 26, darken(alloy, 0.15))
    doc.rect(188, 140, 26, 40, fill=metal(doc, trim, 90), stroke=OUTLINE, stroke_width=LINE, rx=5)
    doc.path("M212,138L252,160L212,182Z", fill=metal(doc, "#d8dce4", 90), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    for k in range(3):
        x = 218 + k * 10
        doc.path(f"M{x},{142 + k * 5}L{x + 6},{178 - k * 5}", stroke=darken("#d8dce4", 0.45), stroke_width=3)
    doc.path("M70,104Q70,44 128,40Q186,44 186,104L176,130L80,130Z", fill=metal(doc, alloy, 30), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    doc.path("M88,88L168,88L160,112L96,112Z", fill="#141824", stroke=OUTLINE, stroke_width=4,
             stroke_linejoin="round")
    eyes(doc, 128, 100, 20, 6, "glow", iris="#5af0ff")
    doc.path("M128,40L112,10L128,22L144,10Z", fill=trim, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        doc.poly([(128 + side * 58, 80), (128 + side * 84, 56), (128 + side * 70, 96)], fill=trim, stroke=OUTLINE,
                 stroke_width=4, stroke_linejoin="round")


def skeleton_king(doc):
    shadow(doc, 100)
    bone = "#f2ead4"
    doc.path("M72,130Q54,200 58,234L198,234Q202,200 184,130Z", fill=soft(doc, "#5a1a8a"), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M72,130Q128,150 184,130", stroke="#e8c04a", stroke_width=8)
    for y in (160, 176, 192):
        doc.path(f"M104,{y}Q128,{y + 6} 152,{y}", stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
        doc.path(f"M104,{y}Q128,{y + 6} 152,{y}", stroke=bone, stroke_width=5, stroke_linecap="round")
    doc.path("M128,146L128,212", stroke=OUTLINE, stroke_width=11, stroke_linecap="round")
    doc.path("M128,146L128,212", stroke=bone, stroke_width=6, stroke_linecap="round")
    sword(doc, (64, 196), -96, 150, "#c8d0dc", "#e8c04a", 18)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 44},148Q{128 + side * 66},172 {128 + side * 64},196", bone, 9)
        doc.circle(128 + side * 64, 198, 10, fill=bone, stroke=OUTLINE, stroke_width=4)
    with doc.group(transform="translate(128 96)"):
        skull(doc, 0, 0, 116, bone, "#2a1430", eye_glow="#6affc8")
    crown(doc, 128, 56, 96, 44, colour="#e8c04a", jewel="#6affc8")


def android(doc):
    shadow(doc, 84)
    shell, skin = "#c8ccd8", "#f4e4dc"
    limb(doc, (110, 208), (106, 234), 20, "#5a6070")
    limb(doc, (146, 208), (150, 234), 20, "#5a6070")
    doc.path("M90,140Q128,128 166,140L170,212Q128,222 86,212Z", fill=metal(doc, shell, 20), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M128,142L128,210M90,176L166,176", stroke="#5af0ff", stroke_width=3.5, opacity=0.9)
    doc.circle(128, 158, 9, fill="#5af0ff", stroke=OUTLINE, stroke_width=3)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 40},150Q{128 + side * 62},176 {128 + side * 58},200", "#8a90a0", 14)
        hand(doc, 128 + side * 58, 202, 10, shell)
    doc.path("M66,110Q60,40 128,38Q196,40 190,110L196,150L168,130L88,130L60,150Z", fill=soft(doc, "#9aa4b8"),
             stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    blob(doc, 128, 100, 48, 44, skin)
    doc.path("M78,86Q96,50 128,52Q164,50 180,88Q150,70 128,72Q108,70 78,86Z", fill=soft(doc, "#9aa4b8"),
             stroke=OUTLINE, stroke_width=4)
    for side in (-1, 1):
        doc.rect(128 + side * 52 - 8, 86, 16, 30, fill=metal(doc, shell, 0), stroke=OUTLINE, stroke_width=4, rx=5)
    doc.path("M176,88L196,52", stroke=OUTLINE, stroke_width=4)
    doc.circle(196, 50, 6, fill="#ff4a6a", stroke=OUTLINE, stroke_width=3)
    eyes(doc, 128, 104, 18, 10, "round", iris="#2ab8d8")
    mouth(doc, 128, 124, 7, "smile")
    doc.path("M96,118l10,0M150,118l10,0", stroke="#5af0ff", stroke_width=3, stroke_linecap="round")


def apprentice_succubus(doc):
    shadow(doc, 84)
    skin, hair = "#ffe0d6", "#ff6aa8"
    for side in (-1, 1):
        d = (f"M{128 + side * 30},140L{128 + side * 104},92Q{128 + side * 96},130 {128 + side * 108},148"
             f"Q{128 + side * 84},142 {128 + side * 86},170Q{128 + side * 64},156 {128 + side * 44},170Z")
        doc.path(d, fill=soft(doc, "#5a2a7a"), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    tube(doc, "M150,210Q210,228 206,180", "#7a2a9a", 6)
    doc.path("M206,170C196,156 214,150 206,164C198,150 216,156 206,170Z", fill="#ff4a8a", stroke=OUTLINE,
             stroke_width=3)
    doc.path("M206,182C190,166 196,150 206,162C216,150 222,166 206,182Z", fill="#ff4a8a", stroke=OUTLINE,
             stroke_width=3.5)
    limb(doc, (114, 210), (110, 234), 16, skin)
    limb(doc, (142, 210), (146, 234), 16, skin)
    shape(doc, "M98,142Q128,132 158,142L170,214Q128,222 86,214Z", "#3a1a4a")
    doc.path("M110,150Q128,160 146,150", stroke="#ff6aa8", stroke_width=4)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 30},152Q{128 + side * 50},176 {128 + side * 46},196", skin, 12)
    doc.path("M70,110Q60,44 128,40Q196,44 186,110L194,176Q170,150 168,120L88,120Q86,150 62,176Z",
             fill=soft(doc, hair), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    blob(doc, 128, 100, 46, 42, skin)
    doc.path("M82,92Q90,56 128,54Q166,56 174,92Q150,70 136,78Q128,62 116,78Q100,70 82,92Z", fill=soft(doc, hair),
             stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        horn(doc, (128 + side * 30, 52), (128 + side * 46, 22), 14, "#5a2a7a", -side * 0.3)
    eyes(doc, 128, 104, 19, 11, "round", iris="#c83a8a", look=(0.3, 0))
    blush(doc, 128, 118, 30, 8)
    mouth(doc, 128, 124, 6, "cat")
    doc.path("M170,60C162,50 176,44 172,56C168,44 182,48 172,60Z", fill="#ff4a8a", stroke=OUTLINE, stroke_width=2.5)


def woman_general(doc):
    shadow(doc, 96)
    skin, armour, cloth = "#ffe0c8", "#c8302a", "#2a3a6a"
    with doc.group(transform="rotate(12 206 130)"):
        limb(doc, (206, 236), (206, 40), 8, "#6a3a1e")
        doc.path("M206,44C236,30 240,4 206,-6C214,16 200,30 206,44Z", fill=metal(doc, "#d8dce4", 20),
                 stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
        doc.path("M196,50L216,50L220,62L192,62Z", fill="#e8342a", stroke=OUTLINE, stroke_width=3.5)
    limb(doc, (108, 210), (104, 234), 22, cloth)
    limb(doc, (148, 210), (152, 234), 22, cloth)
    shape(doc, "M82,140Q128,126 174,140L180,216Q128,228 76,216Z", armour)
    for y in (160, 180, 200):
        doc.path(f"M84,{y}Q128,{y + 10} 172,{y}", stroke=darken(armour, 0.4), stroke_width=3.5)
    doc.circle(128, 166, 12, fill=metal(doc, "#e8c04a", 30), stroke=OUTLINE, stroke_width=4)
    for side in (-1, 1):
        shape(doc, f"M{128 + side * 40},134Q{128 + side * 78},124 {128 + side * 80},160L{128 + side * 46},156Z",
              "#e8c04a")
    tube(doc, "M168,150Q196,160 200,150", skin, 13)
    hand(doc, 204, 150, 10, skin)
    tube(doc, "M88,150Q66,176 72,196", skin, 13)
    doc.path("M78,96Q70,150 56,180Q84,170 92,128Z", fill="#2a1a24", stroke=OUTLINE, stroke_width=4)
    blob(doc, 128, 100, 46, 42, skin)
    doc.path("M80,96Q80,52 128,50Q176,52 176,96Q154,76 128,80Q102,76 80,96Z", fill="#2a1a24", stroke=OUTLINE,
             stroke_width=4)
    # winged helmet with a plume
    doc.path("M80,78Q80,36 128,34Q176,36 176,78Q128,62 80,78Z", fill=metal(doc, "#e8c04a", 20), stroke=OUTLINE,
             stroke_width=LINE)
    gem(doc, 128, 58, 8, "#3a8aff")
    tube(doc, "M128,36Q142,10 174,14", "#e8342a", 14)
    for side in (-1, 1):
        doc.poly([(128 + side * 44, 62), (128 + side * 76, 30), (128 + side * 70, 58)], fill="#e8c04a",
                 stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    eyes(doc, 128, 104, 19, 10, "angry", iris="#5a2a1e")
    mouth(doc, 128, 126, 8, "frown")


def devil_prince(doc):
    shadow(doc, 90)
    skin = "#b08aff"
    doc.path("M74,136Q54,200 62,234L194,234Q202,200 182,136Z", fill=soft(doc, "#1a1030"), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M74,136Q62,180 72,200Q92,190 100,150Z", fill="#c8302a", stroke=OUTLINE, stroke_width=4)
    doc.path("M182,136Q194,180 184,200Q164,190 156,150Z", fill="#c8302a", stroke=OUTLINE, stroke_width=4)
    shape(doc, "M98,140Q128,130 158,140L164,214Q128,222 92,214Z", "#f6f0ff")
    for y in (156, 176, 196):
        doc.circle(128, y, 4, fill="#e8c04a", stroke=OUTLINE, stroke_width=2)
    with doc.group(transform="rotate(10 208 140)"):
        limb(doc, (208, 236), (208, 60), 7, "#3a2a4a")
        doc.path("M192,70L192,42M208,64L208,28M224,70L224,42", stroke=OUTLINE, stroke_width=10, stroke_linecap="round")
        doc.path("M192,70L192,42M208,64L208,28M224,70L224,42", stroke="#e8c04a", stroke_width=5, stroke_linecap="round")
        doc.path("M190,72Q208,84 226,72", stroke="#e8c04a", stroke_width=7)
    hand(doc, 200, 152, 11, skin)
    tube(doc, "M156,150Q186,160 196,152", "#f6f0ff", 12)
    blob(doc, 128, 98, 48, 44, skin)
    doc.path("M80,94Q78,50 128,48Q178,50 176,94Q164,70 150,78Q140,62 128,74Q116,62 106,78Q92,70 80,94Z",
             fill=soft(doc, "#2a1a3a"), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for side in (-1, 1):
        horn(doc, (128 + side * 34, 56), (128 + side * 62, 20), 16, "#2a1a2a", -side * 0.5)
    crown(doc, 128, 56, 56, 34, jewel="#ff3a5a")
    eyes(doc, 128, 104, 19, 11, "round", iris="#ff3a2a", look=(-0.2, 0))
    doc.path("M114,126Q128,134 142,124", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    doc.poly([(134, 127), (138, 136), (141, 125)], fill="#ffffff")
    tube(doc, "M160,214Q206,232 226,204", "#b08aff", 6)
    doc.poly([(222, 192), (238, 204), (222, 214)], fill=skin, stroke=OUTLINE, stroke_width=3.5)


def assassin(doc):
    shadow(doc, 84)
    cloth = "#2a2a38"
    limb(doc, (110, 208), (100, 234), 18, cloth)
    limb(doc, (146, 208), (158, 234), 18, cloth)
    shape(doc, "M92,140Q128,128 164,140L170,212Q128,222 86,212Z", cloth)
    doc.path("M96,180L160,180", stroke="#c8302a", stroke_width=7)
    tube(doc, "M110,126Q60,130 36,156", "#c8302a", 12)
    for side, angle in ((-1, 200), (1, -20)):
        tube(doc, f"M{128 + side * 36},148Q{128 + side * 60},160 {128 + side * 66},140", cloth, 13)
        hand(doc, 128 + side * 68, 138, 10, "#ffe0c8")
        with doc.group(transform=f"translate({128 + side * 68} 138) rotate({angle})"):
            doc.path("M6,-6L56,-2L62,0L56,2L6,6Z", fill=metal(doc, "#d8dce4", 0), stroke=OUTLINE, stroke_width=3.5,
                     stroke_linejoin="round")
    blob(doc, 128, 98, 46, 42, "#ffe0c8")
    doc.path("M76,104Q64,40 128,34Q196,40 182,106Q176,80 160,72Q170,90 150,90Q156,72 138,66Q130,84 112,84"
             "Q118,68 100,70Q86,80 76,104Z", fill=soft(doc, "#ff8a1a"), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.path("M82,110Q128,104 174,110L172,130Q128,146 84,130Z", fill=soft(doc, cloth), stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    eyes(doc, 128, 98, 18, 10, "angry", iris="#1a8a5a")


def demon_guild_master(doc):
    shadow(doc, 96)
    skin, robe = "#6ac8a0", "#3a1a6a"
    doc.path("M80,134Q56,210 60,236L196,236Q200,210 176,134Z", fill=soft(doc, robe), stroke=OUTLINE, stroke_width=LINE)
    doc.path("M128,140L128,234", stroke="#e8c04a", stroke_width=8)
    for y in (170, 200):
        rune(doc, y, 96, y, 18, "#e8c04a", 3)
        rune(doc, y + 1, 160, y, 18, "#e8c04a", 3)
    staff(doc, (200, 236), (200, 62), "#5a3a1e", "#ff4aa0")
    doc.path("M188,64Q200,40 212,64", stroke="#e8c04a", stroke_width=5)
    hand(doc, 196, 150, 12, skin)
    tube(doc, "M160,150Q182,156 192,150", robe, 16)
    tube(doc, "M96,150Q70,170 66,150", robe, 16)
    hand(doc, 62, 146, 12, skin)
    glow(doc, 58, 124, 30, "#ff4aa0", 0.9)
    sparkle(doc, 58, 124, 12, "#ffe0f0")
    blob(doc, 128, 104, 44, 40, skin)
    for side in (-1, 1):
        doc.poly([(128 + side * 40, 100), (128 + side * 70, 86), (128 + side * 44, 114)], fill=soft(doc, skin),
                 stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    doc.path("M92,120Q128,200 164,120Q150,134 128,130Q106,134 92,120Z", fill=soft(doc, "#f0f0f4"), stroke=OUTLINE,
             stroke_width=4, stroke_linejoin="round")
    eyes(doc, 128, 104, 17, 9, "glow", iris="#ffe04a")
    doc.path("M104,92L120,98M152,92L136,98", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
    witch_hat(doc, 128, 76, 110, 78, robe, "#e8c04a", 16)
    star(doc, 120, 52, 8, "#e8c04a", width=2.5)


def rabbit_elf_mage(doc):
    shadow(doc, 80)
    skin, fur = "#ffe8dc", "#ffffff"
    for side, tilt in ((-1, -14), (1, 20)):
        with doc.group(transform=f"rotate({tilt} {128 + side * 24} 64)"):
            doc.ellipse(128 + side * 24, 42, 15, 32, fill=soft(doc, fur), stroke=OUTLINE, stroke_width=LINE)
            doc.ellipse(128 + side * 24, 46, 7, 22, fill="#ffb8c8")
    limb(doc, (112, 210), (108, 234), 16, skin)
    limb(doc, (144, 210), (148, 234), 16, skin)
    doc.path("M92,142Q128,130 164,142L178,216Q128,228 78,216Z", fill=soft(doc, "#3a8ad8"), stroke=OUTLINE,
             stroke_width=LINE)
    for x, y in ((100, 190), (150, 170), (130, 204)):
        star(doc, x, y, 7, "#ffe04a", width=2.5)
    tube(doc, "M162,150Q186,150 192,132", skin, 12)
    limb(doc, (194, 130), (230, 86), 6, "#2a2a3a")
    star(doc, 232, 82, 14, "#ffe04a", width=3.5)
    sparkle(doc, 210, 60, 10, "#fff8c0")
    sparkle(doc, 244, 110, 7, "#fff8c0")
    tube(doc, "M94,150Q72,170 76,190", skin, 12)
    doc.path("M76,96Q70,50 128,46Q186,50 180,96L186,150Q170,130 170,110L86,110Q86,130 70,150Z",
             fill=soft(doc, "#d8f0ff"), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    pointy_ears(doc, 128, 104, 42, 26, skin, 6)
    blob(doc, 128, 102, 44, 40, skin)
    doc.path("M84,92Q94,60 128,58Q162,60 172,92Q150,74 128,80Q106,74 84,92Z", fill=soft(doc, "#d8f0ff"),
             stroke=OUTLINE, stroke_width=4)
    eyes(doc, 128, 106, 18, 11, "round", iris="#3a8ad8")
    blush(doc, 128, 120, 28, 8)
    mouth(doc, 128, 124, 6, "cat")
    doc.rect(122, 126, 12, 8, fill="#ffffff", stroke=OUTLINE, stroke_width=2.5, rx=2)


def water_dragon_captain(doc):
    shadow(doc, 96)
    scale, fin = "#3a9ad8", "#7ae8e0"
    tube(doc, "M150,206Q214,230 230,186", scale, 18)
    doc.path("M226,176L246,168L238,196Z", fill=fin, stroke=OUTLINE, stroke_width=4)
    with doc.group(transform="rotate(-10 52 130)"):
        limb(doc, (52, 236), (52, 48), 8, "#c8a040")
        doc.path("M52,14L66,54L52,48L38,54Z", fill=metal(doc, "#e8f0ff", 90), stroke=OUTLINE, stroke_width=4,
                 stroke_linejoin="round")
        doc.path("M40,58Q52,68 64,58", stroke="#e8342a", stroke_width=7)
    limb(doc, (106, 208), (100, 234), 22, scale)
    limb(doc, (150, 208), (156, 234), 22, scale)
    shape(doc, "M80,140Q128,126 176,140L180,214Q128,226 76,214Z", "#e8c04a")
    doc.path("M98,140L98,214M158,140L158,214", stroke="#b88a20", stroke_width=4)
    doc.ellipse(128, 180, 22, 30, fill="#f6f0d0", stroke=OUTLINE, stroke_width=4)
    tube(doc, "M88,152Q64,166 60,150", scale, 16)
    hand(doc, 56, 148, 11, scale)
    tube(doc, "M168,152Q188,170 184,190", scale, 16)
    for side in (-1, 1):
        doc.poly([(128 + side * 40, 80), (128 + side * 84, 60), (128 + side * 74, 84), (128 + side * 90, 96),
                  (128 + side * 44, 110)], fill=soft(doc, fin), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        horn(doc, (128 + side * 22, 58), (128 + side * 44, 18), 14, "#fff0c0", -side * 0.3)
    blob(doc, 128, 96, 46, 42, scale)
    blob(doc, 128, 118, 28, 18, lighten(scale, 0.3))
    eyes(doc, 128, 92, 19, 11, "angry", iris="#e8a020")
    for side in (-1, 1):
        doc.ellipse(128 + side * 8, 114, 3, 2, fill=OUTLINE)
        tube(doc, f"M{128 + side * 24},118Q{128 + side * 54},124 {128 + side * 56},146", "#e8c04a", 4)
    doc.path("M114,128Q128,134 142,128", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")


def meteor_golem(doc):
    shadow(doc, 110)
    rock = "#5a5060"

    def chunk(d, colour=rock):
        shape(doc, d, colour, 0.3)

    chunk("M88,196L120,200L118,234L80,234Z")
    chunk("M136,200L168,196L176,234L138,234Z")
    chunk("M64,128L192,120L204,204L52,208Z")
    cracks_d = "M90,150L110,170L104,190M150,140L138,168L160,186M128,176L128,206"
    doc.path(cracks_d, stroke="#ff7a1a", stroke_width=9, opacity=0.5, filter=doc.blur(3))
    doc.path(cracks_d, stroke="#ffd24a", stroke_width=4, stroke_linecap="round")
    glow(doc, 128, 160, 30, "#ffb03a", 0.9)
    doc.circle(128, 160, 13, fill="#fff0a0", stroke=OUTLINE, stroke_width=4)
    for side in (-1, 1):
        chunk(f"M{128 + side * 62},130L{128 + side * 96},120L{128 + side * 110},176L{128 + side * 70},184Z")
        chunk(f"M{128 + side * 80},184L{128 + side * 114},180L{128 + side * 118},222L{128 + side * 78},222Z",
              darken(rock, 0.15))
    chunk("M82,70L172,64L182,124L74,128Z")
    for x, y in ((96, 76), (160, 80), (110, 116)):
        doc.circle(x, y, 5, fill=darken(rock, 0.35))
    eyes(doc, 128, 96, 24, 9, "glow", iris="#ffb03a")
    doc.path("M106,116L150,116", stroke="#ffb03a", stroke_width=4, stroke_linecap="round")
    for x, y, r in ((44, 60, 12), (214, 44, 9), (226, 100, 7)):
        trail = doc.linear([(0, "#ffb03a", 0.8), (1, "#ffb03a", 0)], 0, 1, 1, 0)
        doc.poly([(x - r * 0.7, y - r * 0.7), (x + 40, y - 40), (x + r * 0.7, y + r * 0.7)], fill=trail)
        doc.circle(x, y, r, fill=soft(doc, "#8a6a5a"), stroke=OUTLINE, stroke_width=3)


def wandering_warrior(doc):
    shadow(doc, 90)
    skin, cloak = "#ffd8b8", "#8a6a3a"
    sword(doc, (78, 98), -40, 140, "#d8dce4", "#8a5a2e", 14)
    doc.path("M80,130Q60,200 66,232L190,232Q196,200 176,130Z", fill=soft(doc, cloak), stroke=OUTLINE,
             stroke_width=LINE)
    for x in (84, 104, 150, 172):
        doc.path(f"M{x},220l6,12", stroke=OUTLINE, stroke_width=3)
    limb(doc, (110, 214), (106, 234), 16, "#4a3a2a")
    limb(doc, (146, 214), (150, 234), 16, "#4a3a2a")
    tube(doc, "M86,128Q128,146 170,128", "#e8342a", 16)
    tube(doc, "M160,134Q196,150 210,186", "#e8342a", 12)
    tube(doc, "M96,150Q84,176 90,194", cloak, 14)
    hand(doc, 92, 196, 10, skin)
    blob(doc, 128, 100, 44, 40, skin)
    doc.path("M86,96Q84,58 128,56Q172,58 170,96Q156,78 128,82Q100,78 86,96Z", fill=soft(doc, "#3a2a1e"),
             stroke=OUTLINE, stroke_width=4)
    eyes(doc, 128, 104, 17, 10, "round", iris="#4a2a1e")
    mouth(doc, 128, 124, 8, "smile")
    doc.path("M100,92L116,94", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    doc.path("M28,74Q128,40 228,74Q128,82 28,74Z", fill=soft(doc, "#e8c878"), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    shape(doc, "M92,68Q128,10 164,68Q128,74 92,68Z", "#d8b868")
    doc.path("M94,64Q128,56 162,64", stroke="#c8302a", stroke_width=6)


def dark_elf_warlock(doc):
    shadow(doc, 90)
    skin, robe = "#7a5a9a", "#1a1426"
    doc.path("M78,130Q56,206 60,234L196,234Q200,206 178,130Z", fill=soft(doc, robe), stroke=OUTLINE, stroke_width=LINE)
    doc.path("M110,140L128,200L146,140", stroke="#8a3aff", stroke_width=4)
    for side in (-1, 1):
        tube(doc, f"M{128 + side * 44},146Q{128 + side * 74},150 {128 + side * 80},128", robe, 16)
        hand(doc, 128 + side * 82, 124, 11, skin)
        glow(doc, 128 + side * 84, 100, 30, "#a04aff", 0.9)
        doc.circle(128 + side * 84, 100, 11, fill="#1a0a2a", stroke="#c88aff", stroke_width=4)
    doc.path("M76,116Q64,40 128,34Q192,40 180,116L170,150L86,150Z", fill=soft(doc, "#2a2038"), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    pointy_ears(doc, 128, 100, 40, 38, skin, 0)
    blob(doc, 128, 102, 42, 40, skin)
    doc.path("M86,104Q84,70 128,68Q172,70 170,104L176,150Q160,120 154,90Q140,84 128,96Q116,84 102,90Q96,120 80,150Z",
             fill=soft(doc, "#f0f0f8"), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    doc.path("M80,84Q128,40 176,84Q128,60 80,84Z", fill="#2a2038", stroke=OUTLINE, stroke_width=4)
    eyes(doc, 128, 108, 17, 9, "glow", iris="#ff3a8a")
    mouth(doc, 128, 126, 7, "frown")
    rune(doc, 4, 128, 86, 14, "#c88aff", 3, "#a04aff")


def dragon_slayer(doc):
    shadow(doc, 100)
    skin, armour = "#ffd8c0", "#2a6ad8"
    with doc.group(transform="rotate(-8 198 140)"):
        doc.path("M186,206L186,30L198,8L210,30L210,206Z", fill=metal(doc, "#d8e0ea", 90), stroke=OUTLINE,
                 stroke_width=LINE, stroke_linejoin="round")
        doc.path("M198,20L198,200", stroke="#8aa0b8", stroke_width=3)
        doc.rect(168, 200, 60, 14, fill=metal(doc, "#e8c04a", 0), stroke=OUTLINE, stroke_width=4, rx=4)
        limb(doc, (198, 216), (198, 240), 12, "#3a2a4a")
    limb(doc, (106, 208), (100, 234), 24, "#1a3a8a")
    limb(doc, (150, 208), (156, 234), 24, "#1a3a8a")
    doc.path("M76,138Q128,122 180,138L182,212Q128,224 74,212Z", fill=metal(doc, armour, 20), stroke=OUTLINE,
             stroke_width=LINE)
    doc.path("M128,146L146,170L128,196L110,170Z", fill="#e8c04a", stroke=OUTLINE, stroke_width=4)
    for side in (-1, 1):
        doc.ellipse(128 + side * 56, 140, 26, 18, fill=metal(doc, armour, 30), stroke=OUTLINE, stroke_width=LINE)
    tube(doc, "M170,152Q184,170 192,196", armour, 16)
    hand(doc, 194, 200, 11, skin)
    tube(doc, "M86,152Q68,176 74,198", armour, 16)
    doc.path("M72,104Q60,40 128,36Q196,40 184,104Q176,70 160,64L170,84Q150,64 140,76Q132,56 118,74Q104,60 96,80"
             "L96,62Q80,74 72,104Z", fill=soft(doc, "#5ac8ff"), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    blob(doc, 128, 104, 44, 40, skin)
    doc.path("M84,96Q88,66 128,64Q168,66 172,96Q150,74 128,86Q106,74 84,96Z", fill=soft(doc, "#5ac8ff"),
             stroke=OUTLINE, stroke_width=4)
    eyes(doc, 128, 106, 18, 10, "angry", iris="#2a6ad8")
    mouth(doc, 128, 126, 9, "grin")
    doc.path("M146,116l16,-4", stroke="#c84a3a", stroke_width=3, stroke_linecap="round")


def dual_shield_twins(doc):
    shadow(doc, 110)

    def twin(cx, hair, shield, side):
        skin = "#ffe0c8"
        limb(doc, (cx - 12, 212), (cx - 14, 234), 14, "#3a3a4a")
        limb(doc, (cx + 12, 212), (cx + 14, 234), 14, "#3a3a4a")
        shape(doc, f"M{cx - 26},160Q{cx},150 {cx + 26},160L{cx + 30},216Q{cx},224 {cx - 30},216Z", shield)
        blob(doc, cx, 124, 34, 32, skin)
        doc.path(f"M{cx - 36},124Q{cx - 40},84 {cx},82Q{cx + 40},84 {cx + 36},124Q{cx + 26},100 {cx},104"
                 f"Q{cx - 26},100 {cx - 36},124Z", fill=soft(doc, hair), stroke=OUTLINE, stroke_width=4)
        tube(doc, f"M{cx + side * 16},96Q{cx + side * 40},80 {cx + side * 44},100", hair, 10)
        eyes(doc, cx, 128, 13, 8, "round", iris=darken(shield, 0.3))
        mouth(doc, cx, 144, 6, "open")
        # a round shield on each outer arm
        sx = cx + side * 40
        doc.circle(sx, 186, 32, fill=metal(doc, shield, 30), stroke=OUTLINE, stroke_width=LINE)
        doc.circle(sx, 186, 20, fill=metal(doc, lighten(shield, 0.3), 200), stroke=OUTLINE, stroke_width=3.5)
        star(doc, sx, 186, 10, "#ffe04a", width=3)

    twin(84, "#ff8a3a", "#e8402a", -1)
    twin(172, "#3ab8ff", "#2a6ad8", 1)
    doc.circle(128, 196, 26, fill=metal(doc, "#c8a040", 30), stroke=OUTLINE, stroke_width=LINE)
    doc.path("M128,172L128,220M104,196L152,196", stroke=OUTLINE, stroke_width=4)
    for x, y in ((128, 54), (104, 66), (152, 66)):
        sparkle(doc, x, y, 9, "#fff8c0")


def final_robot(doc):
    shadow(doc, 116)
    body, trim = "#e8ecf4", "#e8342a"
    limb(doc, (100, 200), (94, 232), 30, "#5a6070")
    limb(doc, (156, 200), (162, 232), 30, "#5a6070")
    for x in (94, 162):
        doc.rect(x - 22, 222, 44, 16, fill=trim, stroke=OUTLINE, stroke_width=4, rx=5)
    doc.path("M62,118L194,118L184,206L72,206Z", fill=metal(doc, body, 20), stroke=OUTLINE, stroke_width=LINE,
             stroke_linejoin="round")
    doc.path("M62,118L194,118L190,140L66,140Z", fill=trim, stroke=OUTLINE, stroke_width=4)
    glow(doc, 128, 168, 34, "#4af0ff", 0.9)
    doc.circle(128, 168, 20, fill=doc.radial([(0, "#ffffff"), (0.5, "#4af0ff"), (1, "#1a6ad8")]), stroke=OUTLINE,
               stroke_width=LINE)
    for side in (-1, 1):
        doc.circle(128 + side * 84, 130, 24, fill=metal(doc, body, 40), stroke=OUTLINE, stroke_width=LINE)
        limb(doc, (128 + side * 86, 150), (128 + side * 92, 176), 22, "#5a6070")
        doc.rect(128 + side * 92 - 22, 170, 44, 52, fill=metal(doc, "#8a90a0", 90), stroke=OUTLINE,
                 stroke_width=LINE, rx=8)
        doc.circle(128 + side * 92, 222, 14, fill="#1a1a24", stroke=OUTLINE, stroke_width=4)
        doc.circle(128 + side * 92, 222, 7, fill="#ffb03a")
    doc.rect(80, 46, 96, 70, fill=metal(doc, body, 30), stroke=OUTLINE, stroke_width=LINE, rx=20)
    doc.rect(92, 64, 72, 30, fill="#141824", stroke=OUTLINE, stroke_width=4, rx=12)
    eyes(doc, 128, 79, 18, 7, "glow", iris="#4af0ff")
    doc.path("M108,104L148,104", stroke="#5a6070", stroke_width=4, stroke_linecap="round")
    for side in (-1, 1):
        doc.path(f"M{128 + side * 40},50L{128 + side * 60},14", stroke=OUTLINE, stroke_width=5)
        doc.circle(128 + side * 60, 12, 7, fill=trim, stroke=OUTLINE, stroke_width=3)
        doc.rect(128 + side * 52 - 6, 66, 12, 30, fill=trim, stroke=OUTLINE, stroke_width=3.5, rx=4)
    doc.path("M110,46L128,26L146,46Z", fill="#ffd23a", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")


BOSSES = [goblin_thief, fallen_dwarf, mimic_ghost, mana_slime, red_devil_ghost, puppet_golem, fighting_villain,
          frost_blade_ghost, demon_commander, dark_tome, red_wyvern, full_armour, mushroom_king, pumpkin_witch,
          drill_knight, skeleton_king, android, apprentice_succubus, woman_general, devil_prince, assassin,
          demon_guild_master, rabbit_elf_mage, water_dragon_captain, meteor_golem, wandering_warrior,
          dark_elf_warlock, dragon_slayer, dual_shield_twins, final_robot]


def boss_svg(stage):
    doc = Doc(256, 256)
    BOSSES[stage - 1](doc)
    return doc.text()

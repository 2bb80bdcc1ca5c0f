"""Raid-page extras: the potion buttons with their running marker and buff particles, the berserker
with its rage gauge, fire backdrop and aim button, and the flash of a raid sword's hit."""

from bosses import blob, eyes, limb, mouth, shape, tube
from icons import POTIONS, draw_potion, picture
from motifs import OUTLINE, burst, flame, flame_d, glow, metal, rivet, runes, soft, sparkle, star
from scenes import H, W
from svg import Doc, darken, lighten, num, polar, rng
from widgets import gauge_back, round_button

LINE = 5.0
RAID_PURPLE = "#7a4ad8"


# ---------------------------------------------------------------- potions


def potion_button(index):
    doc = Doc(256, 256)
    draw_potion_button(doc, index)
    return doc.text()


def draw_potion_button(doc, index):
    """The raid page's button for potion `index`: a purple candy button holding the bottle."""
    round_button(doc, 128, 122, 110, RAID_PURPLE)
    doc.circle(128, 122, 86, fill=doc.radial([(0, lighten(POTIONS[index - 1][0], 0.2), 0.7),
                                               (1, darken(RAID_PURPLE, 0.5), 0.9)]))
    with doc.group(transform="translate(128 126) scale(0.66) translate(-128 -136)"):
        draw_potion(doc, index, halo=False)


def draw_potion_active(doc):
    """Shown behind a potion button while the potion works: a ring of light with turning runes."""
    glow(doc, 128, 128, 128, "#ffd45c", 0.7)
    doc.circle(128, 128, 112, stroke="#fff0a0", stroke_width=8, opacity=0.9)
    doc.circle(128, 128, 98, stroke="#ffb03a", stroke_width=4, stroke_dasharray="18 10", opacity=0.9)
    runes(doc, [(i, *polar((128, 128), 112, i * 45), 18) for i in range(8)], "#fffbe0", 3.5, "#ffb03a")
    for a in range(22, 360, 90):
        sparkle(doc, *polar((128, 128), 122, a), 12, "#ffffff")


def potion_particle(index):
    """One mote of a running potion's particle stream, in the potion's colour."""
    doc = Doc(64, 64)
    colour = POTIONS[index - 1][0]
    glow(doc, 32, 32, 32, colour, 0.8)
    if index == 1:    # an ember
        flame(doc, 32, 50, 26, 40, 0.1, (colour, "#ffb03a", "#fff4b0"), outline=False)
    elif index == 2:  # a bubble
        doc.circle(32, 32, 16, fill=lighten(colour, 0.5), fill_opacity=0.45, stroke=lighten(colour, 0.6),
                   stroke_width=3)
        doc.ellipse(26, 25, 5, 3.5, fill="#ffffff", transform="rotate(-35 26 25)")
    elif index == 3:  # a star
        star(doc, 32, 33, 18, colour, 0.45, outline=darken(colour, 0.45), width=2.5)
    else:             # a critical spark
        sparkle(doc, 32, 32, 28, lighten(colour, 0.6))
        sparkle(doc, 32, 32, 14, "#ffffff")
    return doc.text()


# ---------------------------------------------------------------- berserker

SKIN = "#eaa67a"
HAIR = "#ff5a1a"


def battle_axe(doc, hilt, angle, length=118, blade=1.0):
    """A double-bladed axe held at `hilt`, its shaft pointing at `angle` degrees (-90 = up)."""
    with doc.group(transform=f"translate({num(hilt[0])} {num(hilt[1])}) rotate({num(angle)})"):
        limb(doc, (-30, 0), (length, 0), 9, "#7a4a26")
        for x in (-6, 8):
            doc.rect(x - 3, -7, 6, 14, rx=2, fill="#3a2418")
        for side in (-1, 1):
            with doc.group(transform=f"translate({length} 0) scale({num(blade)}) translate({-length} 0)"):
                d = (f"M{length - 34},{side * 5}C{length - 46},{side * 40} {length - 30},{side * 58} {length - 20},"
                     f"{side * 62}Q{length - 6},{side * 36} {length + 14},{side * 62}C{length + 24},{side * 50} "
                     f"{length + 18},{side * 20} {length + 4},{side * 5}Z")
                doc.path(d, fill=metal(doc, "#d8dee8", 90 if side < 0 else 270), stroke=OUTLINE, stroke_width=LINE,
                         stroke_linejoin="round")
                doc.path(f"M{length - 20},{side * 58}Q{length - 6},{side * 34} {length + 12},{side * 58}",
                         stroke="#ffffff", stroke_width=3, opacity=0.8)
        doc.rect(length - 16, -9, 22, 18, rx=4, fill=metal(doc, "#c8a040", 0), stroke=OUTLINE, stroke_width=4)
        rivet(doc, length - 5, 0, 4, "#fff0b0")


def berserker(doc, hitting=False):
    """A red-haired barbarian in a rage: idle with the axe ready, or swinging it down."""
    glow(doc, 128, 132, 126, "#ff3a1a", 0.6)
    for x, h, lean in ((64, 120, -0.2), (190, 130, 0.2), (128, 170, 0.0), (96, 150, -0.1), (160, 150, 0.1)):
        flame(doc, x, 214, 70, h, lean, ("#c81e1a", "#ff6a1c", "#ffc04a"), outline=False)
    doc.ellipse(128, 240, 88, 11, fill="#000000", opacity=0.3)
    if hitting:  # the white arc of the swing, behind him
        doc.path("M52,44Q206,8 228,168", stroke="#ffffff", stroke_width=20, opacity=0.45, stroke_linecap="round")
        doc.path("M64,54Q198,26 218,160", stroke="#fff4c0", stroke_width=8, opacity=0.85, stroke_linecap="round")
    limb(doc, (104, 200), (96, 228), 26, "#5a3a2a")
    limb(doc, (152, 200), (160, 228), 26, "#5a3a2a")
    for x in (94, 162):
        doc.ellipse(x, 232, 20, 10, fill=soft(doc, "#6a4a2a"), stroke=OUTLINE, stroke_width=LINE)
    shape(doc, "M78,136Q128,118 178,136L182,198Q128,212 74,198Z", SKIN)
    doc.path("M104,146Q112,164 128,164Q144,164 152,146M128,166L128,192", stroke=darken(SKIN, 0.3), stroke_width=3.5,
             stroke_linecap="round")
    doc.path("M84,140L172,196", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
    doc.path("M84,140L172,196", stroke="#7a4a26", stroke_width=9, stroke_linecap="round")
    # fur kilt and belt
    shape(doc, "M72,190L184,190L190,214Q128,226 66,214Z", "#a8784a")
    for x in range(80, 184, 16):
        doc.path(f"M{x},204l6,14", stroke=darken("#a8784a", 0.4), stroke_width=3, stroke_linecap="round")
    doc.rect(70, 184, 116, 14, rx=5, fill="#4a2a1a", stroke=OUTLINE, stroke_width=4)
    doc.circle(128, 191, 11, fill=metal(doc, "#c8a040", 20), stroke=OUTLINE, stroke_width=4)
    if not hitting:
        tube(doc, "M80,146Q52,170 70,196", SKIN, 24)
        doc.circle(70, 198, 15, fill=soft(doc, SKIN), stroke=OUTLINE, stroke_width=LINE)
    # head: wild flame-like hair, a headband, war paint and a roar
    hair = [(70, 96), (56, 52), (86, 68), (92, 28), (114, 56), (130, 16), (144, 54), (168, 26), (172, 66), (202, 50),
            (188, 96)]
    doc.poly(hair, fill=doc.linear([(0, "#ffd04a"), (0.5, HAIR), (1, "#b81e0a")], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=LINE, stroke_linejoin="round")
    blob(doc, 128, 100, 50, 46, SKIN)
    doc.path("M84,118Q92,146 128,150Q164,146 172,118Q160,132 128,132Q96,132 84,118Z", fill=soft(doc, "#d8481a"),
             stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    doc.rect(78, 70, 100, 14, rx=6, fill="#c8201a", stroke=OUTLINE, stroke_width=4)
    doc.path("M178,76L200,66L196,88Z", fill="#c8201a", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
    eyes(doc, 128, 98, 20, 11, "angry", iris="#ffb000")
    mouth(doc, 128, 118, 14, "fangs" if hitting else "grin")
    if hitting:  # the axe comes down in front, a white arc behind it
        tube(doc, "M84,146Q100,176 140,166", SKIN, 22)
        tube(doc, "M172,146Q176,166 156,160", SKIN, 22)
        battle_axe(doc, (150, 160), 35, 74, 0.72)
        for x, y in ((142, 166), (158, 156)):
            doc.circle(x, y, 14, fill=soft(doc, SKIN), stroke=OUTLINE, stroke_width=LINE)
        burst(doc, 222, 214, 8, 34, 8, "#fff4c0", 0.9)
    else:
        battle_axe(doc, (196, 200), -86, 120, 0.72)
        tube(doc, "M176,146Q204,160 194,184", SKIN, 24)
        doc.circle(194, 186, 15, fill=soft(doc, SKIN), stroke=OUTLINE, stroke_width=LINE)
    for x, y in ((40, 60), (220, 210), (30, 190)):
        doc.circle(x, y, 4, fill="#ffd04a")


def berserker_svg(hitting):
    doc = Doc(256, 256)
    berserker(doc, hitting)
    return doc.text()


def aim():
    """The button on the berserker: a bright target reticle around him."""
    doc = Doc(256, 256)
    for colour, width in ((OUTLINE, 16), ("#ff3a2a", 8)):
        doc.circle(128, 128, 100, stroke=colour, stroke_width=width, stroke_dasharray="120 37.1")
        for a in (0, 90, 180, 270):
            doc.line(polar((128, 128), 76, a), polar((128, 128), 122, a), colour, width)
    doc.circle(128, 128, 100, stroke="#ffd0c0", stroke_width=2.5, stroke_dasharray="120 37.1")
    doc.circle(128, 128, 62, stroke="#ff3a2a", stroke_width=3, opacity=0.7)
    doc.circle(128, 128, 10, fill="#ff3a2a", stroke=OUTLINE, stroke_width=4)
    return doc.text()


def rage_icon():
    """The end cap of the rage gauge: a clenched fist on fire."""
    doc = Doc(128, 128)
    glow(doc, 64, 64, 64, "#ff3a1a", 0.8)
    for x, h, lean in ((36, 70, -0.3), (64, 100, 0.0), (92, 74, 0.3)):
        flame(doc, x, 108, 44, h, lean, ("#c81e1a", "#ff6a1c", "#ffd04a"))
    fist = "M30,64Q30,44 44,42Q52,34 64,40Q74,34 84,42Q98,40 98,56L98,84Q96,110 66,112Q40,112 32,92Z"
    doc.path(fist, fill=soft(doc, SKIN), stroke=OUTLINE, stroke_width=LINE, stroke_linejoin="round")
    doc.path("M52,44L52,66M66,42L66,66M82,44L82,66M34,70Q60,62 96,70", stroke=darken(SKIN, 0.45), stroke_width=4,
             stroke_linecap="round")
    doc.path("M30,80Q40,72 58,76", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    return doc.text()


def rage_gauge_back():
    doc = Doc(512, 72)
    gauge_back(doc, 4, 6, 504, 60, "#2a0e10")
    return doc.text()


def rage_gauge_fill():
    """The fill of the rage gauge: molten red to yellow with flame tongues along the top."""
    doc = Doc(512, 72)
    d = "M36,6L476,6A30,30 0 0 1 476,66L36,66A30,30 0 0 1 36,6Z"
    doc.path(d, fill=doc.linear([(0, "#b81e1a"), (0.6, "#ff5a1a"), (1, "#ffd04a")], 0, 0, 1, 0))
    with doc.clipped(d):
        doc.rect(0, 6, 512, 60, fill=doc.linear([(0, "#ffffff", 0.35), (0.4, "#ffffff", 0), (1, "#000000", 0.3)],
                                                0, 0, 0, 1))
        tongues = "".join(flame_d(20 + k * 40, 74, 40, 44 + (k % 3) * 10, 0.25) for k in range(13))
        doc.path(tongues, fill="#ffd04a", opacity=0.3)
        doc.rect(30, 12, 452, 12, rx=6, fill="#ffffff", opacity=0.4)
    return doc.text()


def berserker_fire():
    """The fire backdrop of berserker mode: flames along the bottom and up both sides, a red haze at
    the edges and nothing in the middle, laid over the raid view."""
    doc = Doc(W, H)
    rand = rng("berserker fire")
    doc.rect(0, 0, W, H, fill=doc.radial([(0, "#ff2a0a", 0), (0.6, "#ff2a0a", 0.08), (1, "#c81e0a", 0.55)],
                                         cx=0.5, cy=0.5, r=0.72))
    hot = ("#c81e1a", "#ff6a1c", "#ffd04a")
    for k in range(16):
        x = 20 + k * 46 + rand.uniform(-10, 10)
        flame(doc, x, H + 40, 120, rand.uniform(220, 360) * (1.2 if k in (0, 15) else 1), rand.uniform(-0.2, 0.2), hot,
              outline=False)
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        for k in range(11):
            y = H - 160 - k * 100 + rand.uniform(-30, 30)
            h = rand.uniform(170, 270) * (1 - k * 0.05)
            with doc.group(transform=f"rotate({-side * rand.uniform(20, 40):.1f} {x0} {num(y)})"):
                flame(doc, x0 + side * rand.uniform(30, 50), y + 40, rand.uniform(110, 150), h, -side * 0.15, hot,
                      outline=False)
    for _ in range(40):
        x = rand.choice((rand.uniform(0, 140), rand.uniform(580, 720), rand.uniform(0, 720)))
        y = rand.uniform(300, 1280)
        doc.circle(x, y, rand.uniform(2, 5), fill="#ffd04a", fill_opacity=rand.uniform(0.6, 1))
    return doc.text()


def draw_sword_hit(doc):
    """A raid sword striking the boss: two crossing slashes and a burst of sparks."""
    glow(doc, 128, 128, 120, "#8af0ff", 0.7)
    burst(doc, 128, 128, 18, 96, 10, "#e8fcff", 0.8, turn=12)
    for angle in (-35, 35):
        with doc.group(transform=f"rotate({angle} 128 128)"):
            d = "M10,128Q128,96 246,128Q128,112 10,128Z"
            doc.path(d, fill="#6ae0ff", stroke="#2a8ad8", stroke_width=3, stroke_linejoin="round")
            doc.path("M28,128Q128,104 228,128Q128,118 28,128Z", fill="#ffffff")
    doc.circle(128, 128, 16, fill="#ffffff")
    rand = rng("sword hit")
    for _ in range(9):
        a = rand.uniform(0, 360)
        p, q = polar((128, 128), rand.uniform(60, 80), a), polar((128, 128), rand.uniform(96, 118), a)
        doc.line(p, q, "#ffffff", 5)


PICTURES = {
    **{f"raid/potion_button_{i}": (lambda i=i: potion_button(i)) for i in range(1, 5)},
    "raid/potion_active": picture(draw_potion_active),
    **{f"raid/potion_particle_{i}": (lambda i=i: potion_particle(i)) for i in range(1, 5)},
    "raid/berserker": lambda: berserker_svg(False), "raid/berserker_hit": lambda: berserker_svg(True),
    "raid/aim": aim, "raid/rage_icon": rage_icon, "raid/rage_gauge_back": rage_gauge_back,
    "raid/rage_gauge_fill": rage_gauge_fill, "raid/berserker_fire": berserker_fire,
    "raid/sword_hit": picture(draw_sword_hit),
}

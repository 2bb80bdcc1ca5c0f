"""The 43 shields of the forge, tier by tier, and their small tilted copies for the raid page.

A shield is painted in layers: aura, pieces behind it (spikes, ears, horns, wings, flames), the field
with its pattern, overlays clipped to the field (bands, straps, cracks), the rim, an inner trim line,
the emblem, studs and jewels on the rim, the outline and a glossy highlight."""

import math

import emblems as em
from motifs import OUTLINE, flame, gem, glow, horn, metal, rivet, runes, shine, sparkle, wing
from shield_parts import PATTERNS, SHAPES, cracks, material
from svg import Doc, darken, ink, lighten, num, poly_d, polar, rng


class Shield:
    def __init__(self, shape, field, rim, *, rim_kind="metal", rim_width=15.0, field_kind="matt",
                 pattern=None, overlays=(), emblem=None, emblem_scale=1.0, studs=None, trim=None,
                 behind=(), front=(), aura=None, fit=1.0):
        self.shape, self.field, self.rim = shape, field, rim
        self.rim_kind, self.rim_width, self.field_kind = rim_kind, rim_width, field_kind
        self.pattern = pattern            # (name, keyword arguments) from PATTERNS
        self.overlays = overlays          # f(doc, outline, simple), clipped to the field
        self.emblem = emblem              # (function of emblems, keyword arguments)
        self.emblem_scale = emblem_scale
        self.studs = studs                # (count, colour)
        self.trim = trim                  # colour of a thin line inside the rim
        self.behind, self.front = behind, front  # f(doc, outline, simple)
        self.aura = aura                  # colour of a halo behind the shield
        self.fit = fit                    # shrinks the whole picture so horns, wings and spikes fit


def draw_shield(doc, spec, name, simple=False):
    with doc.group(transform=f"translate(128 128) scale({num(spec.fit)}) translate(-128 -128)"):
        _paint(doc, spec, name, simple)


def _paint(doc, spec, name, simple):
    make, centre, size = SHAPES[spec.shape]
    outline = make()
    d = outline.d()
    rand = rng(name)
    width = spec.rim_width
    if spec.aura:
        glow(doc, 128, 128, 136, spec.aura, 0.5 if simple else 0.85)
    for piece in spec.behind:
        piece(doc, outline, simple)

    doc.path(d, fill=material(doc, spec.field_kind, spec.field))
    with doc.clipped(d):
        if spec.pattern:
            pattern, options = spec.pattern
            PATTERNS[pattern](doc, spec.field, rand, simple, **options)
            # pull the pattern back into the light of the field
            doc.path(d, fill=doc.radial([(0, "#ffffff", 0.18), (0.55, "#ffffff", 0), (1, "#000000", 0.35)],
                                        cx=0.4, cy=0.35, r=0.75))
        for overlay in spec.overlays:
            overlay(doc, outline, simple)
        _rim(doc, spec, d, width)
    if spec.trim:
        doc.path(poly_d(outline.inset(width + 5)), stroke=spec.trim, stroke_width=3.5, stroke_linejoin="round")
    if spec.emblem:
        fn, options = spec.emblem
        scale = size * spec.emblem_scale / 100
        with doc.group(transform=f"translate({centre[0]} {centre[1]}) scale({num(scale)})"):
            fn(doc, **options)
    if spec.studs:
        count, colour = spec.studs
        count = max(4, count // 2) if simple else count
        for x, y in outline.points_along(count, inset=width / 2):
            rivet(doc, x, y, max(3.5, width * 0.3) * (1.3 if simple else 1.0), colour)
    for piece in spec.front:
        piece(doc, outline, simple)
    doc.path(d, stroke=OUTLINE, stroke_width=9.0 if simple else 6.0, stroke_linejoin="round")
    shine(doc, d, (20, 10, 216, 236), 0.5)


def _rim(doc, spec, d, width):
    """The rim is the shape's own outline stroked twice its width and clipped to the inside, so it
    follows every curve at an even width; a darker stroke underneath marks its inner edge."""
    doc.path(d, stroke=ink(spec.rim), stroke_width=width * 2 + 6, opacity=0.9)
    if spec.rim_kind == "rope":
        doc.path(d, stroke=spec.rim, stroke_width=width * 2)
        doc.path(d, stroke=darken(spec.rim, 0.35), stroke_width=width * 2, stroke_dasharray="3 7")
        doc.path(d, stroke=lighten(spec.rim, 0.35), stroke_width=width * 0.9, stroke_dasharray="3 7",
                 stroke_dashoffset="5")
    else:
        doc.path(d, stroke=material(doc, spec.rim_kind, spec.rim), stroke_width=width * 2)
    # bevel: light along the upper left edge, shade along the lower right
    doc.path(d, stroke="#ffffff", stroke_width=6, opacity=0.35, transform="translate(2.5 3.5)")
    doc.path(d, stroke="#000000", stroke_width=9, opacity=0.22, transform="translate(-3 -4.5)")


# ---------------------------------------------------------------- pieces around the shield


def spikes(count, colour, length=26):
    def draw(doc, outline, simple):
        for x, y in outline.points_along(count):
            angle = _outward(x, y)
            base1, base2 = polar((x, y), 13, angle - 90), polar((x, y), 13, angle + 90)
            tip = polar((x, y), length, angle)
            doc.poly([polar(base1, -6, angle), tip, polar(base2, -6, angle)], fill=material(doc, "metal", colour),
                     stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    return draw


def _outward(x, y):
    return math.degrees(math.atan2(y - 128, x - 128))


def ears(colour, inner="#ff9fb0"):
    def draw(doc, outline, simple):
        for side in (-1, 1):
            pts = [(128 + side * 40, 36), (128 + side * 100, 2), (128 + side * 104, 82)]
            doc.poly(pts, fill=colour, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
            doc.poly([(128 + side * 56, 40), (128 + side * 94, 18), (128 + side * 94, 66)], fill=inner)
    return draw


def horns(colour, reach=70, height=92, width=30, y=56, bend=0.4):
    def draw(doc, outline, simple):
        for side in (-1, 1):
            horn(doc, (128 + side * 62, y), (128 + side * (62 + reach), y - height), width, colour, bend * -side)
    return draw


def wings(colour, span=120):
    def draw(doc, outline, simple):
        for side in (-1, 1):
            wing(doc, (128 + side * 64, 100), span, side, colour, 5 if not simple else 3)
    return draw


def flames(count=7, reach=1.0, hot=("#e3261a", "#ff8f1f", "#ffe066")):
    def draw(doc, outline, simple):
        for i in range(count):
            t = i / (count - 1)
            angle = -160 + 140 * t
            x, y = polar((128, 134), 86, angle)
            h = (48 + 40 * (1 - abs(t - 0.5) * 2)) * reach
            with doc.group(transform=f"rotate({num(angle + 90)} {num(x)} {num(y)})"):
                flame(doc, x, y + 20, 54, h, 0.08 * (1 if t > 0.5 else -1), hot)
    return draw


def rim_gems(count, colour, cut="round", size=7.5, skip=()):
    def draw(doc, outline, simple):
        for x, y in outline.points_along(count, inset=14, skip=skip):
            gem(doc, x, y, size * (1.2 if simple else 1.0), colour, cut)
    return draw


def rim_runes(count, colour, glow_colour, inset=15):
    def draw(doc, outline, simple):
        if simple:
            return
        placed = [(i, x, y, 15) for i, (x, y) in enumerate(outline.points_along(count, inset=inset))]
        runes(doc, placed, colour, 2.6, glow_colour)
    return draw


def bands(*ys, colour="#6d6f76"):
    def draw(doc, outline, simple):
        for y in ys:
            doc.rect(-10, y - 13, 276, 26, fill=metal(doc, colour, 180), stroke=OUTLINE, stroke_width=4)
            for x in range(30, 240, 36 if not simple else 72):
                rivet(doc, x, y, 5.5, lighten(colour, 0.3))
    return draw


def straps(colour="#3d3f46", centre=(128, 124)):
    def draw(doc, outline, simple):
        cx, cy = centre
        doc.rect(cx - 20, -10, 40, 276, fill=metal(doc, colour, 90), stroke=OUTLINE, stroke_width=4)
        doc.rect(-10, cy - 20, 276, 40, fill=metal(doc, colour, 180), stroke=OUTLINE, stroke_width=4)
        for t in range(20, 250, 42 if not simple else 84):
            if abs(t - cy) > 30:
                rivet(doc, cx, t, 7, lighten(colour, 0.35))
            if abs(t - cx) > 30:
                rivet(doc, t, cy, 7, lighten(colour, 0.35))
    return draw


def chevron(colour, edge="#f2c14e", y=150):
    def draw(doc, outline, simple):
        pts = [(-10, y + 70), (128, y - 60), (266, y + 70), (266, y + 120), (128, y - 6), (-10, y + 120)]
        doc.poly(pts, fill=metal(doc, colour, 180), stroke=edge, stroke_width=6, stroke_linejoin="round")
    return draw


def cross_field(colour, width=44, centre=(128, 112)):
    def draw(doc, outline, simple):
        cx, cy = centre
        doc.rect(cx - width / 2, -10, width, 276, fill=colour)
        doc.rect(-10, cy - width / 2, 276, width, fill=colour)
    return draw


def crackle(colour, count, width, seed, glow_colour=None):
    def draw(doc, outline, simple):
        cracks(doc, colour, rng(seed), count, width * (1.3 if simple else 1.0), glow_colour)
    return draw


def vents(brass="#c8923a"):
    """Two brass steam vents at the upper corners, each letting off a puff."""
    def draw(doc, outline, simple):
        for side in (-1, 1):
            x, y = 128 + side * 70, 74
            with doc.group(transform=f"rotate({side * 40} {x} {y})"):
                doc.rect(x - 13, y - 44, 26, 54, fill=metal(doc, brass, 90), stroke=OUTLINE, stroke_width=5,
                         rx=4)
                doc.rect(x - 18, y - 50, 36, 14, fill=metal(doc, brass, 90), stroke=OUTLINE, stroke_width=5,
                         rx=4)
                for dx, dy, r in ((0, -56, 14), (-side * 10, -70, 10), (side * 4, -80, 8)):
                    doc.circle(x + dx, y + dy, r, fill="#f4f0ec", stroke="#9a8c84", stroke_width=3, opacity=0.92)
    return draw


def icicles(colour="#dff7ff"):
    def draw(doc, outline, simple):
        for x, h in ((70, 26), (96, 40), (128, 30), (160, 44), (186, 24)):
            top = 214 - abs(x - 128) * 0.55
            doc.poly([(x - 9, top - 6), (x + 9, top - 6), (x, top + h)], fill=colour, stroke=OUTLINE,
                     stroke_width=4, stroke_linejoin="round")
    return draw


def feathers():
    def draw(doc, outline, simple):
        for x, colour in ((70, "#e83a2a"), (128, "#2aa8a0"), (186, "#f2c14e")):
            top = 226 - abs(x - 128) * 0.6
            doc.line((x, top - 14), (x, top + 8), "#5a3a1e", 4)
            d = f"M{x},{top + 6}C{x + 16},{top + 20} {x + 10},{top + 44} {x},{top + 52}C{x - 10},{top + 44} " \
                f"{x - 16},{top + 20} {x},{top + 6}Z"
            doc.path(d, fill=colour, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
            doc.line((x, top + 10), (x, top + 48), darken(colour, 0.4), 2.5)
    return draw


def twinkles(*points):
    def draw(doc, outline, simple):
        for x, y, r in points:
            sparkle(doc, x, y, r * (1.2 if simple else 1.0))
    return draw


def scratches():
    def draw(doc, outline, simple):
        if simple:
            return
        for x, y, a, length in ((60, 70, 30, 40), (186, 150, -20, 34), (90, 190, 70, 28), (176, 60, 110, 30)):
            end = polar((x, y), length, a)
            doc.line((x, y), end, "#2a1a14", 3, opacity=0.7)
            doc.line((x + 1.5, y + 1.5), (end[0] + 1.5, end[1] + 1.5), "#ffffff", 1.5, opacity=0.35)
    return draw


# ---------------------------------------------------------------- the 43 shields

WOOD, STEEL, GOLD, SILVER = "#b07a45", "#b9c2cc", "#f2bf3c", "#d9e0e8"

SHIELDS = [
    # 1: common wooden
    Shield("round", WOOD, "#c9a46a", rim_kind="rope", rim_width=12, pattern=("planks", {}),
           emblem=(em.knob, {}), emblem_scale=0.8),
    # 2: reinforced wooden
    Shield("heater", "#a86c3a", "#5e616a", pattern=("planks", {}), overlays=(bands(70, 168),),
           emblem=(em.umbo, {"base": "#a4a8b0", "studs": 6}), emblem_scale=0.55, studs=(14, "#c0c4cc")),
    # 3: plain metal
    Shield("round", "#8d939c", "#5a5e66", field_kind="metal", emblem=(em.umbo, {}), emblem_scale=1.05,
           studs=(16, "#b0b4bc"), rim_width=16),
    # 4: heavy iron
    Shield("tower", "#50545c", "#34363c", field_kind="metal", overlays=(straps(),), emblem=(em.plate, {}),
           studs=(18, "#8a8e96"), rim_width=17),
    # 5: empire
    Shield("heater", "#27407a", SILVER, pattern=("rays", {"colour2": "#2e4a8a"}), emblem=(em.eagle, {}),
           emblem_scale=1.05, trim=GOLD),
    # 6: imperial elite red
    Shield("ornate", "#b3202a", GOLD, pattern=("rays", {"colour2": "#c42a32"}), emblem=(em.crown_laurel, {}),
           trim="#ffe9a0", studs=(10, "#ffe08a")),
    # 7: magic spiked
    Shield("round", "#3a2a52", "#6a6e80", emblem=(em.orb, {}), behind=(spikes(12, "#a0a4b8", 30),), fit=0.88,
           studs=(12, "#b8bccc"), rim_width=14),
    # 8: Nipa's steel
    Shield("kite", STEEL, "#3c6fb4", field_kind="metal", overlays=(chevron("#3c6fb4", SILVER, 130),),
           emblem=(em.star_sticker, {"colour": "#dfe8f4"}), emblem_scale=0.55, trim="#ffffff", rim_width=12),
    # 9: bouncy rubber
    Shield("blob", "#8fd34a", "#ff5fa2", rim_kind="matt", pattern=("rings", {"colour2": "#ffe25a", "step": 26}),
           emblem=(em.star_sticker, {}), emblem_scale=0.8, rim_width=18),
    # 10: mithril scale
    Shield("heater", "#8fc8d8", "#e4ecf4", pattern=("scales", {}), emblem=(em.diamond_boss, {}),
           trim="#5fd7ff"),
    # 11: elegant dwarf
    Shield("octagon", "#9a6a3a", "#d8a040", pattern=("hexes", {"size": 22}), emblem=(em.hammers, {}),
           studs=(16, "#ffe08a"), trim="#ffd87a", rim_width=16),
    # 12: shining knight
    Shield("heater", "#dfe6ee", "#f2c14e", field_kind="metal", overlays=(cross_field("#f6f9ff", 40),),
           emblem=(em.knight_cross, {}), emblem_scale=1.2, aura="#fff3b0",
           front=(twinkles((46, 44, 12), (214, 180, 10)),)),
    # 13: elven kite
    Shield("kite", "#2e8a4a", "#f4f0e0", pattern=("stripes", {"colour2": "#34985a", "width": 22}),
           emblem=(em.leaf, {}), trim=GOLD, rim_width=12),
    # 14: ice stone
    Shield("almond", "#7fd0f0", "#d8f6ff", pattern=("facets", {}), overlays=(crackle("#ffffff", 4, 2, "ice"),),
           emblem=(em.snowflake, {}), front=(icicles(),), rim_width=13, aura="#bff4ff"),
    # 15: dark round
    Shield("round", "#2a2338", "#3a3448", field_kind="metal", emblem=(em.crescent, {}), studs=(12, "#8a80a8"),
           trim="#8a6ad8", rim_width=15),
    # 16: amethyst dwarf
    Shield("hexagon", "#5a5664", "#d8a040", pattern=("hexes", {"size": 26}), emblem=(em.amethysts, {}),
           studs=(12, "#ffe08a"), rim_width=15, aura="#c58aff"),
    # 17: cat fur
    Shield("round", "#f0a050", "#fff1dc", rim_kind="matt", pattern=("fur", {}), emblem=(em.cat_face, {}),
           emblem_scale=1.1, behind=(ears("#f0a050"),), fit=0.92, rim_width=13),
    # 18: fire spirit's magic
    Shield("almond", "#c2301a", "#ffb03a", pattern=("rays", {"colour2": "#d8441e", "centre": (128, 128)}),
           emblem=(em.fire_spirit, {}), aura="#ff8a2a", trim="#ffe066"),
    # 19: elven mirror
    Shield("almond", "#a8c8e8", GOLD, pattern=("mirror", {}), emblem=(em.elf_wreath, {}), emblem_scale=1.1,
           rim_width=14,
           front=(twinkles((96, 80, 14), (150, 170, 10)),)),
    # 20: demon pink turtle
    Shield("shell", "#ff7ab8", "#8a2a5a", pattern=("hexes", {"size": 34}), emblem=(em.turtle_plate, {}),
           behind=(horns("#ffe6f2", 26, 54, 22, 54, 0.2),), fit=0.92, rim_width=14),
    # 21: splendid golden
    Shield("ornate", "#f6c84a", "#ffd45c", field_kind="metal", emblem=(em.rosette, {}), trim="#b8801a",
           studs=(14, "#fff0b0"), front=(rim_gems(4, "#3fa8ff", skip=(0, 2)),), aura="#ffe48a"),
    # 22: mystery rune
    Shield("heater", "#3a4a5e", "#7a8aa0", pattern=("weathered", {"patch": "#5a6a80"}),
           emblem=(em.rune_circle, {}), front=(rim_runes(10, "#bff8ff", "#30d0ff"),), rim_width=16,
           aura="#40d8ff"),
    # 23: black dragon
    Shield("kite", "#7a1a22", "#9aa0ac", pattern=("scales", {"size": 22}), emblem=(em.dragon_profile, {}),
           emblem_scale=1.35, fit=0.9, behind=(spikes(10, "#4a4656", 24),), rim_width=13, aura="#ff4a3a"),
    # 24: enigmatic arcane
    Shield("almond", "#3a1a5e", "#c08aff", pattern=("stars", {"count": 24}), emblem=(em.magic_circle, {}),
           emblem_scale=1.3,
           rim_width=13, aura="#c070ff", front=(rim_runes(8, "#f6d8ff", "#c070ff", 13),)),
    # 25: faded ancient
    Shield("round", "#8a7a4a", "#6a8a6e", pattern=("weathered", {}), overlays=(crackle("#3a2e1a", 5, 2.2, "age"),),
           emblem=(em.faded_sun, {}), studs=(10, "#8aa08a"), rim_width=16),
    # 26: ancient
    Shield("tower", "#1e7a78", "#e8b43a", pattern=("stripes", {"colour2": "#228684", "angle": 0, "width": 20}),
           emblem=(em.winged_sun, {}), trim="#fff0a0", studs=(12, "#ffe08a"), rim_width=15),
    # 27: blue knights' order
    Shield("heater", "#1e4aa8", SILVER, pattern=("quarters", {"colour2": "#f0f4ff"}),
           emblem=(em.fleur, {"colour": "#ffd45c"}), trim="#1e4aa8", studs=(12, "#ffffff")),
    # 28: harmonious qi
    Shield("round", "#bf2e2a", "#3aa878", field_kind="matt", emblem=(em.yin_yang, {}), emblem_scale=1.15,
           rim_width=14, trim="#ffd45c", aura="#9affc8"),
    # 29: berserker's skull
    Shield("round", "#5a1a1a", "#3a3438", pattern=("weathered", {"patch": "#2a0a0a"}), emblem=(em.skull_axes, {}),
           behind=(spikes(14, "#8a8e98", 30),), fit=0.88, studs=(14, "#a8a0a0"), rim_width=14, aura="#ff2a1a"),
    # 30: dark rune
    Shield("heater", "#1a1620", "#4a3a5a", pattern=("scales", {"size": 30}), emblem=(em.rune_ring, {}),
           front=(rim_runes(10, "#ffc0b0", "#ff3a1a"),), rim_width=16, aura="#ff3a2a"),
    # 31: ruby golden
    Shield("heater", "#f2bf3c", "#c8861a", field_kind="metal", emblem=(em.ruby, {}), trim="#fff0b0",
           front=(rim_gems(8, "#ff2e4a", skip=(4,)),), aura="#ff6a5a"),
    # 32: high royal knight's golden
    Shield("ornate", "#f4f6ff", GOLD, pattern=("rays", {"colour2": "#e4eaff"}), emblem=(em.royal, {}),
           trim="#2e7bff", front=(rim_gems(6, "#2e7bff", "diamond"),), aura="#ffe48a", rim_width=16),
    # 33: blue metal guardian
    Shield("tower", "#2a5ec8", "#8ab4e8", field_kind="metal", emblem=(em.guardian, {}), emblem_scale=1.05,
           studs=(14, "#d8e8ff"), trim="#bfe0ff", aura="#5ab0ff", rim_width=16),
    # 34: forgotten hero's
    Shield("heater", "#8a3a2e", "#8a8478", pattern=("weathered", {"patch": "#5a2a1e"}), overlays=(scratches(),),
           emblem=(em.crossed_swords, {}), emblem_scale=1.05, studs=(10, "#a8a090")),
    # 35: steam magma
    Shield("round", "#3a1a12", "#c8923a", pattern=("lava", {}), emblem=(em.gear, {}),
           emblem_scale=0.9, studs=(12, "#e6c070"), behind=(vents(),), fit=0.9, aura="#ff7a1a", rim_width=14),
    # 36: starlit magic
    Shield("almond", "#1a2a6a", "#e8d8ff", pattern=("stars", {}), emblem=(em.starlight, {}), rim_width=12,
           emblem_scale=1.2, trim="#ffe98a", aura="#8ac8ff", front=(rim_gems(6, "#8ac8ff", "diamond", 6),)),
    # 37: ancient shaman
    Shield("round", "#8a5a30", "#5a3a20", rim_kind="matt", pattern=("planks", {"vertical": False, "width": 32}),
           emblem=(em.tribal_mask, {}), emblem_scale=1.1, front=(feathers(),), studs=(8, "#e8dcc0")),
    # 38: archangel
    Shield("heater", "#f8f8ff", GOLD, field_kind="metal", emblem=(em.halo, {}), emblem_scale=1.2,
           behind=(wings("#ffffff", 92),), fit=0.72,
           trim="#ffe48a", aura="#fff6c8", front=(rim_gems(6, "#ffd23a", skip=(1, 5)),)),
    # 39: blue devil horn
    Shield("ornate", "#2a56d8", "#1a2a5a", pattern=("rays", {"colour2": "#3464e0"}), emblem=(em.devil_face, {}),
           behind=(horns("#e8f0ff", 50, 74, 34, 52, 0.5),), fit=0.82, trim="#7ae0ff", aura="#4a8aff", rim_width=15),
    # 40: universe
    Shield("round", "#2a1a6a", "#b8a0ff", pattern=("galaxy", {}), emblem=(em.planet, {}), rim_width=12,
           trim="#ffffff", aura="#a070ff", front=(rim_gems(8, "#fff0a0", size=5),)),
    # 41: archdemon
    Shield("ornate", "#2a0a12", "#3a0a14", pattern=("lava", {}), emblem=(em.archdemon, {}), emblem_scale=1.05,
           behind=(flames(7, 0.9), horns("#2a1a1e", 54, 80, 36, 54, 0.55)), fit=0.8, trim="#ff5a2a",
           studs=(10, "#ff8a5a"), aura="#ff3a1a", rim_width=15),
    # 42: infinity force
    Shield("ornate", "#1a1440", "#e8e8ff", pattern=("stars", {"count": 30}), emblem=(em.infinity, {}),
           front=(rim_gems(8, "#ff5a8a", skip=range(1, 8, 2)),
                  rim_gems(8, "#4ab8ff", "diamond", 6, skip=range(0, 8, 2))),
           trim="#ffd45c", aura="#b07aff", rim_width=15),
    # 43: blazing dragon face
    Shield("spade", "#c22a14", "#ffcc44", pattern=("rays", {"colour2": "#d8401a", "centre": (128, 124)}),
           emblem=(em.dragon_face, {}), emblem_scale=1.15, behind=(flames(11, 1.05),), fit=0.84,
           trim="#fff0a0", studs=(12, "#fff0b0"), aura="#ff6a1a", rim_width=16),
]


def shield_svg(index):
    doc = Doc(256, 256)
    draw_shield(doc, SHIELDS[index - 1], f"shield {index}")
    return doc.text()


def flying_svg(index):
    """The raid-page copy: a plainer rendering of the same shield, tilted as if thrown."""
    doc = Doc(256, 256)
    with doc.group(transform="translate(128 132) rotate(-24) scale(0.84) translate(-128 -128)"):
        draw_shield(doc, SHIELDS[index - 1], f"shield {index}", simple=True)
    return doc.text()

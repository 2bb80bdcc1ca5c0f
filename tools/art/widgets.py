"""Interface skins (buttons, the wooden panel, gauges, the ribbon, the close button) and the small
pieces other pictures put on top of them: the video badge of reward buttons, a tapping hand, cards."""

from motifs import OUTLINE, metal, rivet, sparkle
from svg import Doc, darken, lighten, num

LINE = 6.0
GOLD = "#f2bf3c"
ORANGE = "#ff9a1f"
WOOD = "#7a4a2a"
DARK_WOOD = "#3a2216"


def rounded_rect_d(x, y, w, h, r):
    return (f"M{num(x + r)},{num(y)}L{num(x + w - r)},{num(y)}Q{num(x + w)},{num(y)} {num(x + w)},{num(y + r)}"
            f"L{num(x + w)},{num(y + h - r)}Q{num(x + w)},{num(y + h)} {num(x + w - r)},{num(y + h)}"
            f"L{num(x + r)},{num(y + h)}Q{num(x)},{num(y + h)} {num(x)},{num(y + h - r)}"
            f"L{num(x)},{num(y + r)}Q{num(x)},{num(y)} {num(x + r)},{num(y)}Z")


def candy_button(doc, x, y, w, h, colour=ORANGE, lip=None, line=LINE):
    """A chunky glossy button: a darker lip below, a lit face, a rim light and a gloss band."""
    r = min(w, h) / 2
    depth = h * 0.07
    lip = lip or darken(colour, 0.42)
    doc.rect(x, y + depth, w, h - depth, rx=r, fill=lip, stroke=OUTLINE, stroke_width=line)
    face_d = rounded_rect_d(x, y, w, h - depth, r)
    doc.path(face_d, fill=doc.linear([(0, lighten(colour, 0.45)), (0.5, colour), (1, darken(colour, 0.18))],
                                     0, 0, 0, 1), stroke=OUTLINE, stroke_width=line)
    inset = line * 1.4
    doc.rect(x + inset, y + inset, w - inset * 2, h - depth - inset * 2, rx=max(1.0, r - inset),
             stroke=lighten(colour, 0.55), stroke_width=line * 0.6, opacity=0.8)
    with doc.clipped(face_d):
        gh = (h - depth) * 0.36
        doc.ellipse(x + w / 2, y + inset + gh * 0.45, w * 0.42, gh * 0.62,
                    fill=doc.linear([(0, "#ffffff", 0.65), (1, "#ffffff", 0.04)], 0, 0, 0, 1))


def round_button(doc, cx, cy, r, colour=ORANGE, line=LINE):
    depth = r * 0.1
    doc.circle(cx, cy + depth, r, fill=darken(colour, 0.42), stroke=OUTLINE, stroke_width=line)
    face = f"M{num(cx - r)},{num(cy)}A{num(r)},{num(r)} 0 1 1 {num(cx + r)},{num(cy)}A{num(r)},{num(r)} 0 1 1 " \
           f"{num(cx - r)},{num(cy)}Z"
    doc.path(face, fill=doc.linear([(0, lighten(colour, 0.45)), (0.5, colour), (1, darken(colour, 0.18))],
                                   0, 0, 0, 1), stroke=OUTLINE, stroke_width=line)
    doc.circle(cx, cy, r - line * 1.4, stroke=lighten(colour, 0.55), stroke_width=line * 0.6, opacity=0.8)
    with doc.clipped(face):
        doc.ellipse(cx, cy - r * 0.52, r * 0.72, r * 0.4,
                    fill=doc.linear([(0, "#ffffff", 0.65), (1, "#ffffff", 0.04)], 0, 0, 0, 1))


def play_badge(doc, cx, cy, r):
    """The little 'watch a video' badge of reward buttons: a red disc with a white play triangle."""
    doc.circle(cx, cy, r, fill=doc.linear([(0, "#ff6a5a"), (1, "#c81e2a")], 0, 0, 0, 1), stroke=OUTLINE,
               stroke_width=r * 0.2)
    doc.circle(cx, cy, r * 0.78, stroke="#ffb0a0", stroke_width=r * 0.08, opacity=0.8)
    doc.poly([(cx - r * 0.3, cy - r * 0.45), (cx + r * 0.5, cy), (cx - r * 0.3, cy + r * 0.45)], fill="#ffffff",
             stroke="#ffffff", stroke_width=r * 0.12, stroke_linejoin="round")


def tap_hand(doc, x, y, s=1.0, ripple=True):
    """A white cartoon glove pointing down-left, its fingertip at (x, y); `s` scales it (1 = 100 px)."""
    if ripple:
        for k, r in enumerate((22, 38)):
            doc.circle(x, y, r * s, stroke="#ffffff", stroke_width=(6 - k * 2) * s, opacity=0.85 - k * 0.35)
    with doc.group(transform=f"translate({num(x)} {num(y)}) scale({num(s)}) rotate(-28)"):
        glove = doc.linear([(0, "#ffffff"), (1, "#d8dce8")], 0, 0, 1, 1)
        doc.path("M-9,4L-9,-2Q-9,-14 0,-14Q9,-14 9,-2L9,40Q24,32 36,40Q50,38 56,50Q70,50 72,66L70,98"
                 "Q66,120 42,124L18,124Q-2,122 -10,100L-24,70Q-30,58 -20,54Q-12,52 -9,60Z",
                 fill=glove, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
        doc.path("M9,40L9,66M36,40L36,68M56,50L56,72", stroke=OUTLINE, stroke_width=4.5, stroke_linecap="round")
        doc.rect(10, 118, 56, 22, rx=8, fill=metal(doc, "#ff9a1f", 0), stroke=OUTLINE, stroke_width=5)


def card(doc, x, y, w, h, colour, line=LINE):
    """A trading-card frame: metallic border, coloured field with a radial light, a gold inner line."""
    doc.rect(x, y, w, h, rx=22, fill=metal(doc, lighten(colour, 0.15), 20), stroke=OUTLINE, stroke_width=line)
    doc.rect(x + 12, y + 12, w - 24, h - 24, rx=14, fill=doc.radial(
        [(0, lighten(colour, 0.45)), (0.6, colour), (1, darken(colour, 0.45))], cx=0.5, cy=0.4, r=0.7),
        stroke=OUTLINE, stroke_width=line * 0.7)
    doc.rect(x + 20, y + 20, w - 40, h - 40, rx=10, stroke=GOLD, stroke_width=3, opacity=0.8)


def wood_panel(doc, x, y, w, h, r=48, line=LINE * 1.3, inner=DARK_WOOD):
    """A rounded dark-wood panel: a carved frame of lighter wood, gold corner plates and a plank field."""
    outer = rounded_rect_d(x, y, w, h, r)
    doc.path(outer, fill=doc.linear([(0, lighten(WOOD, 0.1)), (0.5, WOOD), (1, darken(WOOD, 0.35))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=line)
    f = max(22.0, min(w, h) * 0.055)
    with doc.clipped(outer):
        grain = darken(WOOD, 0.3)
        for k in range(6):
            t = (k + 0.5) / 6
            doc.path(f"M{num(x)},{num(y + f * t)}Q{num(x + w * 0.3)},{num(y + f * t + 3)} {num(x + w * 0.6)},"
                     f"{num(y + f * t - 2)}T{num(x + w)},{num(y + f * t)}", stroke=grain, stroke_width=1.6, opacity=0.6)
            doc.path(f"M{num(x)},{num(y + h - f * t)}Q{num(x + w * 0.4)},{num(y + h - f * t - 3)} {num(x + w * 0.7)},"
                     f"{num(y + h - f * t + 2)}T{num(x + w)},{num(y + h - f * t)}", stroke=grain, stroke_width=1.6,
                     opacity=0.6)
        doc.path(outer, stroke="#ffffff", stroke_width=5, opacity=0.18, transform="translate(0 3)")
    field = rounded_rect_d(x + f, y + f, w - 2 * f, h - 2 * f, max(8.0, r - f * 0.6))
    doc.path(field, stroke=lighten(WOOD, 0.35), stroke_width=line * 1.6, opacity=0.6, transform="translate(0 2)")
    doc.path(field, fill=doc.linear([(0, lighten(inner, 0.08)), (1, darken(inner, 0.35))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=line * 0.8)
    with doc.clipped(field):
        plank = 84
        for k in range(1, int((w - 2 * f) / plank) + 1):
            px = x + f + k * plank
            doc.line((px, y), (px, y + h), darken(inner, 0.45), 4)
            doc.line((px + 3, y), (px + 3, y + h), lighten(inner, 0.1), 1.5, opacity=0.5)
        doc.rect(x, y + f - 4, w, 30, fill=doc.linear([(0, "#000000", 0.5), (1, "#000000", 0)], 0, 0, 0, 1))
    doc.path(rounded_rect_d(x + f + 8, y + f + 8, w - 2 * f - 16, h - 2 * f - 16, max(6.0, r - f * 0.6 - 8)),
             stroke=GOLD, stroke_width=2.5, opacity=0.45)
    for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
        d = (f"M{num(cx + sx * 6)},{num(cy + sy * (r + 30))}L{num(cx + sx * 6)},{num(cy + sy * 26)}"
             f"Q{num(cx + sx * 6)},{num(cy + sy * 6)} {num(cx + sx * 26)},{num(cy + sy * 6)}"
             f"L{num(cx + sx * (r + 30))},{num(cy + sy * 6)}L{num(cx + sx * (r + 12))},{num(cy + sy * f)}"
             f"L{num(cx + sx * (f + 8))},{num(cy + sy * f)}Q{num(cx + sx * f)},{num(cy + sy * f)} "
             f"{num(cx + sx * f)},{num(cy + sy * (f + 8))}L{num(cx + sx * f)},{num(cy + sy * (r + 12))}Z")
        doc.path(d, fill=metal(doc, GOLD, 30), stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        rivet(doc, cx + sx * (f * 0.5 + 4), cy + sy * (f * 0.5 + 4), 5.5, "#fff0b0")


def gauge_back(doc, x, y, w, h, colour="#1e120c", line=LINE):
    r = h / 2
    doc.rect(x, y, w, h, rx=r, fill=doc.linear([(0, darken(colour, 0.5)), (1, lighten(colour, 0.12))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=line)
    doc.rect(x + line, y + line * 0.8, w - line * 2, h * 0.3, rx=h * 0.15, fill="#000000", opacity=0.35)
    doc.path(f"M{num(x + r)},{num(y + h - line * 1.2)}L{num(x + w - r)},{num(y + h - line * 1.2)}",
             stroke="#ffffff", stroke_width=2.5, opacity=0.15)


def gauge_fill(doc, x, y, w, h, colour=ORANGE, stripes=True):
    r = h / 2
    d = rounded_rect_d(x, y, w, h, r)
    doc.path(d, fill=doc.linear([(0, lighten(colour, 0.55)), (0.45, colour), (1, darken(colour, 0.3))], 0, 0, 0, 1))
    with doc.clipped(d):
        if stripes:
            step = h * 1.1
            sd = "".join(f"M{num(x + k * step)},{num(y + h)}L{num(x + k * step + h * 0.8)},{num(y)}"
                         for k in range(-1, int(w / step) + 2))
            doc.path(sd, stroke=lighten(colour, 0.35), stroke_width=h * 0.28, opacity=0.35)
        doc.rect(x + r * 0.5, y + h * 0.14, w - r, h * 0.26, rx=h * 0.13, fill="#ffffff", opacity=0.5)
    doc.path(d, stroke=darken(colour, 0.5), stroke_width=3)


def ribbon_band(doc, cx, cy, w, h, colour="#d8342a", line=LINE):
    """A straight banner with notched tails folded behind it, gold edges and room for a title."""
    tail = h * 0.8
    x0, x1 = cx - w / 2 + tail, cx + w / 2 - tail
    for side, end in ((-1, x0), (1, x1)):
        outer = cx + side * w / 2
        top, bottom = cy - h * 0.18, cy + h * 0.72
        pts = [(end - side * tail * 0.3, top), (outer, top), (outer - side * tail * 0.45, (top + bottom) / 2),
               (outer, bottom), (end - side * tail * 0.3, bottom)]
        doc.poly(pts, fill=doc.linear([(0, darken(colour, 0.05)), (1, darken(colour, 0.4))], 0, 0, 0, 1),
                 stroke=OUTLINE, stroke_width=line, stroke_linejoin="round")
        doc.path(f"M{num(end + side * tail * 0.15)},{num(top + h * 0.12)}L{num(outer - side * tail * 0.25)},"
                 f"{num(top + h * 0.12)}", stroke=GOLD, stroke_width=3, opacity=0.8)
        doc.poly([(end, cy + h / 2), (end + side * tail * 0.6, cy + h / 2), (end + side * tail * 0.6, bottom)],
                 fill=darken(colour, 0.6), stroke=OUTLINE, stroke_width=line * 0.6, stroke_linejoin="round")
    y0 = cy - h / 2
    doc.rect(x0, y0, x1 - x0, h, rx=h * 0.12, fill=doc.linear(
        [(0, lighten(colour, 0.3)), (0.55, colour), (1, darken(colour, 0.25))], 0, 0, 0, 1), stroke=OUTLINE,
        stroke_width=line)
    doc.rect(x0 + 7, y0 + 8, x1 - x0 - 14, h - 16, rx=h * 0.08, stroke=GOLD, stroke_width=4)
    doc.rect(x0 + 16, y0 + 12, x1 - x0 - 32, h * 0.14, rx=h * 0.07, fill="#ffffff", opacity=0.22)


# ---------------------------------------------------------------- the skins


def button_round():
    doc = Doc(256, 256)
    round_button(doc, 128, 124, 112)
    return doc.text()


def button_long():
    doc = Doc(512, 160)
    candy_button(doc, 8, 8, 496, 144)
    return doc.text()


def panel():
    doc = Doc(640, 800)
    wood_panel(doc, 8, 8, 624, 784)
    return doc.text()


def close():
    doc = Doc(128, 128)
    round_button(doc, 64, 62, 54, "#e8382a", line=5)
    d = "M44,40L84,80M84,40L44,80"
    doc.path(d, stroke=OUTLINE, stroke_width=24, stroke_linecap="round")
    doc.path(d, stroke="#ffffff", stroke_width=12, stroke_linecap="round")
    return doc.text()


def bar_back():
    doc = Doc(512, 64)
    gauge_back(doc, 4, 4, 504, 56)
    return doc.text()


def bar_fill():
    doc = Doc(512, 64)
    gauge_fill(doc, 0, 0, 512, 64)
    return doc.text()


def ribbon():
    doc = Doc(640, 160)
    ribbon_band(doc, 320, 72, 620, 96)
    for x, y, r in ((120, 26, 10), (540, 130, 8)):
        sparkle(doc, x, y, r, "#fff4c0")
    return doc.text()


PICTURES = {
    "ui/button_round": button_round, "ui/button_long": button_long, "ui/panel": panel, "ui/close": close,
    "ui/bar_back": bar_back, "ui/bar_fill": bar_fill, "ui/ribbon": ribbon,
}

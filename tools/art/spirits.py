"""What the spirits add to the forge beyond themselves: the blaze behind the anvil while spirit 2's
fever triples every blow."""

from motifs import burst, flame, glow, sparkle
from svg import Doc, polar, rng


def fever():
    """Spirit 2's fever: the air round the anvil burns gold, with rays, a ring of flames and embers."""
    doc = Doc(512, 512)
    glow(doc, 256, 268, 252, "#ff8a1c", 0.85)
    burst(doc, 256, 268, 70, 250, 18, "#ffd45c", 0.32, turn=5)
    burst(doc, 256, 268, 60, 200, 18, "#fff0a8", 0.22, turn=15)
    glow(doc, 256, 268, 150, "#ffe27a", 0.55)
    for i in range(10):
        x, y = polar((256, 300), 190, 200 + i * 14.0)
        flame(doc, x, y + 40, 30, 70 + (i % 3) * 16, (i - 4.5) * 0.06, outline=False)
    r = rng("fever embers")
    for _ in range(26):
        x, y = polar((256, 268), r.uniform(60, 240), r.uniform(0, 360))
        doc.circle(x, y, r.uniform(2.5, 6), fill="#ffe066", opacity=r.uniform(0.5, 0.95))
    for x, y, s in ((120, 110, 14), (400, 96, 12), (430, 300, 10), (86, 320, 11), (256, 60, 13)):
        sparkle(doc, x, y, s, "#fff6c8")
    return doc.text()


PICTURES = {
    "companions/spirit2_fever": fever,
}

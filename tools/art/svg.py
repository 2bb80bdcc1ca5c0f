"""Small SVG writer: documents with numbered defs, colour maths and outline geometry.

Everything here is deterministic so that regenerating the art gives byte-identical files.
"""

import math
import zlib
import random
from contextlib import contextmanager


def num(value):
    """Compact number text: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def rng(name):
    """A random source seeded by a picture's name, stable across runs and machines."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


# ---------------------------------------------------------------- colours

def _rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def lighten(colour, t):
    return mix(colour, "#ffffff", t)


def darken(colour, t):
    return mix(colour, "#000000", t)


def ink(colour):
    """The outline colour for a fill: a very dark, slightly warm version of it."""
    return mix(darken(colour, 0.72), "#1a0f0a", 0.45)


# ---------------------------------------------------------------- geometry

def polar(centre, radius, angle_deg):
    a = math.radians(angle_deg)
    return (centre[0] + radius * math.cos(a), centre[1] + radius * math.sin(a))


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return d + ("Z" if closed else "")


def star_points(centre, outer, inner, count, start_deg=-90.0):
    points = []
    for i in range(count * 2):
        points.append(polar(centre, outer if i % 2 == 0 else inner, start_deg + i * 180.0 / count))
    return points


class Outline:
    """A closed outline made of cubic segments: it can be written as a path and sampled, so rims,
    rivets and inner trims follow the same curve as the fill."""

    def __init__(self, start):
        self.start = start
        self.segments = []  # (c1, c2, end)
        self._pen = start

    def line(self, end):
        p = self._pen
        self.segments.append((_lerp(p, end, 1 / 3), _lerp(p, end, 2 / 3), end))
        self._pen = end
        return self

    def quad(self, control, end):
        p = self._pen
        c1 = _lerp(p, control, 2 / 3)
        c2 = _lerp(end, control, 2 / 3)
        self.segments.append((c1, c2, end))
        self._pen = end
        return self

    def cubic(self, c1, c2, end):
        self.segments.append((c1, c2, end))
        self._pen = end
        return self

    def d(self):
        parts = [f"M{num(self.start[0])},{num(self.start[1])}"]
        for c1, c2, e in self.segments:
            parts.append("C" + " ".join(f"{num(p[0])},{num(p[1])}" for p in (c1, c2, e)))
        return "".join(parts) + "Z"

    def sample(self, per_segment=24):
        points = []
        p0 = self.start
        for c1, c2, e in self.segments:
            for i in range(per_segment):
                points.append(_bezier(p0, c1, c2, e, i / per_segment))
            p0 = e
        return points

    def inset(self, distance, per_segment=24):
        """Points moved `distance` inwards along the normals (for trims and rivet rows). Where the
        moved points cross over at a sharp corner they come too near the outline and are dropped."""
        pts = self.sample(per_segment)
        sign = 1.0 if _signed_area(pts) > 0 else -1.0
        moved = []
        n = len(pts)
        for i, p in enumerate(pts):
            a, b = pts[i - 1], pts[(i + 1) % n]
            tx, ty = b[0] - a[0], b[1] - a[1]
            length = math.hypot(tx, ty) or 1.0
            moved.append((p[0] - ty / length * sign * distance, p[1] + tx / length * sign * distance))
        dense = self.sample(per_segment * 3)
        return [m for m in moved if min(math.dist(m, q) for q in dense) > abs(distance) * 0.93]

    def points_along(self, count, inset=0.0, skip=()):
        """`count` points evenly spaced by arc length, the first at the top centre so that rows of
        studs come out symmetric; optionally inset; indices in `skip` are left out."""
        pts = self.inset(inset, 32) if inset else self.sample(64)
        mid = (min(p[0] for p in pts) + max(p[0] for p in pts)) / 2
        top = min(range(len(pts)), key=lambda i: abs(pts[i][0] - mid) * 4 + pts[i][1])
        pts = pts[top:] + pts[:top]
        lengths = [0.0]
        for i in range(1, len(pts) + 1):
            lengths.append(lengths[-1] + math.dist(pts[i - 1], pts[i % len(pts)]))
        total = lengths[-1]
        out, j = [], 0
        for k in range(count):
            target = total * k / count
            while lengths[j + 1] < target:
                j += 1
            if k not in skip:
                out.append(pts[j])
        return out


def circle_outline(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    k = 0.5523
    o = Outline((cx, cy - ry))
    o.cubic((cx + k * rx, cy - ry), (cx + rx, cy - k * ry), (cx + rx, cy))
    o.cubic((cx + rx, cy + k * ry), (cx + k * rx, cy + ry), (cx, cy + ry))
    o.cubic((cx - k * rx, cy + ry), (cx - rx, cy + k * ry), (cx - rx, cy))
    o.cubic((cx - rx, cy - k * ry), (cx - k * rx, cy - ry), (cx, cy - ry))
    return o


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _bezier(p0, c1, c2, p1, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p1[0],
            u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p1[1])


def _signed_area(points):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1])) / 2


# ---------------------------------------------------------------- documents

def _attrs(attrs):
    out = []
    for key, value in attrs.items():
        if value is None:
            continue
        key = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        out.append(f'{key}="{value}"')
    return " ".join(out)


class Doc:
    """One SVG picture. Shapes are added in painting order; gradients, filters and clips go to
    <defs> under ids numbered in creation order."""

    def __init__(self, width=256, height=256):
        self.width, self.height = width, height
        self._defs = []
        self._body = []
        self._next_id = 0
        self._filters = {}

    def _id(self, prefix):
        self._next_id += 1
        return f"{prefix}{self._next_id}"

    # painting
    def el(self, tag, **attrs):
        # Group opacity makes librsvg paint the shape off-screen first; a shape that is only filled
        # or only stroked looks the same with the cheaper fill or stroke opacity.
        opacity = attrs.get("opacity")
        filled = attrs.get("fill", "none") != "none"
        stroked = attrs.get("stroke", "none") not in (None, "none")
        if opacity is not None and filled != stroked:
            key = "fill_opacity" if filled else "stroke_opacity"
            if attrs.get(key) is None:
                attrs[key], attrs["opacity"] = opacity, None
        self._body.append(f"<{tag} {_attrs(attrs)}/>")

    def path(self, d, fill="none", **attrs):
        self.el("path", d=d, fill=fill, **attrs)

    def circle(self, cx, cy, r, fill="none", **attrs):
        self.el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, **attrs)

    def ellipse(self, cx, cy, rx, ry, fill="none", **attrs):
        self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, **attrs)

    def rect(self, x, y, w, h, fill="none", rx=None, **attrs):
        self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                rx=None if rx is None else float(rx), fill=fill, **attrs)

    def poly(self, points, fill="none", **attrs):
        self.path(poly_d(points), fill=fill, **attrs)

    def line(self, a, b, stroke, width, **attrs):
        self.path(poly_d([a, b], closed=False), stroke=stroke, stroke_width=float(width),
                  stroke_linecap="round", **attrs)

    @contextmanager
    def group(self, **attrs):
        self._body.append(f"<g {_attrs(attrs)}>" if attrs else "<g>")
        yield
        self._body.append("</g>")

    @contextmanager
    def clipped(self, d):
        cid = self._id("c")
        self._defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        with self.group(clip_path=f"url(#{cid})"):
            yield

    # defs
    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self._defs.append(f'<linearGradient id="{gid}" x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" '
                          f'y2="{num(y2)}"{units}>{_stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        focus = f' fx="{num(fx)}" fy="{num(fy)}"' if fx is not None else ""
        self._defs.append(f'<radialGradient id="{gid}" cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{focus}'
                          f'{units}>{_stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def blur(self, deviation):
        """A Gaussian blur filter, shared between shapes that ask for the same strength."""
        key = num(deviation)
        if key not in self._filters:
            fid = self._id("f")
            self._defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                              f'<feGaussianBlur stdDeviation="{key}"/></filter>')
            self._filters[key] = f"url(#{fid})"
        return self._filters[key]

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n'
                f"<defs>{''.join(self._defs)}</defs>\n" + "\n".join(self._body) + "\n</svg>\n")


def _stops(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = f' stop-opacity="{num(stop[2])}"' if len(stop) > 2 else ""
        out.append(f'<stop offset="{num(offset)}" stop-color="{colour}"{opacity}/>')
    return "".join(out)


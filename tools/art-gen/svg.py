"""A small SVG writer limited to what SDL_image's nanosvg rasterises: plain shapes, groups with
transforms, solid fills and strokes, and a few gradients. Colours are palette names.

Coordinates: a Svg has a frame. The default frame is the SVG's own (origin top-left, y down, px).
A character part uses a y-up frame whose origin is the character's root (the hips), so its shapes
are written in rig coordinates (px, 100 per world unit) and land in the part's box.
"""

import math

from palette import hex_of

OUTLINE = 4  # px: the standard ink line of world art (2 px on screen at a 64 px drawing)


def fmt(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


class Frame:
    """Maps drawing coordinates to SVG pixels."""

    def __init__(self, x0=0.0, y0=0.0, y_up=False):
        self.x0, self.y0, self.y_up = x0, y0, y_up

    def px(self, x, y):
        return (x - self.x0, (self.y0 - y) if self.y_up else (y - self.y0))


class Path:
    """Path data written in a frame's coordinates."""

    def __init__(self, frame):
        self.f = frame
        self.parts = []

    def _pt(self, p):
        x, y = self.f.px(*p)
        return f"{fmt(x)} {fmt(y)}"

    def M(self, p):
        self.parts.append("M" + self._pt(p)); return self

    def L(self, *ps):
        for p in ps:
            self.parts.append("L" + self._pt(p))
        return self

    def Q(self, c, p):
        self.parts.append("Q" + self._pt(c) + " " + self._pt(p)); return self

    def C(self, c1, c2, p):
        self.parts.append("C" + self._pt(c1) + " " + self._pt(c2) + " " + self._pt(p)); return self

    def A(self, r, p, large=False, sweep=True):
        """Arc of radius r (or (rx, ry)) to p; sweep=True turns counter-clockwise in a y-up frame
        and clockwise in a y-down one, so the same call looks the same in either frame."""
        rx, ry = (r, r) if not isinstance(r, tuple) else r
        s = int(sweep) if not self.f.y_up else int(not sweep)
        self.parts.append(f"A{fmt(rx)} {fmt(ry)} 0 {int(large)} {s} " + self._pt(p)); return self

    def Z(self):
        self.parts.append("Z"); return self

    def d(self):
        return " ".join(self.parts)


def smooth_closed(points):
    """Closed path through points using quadratic curves between mid-points: a soft blob."""
    n = len(points)
    mids = [((points[i][0] + points[(i + 1) % n][0]) / 2, (points[i][1] + points[(i + 1) % n][1]) / 2)
            for i in range(n)]
    return mids, points


class Svg:
    def __init__(self, width, height, frame=None, outline=OUTLINE):
        self.w, self.h = int(round(width)), int(round(height))
        self.f = frame or Frame()
        self.outline = outline
        self.defs = []
        self.body = []
        self.depth = 0
        self.gradients = 0

    # -- styling -------------------------------------------------------------------------
    def _paint(self, fill, stroke, sw, opacity, fill_opacity, join="round", cap="round"):
        attrs = []
        attrs.append(f'fill="{self._colour(fill)}"')
        if fill_opacity is not None:
            attrs.append(f'fill-opacity="{fmt(fill_opacity)}"')
        if stroke and stroke != "none":
            width = self.outline if sw is None else sw
            attrs.append(f'stroke="{self._colour(stroke)}" stroke-width="{fmt(width)}"'
                         f' stroke-linejoin="{join}" stroke-linecap="{cap}"')
        if opacity is not None:
            attrs.append(f'opacity="{fmt(opacity)}"')
        return " ".join(attrs)

    @staticmethod
    def _colour(name):
        if name in (None, "none"):
            return "none"
        if name.startswith("url(#"):
            return name
        return hex_of(name)

    def _emit(self, text):
        self.body.append("  " * (self.depth + 1) + text)

    # -- shapes ---------------------------------------------------------------------------
    def path(self, d, fill, stroke="ink", sw=None, opacity=None, fill_opacity=None, join="round", cap="round",
             evenodd=False):
        if isinstance(d, Path):
            d = d.d()
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self._emit(f'<path d="{d}"{rule} {self._paint(fill, stroke, sw, opacity, fill_opacity, join, cap)}/>')

    def P(self):
        return Path(self.f)

    def poly(self, points, fill, stroke="ink", sw=None, opacity=None, fill_opacity=None, closed=True, join="round"):
        pts = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in (self.f.px(*p) for p in points))
        tag = "polygon" if closed else "polyline"
        if not closed:
            fill = "none" if fill is None else fill
        self._emit(f'<{tag} points="{pts}" {self._paint(fill, stroke, sw, opacity, fill_opacity, join)}/>')

    def line(self, a, b, stroke="ink", sw=None, opacity=None, cap="round"):
        (x1, y1), (x2, y2) = self.f.px(*a), self.f.px(*b)
        width = self.outline if sw is None else sw
        op = f' opacity="{fmt(opacity)}"' if opacity is not None else ""
        self._emit(f'<line x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}" '
                   f'stroke="{self._colour(stroke)}" stroke-width="{fmt(width)}" stroke-linecap="{cap}"{op}/>')

    def circle(self, c, r, fill, stroke="ink", sw=None, opacity=None, fill_opacity=None):
        x, y = self.f.px(*c)
        self._emit(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" '
                   f'{self._paint(fill, stroke, sw, opacity, fill_opacity)}/>')

    def ellipse(self, c, rx, ry, fill, stroke="ink", sw=None, opacity=None, fill_opacity=None):
        x, y = self.f.px(*c)
        self._emit(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}" '
                   f'{self._paint(fill, stroke, sw, opacity, fill_opacity)}/>')

    def rect(self, x, y, w, h, fill, stroke="ink", sw=None, rx=0, opacity=None, fill_opacity=None):
        """Rectangle from its corner of smallest x and smallest y in the frame (the bottom-left in a
        y-up frame, the top-left in a y-down one)."""
        px, py = self.f.px(x, y + h if self.f.y_up else y)
        r = f' rx="{fmt(rx)}" ry="{fmt(rx)}"' if rx else ""
        self._emit(f'<rect x="{fmt(px)}" y="{fmt(py)}" width="{fmt(w)}" height="{fmt(h)}"{r} '
                   f'{self._paint(fill, stroke, sw, opacity, fill_opacity)}/>')

    def blob(self, points, fill, stroke="ink", sw=None, opacity=None, fill_opacity=None):
        """A soft closed shape whose outline passes near the given points."""
        mids, ctrl = smooth_closed(points)
        p = self.P().M(mids[-1])
        for i in range(len(points)):
            p.Q(ctrl[i], mids[i])
        self.path(p.Z(), fill, stroke, sw, opacity, fill_opacity)

    def star(self, c, r_out, r_in, n, fill, stroke="ink", sw=None, rot=90.0, opacity=None):
        pts = []
        for i in range(2 * n):
            a = math.radians(rot + i * 180.0 / n)
            r = r_out if i % 2 == 0 else r_in
            sign = 1 if self.f.y_up else -1
            pts.append((c[0] + r * math.cos(a), c[1] + sign * r * math.sin(a)))
        self.poly(pts, fill, stroke, sw, opacity)

    # -- groups and gradients ----------------------------------------------------------------
    def group(self, transform="", opacity=None):
        svg = self

        class _Group:
            def __enter__(self_inner):
                attrs = []
                if transform:
                    attrs.append(f'transform="{transform}"')
                if opacity is not None:
                    attrs.append(f'opacity="{fmt(opacity)}"')
                svg._emit("<g" + ("" if not attrs else " " + " ".join(attrs)) + ">")
                svg.depth += 1

            def __exit__(self_inner, *exc):
                svg.depth -= 1
                svg._emit("</g>")
        return _Group()

    def rotated(self, angle, about):
        """A group turned by angle degrees about a frame point; positive turns counter-clockwise in
        a y-up frame and clockwise in a y-down one."""
        x, y = self.f.px(*about)
        a = -angle if self.f.y_up else angle
        return self.group(f"rotate({fmt(a)} {fmt(x)} {fmt(y)})")

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        """A radial gradient in bounding-box units; stops are (offset, colour, opacity)."""
        self.gradients += 1
        gid = f"g{self.gradients}"
        # Percentages: nanosvg reads plain numbers in bounding-box units as pixels.
        lines = [f'<radialGradient id="{gid}" cx="{fmt(cx * 100)}%" cy="{fmt(cy * 100)}%" r="{fmt(r * 100)}%">']
        for off, col, op in stops:
            lines.append(f'  <stop offset="{fmt(off)}" stop-color="{hex_of(col)}" stop-opacity="{fmt(op)}"/>')
        lines.append("</radialGradient>")
        self.defs.extend(lines)
        return f"url(#{gid})"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        self.gradients += 1
        gid = f"g{self.gradients}"
        lines = [f'<linearGradient id="{gid}" x1="{fmt(x1 * 100)}%" y1="{fmt(y1 * 100)}%" x2="{fmt(x2 * 100)}%" '
                 f'y2="{fmt(y2 * 100)}%">']
        for off, col, op in stops:
            lines.append(f'  <stop offset="{fmt(off)}" stop-color="{hex_of(col)}" stop-opacity="{fmt(op)}"/>')
        lines.append("</linearGradient>")
        self.defs.extend(lines)
        return f"url(#{gid})"

    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
               f'viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append("  <defs>")
            out.extend("    " + d for d in self.defs)
            out.append("  </defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

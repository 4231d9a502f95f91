"""Assembles finished drawings into one SVG (a dressed character, a sample battlefield), for
checking the rig and the look of the art together. Used by preview.py and for the menu's art."""

import math
import re

from svg import Svg, fmt


class Composite(Svg):
    """An SVG into which other drawings are placed by a point of theirs (their pivot)."""

    def __init__(self, width, height):
        super().__init__(width, height)
        self.embedded = 0

    def embed(self, drawing, at, pivot=(0.5, 0.5), angle=0.0, scale=1.0, flip=False):
        """Places drawing so that its pivot (fraction from its bottom-left) lands on `at` (this SVG's
        px), turned counter-clockwise by angle degrees as seen on screen."""
        self.embedded += 1
        prefix = f"e{self.embedded}"
        body = "\n".join(drawing.body)
        defs = list(drawing.defs)
        if defs:
            body = re.sub(r'url\(#(g\d+)\)', lambda m: f"url(#{prefix}{m.group(1)})", body)
            defs = [re.sub(r'id="(g\d+)"', lambda m: f'id="{prefix}{m.group(1)}"', d) for d in defs]
            self.defs.extend(defs)
        px, py = pivot[0] * drawing.w, (1 - pivot[1]) * drawing.h
        sx = -scale if flip else scale
        # One matrix, so the placement is exactly the one computed here whatever the rasteriser
        # makes of transform lists.
        t = math.radians(-angle)
        a, b = math.cos(t) * sx, math.sin(t) * sx
        c, d = -math.sin(t) * scale, math.cos(t) * scale
        e, f = at[0] - (a * px + c * py), at[1] - (b * px + d * py)
        transform = f"matrix({fmt(a)} {fmt(b)} {fmt(c)} {fmt(d)} {fmt(e)} {fmt(f)})"
        self._emit(f'<g transform="{transform}">')
        self.body.append(body)
        self._emit("</g>")

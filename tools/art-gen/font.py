"""Capital letters as strokes, for the labels that must be shapes (the renderer has no SVG text):
the "Arcfall" logo and the "HEADSHOT!" badge. A word is drawn as a wide ink stroke under a
narrower coloured one, which gives outlined letters with round ends."""

import math


def _arc(cx, cy, rx, ry, a0, a1, n=18):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def _smooth(points, n=6):
    """Catmull-Rom samples through the points: a curved stroke from a few hand-placed points."""
    out = []
    pts = [points[0]] + list(points) + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(points[-1])
    return out


# Each letter: (width, strokes) in a box one unit tall, y down.
LETTERS = {
    "A": (0.72, [[(0, 1), (0.36, 0), (0.72, 1)], [(0.15, 0.62), (0.57, 0.62)]]),
    "C": (0.68, [_arc(0.38, 0.5, 0.38, 0.5, -50, -310)]),
    "D": (0.66, [[(0, 0), (0, 1)], [(0, 0), (0.26, 0)] + _arc(0.26, 0.5, 0.4, 0.5, -90, 90) + [(0, 1)]]),
    "E": (0.58, [[(0.58, 0), (0, 0), (0, 1), (0.58, 1)], [(0, 0.5), (0.46, 0.5)]]),
    "F": (0.58, [[(0.58, 0), (0, 0), (0, 1)], [(0, 0.5), (0.46, 0.5)]]),
    "H": (0.66, [[(0, 0), (0, 1)], [(0.66, 0), (0.66, 1)], [(0, 0.5), (0.66, 0.5)]]),
    "L": (0.56, [[(0, 0), (0, 1), (0.56, 1)]]),
    "O": (0.76, [_arc(0.38, 0.5, 0.38, 0.5, 0, 360, 36)]),
    "R": (0.66, [[(0, 1), (0, 0), (0.34, 0)] + _arc(0.34, 0.27, 0.28, 0.27, -90, 90) + [(0, 0.54)],
                 [(0.3, 0.54), (0.66, 1)]]),
    "S": (0.64, [_smooth([(0.62, 0.12), (0.34, 0.0), (0.06, 0.1), (0.06, 0.36), (0.34, 0.5), (0.6, 0.64),
                          (0.6, 0.9), (0.32, 1.0), (0.02, 0.88)])]),
    "T": (0.66, [[(0, 0), (0.66, 0)], [(0.33, 0), (0.33, 1)]]),
    "!": (0.0, [[(0, 0), (0, 0.64)], [(0, 0.99), (0, 1.0)]]),
}

GAP = 0.3


def word_width(word, size):
    return size * (sum(LETTERS[ch][0] for ch in word) + GAP * (len(word) - 1))


def draw_word(s, word, x, y, size, layers, slant=0.0):
    """Draws word with its top-left at (x, y), letters `size` px tall. layers: (colour, width px)
    from bottom to top, e.g. [("ink", 30), ("gold", 16)]. slant shears letters to the right."""
    strokes = []
    cx = x
    for ch in word:
        width, letter = LETTERS[ch]
        for stroke in letter:
            strokes.append([(cx + size * (px + slant * (1 - py)), y + size * py) for px, py in stroke])
        cx += size * (width + GAP)
    for colour, sw in layers:
        for pts in strokes:
            s.poly(pts, None, stroke=colour, sw=sw, closed=False)

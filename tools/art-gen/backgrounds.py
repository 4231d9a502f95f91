"""The ten battle backgrounds (2400 x 1350 px, the whole 24 x 13.5 view), their drifting clouds, the
floating ground pieces enemies stand on, and the menu background.

Scenery has no ink outlines and keeps to muted colours and few shapes in the upper two thirds, where
enemies stand and projectiles fly; the ground's top edge is at 1140 px from the top (world y -4.65).
"""

import math
import random

from svg import Svg

W, H = 2400, 1350
GROUND = 1140


def ridge(s, rnd, base, amplitude, fill, bumps=6, sharp=False, opacity=None):
    """A band of hills (or, sharp, mountains) from base up by about amplitude, across the width."""
    xs = [i * W / bumps for i in range(bumps + 1)]
    p = s.P().M((0, H)).L((0, base))
    prev = (0, base)
    for i in range(bumps):
        x0, x1 = xs[i], xs[i + 1]
        peak = (rnd.uniform(x0 + 0.3 * (x1 - x0), x0 + 0.7 * (x1 - x0)), base - amplitude * rnd.uniform(0.55, 1.0))
        end = (x1, base - amplitude * rnd.uniform(0.0, 0.3))
        if sharp:
            p.L(peak, end)
        else:
            p.Q((peak[0], peak[1]), end)
        prev = end
    p.L((W, H)).Z()
    s.path(p, fill, stroke=None, opacity=opacity)
    return prev


def ground(s, top, edge, speck=None, rnd=None, specks=30):
    s.rect(0, GROUND, W, H - GROUND, top, stroke=None)
    s.rect(0, GROUND, W, 16, edge, stroke=None)
    if speck and rnd:
        for _ in range(specks):
            x, y = rnd.uniform(0, W), rnd.uniform(GROUND + 40, H - 20)
            s.ellipse((x, y), rnd.uniform(8, 20), rnd.uniform(4, 8), speck, stroke=None)


def sky(s, top, low, split=0.55):
    s.rect(0, 0, W, H, top, stroke=None)
    s.rect(0, H * split, W, H * (1 - split), low, stroke=None)
    # A soft step between the two bands instead of a gradient.
    s.rect(0, H * split - 60, W, 60, low, stroke=None, opacity=0.5)


def tree_round(s, x, base, size, crown, trunk):
    s.rect(x - size * 0.08, base - size * 0.9, size * 0.16, size * 0.9, trunk, stroke=None)
    s.circle((x, base - size), size * 0.45, crown, stroke=None)
    s.circle((x - size * 0.3, base - size * 0.8), size * 0.32, crown, stroke=None)
    s.circle((x + size * 0.3, base - size * 0.78), size * 0.34, crown, stroke=None)


def pine(s, x, base, size, fill, cap=None):
    s.rect(x - size * 0.05, base - size * 0.2, size * 0.1, size * 0.2, "trunk", stroke=None)
    for k in range(3):
        y = base - size * 0.15 - k * size * 0.28
        w = size * (0.42 - k * 0.1)
        s.poly([(x - w, y), (x, y - size * 0.45), (x + w, y)], fill, stroke=None)
        if cap:
            s.poly([(x - w * 0.35, y - size * 0.3), (x, y - size * 0.45), (x + w * 0.35, y - size * 0.3)], cap, stroke=None)


def meadow(s, rnd):
    sky(s, "sky_day", "sky_day_low")
    s.circle((1900, 220), 90, "cream", stroke=None, opacity=0.8)
    ridge(s, rnd, 900, 260, "hill_far", 5)
    ridge(s, rnd, 1060, 170, "hill_mid", 7)
    for x in (260, 640, 1500, 2150):
        tree_round(s, x, 1080 + rnd.uniform(-20, 20), rnd.uniform(110, 150), "tree_mid", "trunk")
    ground(s, "grass", "grass_dark", "grass_dark", rnd)
    return "meadow: green hills and round trees under a day sky"


def desert(s, rnd):
    sky(s, "sky_desert", "dune_far", 0.62)
    s.circle((520, 260), 110, "cream", stroke=None, opacity=0.8)
    for x0, w, h in ((1500, 380, 220), (1960, 260, 160)):
        s.poly([(x0, 1000), (x0 + 40, 1000 - h), (x0 + w - 40, 1000 - h), (x0 + w, 1000)], "sand_dark", stroke=None)
    ridge(s, rnd, 1060, 150, "sand", 5)
    for x in (420, 1250, 2200):
        h = rnd.uniform(120, 170)
        s.rect(x - 16, 1110 - h, 32, h, "cactus", stroke=None, rx=16)
        s.rect(x - 56, 1110 - h * 0.7, 24, h * 0.35, "cactus", stroke=None, rx=12)
        s.rect(x - 56, 1110 - h * 0.45, 56, 22, "cactus", stroke=None, rx=11)
    ground(s, "sand", "sand_dark", "sand_dark", rnd)
    return "desert: dunes, mesas and cacti under a pale sun"


def snowfield(s, rnd):
    sky(s, "sky_snow", "snow_shade", 0.6)
    end = ridge(s, rnd, 960, 420, "mountain_far", 5, sharp=True)
    del end
    for i in range(6):
        x = 200 + i * 400 + rnd.uniform(-60, 60)
        s.poly([(x - 60, 700), (x, 620), (x + 60, 700)], "snow", stroke=None, opacity=0.0)
    ridge(s, rnd, 1080, 120, "snow_shade", 6)
    for x in (180, 520, 1600, 1980, 2280):
        pine(s, x, 1100, rnd.uniform(160, 220), "tree_far", cap="snow")
    ground(s, "snow", "snow_shade", "snow_shade", rnd)
    return "snow field: snowy mountains and frosted pines"


def forest(s, rnd):
    sky(s, "sky_forest", "tree_far", 0.7)
    for i in range(14):
        x = i * 180 + rnd.uniform(-30, 30)
        pine(s, x, 1020, rnd.uniform(300, 380), "tree_far")
    for i in range(7):
        x = 100 + i * 360 + rnd.uniform(-40, 40)
        tree_round(s, x, 1110, rnd.uniform(170, 220), "tree_mid", "trunk")
    ground(s, "grass_dark", "dirt", "dirt", rnd)
    return "forest: rows of pines behind broad trees"


def night(s, rnd):
    sky(s, "sky_night", "sky_night_low", 0.62)
    for _ in range(60):
        s.circle((rnd.uniform(0, W), rnd.uniform(0, 700)), rnd.uniform(2, 5), "moon", stroke=None,
                 opacity=rnd.uniform(0.4, 0.9))
    s.circle((1850, 240), 100, "moon", stroke=None)
    s.circle((1890, 210), 86, "sky_night", stroke=None)
    ridge(s, rnd, 1000, 220, "hill_night", 5)
    ground(s, "ground_night", "ground_night_dark", "ground_night_dark", rnd)
    return "night: stars, a crescent moon and dark blue hills"


def volcano(s, rnd):
    sky(s, "sky_ash", "volcano", 0.78)
    for c, r in (((1300, 260), 90), ((1400, 210), 110), ((1530, 250), 80)):
        s.circle(c, r, "smoke_dark", stroke=None, opacity=0.6)
    s.poly([(700, 1100), (1260, 420), (1540, 420), (2100, 1100)], "volcano", stroke=None)
    s.poly([(1260, 420), (1400, 470), (1540, 420)], "fire_orange", stroke=None)
    s.path(s.P().M((1380, 460)).Q((1350, 700), (1240, 1100)).L((1300, 1100)).Q((1400, 700), (1420, 460)).Z(),
           "fire_orange", stroke=None, opacity=0.6)
    ridge(s, rnd, 1090, 120, "rock_dark", 6)
    ground(s, "rock", "rock_dark")
    for _ in range(8):
        x = rnd.uniform(0, W)
        s.path(s.P().M((x, GROUND + 40)).L((x + 40, GROUND + 80)).L((x + 20, GROUND + 130)), "none",
               stroke="fire_orange", sw=6, opacity=0.7)
    return "volcano: a smoking volcano with a lava flow over dark rock"


def beach(s, rnd):
    sky(s, "sky_day", "sky_day_low", 0.5)
    s.rect(0, 820, W, 320, "sea", stroke=None)
    s.rect(0, 820, W, 40, "sea_dark", stroke=None)
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(900, 1080)
        s.path(s.P().M((x, y)).Q((x + 30, y - 14), (x + 60, y)), "none", stroke="sky_day_low", sw=5, opacity=0.7)
    for x in (300, 2050):
        s.path(s.P().M((x, 1120)).Q((x + 40, 900), (x + 10, 760)), "none", stroke="trunk", sw=26)
        for a in (-160, -120, -60, -20, 20):
            r = math.radians(a)
            tip = (x + 10 + 170 * math.cos(r), 760 + 90 * math.sin(r) + 60)
            s.path(s.P().M((x + 10, 760)).Q((x + 10 + 90 * math.cos(r), 700), tip), "none", stroke="cactus", sw=30)
    ground(s, "sand", "sand_dark", "sand_dark", rnd)
    return "beach: calm sea, palms and sand"


def ruins(s, rnd):
    sky(s, "sky_dusk", "ruin", 0.7)
    ridge(s, rnd, 1000, 160, "ruin_dark", 5, opacity=0.5)
    for x, h, broken in ((260, 520, False), (560, 380, True), (1620, 460, True), (1960, 560, False), (2240, 300, True)):
        s.rect(x - 50, 1110 - h, 100, h, "ruin", stroke=None)
        for k in range(3):
            s.rect(x - 30 + k * 25, 1110 - h + 20, 10, h - 40, "ruin_dark", stroke=None, opacity=0.5)
        if broken:
            s.poly([(x - 50, 1110 - h), (x - 20, 1110 - h - 40), (x + 10, 1110 - h - 10), (x + 50, 1110 - h - 30),
                    (x + 50, 1110 - h)], "ruin", stroke=None)
        else:
            s.rect(x - 70, 1110 - h - 40, 140, 40, "ruin_dark", stroke=None)
    s.rect(1890, 520, 420, 50, "ruin_dark", stroke=None)
    ground(s, "cobble", "cobble_dark", "cobble_dark", rnd)
    return "ruins: broken columns against a dusky sky"


def swamp(s, rnd):
    sky(s, "sky_swamp", "swamp_water", 0.72)
    ridge(s, rnd, 1040, 140, "swamp", 6, opacity=0.7)
    for x in (380, 1450, 2100):
        s.path(s.P().M((x, 1110)).Q((x - 20, 900), (x + 20, 760)), "none", stroke="rock", sw=30)
        s.path(s.P().M((x + 10, 860)).Q((x + 80, 800), (x + 120, 820)), "none", stroke="rock", sw=14)
        s.path(s.P().M((x, 930)).Q((x - 70, 880), (x - 110, 900)), "none", stroke="rock", sw=12)
    ground(s, "swamp", "swamp_dark")
    for _ in range(5):
        s.ellipse((rnd.uniform(100, W - 100), rnd.uniform(GROUND + 60, H - 50)), rnd.uniform(90, 160), 22,
                  "swamp_water", stroke=None)
    for _ in range(22):
        x = rnd.uniform(0, W)
        s.line((x, GROUND + 10), (x + rnd.uniform(-12, 12), GROUND - rnd.uniform(40, 90)), "swamp_dark", sw=6)
    return "swamp: dead trees, reeds and murky pools"


def castle(s, rnd):
    sky(s, "sky_day", "sky_day_low", 0.6)
    s.rect(0, 640, W, 500, "wall", stroke=None)
    for i in range(0, W, 120):
        s.rect(i, 600, 70, 50, "wall", stroke=None)
    for x in (420, 1980):
        s.rect(x - 120, 420, 240, 720, "wall_dark", stroke=None)
        for i in range(4):
            s.rect(x - 120 + i * 66, 380, 42, 50, "wall_dark", stroke=None)
        s.rect(x - 20, 520, 40, 80, "sky_night", stroke=None, rx=20)
        s.line((x, 380), (x, 250), "trunk", sw=8)
        s.poly([(x + 4, 250), (x + 110, 280), (x + 4, 310)], "red_cloth", stroke=None)
    for x in (900, 1200, 1500):
        s.rect(x - 24, 760, 48, 100, "wall_dark", stroke=None, rx=24)
    s.rect(1080, 880, 240, 260, "wall_dark", stroke=None)
    ground(s, "cobble", "cobble_dark")
    for row in range(4):
        y = GROUND + 40 + row * 48
        for i in range(-1, 26):
            x = i * 100 + (row % 2) * 50
            s.line((x, y), (x, y + 48), "cobble_dark", sw=4, opacity=0.6)
        s.line((0, y), (W, y), "cobble_dark", sw=4, opacity=0.6)
    return "castle courtyard: battlements, towers with red flags, paving"


SCENES = [meadow, desert, snowfield, forest, night, volcano, beach, ruins, swamp, castle]


def cloud(n):
    w, h, blobs = {1: (300, 130, [(80, 80, 50), (150, 60, 58), (220, 84, 44), (150, 96, 40)]),
                   2: (420, 160, [(90, 104, 52), (170, 70, 64), (260, 78, 58), (340, 106, 46), (220, 114, 46)]),
                   3: (240, 110, [(70, 70, 40), (130, 52, 46), (180, 74, 36)])}[n]
    s = Svg(w, h)
    for x, y, r in blobs:
        s.circle((x, y + 8), r, "sky_day_low", stroke=None)
    for x, y, r in blobs:
        s.circle((x, y), r, "white", stroke=None)
    s.rect(blobs[0][0], blobs[0][1], blobs[-2][0] - blobs[0][0], min(r for _, _, r in blobs), "white", stroke=None)
    return s


def ground_piece(style):
    """A floating ledge under an enemy; its pivot is the middle of the top surface, (0.5, 46/60)."""
    s = Svg(180, 60)
    if style == "grass":
        s.path(s.P().M((8, 16)).L((172, 16)).Q((160, 40), (120, 50)).Q((90, 60), (60, 50)).Q((20, 40), (8, 16)).Z(), "dirt")
        s.rect(4, 8, 172, 16, "grass", rx=8)
        for x in (30, 70, 120, 150):
            s.line((x, 10), (x + 4, 2), "grass_dark", sw=3)
        s.circle((80, 36), 4, "dirt_dark", stroke=None)
        s.circle((120, 40), 3, "dirt_dark", stroke=None)
        what = "grassy earth ledge"
    elif style == "stone":
        s.poly([(6, 14), (174, 14), (160, 36), (130, 44), (110, 58), (70, 52), (40, 40), (18, 32)], "stone")
        s.rect(4, 8, 172, 14, "stone_dark", rx=5)
        s.line((60, 28), (80, 44), "stone_dark", sw=3)
        s.line((120, 26), (112, 40), "stone_dark", sw=3)
        what = "stone ledge"
    else:
        s.rect(6, 8, 168, 16, "wood", rx=4)
        for x in (46, 90, 134):
            s.line((x, 10), (x, 22), "wood_dark", sw=3)
        s.line((40, 24), (70, 52), "wood_dark", sw=6)
        s.line((140, 24), (110, 52), "wood_dark", sw=6)
        s.rect(62, 44, 56, 10, "wood_dark", rx=4)
        what = "wooden plank ledge on struts"
    return s, f"floating {what} an enemy stands on; pivot (0.5, 0.867), the top surface"


def menu_background():
    rnd = random.Random(99)
    s = Svg(W, H)
    sky(s, "menu_sky", "menu_sky_low", 0.55)
    s.circle((1200, 1500), 900, "sky_day_low", stroke=None, opacity=0.35)
    for x, y, r in ((300, 200, 60), (380, 180, 80), (470, 210, 56), (1900, 300, 70), (2000, 270, 90), (2100, 310, 60)):
        s.circle((x, y), r, "white", stroke=None, opacity=0.9)
    ridge(s, rnd, 1000, 300, "hill_far", 4)
    s.rect(1050, 560, 300, 300, "wall", stroke=None)
    for i in range(5):
        s.rect(1050 + i * 64, 520, 44, 50, "wall", stroke=None)
    s.rect(1170, 760, 60, 100, "wall_dark", stroke=None, rx=30)
    for x in (1010, 1390):
        s.rect(x - 50, 480, 100, 380, "wall_dark", stroke=None)
        s.poly([(x - 64, 480), (x, 380), (x + 64, 480)], "red_cloth", stroke=None)
    ridge(s, rnd, 1100, 200, "hill_mid", 6)
    # Two throwing arcs across the sky: the game in one line.
    s.path(s.P().M((200, 1000)).Q((700, 200), (1100, 650)), "none", stroke="white", sw=10, opacity=0.5)
    s.path(s.P().M((2200, 1000)).Q((1700, 260), (1300, 650)), "none", stroke="white", sw=10, opacity=0.5)
    ground(s, "grass", "grass_dark", "grass_dark", rnd, 20)
    return s


def drawings():
    out = []
    for i, scene in enumerate(SCENES):
        s = Svg(W, H)
        what = scene(s, random.Random(100 + i))
        out.append((f"bgs/bg_{i}.svg", f"background {i}, {what}; ground top at 1140 px", s))
    for n in (1, 2, 3):
        out.append((f"bgs/cloud_{n}.svg", f"drifting cloud {n}", cloud(n)))
    for style in ("grass", "stone", "wood"):
        s, what = ground_piece(style)
        out.append((f"props/ground_{style}.svg", what, s))
    out.append(("ui/menu_background.svg", "menu background: castle on a hill, two throwing arcs", menu_background()))
    return out

"""Hats, shields and armours. A hat's or shield's icon is also what the character wears, so hats are
drawn in side view on the head's frame (rig.HAT_BOX) and shields face the viewer at the size held.
Armour body pieces use the torso's box; cloaks the cloak box; armour icons are front views.

Strength classes read as materials: weak = leather, wicker, wood, copper, bone; medium = iron, steel,
bronze; strong = gold, mithril, gems, dragon scale.
"""

import math

from characters import tunic_path
from rig import CLOAK_BOX, HAT_BOX, PARTS, SHIELD_SIZE, part_svg
from svg import Svg


# -- hats (root coordinates, y up; the head is a circle at (4, 110), radius 28) -----------------------------

def dome(s, fill, top=158, rim=114, back=-28, front=36):
    s.path(s.P().M((back, rim)).C((back, top + 4), (front, top + 4), (front, rim)).Z(), fill)


def hat_leather_cap(s):
    dome(s, "leather", top=154, rim=116, back=-27, front=34)
    s.path(s.P().M((26, 118)).Q((46, 122), (52, 112)).Q((38, 108), (24, 112)).Z(), "leather_dark")
    s.path(s.P().M((4, 146)).Q((10, 130), (8, 117)), "none", stroke="leather_dark", sw=2.5)
    s.path(s.P().M((-14, 140)).Q((-16, 128), (-20, 117)), "none", stroke="leather_dark", sw=2.5)
    s.circle((4, 152), 4, "leather_dark", sw=2.5)
    return "Leather Cap (weak): stitched leather cap with a short peak"


def hat_copper_helm(s):
    dome(s, "copper", top=160, rim=114, back=-29, front=37)
    s.path(s.P().M((-20, 138)).Q((0, 152), (24, 144)), "none", stroke="cream", sw=3, opacity=0.6)
    s.rect(-31, 110, 70, 11, "copper_dark", rx=4)
    for x in (-20, -4, 12, 28):
        s.circle((x, 115.5), 2.2, "copper", sw=1.5)
    s.circle((4, 161), 5, "copper_dark", sw=3)
    return "Copper Helm (weak): round copper helm with a riveted rim"


def hat_horned(s):
    s.path(s.P().M((-14, 130)).Q((-34, 140), (-38, 172)).Q((-26, 152), (-8, 142)).Z(), "bone_shade")
    dome(s, "copper", top=156, rim=114, back=-28, front=36)
    s.rect(-30, 110, 68, 10, "leather", rx=4)
    s.path(s.P().M((14, 134)).Q((40, 136), (42, 176)).Q((48, 144), (26, 124)).Z(), "bone")
    s.line((30, 140), (36, 146), "bone_shade", sw=2.5)
    s.line((34, 152), (40, 156), "bone_shade", sw=2.5)
    return "Horned Helm (weak): copper cap with a pair of bone horns"


def hat_iron_sallet(s):
    sallet = s.P().M((38, 104)).L((38, 126)).Q((32, 154), (2, 154)).Q((-30, 152), (-46, 100)).Q((-30, 104), (-22, 110)) \
        .Q((8, 106), (38, 104)).Z()
    s.path(sallet, "iron")
    s.path(s.P().M((-30, 140)).Q((-6, 156), (22, 146)), "none", stroke="iron_light", sw=3)
    s.rect(12, 113, 27, 5, "ink_soft", stroke=None, rx=2.5)
    s.path(s.P().M((-6, 152)).Q((-4, 130), (-12, 108)), "none", stroke="iron_dark", sw=2.5)
    return "Iron Sallet (medium): iron helm with an eye slit and a long neck tail"


def wing(s, root, fill, flip=False):
    x, y = root
    d = -1 if not flip else 1
    pts = [(x, y), (x + d * 34, y + 20), (x + d * 40, y + 44), (x + d * 24, y + 34), (x + d * 26, y + 44),
           (x + d * 10, y + 28), (x + d * 8, y + 36), (x - d * 2, y + 18)]
    s.poly(pts, fill, sw=3)


def hat_winged(s):
    wing(s, (-6, 134), "grey_1")
    dome(s, "iron", top=160, rim=112, back=-28, front=36)
    s.rect(-30, 108, 68, 11, "bronze", rx=4)
    s.path(s.P().M((4, 160)).L((4, 118)), "none", stroke="bronze", sw=6)
    s.path(s.P().M((4, 160)).L((4, 118)), "none", stroke="bronze_dark", sw=1.5)
    wing(s, (-2, 128), "white")
    s.line((-22, 146), (-30, 150), "grey_2", sw=2)
    return "Winged Helm (medium): iron helm, bronze band and crest, white wings"


def hat_knight(s):
    s.path(s.P().M((-4, 160)).Q((-24, 184), (-44, 170)).Q((-30, 168), (-26, 156)).Z(), "red_cloth")
    s.path(s.P().M((0, 160)).Q((-14, 176), (-34, 178)), "none", stroke="red_cloth_dark", sw=2.5)
    helm = s.P().M((-29, 90)).L((-30, 150)).Q((4, 164), (38, 150)).L((40, 90)).Q((6, 84), (-29, 90)).Z()
    s.path(helm, "iron")
    s.rect(-31, 144, 71, 9, "iron_dark", rx=3)
    s.rect(8, 110, 33, 7, "ink", stroke=None, rx=3)
    for y in (96, 102):
        for x in (24, 31):
            s.circle((x, y), 1.8, "ink", stroke=None)
    s.line((-18, 140), (-18, 96), "iron_light", sw=3)
    s.circle((-4, 159), 5, "bronze", sw=2.5)
    return "Knight's Visor (medium): closed iron great helm with eye slit and a red plume"


def hat_crown_thorns(s):
    band = s.P().M((-28, 112)).L((-28, 130)).Q((4, 138), (36, 130)).L((36, 112)).Q((4, 120), (-28, 112)).Z()
    spikes = [(-28, 128), (-30, 152), (-18, 134), (-10, 166), (-2, 136), (6, 176), (14, 136), (22, 164), (28, 133),
              (38, 150), (36, 128)]
    s.poly(spikes, "gold")
    s.path(band, "gold")
    s.path(s.P().M((-26, 124)).Q((4, 132), (34, 124)), "none", stroke="gold_light", sw=3)
    for x, gem in ((-14, "emerald"), (6, "ruby"), (24, "emerald")):
        s.circle((x, 121), 4.5, gem, sw=2.5)
    for x, y in ((-10, 160), (6, 170), (22, 158)):
        s.circle((x, y), 2.5, "ruby", sw=1.5)
    return "Crown of Thorns (strong): thorned gold crown set with rubies and emeralds"


def hat_dragon(s):
    s.path(s.P().M((-12, 140)).Q((-36, 150), (-46, 176)).Q((-30, 160), (-16, 152)).Z(), "gold_dark")
    helm = s.P().M((-30, 104)).Q((-32, 150), (4, 154)).Q((34, 154), (40, 126)).L((52, 116)).L((38, 108)) \
        .Q((6, 100), (-30, 104)).Z()
    s.path(helm, "dragon")
    for row, y in enumerate((142, 130, 118)):
        for i in range(4):
            x = -20 + i * 13 + (row % 2) * 6
            s.path(s.P().M((x - 6, y)).Q((x, y - 8), (x + 6, y)), "none", stroke="dragon_dark", sw=2.5)
    s.poly([(38, 108), (52, 116), (44, 104)], "gold", sw=2.5)
    s.poly([(40, 110), (44, 104), (46, 110)], "white", sw=1.5)
    s.circle((26, 126), 4.5, "ruby", sw=2.5)
    s.path(s.P().M((6, 146)).Q((-16, 160), (-30, 184)).Q((-14, 170), (-2, 150)).Z(), "gold")
    s.rect(-31, 100, 70, 8, "gold", rx=3)
    return "Dragon Helm (strong): dragon-scale helm with a gold snout, horns and a ruby eye"


HATS = [hat_leather_cap, hat_copper_helm, hat_horned, hat_iron_sallet, hat_winged, hat_knight, hat_crown_thorns,
        hat_dragon]


# -- shields (front view, 64 x 84, centre = grip) ----------------------------------------------------------

def new_shield():
    return Svg(*SHIELD_SIZE)


def shield_wicker():
    s = new_shield()
    s.circle((32, 42), 27, "wicker")
    for r in (20, 13):
        s.circle((32, 42), r, "none", stroke="wicker_dark", sw=2.5)
    for i in range(8):
        a = math.radians(i * 45 + 10)
        s.line((32 + 7 * math.cos(a), 42 + 7 * math.sin(a)), (32 + 26 * math.cos(a), 42 + 26 * math.sin(a)),
               "wicker_dark", sw=2)
    s.circle((32, 42), 27, "none", stroke="leather", sw=5)
    s.circle((32, 42), 27, "none", stroke="ink", sw=2)
    s.circle((32, 42), 7, "leather", sw=3)
    return s, "Wicker Buckler (weak): small woven wicker buckler with a leather rim"


def shield_plank():
    s = new_shield()
    for i, x in enumerate((8, 20, 32, 44)):
        s.rect(x, 8, 12, 68, "wood" if i % 2 == 0 else "wood_light", sw=3, rx=3)
    for y in (22, 60):
        s.rect(5, y - 4, 54, 8, "leather", sw=3, rx=2)
    s.circle((14, 40), 2, "wood_dark", stroke=None)
    s.circle((40, 48), 2, "wood_dark", stroke=None)
    return s, "Plank Shield (weak): four wooden planks held by leather straps"


def shield_bronze_round():
    s = new_shield()
    s.circle((32, 42), 28, "copper")
    s.circle((32, 42), 21, "none", stroke="copper_dark", sw=3)
    s.circle((32, 42), 9, "copper_dark", sw=3)
    s.circle((29, 39), 3, "cream", stroke=None, opacity=0.7)
    for i in range(8):
        a = math.radians(i * 45)
        s.circle((32 + 24.5 * math.cos(a), 42 + 24.5 * math.sin(a)), 1.8, "copper_dark", stroke=None)
    return s, "Bronze Round (weak): round copper-bronze shield with a boss"


def shield_kite():
    s = new_shield()
    kite = s.P().M((6, 10)).Q((32, 2), (58, 10)).Q((60, 48), (32, 82)).Q((4, 48), (6, 10)).Z()
    s.path(kite, "iron")
    s.path(s.P().M((32, 6)).L((32, 78)), "none", stroke="red_cloth", sw=8)
    s.path(s.P().M((8, 28)).L((56, 28)), "none", stroke="red_cloth", sw=8)
    s.path(kite, "none", stroke="bronze", sw=5)
    s.path(kite, "none", stroke="ink", sw=2)
    return s, "Kite Shield (medium): iron kite shield with a red cross and bronze edge"


def shield_tower():
    s = new_shield()
    s.rect(5, 4, 54, 76, "wood_dark", rx=6)
    s.rect(10, 9, 44, 66, "iron", rx=3)
    s.rect(10, 36, 44, 12, "bronze", sw=3)
    for x in (15, 49):
        for y in (14, 70):
            s.circle((x, y), 2.4, "iron_dark", sw=1.5)
    s.line((18, 14), (18, 32), "iron_light", sw=3)
    return s, "Tower Shield (medium): tall iron-faced tower shield with a bronze band"


def shield_spiked():
    s = new_shield()
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        s.poly([(32 + 24 * math.cos(a - 0.2), 42 + 24 * math.sin(a - 0.2)), (32 + 31 * math.cos(a), 42 + 31 * math.sin(a)),
                (32 + 24 * math.cos(a + 0.2), 42 + 24 * math.sin(a + 0.2))], "iron_dark", sw=2.5)
    s.circle((32, 42), 26, "leather")
    s.circle((32, 42), 26, "none", stroke="iron", sw=5)
    s.circle((32, 42), 26, "none", stroke="ink", sw=2)
    s.circle((32, 42), 11, "iron")
    s.poly([(26, 42), (32, 26), (38, 42), (32, 58)], "iron_light", sw=2.5)
    return s, "Spiked Targe (medium): leather targe with an iron rim, spikes and a spiked boss"


def shield_mirror():
    s = new_shield()
    s.ellipse((32, 42), 28, 38, "gold")
    s.ellipse((32, 42), 22, 32, "mithril", sw=3)
    s.path(s.P().M((18, 28)).L((30, 16)).L((34, 20)).L((20, 34)).Z(), "white", stroke=None)
    s.path(s.P().M((20, 44)).L((40, 24)).L((42, 28)).L((22, 48)).Z(), "white", stroke=None, opacity=0.8)
    s.path(s.P().M((34, 66)).Q((48, 58), (50, 44)), "none", stroke="mithril_dark", sw=3)
    for y in (6, 78):
        s.circle((32, y), 3, "sapphire", sw=2)
    return s, "Mirror Shield (strong): polished mithril oval in a gold rim"


def shield_aegis():
    s = new_shield()
    heater = s.P().M((4, 8)).L((60, 8)).L((60, 34)).Q((58, 66), (32, 82)).Q((6, 66), (4, 34)).Z()
    s.path(heater, "gold")
    inner = s.P().M((11, 15)).L((53, 15)).L((53, 35)).Q((51, 60), (32, 73)).Q((13, 60), (11, 35)).Z()
    s.path(inner, "mithril", sw=3)
    for i in range(12):
        a = math.radians(i * 30)
        s.line((32 + 10 * math.cos(a), 40 + 10 * math.sin(a)), (32 + 19 * math.cos(a), 40 + 19 * math.sin(a)),
               "gold_dark", sw=3)
    s.circle((32, 40), 9, "sapphire", sw=3)
    s.circle((29, 37), 2.5, "white", stroke=None)
    s.line((8, 12), (56, 12), "gold_light", sw=2)
    return s, "Aegis (strong): gold heater shield, mithril face, sunburst around a sapphire"


SHIELDS = [shield_wicker, shield_plank, shield_bronze_round, shield_kite, shield_tower, shield_spiked, shield_mirror,
           shield_aegis]


# -- armours: body piece (torso box), cloak (cloak box), icon (front view) --------------------------------

ARMOURS = [
    # name, body colour, detail colour, trim colour, pattern, cloak (colour, shade, trim, length, style)
    ("Padded Vest (weak)", "bone", "leather_dark", "leather", "quilt", ("leather", "leather_dark", None, -6, "frayed")),
    ("Scout Leathers (weak)", "leather", "leather_dark", "copper", "straps", ("green_cloth_dark", "green_cloth_deep", None, -26, "hood")),
    ("Chain Shirt (medium)", "iron", "iron_dark", "iron_dark", "rings", ("grey_3", "grey_4", "iron", -40, "plain")),
    ("Scale Coat (medium)", "bronze", "bronze_dark", "iron", "scales", ("red_cloth", "red_cloth_dark", "bronze", -46, "plain")),
    ("Plate Harness (strong)", "mithril", "mithril_dark", "gold", "plates", ("blue_cloth", "blue_cloth_deep", "gold", -52, "royal")),
    ("Dragonscale Mail (strong)", "dragon", "dragon_dark", "gold", "dragon", ("purple_cloth", "purple_cloth_deep", "gold", -54, "wing")),
]


def clip_segment(a, b, area):
    """The part of segment a-b inside the rectangle area (Liang-Barsky), or None."""
    x0, y0, x1, y1 = area
    dx, dy = b[0] - a[0], b[1] - a[1]
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 >= t1:
        return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def pattern(s, kind, detail, area):
    x0, y0, x1, y1 = area
    if kind == "quilt":
        for k in range(-8, 8):
            for a, b in (((x0 + k * 12, y0), (x0 + k * 12 + (y1 - y0) * 0.5, y1)),
                         ((x0 + k * 12, y1), (x0 + k * 12 + (y1 - y0) * 0.5, y0))):
                seg = clip_segment(a, b, area)
                if seg:
                    s.line(seg[0], seg[1], detail, sw=2)
    elif kind == "rings":
        y, row = y0 + 4, 0
        while y < y1:
            x = x0 + (row % 2) * 4
            while x < x1:
                s.circle((x, y), 3.4, "none", stroke=detail, sw=1.6)
                x += 8
            y += 7
            row += 1
    elif kind in ("scales", "dragon"):
        y, row = y1 - 2, 0
        while y > y0:
            x = x0 + (row % 2) * 5
            while x < x1:
                if kind == "scales":
                    s.path(s.P().M((x - 5, y)).Q((x, y - 10), (x + 5, y)), "none", stroke=detail, sw=2)
                else:
                    s.path(s.P().M((x - 5, y)).L((x, y - 9)).L((x + 5, y)), "none", stroke=detail, sw=2)
                x += 10
            y -= 8
            row += 1
    elif kind == "plates":
        for y in range(int(y0) + 14, int(y1), 14):
            s.line((x0, y), (x1, y), detail, sw=3)
    elif kind == "straps":
        s.line((x1 - 4, y1), (x0 + 4, y0 + 20), detail, sw=7)
        s.line((x0 + 2, y1 - 6), (x1 - 2, y0 + 24), detail, sw=7)


def armour_body(index):
    name, body, detail, trim, kind, _ = ARMOURS[index]
    box, _ = PARTS["torso"]
    s = part_svg(box)
    shape = tunic_path(s, hem=-16, widen=2)
    s.path(shape, body)
    # The pattern is kept inside the silhouette by staying within its inner area.
    pattern(s, kind, detail, (-20, -10, 24, 74))
    s.path(shape, "none", stroke="ink")
    s.rect(-25, -17, 55, 9, trim, sw=3, rx=3)
    s.path(s.P().M((-20, 80)).Q((0, 88), (20, 82)), "none", stroke=trim, sw=6)
    if kind == "straps":
        for p in ((0, 50), (14, 30), (-8, 20)):
            s.circle(p, 3, "copper", sw=1.5)
    if kind == "plates":
        s.circle((22, 54), 3, "gold", sw=1.5)
        s.path(s.P().M((8, 70)).Q((20, 40), (14, 0)), "none", stroke="white", sw=3, opacity=0.7)
    if kind == "dragon":
        s.circle((18, 52), 6, "ruby", sw=2.5)
    return s, f"{name}: body piece worn over the player's torso (same box and pivot as the torso)"


def cloak(index):
    name, _, _, _, _, (colour, shade, trim, hem, style) = ARMOURS[index]
    s = part_svg(CLOAK_BOX[0])
    back = -62 if style != "frayed" else -48
    outline = s.P().M((14, 84)).Q((-8, 92), (-22, 82)).Q((-44, 40), (back, hem))
    if style == "frayed":
        for i in range(5):
            outline.L((back + 8 + i * 11, hem + (6 if i % 2 == 0 else -2)))
        outline.L((-4, hem + 4))
    elif style == "wing":
        for i in range(3):
            x = back + i * 18
            outline.Q((x + 9, hem + 12), (x + 18, hem))
        outline.L((0, hem + 6))
    else:
        outline.Q((back + 30, hem - 6), (-2, hem + 2))
    outline.Q((-16, 30), (-6, 70)).Q((4, 80), (14, 84)).Z()
    s.path(outline, colour)
    s.path(s.P().M((-24, 70)).Q((-40, 20), (back + 14, hem + 10)), "none", stroke=shade, sw=4)
    s.path(s.P().M((-14, 60)).Q((-22, 20), (-20, hem + 8)), "none", stroke=shade, sw=4)
    if trim:
        s.path(s.P().M((back, hem)).Q((back + 30, hem - 6), (-2, hem + 2)) if style != "wing" else s.P().M((back, hem)),
               "none", stroke=trim, sw=5)
    if style == "hood":
        s.blob([(-2, 84), (-22, 90), (-34, 74), (-24, 62), (-8, 70)], shade)
    if style == "royal":
        s.blob([(14, 86), (-6, 94), (-30, 86), (-26, 74), (-4, 80)], "white")
        for p in ((-18, 84), (-4, 86), (6, 83)):
            s.circle(p, 1.8, "ink", stroke=None)
    clasp = "iron" if style in ("plain", "frayed", "hood") and trim in (None, "iron") else trim
    s.circle((12, 80), 6, clasp or "leather_dark", sw=3)
    if style == "wing":
        s.circle((12, 80), 3, "ruby", sw=1.5)
    return s, f"{name}: cloak hanging behind the back (pivot at the root, like the torso)"


def armour_icon(index):
    name, body, detail, trim, kind, (colour, _, _, _, _) = ARMOURS[index]
    s = Svg(100, 100)
    s.path(s.P().M((10, 30)).Q((50, 8), (90, 30)).L((86, 94)).Q((50, 100), (14, 94)).Z(), colour, sw=3)
    shirt = s.P().M((36, 10)).Q((50, 20), (64, 10)).L((86, 20)).L((94, 44)).L((80, 50)).L((76, 90)) \
        .Q((50, 96), (24, 90)).L((20, 50)).L((6, 44)).L((14, 20)).Z()
    s.path(shirt, body)
    pattern(s, kind, detail, (26, 22, 74, 84))
    s.path(shirt, "none", stroke="ink")
    s.path(s.P().M((36, 10)).Q((50, 22), (64, 10)), "none", stroke=trim, sw=6)
    s.path(s.P().M((36, 10)).Q((50, 22), (64, 10)), "none", stroke="ink", sw=2)
    s.rect(23, 80, 54, 10, trim, sw=3, rx=3)
    if kind == "dragon":
        s.circle((50, 40), 6, "ruby", sw=2.5)
    if kind == "plates":
        s.line((40, 26), (36, 70), "white", sw=3, opacity=0.7)
    return s, f"{name}: shop icon"


def drawings():
    out = []
    for i, make in enumerate(HATS, start=1):
        s = part_svg(HAT_BOX[0])
        what = make(s)
        out.append((f"items/hat_{i}.svg", f"{what}; worn side view, also the icon", s))
    for i, make in enumerate(SHIELDS, start=1):
        s, what = make()
        out.append((f"items/shield_{i}.svg", f"{what}; held and icon, pivot (0.5, 0.5)", s))
    for i in range(len(ARMOURS)):
        for suffix, make in (("body", armour_body), ("cloak", cloak), ("icon", armour_icon)):
            s, what = make(i)
            out.append((f"items/armor_{i + 1}_{suffix}.svg", what, s))
    return out

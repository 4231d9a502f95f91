"""Weapons: the player's (and archers') throwing weapons, the soldiers' melee weapons and the
casters' fireballs. All lie horizontal and point right (+x), so a thrown one turns with its flight.

Thrown weapons and fireballs pivot at their centre. Soldier weapons pivot at their grip, at
SOLDIER_GRIP of the drawing's size.
"""

from svg import Svg

SOLDIER_GRIP = (0.2, 0.5)


def shaft(s, x0, x1, y, t, fill="wood", sw=None):
    s.rect(x0, y - t / 2, x1 - x0, t, fill, rx=t / 2, sw=sw)


def bands(s, xs, y, t, fill):
    for x in xs:
        s.rect(x - 3, y - t / 2 - 2, 6, t + 4, fill, sw=2.5, rx=1.5)


def wraps(s, x0, x1, y, t, colour="leather_dark"):
    x = x0
    while x < x1:
        s.line((x, y + t / 2), (x + 5, y - t / 2), colour, sw=2.5)
        x += 7


# -- thrown weapons (player and archer) --------------------------------------------------------------

def pine_dart():
    s = Svg(100, 26)
    s.poly([(8, 13), (4, 3), (26, 10)], "wicker")
    s.poly([(8, 13), (4, 23), (26, 16)], "wicker_dark")
    shaft(s, 10, 80, 13, 7)
    s.line((30, 13), (70, 13), "wood_light", sw=2)
    s.poly([(76, 5), (97, 13), (76, 21)], "stone")
    s.line((80, 13), (92, 13), "stone_dark", sw=2)
    return s, "Pine Dart (weak): wooden dart, straw fletching, stone tip"


def flint_knife():
    s = Svg(100, 30)
    s.rect(4, 10, 38, 10, "wood", rx=5)
    wraps(s, 10, 36, 15, 10)
    s.rect(38, 6, 7, 18, "leather", rx=2)
    s.path(s.P().M((44, 8)).Q((78, 2), (97, 15)).Q((78, 26), (44, 22)).Z(), "stone")
    for x in (56, 68, 80):
        s.line((x, 8), (x + 4, 14), "stone_dark", sw=2)
    s.line((50, 18), (88, 16), "grey_1", sw=2)
    return s, "Flint Knife (weak): chipped flint blade, leather-wrapped wooden handle"


def bone_spear():
    s = Svg(150, 32)
    shaft(s, 6, 112, 16, 7)
    s.rect(98, 9, 14, 14, "leather", sw=3, rx=3)
    s.line((102, 9), (102, 23), "leather_dark", sw=2)
    s.path(s.P().M((110, 8)).Q((132, 10), (147, 16)).Q((132, 22), (110, 24)).Z(), "bone")
    s.line((114, 16), (138, 16), "bone_shade", sw=3)
    s.circle((92, 26), 4, "bone", sw=2.5)
    s.line((92, 19), (92, 22), "leather_dark", sw=2)
    s.circle((84, 27), 3.5, "ruby", sw=2.5)
    return s, "Bone Spear (weak): long wooden spear with a bone point and bone bead"


def hatchet():
    s = Svg(110, 60)
    shaft(s, 6, 98, 40, 9)
    s.line((14, 40), (80, 40), "wood_light", sw=2)
    head = s.P().M((74, 44)).L((76, 22)).Q((86, 6), (104, 6)).Q((98, 22), (104, 40)).Q((90, 34), (86, 46)).Z()
    s.path(head, "copper")
    s.path(s.P().M((98, 10)).Q((94, 22), (99, 36)), "none", stroke="cream", sw=3)
    s.circle((82, 38), 3, "copper_dark", sw=2)
    return s, "Hatchet (weak): small copper hatchet on a wooden handle"


def iron_javelin():
    s = Svg(160, 24)
    shaft(s, 4, 128, 12, 6)
    s.rect(54, 7, 26, 10, "leather", sw=3, rx=3)
    wraps(s, 58, 76, 12, 10)
    s.path(s.P().M((124, 5)).Q((146, 6), (157, 12)).Q((146, 18), (124, 19)).Z(), "iron")
    s.line((128, 12), (150, 12), "iron_dark", sw=2)
    return s, "Iron Javelin (weak): plain wooden javelin, iron leaf point, leather grip"


def twin_sickle():
    s = Svg(120, 64)
    shaft(s, 6, 84, 32, 9)
    bands(s, [24], 32, 9, "bronze")
    upper = s.P().M((74, 28)).Q((84, 6), (116, 4)).Q((98, 12), (90, 30)).Z()
    lower = s.P().M((74, 36)).Q((84, 58), (116, 60)).Q((98, 52), (90, 34)).Z()
    s.path(upper, "iron")
    s.path(lower, "iron")
    s.path(s.P().M((84, 18)).Q((96, 8), (110, 6)), "none", stroke="iron_light", sw=2.5)
    s.path(s.P().M((84, 46)).Q((96, 56), (110, 58)), "none", stroke="iron_light", sw=2.5)
    s.rect(70, 24, 14, 16, "bronze", sw=3, rx=3)
    return s, "Twin Sickle (medium): two iron crescent blades on a bronze-bound shaft"


def war_hammer():
    s = Svg(120, 56)
    shaft(s, 6, 92, 28, 9)
    bands(s, [20, 60], 28, 9, "iron_dark")
    s.rect(84, 6, 30, 44, "iron", rx=5)
    s.rect(88, 6, 5, 44, "iron_light", stroke=None)
    s.rect(80, 20, 8, 16, "bronze", sw=3, rx=2)
    for y in (14, 42):
        s.circle((106, y), 2.5, "iron_dark", sw=1.5)
    return s, "War Hammer (medium): heavy iron head, iron-banded handle, bronze collar"


def star_disc():
    s = Svg(100, 100)
    s.star((50, 50), 47, 24, 8, "iron", rot=22.5)
    s.circle((50, 50), 26, "iron_dark")
    s.circle((50, 50), 18, "bronze", sw=3)
    s.circle((50, 50), 7, "ink_soft", sw=2)
    for i in range(4):
        import math
        a = math.radians(22.5 + i * 90)
        s.line((50 + 30 * math.cos(a), 50 + 30 * math.sin(a)), (50 + 40 * math.cos(a), 50 + 40 * math.sin(a)),
               "iron_light", sw=2.5)
    return s, "Star Disc (medium): eight-bladed iron throwing disc with a bronze hub"


def harpoon():
    s = Svg(160, 36)
    s.ellipse((14, 18), 11, 10, "none", stroke="wicker", sw=4)
    s.ellipse((14, 18), 11, 10, "none", stroke="wicker_dark", sw=1.5)
    shaft(s, 16, 126, 18, 7)
    bands(s, [40, 100], 18, 7, "bronze")
    head = s.P().M((120, 12)).L((140, 12)).L((132, 4)).L((157, 18)).L((132, 32)).L((140, 24)).L((120, 24)).Z()
    s.path(head, "iron")
    s.line((124, 18), (150, 18), "iron_dark", sw=2)
    return s, "Harpoon (medium): barbed iron head, bronze bands, rope loop at the tail"


def bearded_axe():
    s = Svg(130, 68)
    shaft(s, 6, 120, 22, 9)
    bands(s, [18, 70], 22, 9, "bronze")
    head = s.P().M((88, 16)).L((116, 12)).Q((126, 28), (124, 62)).Q((110, 56), (98, 40)).Q((92, 30), (88, 28)).Z()
    s.path(head, "iron")
    s.path(s.P().M((119, 16)).Q((126, 36), (122, 58)), "none", stroke="iron_light", sw=3)
    s.rect(86, 12, 12, 20, "bronze", sw=3, rx=2)
    return s, "Bearded Axe (medium): long-bearded iron axe head, bronze-bound haft"


def trident():
    s = Svg(160, 56)
    shaft(s, 4, 118, 28, 8, fill="mithril_dark")
    bands(s, [20, 60, 100], 28, 8, "gold")
    s.path(s.P().M((112, 12)).L((118, 12)).L((118, 44)).L((112, 44)).Z(), "gold")
    for y, tip in ((12, 144), (28, 157), (44, 144)):
        s.poly([(116, y - 4), (tip - 10, y - 4), (tip, y), (tip - 10, y + 4), (116, y + 4)], "gold")
    s.poly([(134, 8), (140, 14), (132, 16)], "gold_dark", sw=2)
    s.poly([(134, 48), (140, 42), (132, 40)], "gold_dark", sw=2)
    s.circle((110, 28), 6, "ruby", sw=3)
    s.line((120, 28), (148, 28), "gold_light", sw=2)
    return s, "Trident (strong): gold three-pronged head with a ruby, mithril shaft"


def moon_glaive():
    s = Svg(150, 60)
    shaft(s, 4, 104, 34, 8, fill="ink_soft")
    bands(s, [22, 62], 34, 8, "gold")
    blade = s.P().M((96, 40)).Q((104, 8), (146, 4)).Q((124, 18), (126, 34)).Q((124, 48), (146, 56)).Q((108, 58), (96, 40)).Z()
    s.path(blade, "mithril")
    s.path(s.P().M((110, 16)).Q((122, 8), (138, 6)), "none", stroke="white", sw=2.5)
    s.rect(92, 26, 14, 16, "gold", sw=3, rx=3)
    s.circle((99, 34), 5, "sapphire", sw=2.5)
    return s, "Moon Glaive (strong): crescent mithril blade, sapphire, gold bands"


def storm_lance():
    s = Svg(160, 44)
    shaft(s, 4, 70, 22, 8, fill="ink_soft")
    bands(s, [18, 40], 22, 8, "gold")
    s.poly([(56, 6), (72, 22), (56, 38)], "gold")
    s.path(s.P().M((68, 12)).L((158, 22)).L((68, 32)).Z(), "mithril")
    s.poly([(80, 22), (96, 16), (104, 24), (120, 18), (128, 24), (146, 22)], None, stroke="storm", sw=3.5,
           closed=False)
    s.poly([(80, 22), (96, 16), (104, 24), (120, 18), (128, 24), (146, 22)], None, stroke="white", sw=1.2,
           closed=False)
    s.circle((62, 22), 4, "storm", sw=2)
    return s, "Storm Lance (strong): mithril lance with a lightning inlay and gold guard"


def sun_scythe():
    s = Svg(150, 70)
    shaft(s, 4, 120, 18, 8, fill="wood_dark")
    bands(s, [20, 56, 92], 18, 8, "gold")
    blade = s.P().M((110, 14)).Q((146, 16), (140, 66)).Q((132, 40), (106, 24)).Z()
    s.path(blade, "gold")
    s.path(s.P().M((132, 22)).Q((140, 36), (139, 56)), "none", stroke="gold_light", sw=3)
    s.star((114, 18), 14, 8, 8, "sun", sw=2.5)
    s.circle((114, 18), 6, "fire_yellow", sw=2)
    return s, "Sun Scythe (strong): curved gold blade under a sun emblem, gold-banded staff"


# -- soldier weapons (grip at SOLDIER_GRIP) ----------------------------------------------------------

def grip(s, x0, x1, y, t, fill="leather"):
    s.rect(x0, y - t / 2, x1 - x0, t, fill, rx=3)
    wraps(s, x0 + 2, x1 - 4, y, t)


def short_sword():
    s = Svg(100, 30)
    s.circle((7, 15), 5, "iron_dark", sw=3)
    grip(s, 10, 28, 15, 9)
    s.rect(27, 4, 6, 22, "iron_dark", rx=2)
    s.path(s.P().M((33, 10)).L((86, 10)).L((97, 15)).L((86, 20)).L((33, 20)).Z(), "iron")
    s.line((36, 15), (84, 15), "iron_dark", sw=2)
    return s, "Short Sword (weak): plain iron short sword; grip at (0.2, 0.5)"


def spiked_mace():
    s = Svg(100, 48)
    shaft(s, 6, 72, 24, 9)
    grip(s, 10, 30, 24, 10)
    for i, (dx, dy) in enumerate(((0, -22), (16, -16), (22, 0), (16, 16), (0, 22), (-14, 14), (-14, -14))):
        s.poly([(80 + dx * 0.6 - dy * 0.2, 24 + dy * 0.6 + dx * 0.2), (80 + dx, 24 + dy),
                (80 + dx * 0.6 + dy * 0.2, 24 + dy * 0.6 - dx * 0.2)], "iron", sw=2.5)
    s.circle((80, 24), 15, "wood_dark")
    s.circle((75, 19), 4, "wood_light", stroke=None)
    return s, "Spiked Mace (weak): wooden mace head studded with iron spikes; grip at (0.2, 0.5)"


def oak_club():
    s = Svg(100, 40)
    club = s.P().M((6, 16)).L((50, 12)).Q((78, 2), (94, 10)).Q((100, 20), (94, 30)).Q((78, 38), (50, 28)).L((6, 24)).Z()
    s.path(club, "wood")
    s.circle((64, 14), 3.5, "wood_dark", sw=2)
    s.circle((80, 26), 4, "wood_dark", sw=2)
    s.path(s.P().M((54, 20)).Q((70, 18), (88, 20)), "none", stroke="wood_dark", sw=2)
    grip(s, 10, 30, 20, 9)
    return s, "Oak Club (weak): knotted oak club; grip at (0.2, 0.5)"


def long_sword():
    s = Svg(140, 32)
    s.circle((8, 16), 6, "bronze", sw=3)
    grip(s, 12, 36, 16, 9)
    s.rect(35, 3, 7, 26, "bronze", rx=2)
    s.path(s.P().M((42, 11)).L((124, 11)).L((137, 16)).L((124, 21)).L((42, 21)).Z(), "iron")
    s.line((46, 16), (120, 16), "iron_dark", sw=2.5)
    s.line((46, 12.5), (120, 12.5), "iron_light", sw=1.5)
    return s, "Long Sword (medium): steel blade with a fuller, bronze guard and pommel; grip at (0.2, 0.5)"


def halberd():
    s = Svg(170, 60)
    shaft(s, 4, 150, 30, 8)
    grip(s, 24, 44, 30, 10)
    bands(s, [130], 30, 8, "bronze")
    axe = s.P().M((132, 26)).L((134, 6)).Q((150, 8), (156, 26)).Z()
    s.path(axe, "iron")
    s.poly([(134, 34), (142, 52), (146, 34)], "iron")
    s.path(s.P().M((146, 26)).L((168, 30)).L((146, 34)).Z(), "iron")
    s.path(s.P().M((138, 8)).Q((150, 10), (154, 22)), "none", stroke="iron_light", sw=2.5)
    return s, "Halberd (medium): iron axe-blade, hook and spike on a long pole; grip at (0.2, 0.5)"


def great_axe():
    s = Svg(140, 80)
    shaft(s, 4, 128, 40, 9, fill="ink_soft")
    grip(s, 18, 38, 40, 10, fill="leather")
    bands(s, [60], 40, 9, "gold")
    up = s.P().M((96, 34)).Q((96, 14), (112, 4)).Q((136, 10), (138, 30)).L((116, 34)).Z()
    down = s.P().M((96, 46)).Q((96, 66), (112, 76)).Q((136, 70), (138, 50)).L((116, 46)).Z()
    s.path(up, "mithril")
    s.path(down, "mithril")
    s.path(s.P().M((114, 8)).Q((132, 12), (134, 28)), "none", stroke="white", sw=2.5)
    s.path(s.P().M((114, 72)).Q((132, 68), (134, 52)), "none", stroke="white", sw=2.5)
    s.rect(106, 28, 16, 24, "gold", rx=3)
    s.circle((114, 40), 5, "ruby", sw=2.5)
    return s, "Great Axe (strong): double-bit mithril axe with gold and a ruby; grip at (0.2, 0.5)"


def chain_flail():
    s = Svg(130, 60)
    s.circle((6, 30), 5, "gold", sw=3)
    s.rect(10, 24, 40, 12, "gold", rx=5)
    grip(s, 16, 36, 30, 12, fill="leather")
    for i in range(5):
        x = 54 + i * 9
        s.ellipse((x, 30), 6, 4 if i % 2 == 0 else 2.5, "none", stroke="iron", sw=3)
    s.star((110, 30), 20, 12, 8, "mithril_dark", sw=3)
    s.circle((110, 30), 14, "mithril")
    s.circle((106, 26), 4, "white", stroke=None)
    return s, "Chain Flail (strong): gold handle, chain and a spiked mithril ball; grip at (0.2, 0.5)"


# -- fireballs ----------------------------------------------------------------------------------------

FIRE_SETS = {
    "fireball_yellow": (("fire_red", "fire_orange", "fire_yellow", "cream"), "Ember Ball: yellow-orange fireball"),
    "fireball_blue": (("bluefire_dark", "bluefire", "bluefire_light", "white"), "Frost-Blue Orb: blue fireball"),
    "fireball_boss": (("boss_purple", "boss_red", "boss_glow", "fire_yellow"), "Inferno Orb: dark red and purple boss fireball"),
}


def fireball(colours):
    edge, body, inner, core = colours
    s = Svg(110, 64, outline=3)
    flame = s.P().M((56, 6)).Q((30, 4), (4, 14)).Q((26, 20), (16, 28)).Q((28, 32), (6, 44)) \
        .Q((30, 48), (18, 58)).Q((40, 62), (58, 58)).Z()
    s.path(flame, body)
    s.circle((64, 32), 27, body)
    s.path(s.P().M((60, 14)).Q((40, 14), (24, 22)).Q((40, 28), (30, 34)).Q((44, 40), (28, 50)).Q((46, 50), (60, 50)).Z(),
           inner, stroke=None)
    s.circle((66, 32), 18, inner, stroke=None)
    s.circle((70, 30), 9, core, stroke=None)
    s.circle((64, 32), 27, "none", stroke=edge, sw=3)
    return s


def freeze_orb():
    s = Svg(110, 64, outline=3)
    for (x0, y0), (x1, y1) in (((8, 14), (44, 24)), ((2, 34), (40, 34)), ((10, 54), (44, 44))):
        s.poly([(x0, y0), (x1, y1 - 6), (x1 + 4, y1 + 4)], "ice_dark")
    s.star((64, 32), 30, 22, 6, "ice_deep", rot=0)
    s.circle((64, 32), 24, "ice")
    s.circle((64, 32), 24, "none", stroke="ice_dark", sw=2)
    for a in (0, 60, 120):
        import math
        r = math.radians(a)
        s.line((64 - 15 * math.cos(r), 32 - 15 * math.sin(r)), (64 + 15 * math.cos(r), 32 + 15 * math.sin(r)),
               "white", sw=3.5)
    s.circle((64, 32), 5, "ice_light", sw=2)
    s.circle((56, 22), 4, "white", stroke=None)
    return s, "Glacier Orb: freezing ice orb with a snowflake core and trailing shards"


THROWN = [("weapon_defaul", pine_dart), ("weapon_2", flint_knife), ("weapon_3", bone_spear), ("weapon_4", hatchet),
          ("weapon_5", iron_javelin), ("weapon_6", twin_sickle), ("weapon_7", war_hammer), ("weapon_8", star_disc),
          ("weapon_9", harpoon), ("weapon_10", bearded_axe), ("weapon_11", trident), ("weapon_12", moon_glaive),
          ("weapon_13", storm_lance), ("weapon_14", sun_scythe)]
SOLDIER = [short_sword, spiked_mace, oak_club, long_sword, halberd, great_axe, chain_flail]


def drawings():
    out = []
    for name, make in THROWN:
        s, what = make()
        out.append((f"weapons/{name}.svg", f"{what}; thrown, pivot (0.5, 0.5)", s))
    for i, make in enumerate(SOLDIER, start=1):
        s, what = make()
        out.append((f"weapons/soldier_weapon_{i}.svg", what, s))
    for name, (colours, what) in FIRE_SETS.items():
        out.append((f"weapons/{name}.svg", f"{what}, flying right; pivot (0.58, 0.5), the ball's centre",
                    fireball(colours)))
    s, what = freeze_orb()
    out.append(("weapons/fireball_freeze.svg", f"{what}, flying right; pivot (0.58, 0.5), the ball's centre", s))
    return out

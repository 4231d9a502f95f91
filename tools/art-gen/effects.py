"""Effects: explosion bursts, blood, smoke, the ice block and its shards, the boss aura, the aiming
dot, the headshot badge, the support effects and the charge glow. All pivot at their centre."""

import math
import random

from font import draw_word, word_width
from rig import BOSS_AURA_SIZE, FREEZE_BLOCK_SIZE
from svg import Svg


def ring_points(c, radii, rot=0.0):
    n = len(radii)
    return [(c[0] + r * math.cos(math.radians(rot + i * 360 / n)), c[1] + r * math.sin(math.radians(rot + i * 360 / n)))
            for i, r in enumerate(radii)]


def burst(colours, seed, spikes=14):
    edge, body, inner, core = colours
    rnd = random.Random(seed)
    s = Svg(300, 300)
    c = (150, 150)
    outer = [r for i in range(spikes) for r in (rnd.uniform(118, 144), rnd.uniform(78, 92))]
    s.poly(ring_points(c, outer, rnd.uniform(0, 30)), edge)
    mid = [r for i in range(spikes) for r in (rnd.uniform(88, 106), rnd.uniform(60, 70))]
    s.poly(ring_points(c, mid, rnd.uniform(0, 30)), body, sw=3)
    s.blob(ring_points(c, [rnd.uniform(44, 56) for _ in range(10)]), inner, sw=3)
    s.circle(c, 24, core, stroke=None)
    for _ in range(8):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(112, 138)
        s.circle((c[0] + r * math.cos(a), c[1] + r * math.sin(a)), rnd.uniform(5, 9), body, sw=3)
    return s


def ice_burst():
    s = Svg(300, 300)
    c = (150, 150)
    for i in range(10):
        a = i * 36 + 18
        r0, r1 = 40, 120 + (i % 2) * 22
        s.rotated(a, c)
        with s.rotated(a, c):
            s.poly([(c[0] + r0, c[1] - 14), (c[0] + r1, c[1]), (c[0] + r0, c[1] + 14)], "ice_dark" if i % 2 else "ice",
                   stroke="ice_deep", sw=4)
    s.star(c, 70, 44, 6, "ice", stroke="ice_deep", rot=0)
    s.circle(c, 38, "ice_light", stroke="ice_deep", sw=3)
    for a in (0, 60, 120):
        r = math.radians(a)
        s.line((c[0] - 30 * math.cos(r), c[1] - 30 * math.sin(r)), (c[0] + 30 * math.cos(r), c[1] + 30 * math.sin(r)),
               "bluefire", sw=5)
    s.circle(c, 8, "white", stroke="ice_deep", sw=2)
    return s


def blood():
    rnd = random.Random(7)
    s = Svg(120, 100, outline=3)
    s.blob(ring_points((60, 54), [rnd.uniform(18, 30) for _ in range(9)]), "blood")
    s.blob(ring_points((56, 50), [rnd.uniform(8, 13) for _ in range(7)]), "blood_dark", stroke=None)
    for a, r, size in ((-100, 40, 8), (-60, 44, 6), (-20, 46, 7), (20, 44, 5), (160, 44, 6), (-140, 42, 7), (60, 36, 5),
                       (120, 38, 5)):
        x, y = 60 + r * math.cos(math.radians(a)), 54 + r * math.sin(math.radians(a))
        s.circle((x, y), size, "blood")
    s.circle((52, 46), 4, "ui_red_light", stroke=None)
    return s


def smoke():
    s = Svg(200, 160)
    puffs = [((60, 100), 38), ((104, 84), 46), ((146, 104), 36), ((84, 122), 32), ((124, 126), 30), ((100, 48), 30)]
    for c, r in puffs:
        s.circle((c[0] + 4, c[1] + 6), r, "smoke_dark", stroke=None)
    for c, r in puffs:
        s.circle(c, r, "smoke")
    for c, r in puffs:
        s.circle(c, r - 4, "smoke", stroke=None)
    for c in ((92, 70), (60, 92), (136, 92)):
        s.circle(c, 8, "white", stroke=None)
    return s


def freeze_block():
    w, h = FREEZE_BLOCK_SIZE
    s = Svg(w, h)
    outline = [(12, 18), (60, 4), (128, 10), (150, 40), (154, 170), (148, 262), (110, 286), (40, 284), (8, 258),
               (4, 120)]
    s.poly(outline, "ice", stroke="ice_deep", sw=6, fill_opacity=0.55)
    s.poly(outline, "none", stroke="ink", sw=2.5)
    for a, b in (((12, 18), (44, 60)), ((60, 4), (44, 60)), ((44, 60), (110, 70)), ((128, 10), (110, 70)),
                 ((110, 70), (150, 150)), ((4, 120), (36, 170)), ((36, 170), (110, 200)), ((110, 200), (148, 262)),
                 ((36, 170), (40, 284))):
        s.line(a, b, "ice_light", sw=3, opacity=0.9)
    s.poly([(20, 30), (40, 22), (26, 110), (14, 100)], "white", stroke=None, opacity=0.55)
    s.poly([(120, 20), (138, 40), (132, 70)], "white", stroke=None, opacity=0.5)
    s.poly([(126, 220), (140, 236), (118, 270)], "ice_dark", stroke=None, opacity=0.6)
    return s


def freeze_break():
    rnd = random.Random(11)
    s = Svg(220, 180, outline=3)
    for i in range(11):
        cx, cy = rnd.uniform(30, 190), rnd.uniform(30, 150)
        size = rnd.uniform(12, 26)
        rot = rnd.uniform(0, 360)
        pts = ring_points((cx, cy), [size, size * 0.45, size * 0.8, size * 0.5], rot)
        s.poly(pts, "ice" if i % 3 else "ice_dark", stroke="ice_deep", sw=3)
        s.line(pts[0], pts[2], "ice_light", sw=2)
    for _ in range(8):
        s.circle((rnd.uniform(20, 200), rnd.uniform(20, 160)), rnd.uniform(2, 4), "white", stroke=None)
    return s


def boss_aura():
    w, h = BOSS_AURA_SIZE
    s = Svg(w, h)
    glow = s.radial([(0, "boss_glow", 0.0), (0.55, "boss_glow", 0.0), (0.72, "boss_glow", 0.55), (0.86, "boss_purple", 0.5),
                     (1, "boss_purple", 0.0)])
    s.circle((150, 150), 148, glow, stroke=None)
    flames = [r for i in range(18) for r in (138, 118)]
    s.poly(ring_points((150, 150), flames, 5), "none", stroke="boss_purple", sw=5, opacity=0.7)
    s.circle((150, 150), 112, "none", stroke="boss_glow", sw=4, opacity=0.6)
    s.circle((150, 150), 124, "none", stroke="boss_red", sw=3, opacity=0.5)
    return s


def dot():
    s = Svg(15, 15, outline=2.5)
    s.circle((7.5, 7.5), 5.5, "white")
    return s


def headshot():
    size, text = 72, "HEADSHOT!"
    ww = word_width(text, size)
    w, h = int(ww + 110), 190
    s = Svg(w, h, outline=6)
    rnd = random.Random(5)
    spikes = [r for i in range(20) for r in (rnd.uniform(1.0, 1.15), 0.86)]
    pts = [(w / 2 + (w / 2 - 6) * r * math.cos(math.radians(i * 9)) / 1.15,
            h / 2 + (h / 2 - 6) * r * math.sin(math.radians(i * 9)) / 1.15) for i, r in enumerate(spikes)]
    s.poly(pts, "ui_red")
    s.poly([(p[0] * 0.9 + w * 0.05, p[1] * 0.8 + h * 0.1) for p in pts], "fire_red", stroke=None)
    draw_word(s, text, (w - ww) / 2 - 6, (h - size) / 2, size, [("ink", 30), ("gold", 17), ("gold_light", 4)],
              slant=0.12)
    return s


def shield_bubble():
    s = Svg(240, 300)
    glow = s.radial([(0, "bubble", 0.05), (0.7, "bubble", 0.18), (0.95, "bubble", 0.55), (1, "bubble", 0.2)])
    s.ellipse((120, 150), 114, 144, glow, stroke="ui_blue_light", sw=5)
    s.ellipse((120, 150), 114, 144, "none", stroke="ui_blue_dark", sw=2, opacity=0.7)
    s.path(s.P().M((40, 90)).Q((60, 30), (120, 18)), "none", stroke="white", sw=8, opacity=0.7)
    s.circle((180, 60), 8, "white", stroke=None, opacity=0.7)
    return s


def support_super():
    s = Svg(260, 300)
    glow = s.radial([(0, "fire_yellow", 0.0), (0.6, "fire_yellow", 0.12), (0.9, "sun", 0.4), (1, "sun", 0.0)])
    s.ellipse((130, 150), 124, 144, glow, stroke=None)
    for x, y, r in ((40, 80, 14), (220, 110, 12), (60, 230, 10), (200, 240, 14), (130, 20, 12), (130, 286, 10)):
        s.star((x, y), r, r * 0.35, 4, "gold_light", stroke="gold_dark", sw=2.5)
    return s


def support_heal():
    s = Svg(240, 280)
    glow = s.radial([(0, "heal", 0.0), (0.6, "heal", 0.1), (0.9, "heal", 0.4), (1, "heal", 0.0)])
    s.ellipse((120, 150), 110, 128, glow, stroke=None)
    for x, y, r in ((50, 90, 18), (190, 70, 14), (120, 30, 16), (200, 200, 12), (40, 210, 12)):
        s.rect(x - r / 3, y - r, 2 * r / 3, 2 * r, "heal", stroke="heal_dark", sw=3, rx=2)
        s.rect(x - r, y - r / 3, 2 * r, 2 * r / 3, "heal", stroke="heal_dark", sw=3, rx=2)
        s.rect(x - r / 3 + 1.5, y - r / 3 + 1.5, 2 * r / 3 - 3, 2 * r / 3 - 3, "heal", stroke=None)
    return s


def charge_glow():
    s = Svg(90, 90)
    glow = s.radial([(0, "white", 0.9), (0.35, "fire_yellow", 0.8), (0.75, "sun", 0.35), (1, "sun", 0.0)])
    s.circle((45, 45), 44, glow, stroke=None)
    s.star((45, 45), 26, 8, 4, "white", stroke="gold", sw=2)
    return s


def volley_glow():
    """Drawn upright, as a thrown weapon flies: 1 x 2 units, stretched to each weapon's size."""
    s = Svg(100, 200)
    glow = s.radial([(0, "white", 0.85), (0.3, "gold_light", 0.7), (0.7, "fire_yellow", 0.3), (1, "sun", 0.0)])
    s.ellipse((50, 100), 48, 98, glow, stroke=None)
    for x, y, r in ((26, 40, 9), (76, 150, 8), (70, 30, 6)):
        s.star((x, y), r, r * 0.35, 4, "white", stroke="gold", sw=1.5)
    return s


def drawings():
    sets = {
        "explosion_yellow": (("fire_red", "fire_orange", "fire_yellow", "cream"), "yellow-orange fire burst"),
        "explosion_blue": (("bluefire_dark", "bluefire", "bluefire_light", "white"), "blue fire burst"),
        "explosion_boss": (("boss_purple", "boss_red", "boss_glow", "fire_yellow"), "dark red and purple boss burst"),
    }
    out = []
    for i, (name, (colours, what)) in enumerate(sets.items()):
        out.append((f"effects/{name}.svg", f"{what}; a blast reaches 3.0 units, scale 2 shows all of it",
                    burst(colours, 3 + i)))
    out += [
        ("effects/explosion_freeze.svg", "ice burst of a freezing orb: shards around a snowflake", ice_burst()),
        ("effects/blood.svg", "blood splash with droplets", blood()),
        ("effects/smoke.svg", "puff of smoke for a caster's appearance and relocation", smoke()),
        ("effects/freeze_block.svg", "translucent ice block enclosing a standing character (at tranFreezePos)",
         freeze_block()),
        ("effects/freeze_break.svg", "ice shards flying apart when a freeze ends", freeze_break()),
        ("effects/boss_aura.svg", "purple glow ring drawn behind a boss (at tranFreezePos)", boss_aura()),
        ("effects/dot.svg", "one dot of the aiming preview", dot()),
        ("effects/headshot.svg", "\"HEADSHOT!\" label drawn as shapes on a red burst", headshot()),
        ("effects/support_shield_bubble.svg", "guard bubble around the player while the shield support lasts",
         shield_bubble()),
        ("effects/support_super.svg", "golden sparkle glow while the super-throw support lasts", support_super()),
        ("effects/support_heal.svg", "green glow with rising crosses after the full-heal support", support_heal()),
        ("effects/charge_glow.svg", "glow on the throwing hand while a charged throw is ready", charge_glow()),
        ("effects/volley_glow.svg", "golden glow around each projectile of a super-throw volley", volley_glow()),
    ]
    return out

"""Body parts of the four combatant kinds, drawn on the shared rig (rig.py), facing right.

Each kind has one colour family and one feature that reads at a glance: the player a blue tunic and
brown hair, the thrower (archer) a green mask and a quiver, the caster (magic) a white beard and a
long purple robe, the soldier green orc skin, tusks and an iron breastplate.
"""

from rig import HEAD_CENTRE, HEAD_RADIUS, PARTS, part_svg

KINDS = {
    "player": {
        "skin": "skin_fair", "skin_far": "skin_fair_shade", "cloth": "blue_cloth", "cloth_far": "blue_cloth_dark",
        "legs": "blue_cloth_dark", "legs_far": "blue_cloth_deep", "boot": "boot", "boot_far": "boot_dark",
        "what": "the player's hero: brown hair, blue tunic",
    },
    "archer": {
        "skin": "skin_tan", "skin_far": "skin_tan_shade", "cloth": "green_cloth", "cloth_far": "green_cloth_dark",
        "legs": "green_cloth_dark", "legs_far": "green_cloth_deep", "boot": "leather", "boot_far": "leather_dark",
        "what": "enemy thrower: green mask over the face, green tunic, quiver on the back",
    },
    "magic": {
        "skin": "skin_pale", "skin_far": "skin_pale_shade", "cloth": "purple_cloth", "cloth_far": "purple_cloth_dark",
        "legs": "purple_cloth_dark", "legs_far": "purple_cloth_deep", "boot": "purple_cloth", "boot_far": "purple_cloth_dark",
        "what": "enemy caster: long white beard, purple robe with gold trim",
    },
    "soldier": {
        "skin": "skin_orc", "skin_far": "skin_orc_shade", "cloth": "red_cloth", "cloth_far": "red_cloth_dark",
        "legs": "red_cloth_dark", "legs_far": "red_cloth_deep", "boot": "boot", "boot_far": "boot_dark",
        "what": "enemy soldier: green orc skin, tusks, red tunic, iron breastplate and pauldrons",
    },
}

CX, CY = HEAD_CENTRE
R = HEAD_RADIUS


# -- heads -----------------------------------------------------------------------------------------

def _neck(s, skin):
    s.rect(-8, 72, 17, 20, skin, rx=4)


def _eye(s, x, y, ry=6.5, pupil=3.0, white="white"):
    s.ellipse((x, y), 5.5, ry, white, sw=2.5)
    s.circle((x + 2, y), pupil, "ink", stroke=None)


def _face_circle(s, skin):
    s.circle((CX, CY), R, skin)


def head_player(s, c):
    _neck(s, c["skin"])
    _face_circle(s, c["skin"])
    s.ellipse((-6, 106), 6, 8, "skin_fair_shade", sw=3)
    hair = s.P().M((29, 121)).Q((24, 146), (0, 141)).Q((-30, 136), (-26, 100)).Q((-23, 92), (-16, 96)) \
        .L((-12, 110)).Q((0, 120), (8, 118)).Q((20, 128), (29, 121)).Z()
    s.path(hair, "hair_brown")
    s.line((-4, 132), (10, 138), "cream", sw=3, opacity=0.35)
    _eye(s, 18, 111)
    s.line((12, 121), (24, 121), "hair_brown", sw=3.5)
    s.circle((31, 104), 5.5, "skin_fair", sw=3)
    s.line((16, 93), (23, 94), "ink_soft", sw=2.5)


def head_archer(s, c):
    _neck(s, c["skin"])
    _face_circle(s, c["skin"])
    s.ellipse((-6, 107), 6, 8, "skin_tan_shade", sw=3)
    hair = s.P().M((28, 123)).Q((22, 145), (0, 141)).Q((-28, 136), (-27, 108)).L((-14, 104)) \
        .Q((-2, 122), (28, 123)).Z()
    s.path(hair, "hair_black")
    # The mask: a green cloth over nose and mouth, knotted at the back of the head.
    s.poly([(-22, 104), (-33, 98), (-30, 88)], "green_cloth_dark", sw=3)
    s.poly([(-22, 102), (-34, 90), (-26, 84)], "green_cloth", sw=3)
    mask = s.P().M((-24, 105)).L((33, 106)).Q((39, 102), (34, 96)).Q((30, 84), (4, 82)) \
        .Q((-18, 84), (-24, 105)).Z()
    s.path(mask, "green_cloth")
    s.line((-18, 98), (30, 99), "green_cloth_dark", sw=3)
    _eye(s, 18, 113, ry=5.0)
    s.line((11, 123), (26, 117), "hair_black", sw=4)


def head_magic(s, c):
    _neck(s, c["skin"])
    # Hair at the back and sides, behind the face.
    s.blob([(-12, 128), (-30, 118), (-32, 96), (-18, 88), (-10, 106)], "hair_white")
    _face_circle(s, c["skin"])
    s.ellipse((-5, 106), 6, 8, "skin_pale_shade", sw=3)
    beard = s.P().M((-12, 106)).C((-16, 84), (0, 66), (14, 61)).C((22, 70), (32, 84), (34, 98)) \
        .Q((20, 92), (8, 100)).Q((-2, 106), (-12, 106)).Z()
    s.path(beard, "hair_white")
    s.line((6, 92), (16, 72), "grey_2", sw=2.5)
    s.line((-4, 96), (4, 78), "grey_2", sw=2.5)
    _eye(s, 17, 113, ry=5.5)
    s.blob([(8, 122), (18, 127), (30, 122), (24, 117), (12, 118)], "hair_white", sw=3)
    s.circle((32, 105), 6.5, "skin_pale", sw=3.5)
    s.blob([(14, 101), (28, 104), (38, 98), (30, 94), (20, 96)], "hair_white", sw=3)


def head_soldier(s, c):
    _neck(s, c["skin"])
    jaw = [(4, 139), (26, 131), (34, 118), (36, 104), (34, 88), (20, 79), (-10, 82), (-25, 96), (-24, 124)]
    s.blob(jaw, "skin_orc")
    s.poly([(-8, 112), (-30, 124), (-16, 100)], "skin_orc_shade", sw=3)
    s.blob([(-20, 132), (-10, 146), (0, 140), (-6, 132)], "hair_black", sw=3)
    s.line((4, 130), (12, 118), "skin_orc_shade", sw=3)
    s.ellipse((20, 112), 4.5, 4.5, "fire_yellow", sw=2.5)
    s.circle((21, 112), 2.2, "ink", stroke=None)
    s.line((10, 121), (33, 117), "ink", sw=5)
    s.line((14, 91), (26, 93), "ink_soft", sw=3)
    s.poly([(24, 88), (28, 104), (20, 90)], "tusk", sw=2.5)
    s.poly([(13, 87), (15, 98), (9, 88)], "tusk", sw=2.5)


HEADS = {"player": head_player, "archer": head_archer, "magic": head_magic, "soldier": head_soldier}


# -- torsos ----------------------------------------------------------------------------------------

def tunic_path(s, hem=-18, widen=0):
    """The torso's silhouette; armour overlays reuse it so they fit the player's body."""
    w = widen
    return s.P().M((-19 - w, 82)).Q((-27 - w, 48), (-24 - w, hem)).L((26 + w, hem)).Q((31 + w, 20), (29 + w, 50)) \
        .Q((27 + w, 78), (19 + w, 84)).Q((0, 90), (-19 - w, 82)).Z()


def _belt(s, buckle="gold", belt="boot", y=-4, x0=-25, x1=29):
    s.rect(x0, y, x1 - x0, 12, belt, sw=3)
    s.rect(12, y - 2, 10, 16, buckle, sw=3, rx=2)


def torso_player(s, c):
    s.path(tunic_path(s), "blue_cloth")
    s.path(s.P().M((-22, 40)).Q((-24, 10), (-22, -16)).L((-12, -16)).Q((-14, 20), (-12, 44)).Z(), "blue_cloth_dark",
           stroke=None)
    s.rect(-23, -18, 51, 9, "blue_cloth_dark", sw=3)
    s.path(s.P().M((6, 86)).L((16, 64)).L((24, 82)), "none", stroke="blue_cloth_dark", sw=4)
    _belt(s)


def torso_archer(s, c):
    quiver = s.P().M((-30, 8)).L((-16, 12)).L((-28, 76)).L((-36, 72)).Z()
    s.path(quiver, "leather")
    for dx in (0, 6, 12):
        s.line((-31 + dx * 0.4, 74 - dx * 0.1), (-33 + dx, 84), "ink", sw=2.5)
        s.poly([(-33 + dx, 84), (-37 + dx, 80), (-34 + dx, 77)], "wicker", sw=2)
    s.path(tunic_path(s), "green_cloth")
    s.rect(-23, -18, 51, 9, "green_cloth_dark", sw=3)
    s.path(s.P().M((18, 82)).L((-24, 14)).L((-18, 8)).L((24, 74)).Z(), "leather_dark", sw=3)
    _belt(s, buckle="copper", belt="leather")


def torso_magic(s, c):
    robe = s.P().M((-19, 82)).Q((-28, 40), (-31, -42)).L((33, -42)).Q((30, 24), (29, 50)).Q((27, 78), (19, 84)) \
        .Q((0, 90), (-19, 82)).Z()
    s.path(robe, "purple_cloth")
    s.path(s.P().M((-22, 40)).Q((-27, 0), (-28, -40)).L((-16, -40)).Q((-14, 10), (-12, 44)).Z(), "purple_cloth_dark",
           stroke=None)
    s.rect(-31, -42, 64, 9, "gold", sw=3)
    s.path(s.P().M((24, 80)).Q((28, 20), (30, -34)), "none", stroke="gold", sw=5)
    s.rect(-26, 0, 56, 7, "gold", sw=3)
    s.poly([(18, 4), (12, -18), (20, -16)], "gold", sw=2.5)
    s.star((8, 52), 8, 3.5, 4, "gold_light", sw=2)


def torso_soldier(s, c):
    s.path(tunic_path(s, hem=-22, widen=4), "red_cloth")
    s.rect(-27, -22, 60, 9, "red_cloth_dark", sw=3)
    plate = s.P().M((-8, 80)).Q((20, 86), (31, 64)).Q((35, 36), (28, 14)).L((-12, 14)).Q((-16, 48), (-8, 80)).Z()
    s.path(plate, "iron")
    s.path(s.P().M((10, 80)).Q((22, 50), (16, 16)), "none", stroke="iron_light", sw=4)
    for p in ((-4, 70), (-8, 26), (22, 24), (26, 60)):
        s.circle(p, 2.5, "iron_dark", sw=1.5)
    _belt(s, buckle="iron", belt="boot", y=2, x0=-29, x1=33)


TORSOS = {"player": torso_player, "archer": torso_archer, "magic": torso_magic, "soldier": torso_soldier}


# -- arms ------------------------------------------------------------------------------------------

def arm(s, kind, c, far):
    skin = c["skin_far"] if far else c["skin"]
    cloth = c["cloth_far"] if far else c["cloth"]
    if kind == "magic":
        s.rect(-7, 4, 14, 20, skin, rx=6)
        sleeve = s.P().M((-10, 76)).L((10, 76)).L((13, 10)).Q((0, 4), (-13, 12)).Z()
        s.path(sleeve, cloth)
        s.path(s.P().M((-13, 12)).Q((0, 4), (13, 10)).L((12, 18)).Q((0, 12), (-12, 20)).Z(), "gold", sw=3)
    else:
        s.rect(-8, 2, 16, 42, skin, rx=7)
        if kind == "archer":
            s.rect(-9, 8, 18, 22, "leather_dark" if far else "leather", sw=3, rx=4)
        if kind == "soldier":
            s.rect(-9, 8, 18, 20, "iron_dark" if far else "iron", sw=3, rx=3)
        s.rect(-10, 30, 20, 46, cloth, rx=9)
        if kind == "player":
            s.line((-9, 36), (9, 36), "blue_cloth_deep" if far else "blue_cloth_dark", sw=4)
        if kind == "soldier":
            s.ellipse((0, 66), 11, 9, "iron_dark" if far else "iron", sw=3)
            s.line((-7, 62), (7, 62), "iron_light", sw=2.5, opacity=0.7)
    s.circle((0, 0), 10, skin)
    s.line((3, -6), (8, 2), "ink_soft", sw=2)


# -- legs ------------------------------------------------------------------------------------------

def leg(s, kind, c, far):
    legs = c["legs_far"] if far else c["legs"]
    boot = c["boot_far"] if far else c["boot"]
    s.rect(-10, -72, 20, 76, legs, rx=9)
    if kind == "magic":
        slipper = s.P().M((-11, -76)).L((-11, -99)).L((16, -99)).Q((26, -98), (24, -86)).Q((18, -92), (12, -88)) \
            .L((10, -76)).Z()
        s.path(slipper, boot)
        s.rect(-11, -80, 22, 7, "gold", sw=3)
        return
    shoe = s.P().M((-11, -66)).L((-11, -99)).L((20, -99)).Q((24, -88), (12, -84)).L((10, -66)).Z()
    s.path(shoe, boot)
    s.line((-9, -97), (19, -97), "boot_dark" if kind != "archer" else "leather_dark", sw=3)
    if kind == "player":
        s.rect(-12, -70, 24, 9, "boot_dark" if far else "leather", sw=3, rx=3)
    elif kind == "archer":
        for y in (-74, -82, -90):
            s.line((-9, y + 4), (9, y), "leather_dark", sw=2.5)
    elif kind == "soldier":
        s.rect(-12, -70, 24, 24, "iron_dark" if far else "iron", sw=3, rx=4)
        s.line((-4, -52), (-4, -66), "iron_light", sw=2.5, opacity=0.7)


def drawings():
    out = []
    for kind, c in KINDS.items():
        for part in ("head", "torso", "arm_l", "arm_r", "leg_l", "leg_r"):
            box, _ = PARTS[part]
            s = part_svg(box)
            if part == "head":
                HEADS[kind](s, c)
            elif part == "torso":
                TORSOS[kind](s, c)
            elif part.startswith("arm"):
                arm(s, kind, c, far=part.endswith("_l"))
            else:
                leg(s, kind, c, far=part.endswith("_l"))
            side = {"arm_l": "far (front, shield) arm", "arm_r": "near (throwing) arm", "leg_l": "far leg",
                    "leg_r": "near leg", "head": "head", "torso": "torso"}[part]
            out.append((f"characters/{kind}/{part}.svg", f"{c['what']}: {side}", s))
    return out

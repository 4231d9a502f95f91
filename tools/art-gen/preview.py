#!/usr/bin/env python3
"""Writes assembled previews (dressed characters in their rest pose) to a folder, default
/tmp/art-preview, for looking at the rig with the contact-sheet tool. Not game assets."""

import math
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_art  # noqa: E402
import rig  # noqa: E402
from compose import Composite  # noqa: E402


def rotate(p, about, angle):
    a = math.radians(angle)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


def dressed(drawings, kind, hat=None, shield=None, weapon=None, armour=None, pose=rig.REST_POSE):
    """A character at rest, root at px (110, 210) of a 240 x 320 canvas."""
    ox, oy = 110, 210
    c = Composite(240, 320)

    def at(p):
        return (ox + p[0], oy - p[1])

    def part(name):
        box, joint = rig.PARTS[name]
        c.embed(drawings[f"characters/{kind}/{name}.svg"], at(joint), rig.pivot_fraction(box, joint), pose.get(name, 0))

    shoulder = rig.PARTS["arm_l"][1]
    hand_l = rotate(rig.HAND, shoulder, pose["arm_l"])
    hand_r = rotate(rig.HAND, shoulder, pose["arm_r"])
    tb = rig.PARTS["torso"][0]
    if armour:
        c.embed(drawings[f"items/{armour}_cloak.svg"], at((0, 0)), rig.pivot_fraction(rig.CLOAK_BOX[0], (0, 0)))
    part("leg_l")
    part("arm_l")
    part("leg_r")
    part("torso")
    if armour:
        c.embed(drawings[f"items/{armour}_body.svg"], at((0, 0)), rig.pivot_fraction(tb, (0, 0)))
    part("head")
    if hat:
        hb, ha = rig.HAT_BOX
        c.embed(drawings[f"items/{hat}.svg"], at(ha), rig.pivot_fraction(hb, ha))
    if shield:
        c.embed(drawings[f"items/{shield}.svg"], at(hand_l))
    if weapon:
        grip = (0.2, 0.5) if "soldier" in weapon else (0.5, 0.5)
        c.embed(drawings[weapon], at(hand_r), grip, angle=20)
    part("arm_r")
    # Ground line under the feet.
    c.line((0, oy - rig.SOLE_Y), (240, oy - rig.SOLE_Y), "grey_3", sw=2)
    return c


def battlefield(drawings, bg, looks):
    """A battle as the camera shows it: background, the player, enemies on their ledges, a throw."""
    c = Composite(2400, 1350)
    c.embed(drawings[f"bgs/bg_{bg}.svg"], (0, 0), (0, 1))
    c.embed(drawings["bgs/cloud_2.svg"], (700, 260))

    def at(x, y):
        return ((x + 12) * 100, (6.75 - y) * 100)

    for (kind, gear), (x, y), flip in zip(looks, ((-6.57, -3.66), (2.5, 0.2), (6.5, 2.0), (-3.5, -3.66)),
                                          (False, True, True, True)):
        if kind in ("archer", "magic"):
            c.embed(drawings["props/ground_grass.svg" if kind == "archer" else "props/ground_stone.svg"],
                    at(x, y - 0.99), (0.5, 52 / 60), flip=flip)
        c.embed(dressed(drawings, kind, **gear), at(x, y), (110 / 240, 110 / 320), flip=flip)
    c.embed(drawings["weapons/weapon_10.svg"], at(-1.5, 1.0), angle=-20)
    c.embed(drawings["weapons/fireball_yellow.svg"], at(3.0, 2.4), (0.58, 0.5), angle=200)
    for i in range(6):
        c.embed(drawings["effects/dot.svg"], at(-5.6 + i * 0.5, -2.0 + i * 0.35 - i * i * 0.03))
    c.embed(drawings["effects/explosion_yellow.svg"], at(-9.0, 1.5), scale=0.7)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/art-preview"
    os.makedirs(out, exist_ok=True)
    drawings = {path: svg for path, _, svg in make_art.collect()}
    have = lambda p: p in drawings  # noqa: E731
    looks = [("player", {}), ("archer", {}), ("magic", {}), ("soldier", {})]
    for i in range(1, 9):
        kind = ["player", "archer", "soldier", "magic"][i % 4]
        looks.append((kind, {"hat": f"hat_{i}", "shield": f"shield_{i}" if kind != "magic" else None,
                             "armour": f"armor_{(i - 1) % 6 + 1}" if kind == "player" else None,
                             "weapon": f"weapons/weapon_{i + 1}.svg" if kind != "soldier" else f"weapons/soldier_weapon_{i % 7 + 1}.svg"}))
    for n, (kind, gear) in enumerate(looks):
        gear = {k: v for k, v in gear.items()
                if v and have(v if "/" in v else f"items/{v}.svg" if k != "armour" else f"items/{v}_body.svg")}
        with open(os.path.join(out, f"{n:02d}_{kind}.svg"), "w") as f:
            f.write(dressed(drawings, kind, **gear).text())
    gear_of = lambda kind, i: {"hat": f"hat_{i}", **({"shield": f"shield_{i}"} if kind != "magic" else {}),  # noqa: E731
                                **({"armour": f"armor_{min(i, 6)}"} if kind == "player" else {}),
                                "weapon": ("weapons/soldier_weapon_4.svg" if kind == "soldier" else
                                           "weapons/fireball_blue.svg" if kind == "magic" else f"weapons/weapon_{i + 3}.svg")}
    for bg in range(10):
        looks = [(k, gear_of(k, (bg + n) % 8 + 1) if bg % 2 else {}) for n, k in
                 enumerate(("player", "archer", "magic", "soldier"))]
        with open(os.path.join(out, f"field_{bg}.svg"), "w") as f:
            f.write(battlefield(drawings, bg, looks).text())
    print(f"{len(looks)} previews in {out}")


if __name__ == "__main__":
    main()

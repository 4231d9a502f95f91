"""Interface art, at the UI canvas's 1920 x 1080 reference scale with a 6 px ink outline: HUD bars,
buttons and panels (plain rounded shapes that 9-slice well), icons, the title logo, rows, badges and
the support buttons. Glyph icons are white with an ink outline so they read on any button colour."""

import math

from font import draw_word, word_width
from svg import Svg

UI_LINE = 6

BUTTONS = {"green": ("ui_green", "ui_green_dark", "ui_green_light"), "blue": ("ui_blue", "ui_blue_dark", "ui_blue_light"),
           "red": ("ui_red", "ui_red_dark", "ui_red_light"), "grey": ("ui_grey", "ui_grey_dark", "ui_grey_light"),
           "gold": ("ui_gold", "ui_gold_dark", "gold_light")}
SLICE_BUTTON = 40
SLICE_PANEL = 64


def new(w, h):
    return Svg(w, h, outline=UI_LINE)


def button(face, edge, light, w=240, h=100, r=30):
    s = new(w, h)
    s.rect(3, 3, w - 6, h - 6, edge, rx=r)
    s.rect(3, 3, w - 6, h - 20, face, rx=r, stroke=None)
    s.rect(22, 14, w - 44, 12, light, rx=6, stroke=None, opacity=0.9)
    s.rect(3, 3, w - 6, h - 6, "none", rx=r)
    return s


def bar_frame():
    s = new(420, 56)
    s.rect(3, 3, 414, 50, "trough", rx=25)
    return s


def bar_fill(face, shade, light):
    s = Svg(400, 36)
    s.rect(0, 0, 400, 36, face, stroke=None, rx=16)
    s.rect(0, 24, 400, 12, shade, stroke=None, rx=6)
    s.rect(10, 5, 380, 7, light, stroke=None, rx=3.5, opacity=0.8)
    return s


def panel():
    s = new(800, 600)
    s.rect(4, 4, 792, 592, "panel_edge", rx=44)
    s.rect(20, 20, 760, 560, "panel", rx=32, sw=4)
    s.rect(36, 36, 728, 528, "none", stroke="panel_dark", sw=4, rx=22)
    for x, y in ((40, 40), (760, 40), (40, 560), (760, 560)):
        s.circle((x, y), 7, "bronze", sw=3)
    return s


def panel_header():
    s = new(560, 120)
    s.poly([(60, 36), (4, 36), (30, 70), (4, 104), (90, 104)], "red_cloth_dark")
    s.poly([(500, 36), (556, 36), (530, 70), (556, 104), (470, 104)], "red_cloth_dark")
    s.rect(50, 10, 460, 82, "ui_red", rx=14)
    s.rect(64, 20, 432, 10, "ui_red_light", stroke=None, rx=5, opacity=0.8)
    return s


def logo():
    word, size = "ARCFALL", 150
    ww = word_width(word, size)
    w, h = int(ww + 180), 330
    s = Svg(w, h, outline=10)
    s.path(s.P().M((40, 250)).Q((w / 2, -70), (w - 60, 170)), "none", stroke="ink", sw=26)
    s.path(s.P().M((40, 250)).Q((w / 2, -70), (w - 60, 170)), "none", stroke="ui_blue_light", sw=12)
    s.poly([(w - 96, 132), (w - 40, 186), (w - 112, 190)], "iron")
    draw_word(s, word, (w - ww) / 2 - 20, 120, size, [("ink", 66), ("gold_dark", 46), ("gold", 36)], slant=0.1)
    draw_word(s, word, (w - ww) / 2 - 20 - 4, 116, size, [("gold_light", 8)], slant=0.1)
    return s


# -- icons (100 x 100) -----------------------------------------------------------------------------------

def icon():
    return new(100, 100)


def gear():
    s = icon()
    teeth = [r for i in range(8) for r in (44, 44, 32, 32)]
    pts = [(50 + r * math.cos(math.radians(i * 11.25 - 5)), 50 + r * math.sin(math.radians(i * 11.25 - 5)))
           for i, r in enumerate(teeth)]
    s.poly(pts, "white")
    s.circle((50, 50), 13, "ui_grey", sw=UI_LINE)
    return s


def shop():
    s = icon()
    s.path(s.P().M((34, 34)).Q((34, 10), (50, 10)).Q((66, 10), (66, 34)), "none", stroke="ink", sw=14)
    s.path(s.P().M((34, 34)).Q((34, 10), (50, 10)).Q((66, 10), (66, 34)), "none", stroke="white", sw=5)
    s.poly([(14, 30), (86, 30), (92, 92), (8, 92)], "white")
    s.circle((50, 62), 16, "gold", sw=4)
    s.star((50, 62), 8, 3.5, 5, "gold_light", sw=2)
    return s


def video():
    s = icon()
    s.rect(6, 22, 64, 56, "white", rx=10)
    s.poly([(70, 42), (94, 28), (94, 72), (70, 58)], "white")
    s.poly([(28, 36), (50, 50), (28, 64)], "ui_red", sw=4)
    return s


def wallet():
    s = icon()
    s.rect(8, 20, 76, 18, "leather_dark", rx=6)
    s.rect(6, 30, 84, 60, "leather", rx=10)
    s.rect(58, 46, 36, 26, "leather_dark", rx=8)
    s.circle((70, 59), 5, "gold", sw=3)
    return s


def music(off=False):
    s = icon()
    s.poly([(36, 70), (36, 18), (84, 8), (84, 60)], None, stroke="ink", sw=16, closed=False)
    s.poly([(36, 70), (36, 18), (84, 8), (84, 60)], None, stroke="white", sw=6, closed=False)
    s.ellipse((26, 74), 15, 12, "white")
    s.ellipse((74, 64), 15, 12, "white")
    if off:
        slash(s)
    return s


def sound(off=False):
    s = icon()
    s.poly([(8, 36), (28, 36), (52, 14), (52, 86), (28, 64), (8, 64)], "white")
    if not off:
        for r in (18, 32):
            s.path(s.P().M((56 + r * 0.4, 50 - r)).Q((58 + r * 1.1, 50), (56 + r * 0.4, 50 + r)), "none", stroke="ink", sw=14)
            s.path(s.P().M((56 + r * 0.4, 50 - r)).Q((58 + r * 1.1, 50), (56 + r * 0.4, 50 + r)), "none", stroke="white", sw=5)
    else:
        slash(s)
    return s


def slash(s):
    s.line((12, 88), (88, 12), "ink", sw=18)
    s.line((12, 88), (88, 12), "ui_red", sw=8)


def close():
    s = icon()
    for a, b in (((18, 18), (82, 82)), ((82, 18), (18, 82))):
        s.line(a, b, "ink", sw=28)
    for a, b in (((18, 18), (82, 82)), ((82, 18), (18, 82))):
        s.line(a, b, "white", sw=15)
    return s


def home():
    s = icon()
    s.poly([(50, 8), (94, 48), (80, 48), (80, 92), (20, 92), (20, 48), (6, 48)], "white")
    s.rect(40, 62, 20, 30, "ui_blue", sw=4, rx=3)
    return s


def replay():
    s = icon()
    arc = s.P().M((78, 34)).A(32, (50, 18), large=False, sweep=False).A(32, (50, 82), large=True, sweep=False) \
        .A(32, (82, 56), large=False, sweep=False)
    s.path(arc, "none", stroke="ink", sw=20)
    s.path(arc, "none", stroke="white", sw=9)
    s.poly([(62, 14), (90, 12), (84, 40)], "white")
    return s


def play():
    s = icon()
    s.poly([(24, 10), (88, 50), (24, 90)], "white")
    return s


def lock():
    s = icon()
    s.path(s.P().M((28, 44)).L((28, 30)).Q((28, 8), (50, 8)).Q((72, 8), (72, 30)).L((72, 44)), "none", stroke="ink", sw=20)
    s.path(s.P().M((28, 44)).L((28, 30)).Q((28, 8), (50, 8)).Q((72, 8), (72, 30)).L((72, 44)), "none", stroke="iron", sw=8)
    s.rect(14, 40, 72, 54, "gold", rx=10)
    s.circle((50, 62), 8, "ink_soft", stroke=None)
    s.rect(46, 62, 8, 18, "ink_soft", stroke=None, rx=3)
    return s


def star(filled=True):
    s = icon()
    s.star((50, 54), 46, 20, 5, "gold" if filled else "ui_grey_light")
    if filled:
        s.star((44, 46), 12, 5, 5, "gold_light", stroke=None)
    return s


def check():
    s = icon()
    s.poly([(12, 52), (38, 80), (88, 20)], None, stroke="ink", sw=28, closed=False)
    s.poly([(12, 52), (38, 80), (88, 20)], None, stroke="ui_green", sw=14, closed=False)
    return s


def heart():
    s = icon()
    h = s.P().M((50, 90)).C((10, 62), (2, 40), (14, 22)).C((26, 6), (46, 12), (50, 30)).C((54, 12), (74, 6), (86, 22)) \
        .C((98, 40), (90, 62), (50, 90)).Z()
    s.path(h, "ui_red")
    s.circle((30, 32), 7, "ui_red_light", stroke=None)
    return s


def shield_icon():
    s = icon()
    p = s.P().M((50, 6)).L((88, 18)).Q((88, 70), (50, 94)).Q((12, 70), (12, 18)).Z()
    s.path(p, "ui_blue")
    s.path(s.P().M((50, 16)).L((50, 84)), "none", stroke="ui_blue_light", sw=6)
    return s


def helmet_icon():
    s = icon()
    s.path(s.P().M((10, 70)).C((8, 10), (92, 10), (90, 70)).Z(), "ui_gold")
    s.rect(6, 64, 88, 16, "ui_gold_dark", rx=6)
    s.rect(46, 26, 8, 38, "gold_light", stroke=None, rx=4)
    return s


def sword_icon():
    s = icon()
    with s.rotated(-45, (50, 50)):
        s.rect(8, 44, 18, 12, "leather", rx=4)
        s.rect(26, 32, 8, 36, "gold", rx=3)
        s.poly([(34, 42), (84, 42), (96, 50), (84, 58), (34, 58)], "iron")
    return s


def crossed_swords():
    s = icon()
    for a in (-45, -135):
        with s.rotated(a, (50, 50)):
            s.poly([(30, 45), (84, 45), (96, 50), (84, 55), (30, 55)], "iron", sw=5)
            s.rect(24, 36, 7, 28, "gold", rx=3, sw=5)
            s.rect(6, 45, 18, 10, "leather", rx=3, sw=5)
    return s


def potion():
    s = icon()
    s.rect(40, 6, 20, 14, "wood", rx=3)
    s.path(s.P().M((40, 20)).L((60, 20)).L((60, 36)).Q((88, 48), (84, 72)).Q((78, 94), (50, 94)).Q((22, 94), (16, 72))
           .Q((12, 48), (40, 36)).Z(), "mithril")
    s.path(s.P().M((18, 66)).Q((50, 56), (82, 66)).Q((80, 90), (50, 90)).Q((20, 90), (18, 66)).Z(), "heal", sw=4)
    s.circle((36, 48), 5, "white", stroke=None)
    return s


def outfit_icon():
    s = icon()
    shirt = s.P().M((36, 10)).Q((50, 20), (64, 10)).L((88, 22)).L((96, 46)).L((80, 52)).L((76, 92)).L((24, 92)) \
        .L((20, 52)).L((4, 46)).L((12, 22)).Z()
    s.path(shirt, "iron")
    s.path(s.P().M((36, 10)).Q((50, 24), (64, 10)), "none", stroke="gold", sw=6)
    s.rect(24, 70, 52, 10, "bronze", sw=4)
    return s


def alert():
    s = icon()
    s.circle((50, 50), 42, "ui_red")
    s.line((50, 24), (50, 56), "white", sw=14)
    s.circle((50, 74), 7, "white", stroke=None)
    return s


def hand():
    s = new(120, 140)
    finger = s.P().M((40, 70)).L((40, 18)).Q((40, 6), (52, 6)).Q((64, 6), (64, 18)).L((64, 58))
    s.path(s.P().M((40, 70)).L((40, 18)).Q((40, 6), (52, 6)).Q((64, 6), (64, 18)).L((64, 56)).Q((90, 50), (100, 66))
           .L((104, 100)).Q((100, 132), (70, 134)).L((50, 134)).Q((24, 130), (14, 100)).L((8, 80)).Q((10, 66), (24, 70))
           .L((40, 86)).Z(), "skin_fair")
    del finger
    for x in (70, 86):
        s.line((x, 56), (x, 74), "skin_fair_shade", sw=4)
    s.rect(44, 120, 50, 14, "blue_cloth", sw=4, rx=4)
    return s


def coin():
    s = icon()
    s.circle((50, 50), 44, "gold_dark")
    s.circle((50, 46), 40, "gold", stroke=None)
    s.circle((50, 46), 28, "none", stroke="gold_dark", sw=5)
    s.star((50, 46), 18, 8, 5, "gold_light", stroke="gold_dark", sw=3)
    s.circle((50, 50), 44, "none")
    return s


def pause():
    s = new(120, 120)
    s.circle((60, 60), 54, "ui_blue_dark")
    s.circle((60, 56), 50, "ui_blue", stroke=None)
    s.circle((60, 60), 54, "none")
    for x in (44, 76):
        s.rect(x - 9, 34, 18, 48, "white", rx=5, sw=5)
    return s


def row():
    s = new(900, 160)
    s.rect(4, 4, 892, 152, "panel_edge", rx=26)
    s.rect(16, 16, 868, 128, "panel_dark", rx=18, sw=4)
    s.rect(30, 28, 124, 104, "panel", rx=14, sw=4)
    return s


def item_row(nft=False):
    """An equipment-list row at twice the 384 x 120 it fills in the menu, so nothing is stretched:
    the icon well lies under the row's icon."""
    s = new(768, 240)
    s.rect(4, 4, 760, 232, "amethyst" if nft else "panel_edge", rx=30)
    s.rect(16, 16, 736, 208, "panel" if nft else "panel_dark", rx=22, sw=4)
    if nft:
        s.rect(16, 172, 736, 52, "amethyst", stroke=None, rx=16, opacity=0.35)
    s.rect(24, 24, 200, 192, "grey_1" if nft else "panel", rx=16, sw=4)
    return s


# Medal face, rim and shine for proficiency levels 1, 2 and 3 or more.
BADGE_METALS = {1: ("copper", "copper_dark", "wood_light"), 2: ("iron", "iron_dark", "iron_light"),
                3: ("gold", "gold_dark", "gold_light")}


def proficiency_badge(level):
    """A medal with ribbons and one star per proficiency level, in copper, iron or gold."""
    face, rim, shine = BADGE_METALS[level]
    s = new(120, 150)
    s.poly([(34, 80), (20, 146), (44, 132), (58, 146), (56, 86)], "ui_red")
    s.poly([(86, 80), (100, 146), (76, 132), (62, 146), (64, 86)], "ui_red_dark")
    s.circle((60, 58), 52, rim)
    s.circle((60, 58), 42, face, sw=4)
    radius = {1: 26, 2: 17, 3: 14}[level]
    for i in range(level):
        x = 60 + (i - (level - 1) / 2) * 2.1 * radius
        y = 58 - (8 if level == 3 and i == 1 else 0) + (4 if level == 3 and i != 1 else 0)
        s.star((x, y), radius, radius * 0.42, 5, shine, stroke=rim, sw=3)
    return s


def support_frame():
    s = new(160, 160)
    s.rect(4, 4, 152, 152, "ui_gold_dark", rx=30)
    s.rect(16, 16, 128, 128, "trough", rx=20, sw=4)
    s.rect(20, 8, 120, 8, "gold_light", stroke=None, rx=4, opacity=0.9)
    return s


def support_cover():
    s = Svg(160, 160)
    s.rect(16, 16, 128, 128, "trough", stroke=None, rx=20, opacity=0.75)
    return s


def support_super_arrow():
    s = new(140, 140)
    for a in (-12, -38, -64):
        with s.rotated(a, (22, 114)):
            s.line((22, 114), (104, 114), "ink", sw=14)
            s.line((22, 114), (104, 114), "wood_light", sw=5)
            s.poly([(100, 102), (126, 114), (100, 126)], "gold")
            s.poly([(22, 114), (8, 104), (36, 110)], "wicker", sw=4)
    return s


def support_freeze():
    s = new(140, 140)
    s.circle((70, 70), 62, "ice_dark")
    for a in (0, 60, 120):
        with s.rotated(a, (70, 70)):
            s.line((70, 18), (70, 122), "ink", sw=16)
            for y in (34, 106):
                d = 1 if y < 70 else -1
                s.poly([(56, y - d * 12), (70, y), (84, y - d * 12)], None, stroke="ink", sw=14, closed=False)
    for a in (0, 60, 120):
        with s.rotated(a, (70, 70)):
            s.line((70, 18), (70, 122), "white", sw=6)
            for y in (34, 106):
                d = 1 if y < 70 else -1
                s.poly([(56, y - d * 12), (70, y), (84, y - d * 12)], None, stroke="white", sw=5, closed=False)
    return s


def support_more_hp():
    s = new(140, 140)
    h = s.P().M((70, 126)).C((16, 88), (4, 58), (20, 32)).C((36, 10), (64, 16), (70, 40)).C((76, 16), (104, 10), (120, 32)) \
        .C((136, 58), (124, 88), (70, 126)).Z()
    s.path(h, "ui_red")
    s.rect(60, 44, 20, 56, "white", rx=4, sw=5)
    s.rect(42, 62, 56, 20, "white", rx=4, sw=5)
    s.rect(63, 47, 14, 50, "white", stroke=None)
    return s


def support_shield():
    s = new(140, 140)
    s.circle((70, 70), 62, "bubble", fill_opacity=0.6, stroke="ui_blue_dark")
    p = s.P().M((70, 26)).L((104, 38)).Q((104, 88), (70, 112)).Q((36, 88), (36, 38)).Z()
    s.path(p, "ui_blue")
    s.path(s.P().M((70, 34)).L((70, 104)), "none", stroke="ui_blue_light", sw=6)
    s.path(s.P().M((30, 40)).Q((44, 16), (70, 12)), "none", stroke="white", sw=6)
    return s


def hp_world_frame():
    s = Svg(100, 16, outline=3)
    s.rect(1.5, 1.5, 97, 13, "trough", rx=6)
    return s


def hp_world_fill():
    s = Svg(92, 8)
    s.rect(0, 0, 92, 8, "ui_red", stroke=None, rx=3)
    s.rect(2, 1, 88, 2.5, "ui_red_light", stroke=None, rx=1.2)
    return s


ICONS = [("icon_settings", gear, "settings gear"), ("icon_shop", shop, "shop bag with a coin"),
         ("icon_video", video, "video camera (rewarded video)"), ("icon_wallet", wallet, "wallet"),
         ("icon_music", music, "music note"), ("icon_music_off", lambda: music(True), "music note, struck out"),
         ("icon_sound", sound, "speaker with sound waves"), ("icon_sound_off", lambda: sound(True), "speaker, struck out"),
         ("icon_close", close, "close cross"), ("icon_home", home, "home"), ("icon_replay", replay, "replay arrow"),
         ("icon_play", play, "play triangle"), ("icon_lock", lock, "padlock"), ("icon_star", star, "gold star"),
         ("icon_star_empty", lambda: star(False), "empty (grey) star for ratings"), ("icon_check", check, "green tick"),
         ("icon_hp", heart, "heart (hit points)"), ("icon_defense", shield_icon, "blue shield (shield durability)"),
         ("icon_hat", helmet_icon, "gold helmet (hat durability)"), ("icon_damage", sword_icon, "sword (damage)"),
         ("icon_weapon", sword_icon, "weapon tab"), ("icon_outfit", outfit_icon, "outfit tab: armour shirt"),
         ("icon_battle", crossed_swords, "battle tab: crossed swords"), ("icon_support", potion, "support tab: potion"),
         ("icon_alert", alert, "red reminder mark (the wallet button's note)")]


def drawings():
    out = []
    for name, (face, edge, light) in BUTTONS.items():
        out.append((f"ui/button_{name}.svg", f"{name} button, plain rounded rectangle; 9-slice insets {SLICE_BUTTON} px",
                    button(face, edge, light)))
    out += [
        ("ui/hud_bar_frame.svg", "HUD bar frame (trough); a fill sits 10 px inside it", bar_frame()),
        ("ui/hud_fill_hp.svg", "HUD hit-point fill (red)", bar_fill("ui_red", "ui_red_dark", "ui_red_light")),
        ("ui/hud_fill_shield.svg", "HUD shield fill (blue)", bar_fill("ui_blue", "ui_blue_dark", "ui_blue_light")),
        ("ui/hud_fill_hat.svg", "HUD hat fill (gold)", bar_fill("ui_gold", "ui_gold_dark", "gold_light")),
        ("ui/hud_fill_progress.svg", "HUD level-progress fill (green)",
         bar_fill("ui_green", "ui_green_dark", "ui_green_light")),
        ("ui/button_pause.svg", "round pause button", pause()),
        ("ui/coin.svg", "coin", coin()),
        ("ui/panel.svg", f"popup panel, parchment in a wooden rim; 9-slice insets {SLICE_PANEL} px", panel()),
        ("ui/panel_header.svg", "red ribbon for a popup's title", panel_header()),
        ("ui/logo.svg", "title logo \"ARCFALL\" drawn as shapes, under a throwing arc", logo()),
        ("ui/row_shop.svg", "shop row background (icon well at the left); 9-slice insets 40 px", row()),
        ("ui/row_item.svg", "equipment-list row background (icon well at the left)", item_row()),
        ("ui/row_item_nft.svg", "equipment-list row of an NFT item: violet rim and band", item_row(True)),
        ("ui/badge_proficiency_1.svg", "proficiency badge, level 1: copper medal, one star", proficiency_badge(1)),
        ("ui/badge_proficiency_2.svg", "proficiency badge, level 2: iron medal, two stars", proficiency_badge(2)),
        ("ui/badge_proficiency_3.svg", "proficiency badge, level 3 or more: gold medal, three stars",
         proficiency_badge(3)),
        ("ui/support_frame.svg", "frame of a support button (the icon sits inside, 16 px in)", support_frame()),
        ("ui/support_cover.svg", "cool-down cover of a support button (use as a vertical fill)", support_cover()),
        ("ui/support_supper_arrow.svg", "Super Throw support icon: a volley of three arrows", support_super_arrow()),
        ("ui/support_freeze.svg", "Freeze support icon: snowflake", support_freeze()),
        ("ui/support_more_hp.svg", "Full Heal support icon: heart with a cross", support_more_hp()),
        ("ui/support_shield.svg", "Guard Bubble support icon: shield in a bubble", support_shield()),
        ("ui/hp_world_frame.svg", "enemy hit-point bar frame (world, above the head)", hp_world_frame()),
        ("ui/hp_world_fill.svg", "enemy hit-point bar fill; pivot (0, 0.5) so scaling x empties it", hp_world_fill()),
        ("ui/icon_hand.svg", "tutorial pointing hand", hand()),
    ]
    for name, make, what in ICONS:
        out.append((f"ui/{name}.svg", f"icon: {what}", make()))
    return out

/*
 * Fills the battle's popup objects with their windows, labels and buttons. The window popups
 * follow one path: a framed window goes under the popup, a controller component goes on the popup
 * object itself, and the widgets made next are stored in that component's fields. Those buttons
 * get no click handler here; the replay button is the exception and carries its own. The loading
 * overlay has no window, only a tinted image and its controller.
 */
#include "content/BattlePopups.h"

#include <initializer_list>

#include "battle/flow/Roration.h"
#include "battle/flow/TheSoundManager.h"
#include "content/EffectMotion.h"
#include "content/Palette.h"
#include "content/ReplayDesk.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Gameover.h"
#include "ui/Loading.h"
#include "ui/Pause.h"
#include "ui/Tutorial.h"
#include "ui/Victory.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// On the cream panel: the art's ink for text, its dark red for titles.
constexpr engine::Color kTitleColor = Palette::ui_red_dark;
constexpr engine::Color kBodyColor = Palette::ink;
// Anchors are fractions of the parent, with y growing upward: content hung from kTop takes
// negative y offsets, and content standing on kBottom takes positive ones.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

/// The framed window in the middle of a popup; it pops in each time the popup opens.
GameObject& Window(Scene& scene, GameObject& popup, Vec2 size, const char* title) {
    GameObject& window = UiFactory::Picture(scene, popup, "Window", {kCentre, {0, 0}, size}, "sprites/ui/panel.svg").gameObject();
    auto& pop = window.AddComponent<AppearPop>();
    pop.startScale = 0.8f;
    pop.realTime = true;
    // The title takes the strip from 40 to 150 units below the window's top edge (40 + 110), so
    // content has to start lower; the highest rows here begin at -170. Its width leaves 40 units
    // on each side.
    UiFactory::Label(scene, window, "Title", {kTop, {0, -40}, {size.x - 80, 110}}, title, 88, TextAnchor::MiddleCenter,
                     kTitleColor);
    return window;
}

// Starts empty and returns the label, so the caller can hand it to a controller or set the text at
// once. The fixed width of 760 needs a window wider than that.
engine::Text& Line(Scene& scene, GameObject& parent, const char* name, float y, int fontSize = 54) {
    return UiFactory::Label(scene, parent, name, {kTop, {0, y}, {760, 70}}, "", fontSize, TextAnchor::MiddleCenter,
                            kBodyColor);
}

/// Slow-turning rays of light behind the victory window.
GameObject& Rays(Scene& scene, GameObject& popup) {
    // A small hub for the bars to turn about. The bars are far larger than it and simply reach out
    // past its edges.
    GameObject& rays = UiFactory::Element(scene, popup, "Rays", {kCentre, {0, 0}, {10, 10}});
    // Each bar runs through the centre and so shows as two opposite rays. Eight bars at 0, 22.5 up
    // to 157.5 degrees therefore make sixteen evenly spaced rays; a full turn of bars would only
    // double them up.
    for (int i = 0; i < 8; ++i) {
        auto& ray = UiFactory::Picture(scene, rays, "Ray", {kCentre, {0, 0}, {80, 1500}}, "",
                                       engine::Color::FromBytes(255, 230, 150, 110));
        // The bars sweep across much of the screen, so they are kept from catching presses meant
        // for buttons.
        ray.raycastTarget = false;
        ray.transform().SetLocalEulerAngles({0, 0, float(i) * 22.5f});
    }
    // The hub turns rather than the bars, which keeps their spacing fixed.
    auto& spin = rays.AddComponent<Roration>();
    spin.m_tran = rays;
    spin.fSpeed = 0.2f;
    return rays;
}

/// A button paid for by a rewarded video: the video mark beside its caption.
engine::Button& VideoButton(Scene& scene, GameObject& parent, const char* name, const UiFactory::Place& place, const char* caption) {
    engine::Button& button = UiFactory::Button(scene, parent, name, place, "sprites/ui/button_gold.svg");
    constexpr float kInset = 24, kIcon = 64, kGap = 8;
    UiFactory::Picture(scene, button.gameObject(), "Icon", {{0, 0.5f}, {kInset, 0}, {kIcon, kIcon}}, "sprites/ui/icon_video.svg")
        .raycastTarget = false;
    // The caption fills the room right of the mark, so a short one ("x2") never runs into it.
    const float captionLeft = kInset + kIcon + kGap;
    // The caption begins at 24 + 64 + 8 = 96 and stops 24 short of the right edge: a button 200
    // wide leaves it 80, one 420 wide leaves it 300. A button must be wider than 120 to leave any
    // room at all.
    UiFactory::Label(scene, button.gameObject(), "Caption", {{0, 0.5f}, {captionLeft, 0}, {place.size.x - captionLeft - kInset, place.size.y}},
                     caption, 48);
    return button;
}

}  // namespace

GameObject& PopupWindow(Scene& scene, GameObject& popup, Vec2 size, const char* title) {
    return Window(scene, popup, size, title);
}

/// The small "watch replay" button in the popup's bottom-left corner, clear of its window: it plays
/// the battle just ended again, then comes back to this popup.
void WatchReplayButton(Scene& scene, GameObject& popup) {
    // Hangs from the popup and not the window, so it keeps its corner whatever the window's size
    // and takes no part in the window's pop.
    engine::Button& button = UiFactory::Button(scene, popup, "WatchReplay", {{0.0f, 0.0f}, {190, 76}, {300, 84}},
                                               "sprites/ui/button_blue.svg", "watch replay", 34);
    // The desk is looked up at each press, so it need not exist when the popup is built; without
    // one the press does nothing, not even a sound. The scene is held by reference and must
    // outlive the button.
    button.onClick.AddListener([&scene] {
        if (ReplayDesk* replays = scene.FindService<ReplayDesk>()) {
            TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
            replays->WatchLast();
        }
    });
}

void BuildVictoryPopup(Scene& scene, GameObject& popup) {
    // Made before the window so that the window is drawn over the rays.
    GameObject& rays = Rays(scene, popup);
    GameObject& window = Window(scene, popup, {960, 780}, "VICTORY!");
    auto& victory = popup.AddComponent<Victory>();
    victory.objRay = rays;
    victory.m_animatorPopup = window;
    victory.txtLevel = Line(scene, window, "Level", -170);
    victory.txtScore = Line(scene, window, "Score", -260);
    victory.txtBest = Line(scene, window, "Best", -350);
    // Shares the best score's height, to the right of its centred text.
    victory.objHighscoreIcon =
        UiFactory::Picture(scene, window, "NewBest", {kTop, {330, -350}, {90, 90}}, "sprites/ui/icon_star.svg").gameObject();
    UiFactory::Picture(scene, window, "Coin", {kTop, {-110, -450}, {80, 80}}, "sprites/ui/coin.svg");
    // The coin row is packed by hand. From the window's centre the coin covers -150 to -70, this
    // amount -70 to 190, and the video button 230 to 430, inside the half width of 480. Widening
    // one means moving its neighbours.
    victory.txtCoinGift = UiFactory::Label(scene, window, "CoinGift", {kTop, {60, -450}, {260, 80}}, "", 64,
                                           TextAnchor::MiddleLeft, kTitleColor);
    victory.buWatchAds = VideoButton(scene, window, "WatchAds", {kTop, {330, -450}, {200, 96}}, "x2");
    victory.buMenu = UiFactory::Button(scene, window, "Menu", {kBottom, {-220, 60}, {340, 120}}, "sprites/ui/button_blue.svg", "MENU", 48);
    victory.buContinue =
        UiFactory::Button(scene, window, "Continue", {kBottom, {220, 60}, {340, 120}}, "sprites/ui/button_green.svg", "CONTINUE", 48);
    WatchReplayButton(scene, popup);
}

void BuildGameoverPopup(Scene& scene, GameObject& popup) {
    // Tall enough that the revive offer stands clear of the buttons beneath it.
    GameObject& window = Window(scene, popup, {860, 700}, "GAME OVER");
    Line(scene, window, "Message", -190).text = "Your hero has fallen.";
    auto& gameover = popup.AddComponent<Gameover>();
    // Groups the offer under one object, so the controller can show or hide it whole. It spans 300
    // to 410 below the top, while the buttons begin at 700 - 180 = 520.
    GameObject& revive = UiFactory::Element(scene, window, "Revive", {kTop, {0, -300}, {760, 110}});
    gameover.buWatched = VideoButton(scene, revive, "Watch", {kCentre, {0, 0}, {420, 110}}, "REVIVE");
    gameover.objRevive = revive;
    gameover.buMenu = UiFactory::Button(scene, window, "Menu", {kBottom, {-200, 60}, {320, 120}}, "sprites/ui/button_blue.svg", "MENU", 48);
    gameover.buReplay =
        UiFactory::Button(scene, window, "Replay", {kBottom, {200, 60}, {320, 120}}, "sprites/ui/button_green.svg", "REPLAY", 48);
    WatchReplayButton(scene, popup);
}

void BuildPausePopup(Scene& scene, GameObject& popup) {
    GameObject& window = Window(scene, popup, {760, 1000}, "PAUSED");
    auto& pause = popup.AddComponent<Pause>();
    // Gives the five buttons one size and column, so only the height, picture and caption differ.
    // Rows are 150 apart and 120 tall, leaving gaps of 30.
    const auto button = [&](const char* name, float y, const char* sprite, const char* caption) {
        return engine::Ref<engine::Button>(
            UiFactory::Button(scene, window, name, {kTop, {0, y}, {480, 120}}, sprite, caption, 48));
    };
    pause.buBack = button("Resume", -190, "sprites/ui/button_green.svg", "RESUME");
    pause.buReplay = button("Replay", -340, "sprites/ui/button_blue.svg", "REPLAY");
    pause.buTutorial = button("Tutorial", -490, "sprites/ui/button_blue.svg", "HOW TO PLAY");
    pause.buSetting = button("Setting", -640, "sprites/ui/button_blue.svg", "SETTINGS");
    pause.buMenu = button("Menu", -790, "sprites/ui/button_red.svg", "MENU");
}

void BuildTutorialPopup(Scene& scene, GameObject& popup) {
    GameObject& window = Window(scene, popup, {1200, 820}, "HOW TO PLAY");
    // Lays lines out downward in steps of 82: five lines sit at -170, -252, -334, -416 and -498. A
    // seventh would land at -662, on the button row whose top is at -640, so a longer page needs a
    // taller window.
    const auto page = [&](const char* name, std::initializer_list<const char*> lines) -> GameObject& {
        GameObject& sheet = UiFactory::Filling(scene, window, name);
        float y = -170;
        for (const char* text : lines) {
            UiFactory::Label(scene, sheet, "Line", {kTop, {0, y}, {1080, 64}}, text, 40, TextAnchor::MiddleCenter, kBodyColor);
            y -= 82;
        }
        return sheet;
    };
    auto& tutorial = popup.AddComponent<Tutorial>();
    // Both pages fill the same window and neither is hidden here; which one shows is left to the
    // controller.
    tutorial.objPage1 = page("Page1", {
                                          "Press on the battlefield and drag to aim:",
                                          "the dots show where your throw will fly.",
                                          "Release to throw. A hit on a bare head kills at once;",
                                          "hats and shields soak up hits until they break.",
                                          "Use your supports when the fight turns against you.",
                                      });
    // Plain fixed text, not read from the input bindings: a change to the controls has to be
    // repeated here.
    tutorial.objPage2 = page("Page2", {
                                          "Keys: the arrows aim, Shift fine-tunes, Space throws",
                                          "(Space alone throws your last aim again).",
                                          "Pad: the left stick aims, a trigger fine-tunes, A throws.",
                                          "Supports: 1 2 3 4, or X Y LB RB on the pad.",
                                          "Hold an aim for over a second: three weapons fly.",
                                      });
    engine::Button& turn =
        UiFactory::Button(scene, window, "Page", {kBottom, {-220, 60}, {360, 120}}, "sprites/ui/button_blue.svg", "MORE", 48);
    tutorial.buPage = turn;
    // The button's own caption label, found among its children, so the controller can reword it as
    // the page turns.
    tutorial.txtPage = turn.gameObject().GetComponentInChildren<engine::Text>(true);
    tutorial.buClose =
        UiFactory::Button(scene, window, "Close", {kBottom, {220, 60}, {360, 120}}, "sprites/ui/button_green.svg", "GOT IT", 48);
}

void BuildLoadingOverlay(Scene&, GameObject& popup) {
    // The overlay is its own backdrop: it starts clear and fades to near-black and back.
    auto* image = popup.GetComponent<engine::Image>();
    // Only the alpha starts at zero; the colour is already the final one, so a fade has just the
    // alpha to change. A popup without an image still gets its controller.
    if (image) image->color = engine::Color{Palette::loading.r, Palette::loading.g, Palette::loading.b, 0.0f};
    popup.AddComponent<Loading>();
}

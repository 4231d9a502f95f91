/*
 * Builds the wallet popup's element tree and hands its working parts to a WalletConnect component.
 * BuildWalletPopup makes the framed window first, because the other elements are placed inside it,
 * then adds the component to the popup object and fills in its fields. The helper builders return
 * the InputField and the Button themselves, so the caller can wire them without searching the tree
 * by name. Clicks and the entered code are not handled here.
 */
#include "content/WalletPopup.h"

#include "content/EffectMotion.h"
#include "content/Palette.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/WalletConnect.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kTopRight{1, 1};
constexpr Vec2 kWindowSize{1100, 720};
/// Wallet codes are short; the limit keeps a pasted page from filling the request.
constexpr int kCodeCharacterLimit = 256;

// The box is both the visible background and the holder of the clip and the input field. Its two
// texts are its children, so the clip applies to them. The empty sprite path makes it a flat
// colour.
engine::InputField& CodeField(Scene& scene, GameObject& window) {
    GameObject& box = UiFactory::Picture(scene, window, "WalletAddress", {kTop, {0, -250}, {900, 110}}, "",
                                         engine::Color::FromBytes(0xff, 0xfa, 0xee))
                          .gameObject();
    // A long code runs on in one line; the box clips it so it cannot spill across the window.
    box.AddComponent<engine::RectMask2D>();
    // Text and hint share one place, so they line up exactly; 860 against the box's 900 leaves 40
    // units of width as margin.
    const UiFactory::Place inside{kCentre, {0, 0}, {860, 100}};
    auto& shown = UiFactory::Label(scene, box, "Text", inside, "", 40, TextAnchor::MiddleLeft, Palette::ink);
    shown.horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    auto& hint = UiFactory::Label(scene, box, "Placeholder", inside, "Wallet code", 40, TextAnchor::MiddleLeft,
                                  engine::Color{0.14f, 0.1f, 0.17f, 0.45f});
    // Added once both labels exist, since it has to be given the one for the code and the one for
    // the hint.
    auto& field = box.AddComponent<engine::InputField>();
    field.textComponent = shown;
    field.placeholder = hint;
    field.characterLimit = kCodeCharacterLimit;
    return field;
}

engine::Button& ConnectButton(Scene& scene, GameObject& window) {
    engine::Button& button = UiFactory::Button(scene, window, "Connect", {{0.5f, 0}, {0, 90}, {420, 130}},
                                               "sprites/ui/button_green.svg", "Connect", 38);
    // The marker sits on the corner, after the label, so the label stays the first text inside.
    UiFactory::Picture(scene, button.gameObject(), "Note", {kTopRight, {-6, -6}, {64, 64}}, "sprites/ui/icon_alert.svg")
        .raycastTarget = false;
    return button;
}

}  // namespace

void BuildWalletPopup(Scene& scene, GameObject& popup) {
    GameObject& window = UiFactory::Picture(scene, popup, "Window", {kCentre, {0, 0}, kWindowSize}, "sprites/ui/panel.svg").gameObject();
    // The motion sits on the window, the parent of the visible parts, while WalletConnect sits on
    // the popup itself.
    auto& pop = window.AddComponent<AppearPop>();
    pop.startScale = 0.8f;
    pop.realTime = true;
    UiFactory::Picture(scene, window, "Icon", {kTop, {-330, -80}, {90, 90}}, "sprites/ui/icon_wallet.svg").preserveAspect = true;
    UiFactory::Label(scene, window, "Title", {kTop, {40, -80}, {640, 110}}, "WALLET", 80, TextAnchor::MiddleCenter,
                     Palette::ui_red_dark);
    UiFactory::Label(scene, window, "Hint", {kTop, {0, -170}, {900, 60}}, "Link your account to use its NFT items.", 36,
                     TextAnchor::MiddleCenter, Palette::ink);

    auto& wallet = popup.AddComponent<WalletConnect>();
    wallet.WalletAddress = CodeField(scene, window);
    wallet.errorMsg = UiFactory::Label(scene, window, "Error", {kTop, {0, -345}, {900, 60}}, "", 36, TextAnchor::MiddleCenter,
                                       Palette::fire_red);
    wallet.buCncctWal = ConnectButton(scene, window);
    // Must be set before the next statement, which reaches through buClose to hang the cross
    // inside the button.
    wallet.buClose = UiFactory::Button(scene, window, "Close", {kTopRight, {-30, -30}, {90, 90}}, "sprites/ui/button_red.svg");
    UiFactory::Picture(scene, wallet.buClose->gameObject(), "Icon", {kCentre, {0, 0}, {56, 56}}, "sprites/ui/icon_close.svg")
        .preserveAspect = true;
}

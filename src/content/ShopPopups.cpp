/*
 * Builds the contents of the shop popup and the free-gifts popup as objects in a scene. Each
 * builder first makes the window, to which the visible parts are attached, and puts the
 * controlling component on the popup object itself. Rows, cards and the balance plate carry
 * components of their own. The code creates labels and buttons and stores references to them in
 * those components; labels whose text is not fixed here start out empty. Clicks, prices and
 * amounts are not handled here.
 */
#include "content/ShopPopups.h"

#include <string>

#include "battle/flow/TheEnumManager.h"
#include "content/BattlePopups.h"
#include "content/Palette.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Shop.h"
#include "ui/ShopBalance.h"
#include "ui/ShopTrackIap.h"
#include "ui/ShopTrackSupport.h"
#include "ui/VideoReward.h"

using engine::GameObject;
using engine::Scene;
using engine::TextAnchor;
using engine::Vec2;

namespace {

constexpr engine::Color kInk = Palette::ink;
constexpr engine::Color kTitle = Palette::ui_red_dark;
// Fractions of the parent's size, with y pointing up: offsets from a top anchor are negative to go
// down, and offsets from a right anchor are negative to go inwards.
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f}, kBottom{0.5f, 0};
// Also used for the spacing in BuildShopPopup, so a change of size moves the later rows as well.
constexpr Vec2 kSupportRowSize{800, 168};
constexpr Vec2 kPackCardSize{250, 350};

/// One support row: icon, name, description, charges owned and the buy button with its price. An
/// element's position is where its pivot, the anchor's own corner or edge, sits.
void SupportRow(Scene& scene, GameObject& window, TheEnumManager::SUPPORT support, float top) {
    // The row is centred 440 left of the window's middle, spanning -840 to -40 and leaving the
    // right half to the coin packs. top is the y of its upper edge, measured from the window's
    // top.
    auto& background = UiFactory::Picture(scene, window, "Support_" + std::string(TheEnumManager::ToName(support)),
                                          {kTop, {-440, top}, kSupportRowSize}, "sprites/ui/row_shop.svg");
    GameObject& row = background.gameObject();
    auto& track = row.AddComponent<ShopTrackSupport>();
    track.eSupport = support;
    auto& icon = UiFactory::Picture(scene, row, "Icon", {kLeft, {22, 0}, {108, 108}}, "");
    // The box is square; this keeps an icon of another shape from being stretched to fill it.
    icon.preserveAspect = true;
    track.imaIcon = icon;
    track.txtName = UiFactory::Label(scene, row, "Name", {kLeft, {160, 36}, {300, 56}}, "", 40, TextAnchor::MiddleLeft, kTitle);
    track.txtContent = UiFactory::Label(scene, row, "Content", {kLeft, {160, -30}, {400, 80}}, "", 26, TextAnchor::MiddleLeft, kInk);
    track.txtValue = UiFactory::Label(scene, row, "Value", {kRight, {-230, 36}, {110, 56}}, "", 38, TextAnchor::MiddleRight, kInk);
    engine::Button& buy = UiFactory::Button(scene, row, "Buy", {kRight, {-20, 0}, {190, 110}}, "sprites/ui/button_gold.svg");
    // The coin lies over the button, so it is taken out of pointer hits to leave them to the
    // button.
    UiFactory::Picture(scene, buy.gameObject(), "Coin", {kLeft, {16, 0}, {52, 52}}, "sprites/ui/coin.svg").raycastTarget = false;
    track.txtPrive = UiFactory::Label(scene, buy.gameObject(), "Price", {kRight, {-12, 0}, {110, 70}}, "", 40, TextAnchor::MiddleCenter);
    track.buBuy = buy;
}

/// One coin-pack card; the whole card is its buy button.
void PackCard(Scene& scene, GameObject& window, TheEnumManager::IAP_PACKAGE pack, Vec2 at) {
    // The button is the root of the card, so the track component sits on the same object as the
    // button.
    engine::Button& card = UiFactory::Button(scene, window, "Pack_" + std::string(TheEnumManager::ToName(pack)),
                                             {kTop, at, kPackCardSize}, "sprites/ui/panel.svg");
    GameObject& object = card.gameObject();
    auto& track = object.AddComponent<ShopTrackIap>();
    track.eIapPack = pack;
    track.txtPackName = UiFactory::Label(scene, object, "Name", {kTop, {0, -22}, {230, 50}}, "", 32, TextAnchor::MiddleCenter, kTitle);
    // The free pack differs only in looks here: a video icon and a blue tag instead of a coin and
    // a green one.
    const bool free = pack == TheEnumManager::IAP_PACKAGE::pack_FreeCoin;
    UiFactory::Picture(scene, object, "Icon", {kTop, {0, -80}, {80, 80}}, free ? "sprites/ui/icon_video.svg" : "sprites/ui/coin.svg")
        .raycastTarget = false;
    track.txtSellOff = UiFactory::Label(scene, object, "SellOff", {kTopRight, {-12, -100}, {70, 40}}, "", 28, TextAnchor::MiddleRight,
                                        Palette::fire_red);
    track.txtContent = UiFactory::Label(scene, object, "Content", {kTop, {0, -170}, {220, 80}}, "", 24, TextAnchor::MiddleCenter, kInk);
    auto& price = UiFactory::Picture(scene, object, "PriceTag", {kBottom, {0, 18}, {210, 76}},
                                     free ? "sprites/ui/button_blue.svg" : "sprites/ui/button_green.svg");
    price.raycastTarget = false;
    // Attached to the price tag rather than the card, so it stays centred on the tag if that is
    // moved.
    track.txtPrice = UiFactory::Label(scene, price.gameObject(), "Price", {kCentre, {0, 0}, {200, 60}}, "", 32);
}

/// The coin balance in the shop's top-left corner, where the menu's coin board would be seen.
void BalancePlate(Scene& scene, GameObject& window) {
    // The anchor {0, 1} is the top-left corner, so the plate begins 150 to the right of it and 40
    // below.
    GameObject& plate = UiFactory::Picture(scene, window, "Balance", {{0, 1}, {150, -40}, {320, 90}}, "sprites/ui/panel.svg").gameObject();
    UiFactory::Picture(scene, plate, "Coin", {kLeft, {20, 0}, {60, 60}}, "sprites/ui/coin.svg").raycastTarget = false;
    auto& balance = plate.AddComponent<ShopBalance>();
    balance.txtValue = UiFactory::Label(scene, plate, "Value", {kRight, {-24, 0}, {210, 70}}, "", 48, TextAnchor::MiddleRight, kInk);
}

}  // namespace

void BuildShopPopup(Scene& scene, GameObject& popup) {
    // Shared by the window and its close button, which must agree on the size.
    const Vec2 size{1780, 980};
    GameObject& window = PopupWindow(scene, popup, size, "SHOP");
    auto& shop = popup.AddComponent<Shop>();
    shop.buClose = UiFactory::CloseButton(scene, window, size);
    BalancePlate(scene, window);
    // Each heading has the x of its column's middle: -440 is that of the support rows, and 430
    // below is that of the second of three card columns.
    UiFactory::Label(scene, window, "Supports", {kTop, {-440, -125}, {800, 60}}, "BATTLE SUPPORTS", 44, TextAnchor::MiddleCenter, kTitle);
    UiFactory::Label(scene, window, "Coins", {kTop, {430, -125}, {800, 60}}, "COIN PACKS", 44, TextAnchor::MiddleCenter, kTitle);
    using SUPPORT = TheEnumManager::SUPPORT;
    float y = -200;
    // The listed order is the order on screen. Each row moves down by 168 + 12 = 180, giving tops
    // at -200, -380, -560 and -740; the last row ends at -908, inside the window's 980.
    for (SUPPORT support : {SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield}) {
        SupportRow(scene, window, support, y);
        y -= kSupportRowSize.y + 12;
    }
    using IAP = TheEnumManager::IAP_PACKAGE;
    const IAP packs[] = {IAP::pack_FreeCoin, IAP::pack_1, IAP::pack_2, IAP::pack_3, IAP::pack_4, IAP::pack_5};
    // The limit must match the length of packs, which is written out separately.
    for (int i = 0; i < 6; ++i) {
        // Three cards to a line: columns at x 160, 430 and 700, lines at y -200 and -570. Card 4
        // has 4 % 3 = 1 and 4 / 3 = 1, so it lands at 430, -570. The division must stay in
        // integers, or the cards would slope downwards.
        const Vec2 at{160.0f + float(i % 3) * (kPackCardSize.x + 20), -200.0f - float(i / 3) * (kPackCardSize.y + 20)};
        PackCard(scene, window, packs[i], at);
    }
}

void BuildVideoRewardPopup(Scene& scene, GameObject& popup) {
    const Vec2 size{1320, 760};
    GameObject& window = PopupWindow(scene, popup, size, "FREE GIFTS");
    auto& gifts = popup.AddComponent<VideoReward>();
    gifts.buClose = UiFactory::CloseButton(scene, window, size);
    UiFactory::Label(scene, window, "Hint", {kTop, {0, -150}, {1200, 56}}, "Watch a short video for each gift, one after another.",
                     34, TextAnchor::MiddleCenter, kInk);
    // Display text only: the amounts are not passed to VideoReward, so changing them here changes
    // just the wording. Entry i belongs to offers[i].
    const char* contents[] = {"+1 Super Throw\n+1 Freeze", "+1 Super Throw\n+1 Freeze\n+1 Full Heal",
                              "+1 of every\nsupport", "+1 of every\nsupport"};
    // Pointers to the component's own references, so the loop below can fill each one by its
    // index.
    engine::Ref<engine::Button>* offers[] = {&gifts.buWacthAds1, &gifts.buWacthAds2, &gifts.buWacthAds3, &gifts.buWacthAds4};
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        // The middles lie at -450, -150, 150 and 450, so cards 270 wide leave gaps of 30.
        engine::Button& offer = UiFactory::Button(scene, window, "Gift" + number, {kTop, {-450.0f + float(i) * 300, -270}, {270, 380}},
                                                  "sprites/ui/button_blue.svg");
        GameObject& object = offer.gameObject();
        UiFactory::Label(scene, object, "Title", {kTop, {0, -40}, {250, 60}}, "GIFT " + number, 44);
        UiFactory::Picture(scene, object, "Icon", {kCentre, {0, 40}, {110, 110}}, "sprites/ui/icon_support.svg").raycastTarget = false;
        UiFactory::Label(scene, object, "Content", {kBottom, {0, 80}, {250, 120}}, contents[i], 28);
        auto& mark = UiFactory::Picture(scene, object, "Note", {kTopRight, {-10, 10}, {76, 76}}, "sprites/ui/icon_video.svg");
        mark.raycastTarget = false;
        // Hidden from the start. The component gets no reference to this mark, which can be
        // reached as the child named Note of the gift's button.
        mark.gameObject().SetActive(false);
        *offers[i] = offer;
    }
}

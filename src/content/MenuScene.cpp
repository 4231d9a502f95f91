#include "content/MenuScene.h"

#include <string>

#include "content/Palette.h"
#include "content/UiFactory.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "battle/combat/CharacterData.h"
#include "data/TheWeaponManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CharacterInMenu.h"
#include "ui/GemBoard.h"
#include "ui/MainCode_Menu.h"
#include "ui/ShopTrackArmor.h"
#include "ui/ShopTrackHat.h"
#include "ui/ShopTrackShield.h"
#include "ui/ShopTrackWeapon.h"

using engine::GameObject;
using engine::Scene;
using engine::SpriteLibrary;
using engine::TextAnchor;
using engine::Vec2;

namespace {

// The battle popups' palette: dark ink on parchment, dark red titles, gold for coins.
constexpr engine::Color kInk = Palette::ink;
constexpr engine::Color kTitle = Palette::ui_red_dark;
const engine::Color kGold = engine::Color::FromBytes(0xf2, 0xb8, 0x3c);
const engine::Color kOwnedTint = engine::Color::FromBytes(0xff, 0xe6, 0x9a);
/// The confirmation frame dims the row it asks about.
const engine::Color kFrameShade{Palette::ink.r, Palette::ink.g, Palette::ink.b, 0.92f};
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1.0f}, kTopLeft{0, 1}, kLeft{0, 0.5f};
constexpr Vec2 kTopRight{1, 1}, kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottomRight{1, 0}, kBottom{0.5f, 0};
/// A row of an equipment list, in canvas units.
constexpr Vec2 kRowSize{392, 128};
/// Where the character on display stands, in world units: on the hill below the summary.
constexpr Vec2 kDisplayCharacterPos{-8.6f, -3.2f};
constexpr int kBackgroundOrder = -100;

/// Where a row's icon stands and how large it is.
constexpr Vec2 kIconAt{16, 0}, kIconSize{100, 96};

/// The equipped item's glow: four beams about the icon's centre, drawn over the row's background
/// and under everything else.
void BuildRay(ShopTrack& track) {
    Scene& scene = track.scene();
    GameObject& ray = UiFactory::Element(scene, track.gameObject(), "Ray", {kLeft, kIconAt + Vec2{kIconSize.x / 2 - 5, 0}, {10, 10}});
    ray.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        auto& beam = UiFactory::Picture(scene, ray, "Beam", {kCentre, {0, 0}, {20, 116}}, "",
                                        engine::Color::FromBytes(255, 230, 150, 150));
        beam.raycastTarget = false;
        beam.transform().SetLocalEulerAngles({0, 0, float(i) * 45.0f});
    }
    const int behindTrack = track.imaTrack ? track.imaTrack->transform().GetSiblingIndex() + 1 : 0;
    ray.transform.SetSiblingIndex(behindTrack);
    track.objRay = ray;
}

/// The corner button that takes the worn item off, over the row's choose button and under the
/// confirmation frame.
void BuildRemove(ShopTrack& track) {
    GameObject& row = track.gameObject();
    engine::Button& remove = UiFactory::Button(track.scene(), row, "Remove", {kTopLeft, {8, -8}, {40, 40}}, "sprites/ui/button_red.svg");
    remove.gameObject().SetActive(false);
    UiFactory::Picture(track.scene(), remove.gameObject(), "Icon", {kCentre, {0, 0}, {24, 24}}, "sprites/ui/icon_close.svg").raycastTarget = false;
    const int overChoose = track.buChoose ? track.buChoose->transform().GetSiblingIndex() + 1 : int(row.transform.children().size());
    remove.transform().SetSiblingIndex(overChoose);
    track.buRemove = remove;
}

/// The confirmation frame over the whole row while a purchase waits for an answer. Its backdrop
/// takes the presses around its buttons, so none reaches the row beneath; it is the row's topmost
/// part.
void BuildBuyingFrame(ShopTrack& track) {
    Scene& scene = track.scene();
    const Vec2 size = kRowSize;
    GameObject& frame = UiFactory::Picture(scene, track.gameObject(), "BuyingFrame", {kCentre, {0, 0}, size - Vec2{8, 8}}, "", kFrameShade).gameObject();
    frame.SetActive(false);
    // The frame covers the row, so it names what is being bought and for how much.
    track.txtBuying = UiFactory::Label(scene, frame, "Item", {kTop, {0, -6}, {size.x - 24, 34}}, "", 26, TextAnchor::MiddleCenter);
    track.buBack = UiFactory::Button(scene, frame, "Back", {kBottom, {-88, 8}, {160, 70}}, "sprites/ui/button_red.svg", "BACK", 32);
    track.buBuy = UiFactory::Button(scene, frame, "Buy", {kBottom, {88, 8}, {160, 70}}, "sprites/ui/button_green.svg", "BUY", 32);
    track.objBuyingFrame = frame;
}

/// The parts every sample row has, whatever its item kind. Three lines right of the icon: the name
/// (the full width up to the badge), the stats with the NFT mark at their right, and the level lock
/// with the price; the badge, the NFT mark and the price stand one above another at the right edge.
void BuildRowParts(Scene& scene, GameObject& row, ShopTrack& track, Vec2 size) {
    const engine::SpritePtr shopRow = SpriteLibrary::Get("sprites/ui/row_item.svg");
    const engine::SpritePtr nftRow = SpriteLibrary::Get("sprites/ui/row_item_nft.svg");
    track.spriTrackBlue = {shopRow, engine::Color::white()};
    track.sprTrackYellow = {shopRow, kOwnedTint};
    track.spriTrackNFTBlue = {nftRow, engine::Color::white()};
    track.spriTrackNFTYellow = {nftRow, kOwnedTint};
    // The row art is drawn for this inner area, its icon well under the icon.
    const Vec2 inner = size - Vec2{8, 8};
    track.imaTrack = UiFactory::Picture(scene, row, "Track", {kCentre, {0, 0}, inner}, "sprites/ui/row_item.svg");
    track.buildRay = BuildRay;
    auto& icon = UiFactory::Picture(scene, row, "Icon", {kLeft, kIconAt, kIconSize}, "");
    icon.preserveAspect = true;
    track.imaIcon = icon;
    track.imaLock = UiFactory::Picture(scene, row, "Lock", {kLeft, kIconAt + Vec2{62, -28}, {40, 40}}, "sprites/ui/icon_lock.svg");
    constexpr float kTextLeft = 128, kRightColumn = 64;
    track.txtName = UiFactory::Label(scene, row, "Name", {kTopLeft, {kTextLeft, -10}, {size.x - kTextLeft - 58, 36}}, "", 26,
                                     TextAnchor::MiddleLeft, kInk);
    track.txtValue = UiFactory::Label(scene, row, "Value", {kLeft, {kTextLeft, -2}, {90, 36}}, "", 30, TextAnchor::MiddleLeft, kTitle);
    track.txtPrice = UiFactory::Label(scene, row, "Price", {kBottomRight, {-18, 12}, {150, 32}}, "", 26,
                                      TextAnchor::MiddleRight, kInk);
    track.txtRequestLevel = UiFactory::Label(scene, row, "RequestLevel", {kBottomLeft, {kTextLeft, 12}, {120, 30}}, "", 22,
                                             TextAnchor::MiddleLeft, kTitle);
    track.spriBadge1 = SpriteLibrary::Get("sprites/ui/badge_proficiency_1.svg");
    track.spriBadge2 = SpriteLibrary::Get("sprites/ui/badge_proficiency_2.svg");
    track.spriBadge3 = SpriteLibrary::Get("sprites/ui/badge_proficiency_3.svg");
    track.imaBadge = UiFactory::Picture(scene, row, "Badge", {kTopRight, {-14, -8}, {36, 44}}, "sprites/ui/badge_proficiency_1.svg");
    // The row's one NFT mark is the wallet the item comes from: the price line already reads "NFT"
    // on an item not yet linked, and the word twice over said nothing more.
    track.imaNFTBadge = UiFactory::Picture(scene, row, "NFT", {kRight, {-16, -2}, {kRightColumn, 28}}, "sprites/ui/icon_wallet.svg");
    track.imaNFTBadge->preserveAspect = true;
    // A row with no item keeps this look: an empty slot, with no glow, marks or lock of an item.
    track.imaNFTBadge->gameObject().SetActive(false);
    track.imaBadge->gameObject().SetActive(false);
    track.imaLock->color = engine::Color::clear();
}

/// The row's buttons, above everything it shows: the whole row chooses its item, a corner button
/// takes it off, and the confirmation frame, built when first asked for, covers the row while a
/// purchase waits for an answer.
void BuildRowButtons(Scene& scene, GameObject& row, ShopTrack& track, Vec2 size, bool removable) {
    engine::Button& choose = UiFactory::Button(scene, row, "Choose", {kCentre, {0, 0}, size}, "");
    choose.gameObject().GetComponent<engine::Image>()->color = engine::Color::clear();
    // The press darkens the row's own background.
    choose.targetGraphic = track.imaTrack;
    track.buChoose = choose;
    if (removable) track.buildRemove = BuildRemove;
    track.buildBuyingFrame = BuildBuyingFrame;
}

/// A sample row of one item kind, with its second stat text and its remove button when the kind
/// has them.
template <class Track>
void RegisterRow(const char* path, engine::Ref<engine::Text> Track::*secondStat, bool removable) {
    engine::Resources::Register(path, [secondStat, removable](Scene& scene) -> GameObject& {
        GameObject& row = scene.CreateObject("ShopTrack");
        engine::RectTransform::Of(row).PinTo(kTopLeft, {0, 0}, kRowSize);
        auto& track = row.AddComponent<Track>();
        BuildRowParts(scene, row, track, kRowSize);
        if (secondStat) {
            track.*secondStat = UiFactory::Label(scene, row, "SecondStat", {kLeft, {222, -2}, {86, 36}}, "", 24,
                                                 TextAnchor::MiddleLeft, kInk);
        }
        BuildRowButtons(scene, row, track, kRowSize, removable);
        return row;
    });
}

engine::Text& Figure(Scene& scene, GameObject& parent, const char* name, Vec2 at, const char* icon) {
    UiFactory::Picture(scene, parent, std::string(name) + "Icon", {kTopLeft, at, {56, 56}}, icon).preserveAspect = true;
    return UiFactory::Label(scene, parent, name, {kTopLeft, at + Vec2{70, 0}, {140, 56}}, "0", 40, TextAnchor::MiddleLeft, kInk);
}

/// The card of one mode: its name, progress and play button.
engine::Button& ModeCard(Scene& scene, GameObject& parent, const char* name, Vec2 at, const char* title,
                         engine::Ref<engine::Text>& level, engine::Ref<engine::Text>& best, const char* buttonSprite) {
    GameObject& card = UiFactory::Picture(scene, parent, name, {kCentre, at, {520, 420}}, "sprites/ui/panel.svg").gameObject();
    UiFactory::Label(scene, card, "Title", {kTop, {0, -40}, {460, 80}}, title, 60, TextAnchor::MiddleCenter, kTitle);
    level = UiFactory::Label(scene, card, "Level", {kTop, {0, -130}, {460, 60}}, "", 46, TextAnchor::MiddleCenter, kInk);
    best = UiFactory::Label(scene, card, "Best", {kTop, {0, -195}, {460, 60}}, "", 46, TextAnchor::MiddleCenter, kInk);
    return UiFactory::Button(scene, card, "Play", {{0.5f, 0}, {0, 50}, {340, 120}}, buttonSprite, "PLAY", 52);
}

/// A list of rows with its scene object, filling the list area of the equipment panels.
ItemPanel List(Scene& scene, GameObject& parent, const char* name, TheEnumManager::KIND_OF_ITEM kind, const char* rowPath) {
    GameObject& panel = UiFactory::Element(scene, parent, name, {kTopLeft, {0, -120}, {3 * kRowSize.x, 5 * kRowSize.y}});
    ItemPanel list;
    list.eKindOfItem = kind;
    list.objPanel = panel;
    list.mTranParent = panel;
    list.objSampleTrack = engine::Resources::Load(rowPath);
    list.iColumns = 3;
    list.vCellSize = kRowSize;
    return list;
}

engine::Button& Tab(Scene& scene, GameObject& parent, const char* name, float x, const char* icon) {
    engine::Button& tab = UiFactory::Button(scene, parent, name, {kBottomLeft, {x, 20}, {150, 130}}, "sprites/ui/button_blue.svg");
    UiFactory::Picture(scene, tab.gameObject(), "Icon", {kCentre, {0, 0}, {84, 84}}, icon).preserveAspect = true;
    return tab;
}

void BuildEquipmentPanels(Scene& scene, GameObject& canvas, MainCode_Menu& menu) {
    using KIND = TheEnumManager::KIND_OF_ITEM;
    GameObject& equipment = UiFactory::Element(scene, canvas, "WeaponPanel", {kTopRight, {-30, -150}, {3 * kRowSize.x, 760}});
    ItemPanelManager& items = menu.m_ItemPanelManager;
    const auto selector = [&](const char* name, float x, const char* icon) {
        engine::Button& button = UiFactory::Button(scene, equipment, name, {kTopLeft, {x, 0}, {150, 110}}, "sprites/ui/button_gold.svg");
        UiFactory::Picture(scene, button.gameObject(), "Icon", {kCentre, {0, 0}, {76, 76}}, icon).preserveAspect = true;
        return engine::Ref<engine::Button>(button);
    };
    items.buCallPanel_Weapon = selector("CallWeapon", 0, "sprites/ui/icon_weapon.svg");
    items.buCallPanel_Shield = selector("CallShield", 170, "sprites/ui/icon_defense.svg");
    items.buCallPanel_Hat = selector("CallHat", 340, "sprites/ui/icon_hat.svg");
    ItemPanel weapons = List(scene, equipment, "Weapons", KIND::weapon, kShopTrackWeaponPath);
    weapons.buCallPanel = items.buCallPanel_Weapon;
    ItemPanel shields = List(scene, equipment, "Shields", KIND::shield, kShopTrackShieldPath);
    shields.buCallPanel = items.buCallPanel_Shield;
    ItemPanel hats = List(scene, equipment, "Hats", KIND::hat, kShopTrackHatPath);
    hats.buCallPanel = items.buCallPanel_Hat;
    items.LIST_ITEMS_PANEL = {weapons, shields, hats};

    GameObject& outfit = UiFactory::Element(scene, canvas, "OutfitPanel", {kTopRight, {-30, -150}, {3 * kRowSize.x, 760}});
    UiFactory::Label(scene, outfit, "Title", {kTopLeft, {0, 0}, {600, 110}}, "ARMOUR", 64, TextAnchor::MiddleLeft, kTitle);
    menu.m_OutfitPanel = List(scene, outfit, "Armours", KIND::outfit, kShopTrackArmorPath);

    GameObject& battle = UiFactory::Element(scene, canvas, "BattlePanel", {kTopRight, {-40, -240}, {1140, 520}});
    menu.buPlayMode_Campain = ModeCard(scene, battle, "Campaign", {-290, 0}, "CAMPAIGN", menu.txtCampaint_CurrentLevel,
                                       menu.txtCampaint_HighScore, "sprites/ui/button_green.svg");
    menu.buPlayMode_Nightmare = ModeCard(scene, battle, "Nightmare", {290, 0}, "NIGHTMARE", menu.txtNightmare_CurrentLevel,
                                         menu.txtNightmare_HighScore, "sprites/ui/button_red.svg");

    using TYPE = PanelManager::PanelTyle;
    PanelManager& tabs = menu.m_PanelManager;
    tabs.coActive = engine::Color::white();
    tabs.coUnactive = engine::Color{0.6f, 0.6f, 0.7f, 1.0f};
    const auto tab = [&](TYPE type, const char* name, float x, const char* icon, GameObject& panel) {
        PanelManager::UnitPanel unit;
        unit.ePanelTyle = type;
        unit.buButton = Tab(scene, canvas, name, x, icon);
        unit.objPanel = panel;
        tabs.LIST_PANEL.push_back(unit);
    };
    tab(TYPE::weapon, "TabWeapon", 40, "sprites/ui/icon_weapon.svg", equipment);
    tab(TYPE::outfit, "TabOutfit", 210, "sprites/ui/icon_outfit.svg", outfit);
    tab(TYPE::battle, "TabBattle", 380, "sprites/ui/icon_battle.svg", battle);
}

/// The player's character standing on the menu's hill: the battle's own body and outfit, without
/// its battle behaviour.
CharacterInMenu* BuildDisplayCharacter(Scene& scene) {
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    const CharacterData* record = catalog ? catalog->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character) : nullptr;
    const engine::Template* prefab = record ? record->GetPrefab() : nullptr;
    if (!prefab) return nullptr;
    GameObject& body = scene.Instantiate(*prefab, engine::Vec3(kDisplayCharacterPos, 0.0f), {});
    return &body.AddComponent<CharacterInMenu>();
}

/// The coin board opens the shop (its "+" says so), and a video button beside it the free gifts.
void BindShopButtons(Scene& scene, GameObject& canvas, GameObject& coins, GemBoard& board, MainCode_Menu& menu) {
    engine::Button& shop = coins.AddComponent<engine::Button>();
    UiFactory::Picture(scene, coins, "Plus", {{1, 0.5f}, {-40, 0}, {56, 56}}, "sprites/ui/icon_shop.svg").raycastTarget = false;
    engine::Ref<GemBoard> target(board);
    shop.onClick.AddListener([target] {
        if (target) target->CallShop();
    });
    board.buThis = shop;
    engine::Button& gifts = UiFactory::Button(scene, canvas, "VideoReward", {kTopRight, {-480, -30}, {110, 90}}, "sprites/ui/button_gold.svg");
    UiFactory::Picture(scene, gifts.gameObject(), "Icon", {kCentre, {0, 0}, {64, 64}}, "sprites/ui/icon_video.svg").raycastTarget = false;
    menu.buVideoReward = gifts;
}

void BuildQuitQuestion(Scene& scene, GameObject& canvas, MainCode_Menu& menu) {
    GameObject& question = UiFactory::Filling(scene, canvas, "QuitQuestion");
    question.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.55f};
    GameObject& window = UiFactory::Picture(scene, question, "Window", {kCentre, {0, 0}, {820, 460}}, "sprites/ui/panel.svg").gameObject();
    UiFactory::Label(scene, window, "Question", {kTop, {0, -60}, {740, 200}}, "Quit the game?", 72, TextAnchor::MiddleCenter, kTitle);
    menu.buQuitYes = UiFactory::Button(scene, window, "Yes", {{0.5f, 0}, {-180, 60}, {300, 120}}, "sprites/ui/button_red.svg", "QUIT", 48);
    menu.buQuitNo = UiFactory::Button(scene, window, "No", {{0.5f, 0}, {180, 60}, {300, 120}}, "sprites/ui/button_green.svg", "STAY", 48);
    menu.objQuitQuestion = question;
}

}  // namespace

void RegisterShopTrackTemplates() {
    RegisterRow<ShopTrackWeapon>(kShopTrackWeaponPath, nullptr, false);
    RegisterRow<ShopTrackHat>(kShopTrackHatPath, &ShopTrackHat::txtHpExtral, true);
    RegisterRow<ShopTrackShield>(kShopTrackShieldPath, &ShopTrackShield::txtArmorHpExtral, true);
    RegisterRow<ShopTrackArmor>(kShopTrackArmorPath, &ShopTrackArmor::txtDamageExtral, true);
}

void BuildMenuScene(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // The background is drawn in the world, so the character on display stands in front of it.
    scene.CreateObject("Background").AddComponent<engine::SpriteRenderer>(SpriteLibrary::Get("sprites/ui/menu_background.svg")).sortingOrder =
        kBackgroundOrder;
    CharacterInMenu* display = BuildDisplayCharacter(scene);

    scene.Build([display, &camera](Scene& s) -> GameObject& {
        GameObject& canvas = s.CreateObject("MenuCanvas");
        auto& layer = canvas.AddComponent<engine::Canvas>();
        layer.sortingOrder = 5;
        // Letterboxed with the world, so no button lies in the bars beside the picture.
        layer.worldCamera = engine::Ref<engine::Camera>(camera);
        auto& logo = UiFactory::Picture(s, canvas, "Logo", {kTopLeft, {40, -30}, {620, 182}}, "sprites/ui/logo.svg");
        logo.preserveAspect = true;
        logo.raycastTarget = false;
        auto& menu = canvas.AddComponent<MainCode_Menu>();
        menu.m_MainCharacter = display;

        GameObject& summary = UiFactory::Picture(s, canvas, "Summary", {kTopLeft, {40, -230}, {460, 300}}, "sprites/ui/panel.svg").gameObject();
        menu.txtPlayer_Hp = Figure(s, summary, "Hp", {40, -36}, "sprites/ui/icon_hp.svg");
        menu.txtPlayer_Damage = Figure(s, summary, "Damage", {240, -36}, "sprites/ui/icon_damage.svg");
        menu.txtPlayer_Shield = Figure(s, summary, "Shield", {40, -150}, "sprites/ui/icon_defense.svg");
        menu.txtPlayer_Hat = Figure(s, summary, "Hat", {240, -150}, "sprites/ui/icon_hat.svg");

        GameObject& coins = UiFactory::Picture(s, canvas, "GemBoard", {kTopRight, {-40, -30}, {300, 90}}, "sprites/ui/panel.svg").gameObject();
        UiFactory::Picture(s, coins, "Coin", {kLeft, {20, 0}, {64, 64}}, "sprites/ui/coin.svg");
        auto& board = coins.AddComponent<GemBoard>();
        board.txtValue = UiFactory::Label(s, coins, "Value", {kLeft, {100, 0}, {180, 70}}, "0", 46, TextAnchor::MiddleLeft, kInk);
        BindShopButtons(s, canvas, coins, board, menu);

        BuildEquipmentPanels(s, canvas, menu);
        engine::Button& settings =
            UiFactory::Button(s, canvas, "Setting", {kTopRight, {-360, -25}, {100, 100}}, "sprites/ui/button_blue.svg");
        UiFactory::Picture(s, settings.gameObject(), "Icon", {kCentre, {0, 0}, {64, 64}}, "sprites/ui/icon_settings.svg").preserveAspect = true;
        menu.buSetting = settings;
        engine::Button& wallet =
            UiFactory::Button(s, canvas, "ConnectWallet", {kTopRight, {-610, -25}, {100, 100}}, "sprites/ui/button_blue.svg");
        UiFactory::Picture(s, wallet.gameObject(), "Icon", {kCentre, {0, 0}, {64, 64}}, "sprites/ui/icon_wallet.svg").preserveAspect = true;
        UiFactory::Picture(s, wallet.gameObject(), "Note", {kTopRight, {4, 4}, {44, 44}}, "sprites/ui/icon_alert.svg").raycastTarget = false;
        menu.buConnectWallet = wallet;
        menu.objTextTest = UiFactory::Label(s, canvas, "TextTest", {kBottomRight, {-30, 20}, {420, 50}}, "TEST BUILD", 36,
                                            TextAnchor::MiddleRight, kGold)
                               .gameObject();
        BuildQuitQuestion(s, canvas, menu);
        return canvas;
    });
}

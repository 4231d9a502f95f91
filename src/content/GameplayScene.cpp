#include "content/GameplayScene.h"

#include <iterator>
#include <string>

#include "battle/flow/LevelBanner.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSupportManager.h"
#include "battle/flow/TimeLife.h"
#include "content/CharacterTemplates.h"
#include "content/EffectMotion.h"
#include "content/EffectTemplates.h"
#include "content/ProjectileTemplates.h"
#include "content/Palette.h"
#include "content/UiFactory.h"
#include "data/SupportData.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using POOL = TheEnumManager::POOL;
using UiFactory::Place;

namespace {

/// The touch area lies nearest the camera, so a press anywhere on the battlefield is the driver's.
constexpr float kTouchAreaDepth = -5.0f;
/// The visible battlefield, in world units.
constexpr Vec2 kBattlefield{24.0f, 13.5f};

/// HUD lettering: the art's ink colour reads on every sky.
constexpr engine::Color kInk = Palette::ink;

/// A bar of the HUD; the level-progress bar has no figures on it.
UiBar MakeBar(Scene& scene, GameObject& hud, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
              const char* fillSprite, bool withValue = true) {
    GameObject& frame = UiFactory::Picture(scene, hud, name, {anchor, position, size}, "sprites/ui/hud_bar_frame.svg").gameObject();
    auto& fill = UiFactory::Picture(scene, frame, "Fill", {{0.5f, 0.5f}, {0, 0}, size - Vec2{16, 16}}, fillSprite);
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    UiBar bar;
    bar.imaHpBar = fill;
    if (withValue) bar.txtValue = UiFactory::Label(scene, frame, "Value", {{0.5f, 0.5f}, {0, 0}, size}, "0", 30);
    return bar;
}

/// Support buttons: their size and the step between their centres, in reference units.
constexpr float kSupportButtonSize = 150.0f;
constexpr float kSupportButtonStep = 175.0f;

/// One support button: the frame that takes the press, the support's icon, the cool-down cover
/// sweeping off clockwise, and the count in the corner.
TheSupportManager::UnitSupport MakeSupportButton(Scene& scene, GameObject& row, TheEnumManager::SUPPORT support, Vec2 position) {
    const Vec2 size{kSupportButtonSize, kSupportButtonSize};
    TheSupportManager::UnitSupport entry;
    entry.eSupport = support;
    const std::string name = "Support_" + std::string(TheEnumManager::ToName(support));
    engine::Button& button = UiFactory::Button(scene, row, name, {{0.5f, 0.5f}, position, size}, "sprites/ui/support_frame.svg");
    entry.buActive = button;
    GameObject& frame = button.gameObject();
    TheWeaponManager::Support* record = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(support) : nullptr;
    if (record) {
        auto& icon = UiFactory::Picture(scene, frame, "Icon", {{0.5f, 0.5f}, {0, 0}, size * 0.72f}, record->_supportData.sprIcon);
        icon.raycastTarget = false;
    }
    auto& cover = UiFactory::Picture(scene, frame, "Cover", {{0.5f, 0.5f}, {0, 0}, size}, "sprites/ui/support_cover.svg");
    cover.type = engine::Image::Type::Filled;
    cover.fillMethod = engine::Image::FillMethod::Radial360;
    cover.fillOrigin = 2;
    // The uncovered part sweeps round clockwise from the top, like a clock hand.
    cover.fillClockwise = false;
    cover.raycastTarget = false;
    entry.imaBlack = cover;
    entry.txtValue = UiFactory::Label(scene, frame, "Value", {{1, 0}, {-8, 4}, {70, 56}}, "0", 44,
                                      engine::TextAnchor::LowerRight, Palette::cream);
    return entry;
}

/// The row of the four supports along the bottom of the screen, with their manager.
void BuildSupportRow(Scene& scene, GameObject& hud) {
    const TheEnumManager::SUPPORT order[] = {TheEnumManager::SUPPORT::supper_arrow, TheEnumManager::SUPPORT::freeze,
                                             TheEnumManager::SUPPORT::more_hp, TheEnumManager::SUPPORT::shield};
    constexpr int kCount = int(std::size(order));
    const Vec2 rowSize{kSupportButtonStep * float(kCount), kSupportButtonSize};
    GameObject& row = UiFactory::Element(scene, hud, "Supports", {{0.5f, 0}, {0, 20}, rowSize});
    auto& supports = row.AddComponent<TheSupportManager>();
    for (int i = 0; i < kCount; ++i) {
        const float x = kSupportButtonStep * (float(i) - float(kCount - 1) * 0.5f);
        supports.LIST_SUPPORT.push_back(MakeSupportButton(scene, row, order[i], {x, 0}));
    }
}

/// A dusk-violet veil: the nightmare battlefield reads darker without hiding anything.
constexpr engine::Color kNightmareTint{0.28f, 0.05f, 0.32f, 0.22f};

/// The small icon at the left of a HUD bar, as tall as the bar.
void BarIcon(Scene& scene, GameObject& hud, const char* name, Vec2 position, const char* sprite) {
    auto& icon = UiFactory::Picture(scene, hud, name, {{0, 1}, position, {44, 44}}, sprite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
}

/// The band across the upper battlefield that names the level as the battle starts.
LevelBanner& BuildLevelBanner(Scene& scene, GameObject& hud, GameObject& tint) {
    auto& band = UiFactory::Picture(scene, hud, "LevelBanner", {{0.5f, 0.5f}, {0, 200}, {1100, 130}}, "",
                                    engine::Color{Palette::ink.r, Palette::ink.g, Palette::ink.b, 0.8f});
    band.raycastTarget = false;
    band.gameObject().AddComponent<AppearPop>().startScale = 1.3f;
    auto& banner = hud.AddComponent<LevelBanner>();
    banner.imaBand = band;
    banner.txtTitle = UiFactory::Label(scene, band.gameObject(), "Title", {{0.5f, 0.5f}, {0, 4}, {1040, 110}}, "", 64,
                                       engine::TextAnchor::MiddleCenter, Palette::cream);
    banner.objNightmareTint = tint;
    banner.colorCampaign = Palette::gold;
    banner.colorNightmare = Palette::fire_red;
    band.gameObject().SetActive(false);
    return banner;
}

void BuildHud(Scene& scene, MainCode_Gameplay& driver, engine::Camera& camera) {
    GameObject& hud = scene.CreateObject("HUD");
    auto& layer = hud.AddComponent<engine::Canvas>();
    layer.sortingOrder = 10;
    // Letterboxed with the battlefield: the dark texts stay on the picture, not on the bars.
    layer.worldCamera = engine::Ref<engine::Camera>(camera);
    const Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
    // First child of the HUD: drawn over the battlefield and under every other part of the HUD.
    GameObject& tint = UiFactory::Filling(scene, hud, "NightmareTint");
    tint.AddComponent<engine::Image>().color = kNightmareTint;
    tint.GetComponent<engine::Image>()->raycastTarget = false;
    tint.SetActive(false);
    driver.txtLevel = UiFactory::Label(scene, hud, "Level", {topLeft, {40, -30}, {420, 60}}, "LEVEL", 44,
                                       engine::TextAnchor::MiddleLeft, kInk);
    driver.m_HpBar = MakeBar(scene, hud, "HpBar", topLeft, {40, -100}, {420, 56}, "sprites/ui/hud_fill_hp.svg");
    // The shield and hat bars say whose durability they count with an icon before each.
    constexpr float kIconColumn = 52;
    driver.m_ShieldBar = MakeBar(scene, hud, "ShieldBar", topLeft, {40 + kIconColumn, -166}, {320, 44}, "sprites/ui/hud_fill_shield.svg");
    BarIcon(scene, hud, "ShieldIcon", {40, -166}, "sprites/ui/icon_defense.svg");
    driver.m_HatBar = MakeBar(scene, hud, "HatBar", topLeft, {40 + kIconColumn, -220}, {320, 44}, "sprites/ui/hud_fill_hat.svg");
    BarIcon(scene, hud, "HatIcon", {40, -220}, "sprites/ui/icon_hat.svg");
    driver.m_LevelBanner = BuildLevelBanner(scene, hud, tint);
    driver.txtScore = UiFactory::Label(scene, hud, "Score", {top, {0, -24}, {700, 70}}, "SCORE: 0", 54,
                                       engine::TextAnchor::MiddleCenter, kInk);
    driver.txtScore->gameObject().AddComponent<AppearPop>().startScale = 1.25f;
    driver.m_EnemyBar = MakeBar(scene, hud, "LevelProgress", top, {0, -104}, {560, 40}, "sprites/ui/hud_fill_progress.svg", false);
    driver.buPause = UiFactory::Button(scene, hud, "Pause", {topRight, {-30, -30}, {110, 110}}, "sprites/ui/button_pause.svg");

    GameObject& headshot = UiFactory::Picture(scene, hud, "Headshot", {{0.5f, 0.5f}, {0, 260}, {520, 170}},
                                              "sprites/effects/headshot.svg")
                               .gameObject();
    headshot.GetComponent<engine::Image>()->raycastTarget = false;
    headshot.AddComponent<AppearPop>().startScale = 1.8f;
    headshot.AddComponent<TimeLife>().fTimelife = 1.2f;
    headshot.SetActive(false);
    driver.objHeadshot = headshot;
    BuildSupportRow(scene, hud);
}

void BuildPools(Scene& scene) {
    GameObject& root = scene.CreateObject("ObjectPools");
    auto& pools = root.AddComponent<TheObjectPoolingManager>();
    const std::pair<POOL, int> kinds[] = {
        {POOL::effect_explosion_yellow, 4}, {POOL::effect_explosion_Blue, 4}, {POOL::effect_explosion_Freeze, 4},
        {POOL::effect_explosion_Boss, 2},   {POOL::effect_blood, 8},          {POOL::effect_smock, 4},
        {POOL::effect_freeze, 8},           {POOL::effect_freeze_break, 8},   {POOL::eff_boss, 1},
        {POOL::effect_text_score, 12},
    };
    for (const auto& [kind, count] : kinds) {
        TheObjectPoolingManager::PoolingObject pool;
        pool.ePoollingObject = kind;
        pool.objPrefab = engine::Resources::Load(EffectTemplatePath(kind));
        pool.iTotalObject = count;
        pools.LIST_POOLING_OBECJT.push_back(std::move(pool));
    }
    AddProjectilePools(pools);
    AddCharacterPools(pools);
}

}  // namespace

void BuildGameplayScene(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform.SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    GameObject& root = scene.CreateObject("MainCode_Gameplay");
    root.transform.SetPosition({0, 0, kTouchAreaDepth});
    root.AddComponent<engine::BoxCollider2D>(kBattlefield).SetTrigger(true);
    auto& driver = root.AddComponent<MainCode_Gameplay>();
    driver.m_PlayerInput.m_DrawTrajectoryPath.objprefabBall = engine::Resources::Load(kAimDotPath);
    BuildHud(scene, driver, camera);
    BuildPools(scene);
    BuildBattleGround(scene);
}

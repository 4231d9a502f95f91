// Stages a named scene of the real game, headless, and writes a screenshot of it:
//   arcfall_showcase effects docs/battle-effects.png
// The game is installed exactly as the program installs it, in a throw-away data folder.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CombatantShowcases.h"
#include "MenuShowcases.h"
#include "StoreShowcases.h"
#include "SupportShowcases.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "data/TheWeaponManager.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TextScore.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "ui/TheUiManager.h"
#include "ui/Tutorial.h"
#include "engine/ui/Button.h"
#include "content/BattleBot.h"
#include "content/Game.h"
#include "content/ReplayDesk.h"
#include "engine/platform/Application.h"
#include "engine/app/MediaSession.h"
#include "engine/app/Screenshot.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiSystem.h"
#include "ui/Gameover.h"

using engine::Scene;
using POOL = TheEnumManager::POOL;

namespace {

// One row of the table that main searches: the name is matched against the first argument, the
// about text is printed by the usage message, and stage leaves the scene in the state to be
// photographed. The two pointers own nothing; the table fills them with string literals.
struct Showcase {
    const char* name;
    const char* about;
    std::function<void(Scene&, engine::FrameLoop&)> stage;
};

// The step is fixed, so 60 frames hand the loop one second however long the machine takes to
// compute them. Zero or fewer frames do nothing.
void RunFrames(engine::FrameLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
}

// Takes an object from the pool of this kind and shows it at the given spot. Returns null when
// there is no pool manager, no such pool or no object to be had. The position is set before
// activation, so whatever starts on activation starts in the right place.
engine::GameObject* Spawn(POOL kind, engine::Vec2 at) {
    auto* pool = TheObjectPoolingManager::Instance ? TheObjectPoolingManager::Instance->GetObjectPooling(kind) : nullptr;
    engine::GameObject* effect = pool ? pool->GetObject() : nullptr;
    if (!effect) return nullptr;
    effect->transform.SetPosition(engine::Vec3(at, 0.0f));
    effect->SetActive(true);
    return effect;
}

// Declared here because the first stage below calls it ahead of its definition.
void EnterBattle(Scene& scene, engine::FrameLoop& loop, int level, double seconds);

void StageBattleEffects(Scene& scene, engine::FrameLoop& loop) {
    // A very short lead-in: 0.05 s makes 3 frames, on top of the 2 that bring the scene up.
    EnterBattle(scene, loop, 2, 0.05);
    MainCode_Gameplay& driver = *MainCode_Gameplay::Instance;
    for (int i = 0; i < 7; ++i) driver.SetScore(TheEnumManager::SCORE::hit_body);
    // Fill and label are set separately and have to be kept in step by hand: 84/120 is 0.7, 20/40
    // is 0.5 and 5/20 is 0.25.
    driver.m_HpBar.SetFillmount(0.7f);
    driver.m_HpBar.SetText("84/120");
    driver.m_ShieldBar.SetFillmount(0.5f);
    driver.m_ShieldBar.SetText("20/40");
    driver.m_HatBar.SetFillmount(0.25f);
    driver.m_HatBar.SetText("5/20");
    driver.m_EnemyBar.SetFillmount(0.4f);
    // Two rows, one around the height 1.5 and one at -2.5, spaced about four units apart so
    // neighbouring effects stay distinct.
    const std::pair<POOL, engine::Vec2> effects[] = {
        {POOL::effect_explosion_yellow, {-8, 1.5f}}, {POOL::effect_explosion_Blue, {-4, 1.5f}},
        {POOL::effect_explosion_Freeze, {0, 1.5f}},  {POOL::effect_explosion_Boss, {4.5f, 1.5f}},
        {POOL::eff_boss, {8.5f, 1.0f}},              {POOL::effect_blood, {-8, -2.5f}},
        {POOL::effect_smock, {-4, -2.5f}},           {POOL::effect_freeze, {0, -2.5f}},
        {POOL::effect_freeze_break, {4, -2.5f}},
    };
    // The returned object is ignored, so a kind that cannot be spawned leaves a gap in the picture
    // and the rest still appear.
    for (const auto& [kind, at] : effects) Spawn(kind, at);
    driver.SetTextDamage(25, {8, -2.0f});
    driver.SetTextDamage(120, {8, -3.2f});
    driver.ShowHeadshotLable();
    // Into the effects' lives, so each shows mid-way.
    RunFrames(loop, 8);
}

/// A battle of the given campaign level after its first arrivals, popups out of the way.
void EnterBattle(Scene& scene, engine::FrameLoop& loop, int level, double seconds) {
    // The level is set before the scene loads, so the battle that comes up can be built for it.
    // The game mode is left as it was; a stage that wants another mode sets it before calling.
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(level);
    scene.LoadScene("Gameplay");
    // Gives the loaded scene two frames to come up before its popups are hidden.
    RunFrames(loop, 2);
    TheUiManager::Instance->HideAll();
    // Puts time back to full speed whatever the scale was before, so the seconds asked for pass at
    // the normal rate. The frame count is cut to a whole number: 0.6 s gives 36 frames.
    engine::Time::timeScale = 1.0f;
    RunFrames(loop, int(seconds * 60));
}

void StageAiming(Scene& scene, engine::FrameLoop& loop) {
    EnterBattle(scene, loop, 12, 9.0);
    // A finger pressed on the battlefield and dragged back: the dots show the throw's first stretch.
    engine::ScriptedPointer finger(scene);
    // Looked up after the battle has loaded, so that it is the battle's own camera.
    const engine::Camera* camera = engine::Camera::main();
    // Lets the drag be written in battlefield units and turns them into the screen points the
    // pointer takes.
    const auto screen = [camera](engine::Vec2 world) { return camera->WorldToScreenPoint(engine::Vec3(world, 10.0f)).xy(); };
    // Press and drag are separated by two frames so the input code sees a press first and a
    // movement afterwards. The drag runs 1.5 to the left and 1.6 up, about 2.2 units long. No
    // release is scripted, so the aim is still held in the last frames.
    finger.Press(screen({-2.0f, 0.0f}));
    RunFrames(loop, 2);
    finger.MoveTo(screen({-3.5f, 1.6f}));
    RunFrames(loop, 2);
}

/// Every weapon's projectile a fifth of a second into its flight: the player's fourteen thrown
/// weapons in two rows, the casters' four fireballs below them.
void StageProjectiles(Scene& scene, engine::FrameLoop& loop) {
    using WEAPON = TheEnumManager::WEAPON;
    EnterBattle(scene, loop, 2, 1.0);
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    // The fireballs need a caster to be initialised with, and this object supplies one carrying
    // the magic enemy's data without a real enemy in the picture. It is switched off once its data
    // is set. It sits in the scene, so it is still there when this function has returned and the
    // screenshot is taken.
    engine::GameObject& stand = scene.CreateObject("caster stand-in");
    auto& caster = stand.AddComponent<CharacterBase>();
    caster.DATA = catalog.GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::enemy_magic);
    stand.SetActive(false);
    // Creates the weapon's projectile at a spot without setting it moving. A missing record,
    // template or Arrow component gives null, and both loops below then skip that weapon.
    auto launch = [&](WEAPON weapon, engine::Vec2 at, engine::Vec3 euler) -> Arrow* {
        const WeaponData* record = catalog.GetWeapon(weapon);
        const engine::Template* projectile = record ? engine::Resources::Load(record->objPrefab) : nullptr;
        Arrow* arrow = projectile ? scene.Instantiate(*projectile, engine::Vec3(at, 0.0f), euler).GetComponent<Arrow>() : nullptr;
        return arrow;
    };
    // Launched 2.4 short of their places with (12, 2.94): back at their height 0.2 s later.
    constexpr float kFlight = 0.2f;
    // Rising and falling back takes 2v/g, so returning to the launch height after kFlight needs v
    // = g/2 x kFlight. The factor 14.7 therefore goes with a gravity of 29.4: 2 x 2.94 / 29.4 =
    // 0.2 s. If gravity changes, the factor has to change with it.
    const engine::Vec2 velocity{12.0f, 14.7f * kFlight};
    // Walks the enum by value, so the thrown weapons have to stay contiguous from zero up to
    // weapon_14.
    for (int i = 0; i <= int(WEAPON::weapon_14); ++i) {
        // Seven columns from -8.4 to 8.4. Index 6 ends the upper row at (8.4, 3.2) and index 7
        // opens the lower one at (-8.4, 0.6), launched from x = -10.8.
        const engine::Vec2 place{-8.4f + 2.8f * float(i % 7), i < 7 ? 3.2f : 0.6f};
        if (Arrow* arrow = launch(WEAPON(i), place - engine::Vec2{velocity.x * kFlight, 0.0f}, {})) {
            // Switched off while Init ties it to the player, so that activation finds it already
            // initialised. The push comes last, when the object is active again.
            arrow->gameObject().SetActive(false);
            arrow->Init(*Character::Instance);
            arrow->gameObject().SetActive(true);
            arrow->AddForce(velocity);
        }
    }
    const WEAPON fireballs[] = {WEAPON::fireball_yellow, WEAPON::fireball_blue, WEAPON::fireball_freeze, WEAPON::fireball_boss};
    for (int i = 0; i < 4; ++i) {
        // Starts at x = -0.5, 2.5, 5.5 and 8.5, each path ending 6 units further left at the same
        // height. Unlike the thrown weapons, these follow a set path and get no push.
        const engine::Vec2 from{-0.5f + 3.0f * float(i), -2.2f};
        // Thrown leftwards by a caster that faces left: the art mirrored, as its hand holds it.
        if (Arrow* fireball = launch(fireballs[i], from, {0, 180, 0})) {
            fireball->Init(caster);
            fireball->SetBezierPath(from, from - engine::Vec2{6.0f, 0.0f});
        }
    }
    // Twelve frames, which is kFlight at 60 frames a second; the thrown weapons' launch offset
    // relies on this same length.
    RunFrames(loop, int(kFlight * 60.0f));
}

// The battle is not played to its end: the score is written in and the result popup opened
// directly.
void StageResult(Scene& scene, engine::FrameLoop& loop, bool victory) {
    // Past the adverts' set-up too, so the popups offer their rewarded videos as in play.
    EnterBattle(scene, loop, 7, 3.0);
    // Set before the popup opens, so the popup can read the score to show.
    TheLevel::Instance->iPlayerScore = victory ? 4650 : 1200;
    TheUiManager::Instance->ShowPopup(victory ? TheUiManager::POP_UP::victory : TheUiManager::POP_UP::gameover);
    // The victory counts its coins up in real time; the picture shows it done.
    RunFrames(loop, victory ? 420 : 20);
}

/// A battle a moment after it starts, its level banner up; in nightmare mode the battlefield tinted.
void StageStart(Scene& scene, engine::FrameLoop& loop, TheEnumManager::GAME_MODE mode, int level) {
    // Has to come before EnterBattle, which loads the battle scene and does not touch the mode.
    TheDataManager::Instance->THE_DATA_PLAYER.eGAME_MODE = mode;
    EnterBattle(scene, loop, level, 0.6);
}

/// The tutorial turned to its second page: keys, pad, supports and the held triple throw.
void StageTutorialPage2(Scene& scene, engine::FrameLoop& loop) {
    EnterBattle(scene, loop, 2, 3.0);
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::tutorial);
    RunFrames(loop, 2);
    // The popup list is indexed by the enum's value, so its order has to match POP_UP.
    const auto* popup = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::tutorial)].objPopup.get();
    // Invoking the click runs the page button's handlers without any pointer. If the popup, its
    // component or the button is absent, the first page stays up.
    if (auto* tutorial = popup ? popup->GetComponent<Tutorial>() : nullptr; tutorial && tutorial->buPage) tutorial->buPage->onClick.Invoke();
    RunFrames(loop, 30);
}

void StagePause(Scene& scene, engine::FrameLoop& loop) {
    // EnterBattle hides the popups already open, so the pause popup has to be shown after it.
    EnterBattle(scene, loop, 7, 3.0);
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::pause);
    RunFrames(loop, 40);
}

/// The game-over popup as a keyboard player sees it, the focus frame on the gold revive button.
void StageFocus(Scene& scene, engine::FrameLoop& loop) {
    // Builds on the finished game-over stage, since the button to focus exists only with that
    // popup.
    StageResult(scene, loop, false);
    const auto* popup = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::gameover)].objPopup.get();
    if (const auto* gameover = popup ? popup->GetComponent<Gameover>() : nullptr; gameover && gameover->buWatched) {
        // The focus is placed directly, with no key presses, and the two frames after it let the
        // focus frame be drawn.
        scene.GetService<engine::FocusNavigator>().Focus(gameover->buWatched.get());
    }
    RunFrames(loop, 2);
}

/// A battle the bot won, watched again from its victory popup at twice the speed, the replay's
/// controls over it.
void StageReplay(Scene& scene, engine::FrameLoop& loop) {
    // Does not go through EnterBattle, as the bot has to play a whole battle here. The level and
    // the bot's single battle are set before the scene is loaded.
    TheDataManager::Instance->THE_DATA_PLAYER.iCampaint_CurrentLevel = 3;
    scene.GetService<BattleBot>().SetBattles(1);
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    ReplayDesk& replays = scene.GetService<ReplayDesk>();
    // Runs frame by frame until a finished battle can be replayed, for at most 18000 frames, which
    // is 300 seconds of play. This is a cap on frames, not on the time the machine needs.
    for (int i = 0; i < 60 * 300 && !replays.hasLast(); ++i) RunFrames(loop, 1);
    // Drops any request to quit made while the bot was playing, so it does not carry over into the
    // replay.
    engine::Application::ClearQuitRequest();
    // No more battles for the bot, so that it does not start another during the replay.
    scene.GetService<BattleBot>().SetBattles(0);
    RunFrames(loop, 30);
    replays.WatchLast();
    RunFrames(loop, 30);
    replays.SetWatching({false, 2});
    // At twice the speed these 200 frames cover about 6.7 seconds of the recorded battle.
    RunFrames(loop, 200);
}

// The table is built on the first call and the same one is returned afterwards, so main can keep a
// pointer to an entry. Stages that need more than the scene and loop are wrapped in lambdas that
// fill in the rest. Names should be unique, as main keeps the last match.
const std::vector<Showcase>& Showcases() {
    static const std::vector<Showcase> showcases = {
        {"effects", "the battle HUD with every pooled effect", StageBattleEffects},
        {"aiming", "a battle mid-aim, the preview dots showing", StageAiming},
        {"victory", "the victory popup after its count", [](Scene& s, engine::FrameLoop& l) { StageResult(s, l, true); }},
        {"gameover", "the game-over popup", [](Scene& s, engine::FrameLoop& l) { StageResult(s, l, false); }},
        {"pause", "the pause popup over a battle", StagePause},
        {"banner", "a campaign battle starting, its level banner up",
         [](Scene& s, engine::FrameLoop& l) { StageStart(s, l, TheEnumManager::GAME_MODE::campain, 7); }},
        {"nightmare", "a nightmare battle starting: banner and tinted battlefield",
         [](Scene& s, engine::FrameLoop& l) { StageStart(s, l, TheEnumManager::GAME_MODE::nightmare, 12); }},
        {"tutorial2", "the tutorial's second page", StageTutorialPage2},
        {"focus", "the game-over popup with the keys' focus on revive", StageFocus},
        {"replay", "a won battle watched again at 2x, its replay controls showing", StageReplay},
        {"combatants", "the player and each enemy kind standing, equipped", StageCombatants},
        {"ragdoll", "an enemy falling as a ragdoll after a headshot", StageRagdoll},
        {"projectiles", "every weapon's projectile and every fireball in flight", StageProjectiles},
        {"supports", "the battle HUD with its supports cooling down, their effects on", StageSupports},
        {"menu-battle", "the menu on its battle tab", [](Scene& s, engine::FrameLoop& l) { StageMenuTab(s, l, "battle"); }},
        {"menu-weapon", "the menu's weapon, shield and hat lists", [](Scene& s, engine::FrameLoop& l) { StageMenuTab(s, l, "weapon"); }},
        {"menu-outfit", "the menu's armour list", [](Scene& s, engine::FrameLoop& l) { StageMenuTab(s, l, "outfit"); }},
        {"notice", "the notice popup with a gift", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "note"); }},
        {"settings", "the settings popup, sound off", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "setting"); }},
        {"reset", "the settings asking before erasing progress", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "reset"); }},
        {"rate", "the rating popup", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "rate"); }},
        {"about", "the about popup", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "about_us"); }},
        {"wallet", "the wallet popup before a link", [](Scene& s, engine::FrameLoop& l) { StageMenuPopup(s, l, "connect_wallet"); }},
        {"menu-shop", "the menu's hat list with a purchase to confirm", StageHatShop},
        {"shop", "the support and coin shop", [](Scene& s, engine::FrameLoop& l) { StageStore(s, l, "shop"); }},
        {"purchase", "the sandbox store confirming a coin pack", [](Scene& s, engine::FrameLoop& l) { StageStore(s, l, "purchase"); }},
        {"gifts", "the video gifts with the first offer open", [](Scene& s, engine::FrameLoop& l) { StageStore(s, l, "gifts"); }},
        {"rewarded", "the house rewarded card counting down", [](Scene& s, engine::FrameLoop& l) { StageStore(s, l, "rewarded"); }},
        {"rewarded-ask", "the rewarded card asking before an early close",
         [](Scene& s, engine::FrameLoop& l) { StageStore(s, l, "rewarded-ask"); }},
    };
    return showcases;
}

// Lists the names from the same table that main searches, so a new entry shows up here by itself.
// The column of 12 just fits "rewarded-ask". The result is the exit code: 2 for wrong arguments,
// where main uses 1 for a failed run.
int Usage() {
    std::fprintf(stderr, "Usage: arcfall_showcase NAME OUT.png\n\nNames:\n");
    for (const Showcase& s : Showcases()) std::fprintf(stderr, "  %-12s %s\n", s.name, s.about);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const Showcase* chosen = nullptr;
    for (const Showcase& s : Showcases()) {
        // Comparing through std::string compares the text; two plain char pointers would compare
        // addresses.
        if (argv[1] == std::string(s.name)) chosen = &s;
    }
    if (!chosen) return Usage();

    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/arcfall-showcase-XXXXXX";
    const std::string dataDir = ::mkdtemp(pattern);
    // Set before the session, settings and game are created, so that they use the throw-away
    // folder from the start.
    engine::Paths::SetDataDirOverride(dataDir);
    // A fixed seed, so the game's random choices repeat from one run to the next.
    engine::Random::Seed(1);
    std::string error;
    int exitCode = 0;
    {
        // The inner block makes the loop, the scene and the session go away, in that order, before
        // the data folder is deleted below.
        engine::MediaSession media(true);
        // The settings are not loaded when the session failed, so error is still empty then; that
        // is why the message is picked from one of two sources.
        if (!media.ok() || !engine::Config::Load(engine::Paths::AssetsDir() + "/config.json", "", &error)) {
            std::fprintf(stderr, "showcase: %s\n", media.ok() ? error.c_str() : media.error().c_str());
            return 1;
        }
        Scene scene;
        engine::FrameLoop loop(scene);
        // The result is dropped: the call is there to have the UI service in place before the game
        // is installed.
        scene.GetService<engine::UiSystem>();
        if (!InstallGame(scene, &error)) {
            std::fprintf(stderr, "showcase: %s\n", error.c_str());
            return 1;
        }
        chosen->stage(scene, loop);
        if (!engine::Screenshot::Write(scene, argv[2], &error)) {
            std::fprintf(stderr, "showcase: %s\n", error.c_str());
            // Records the failure without returning, so the folder is still removed below.
            exitCode = 1;
        }
    }
    std::filesystem::remove_all(dataDir);
    return exitCode;
}

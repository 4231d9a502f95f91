/*
 * Sets up battle scenes for pictures by driving the real game objects through fixed 1/60 second
 * frames. Both Stage functions first enter a battle with EnterQuietBattle, then place enemies with
 * Spawn and run more frames until the wanted moment. They rely on the singletons of the data,
 * weapon and level managers, so the data and weapon managers must exist before the first call.
 */
#include "CombatantShowcases.h"

#include <string>

#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/EnemySoldier.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

using engine::Scene;
using engine::Vec2;

namespace {

void RunFrames(engine::FrameLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
}

}  // namespace

void EnterQuietBattle(Scene& scene, engine::FrameLoop& loop) {
    // The level and equipment are written before LoadScene, so the battle starts with them already
    // in the player's record.
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    player.SetCURRENT_LEVEL(12);
    player.HAT_N_USE = TheEnumManager::HAT::hat_4;
    player.SHIELD_IN_USE = TheEnumManager::SHIELD::shield_3;
    player.CURRENT_ARMOR = TheEnumManager::ARMOR::armor_2;
    player.WEAPON_IN_USE = TheEnumManager::WEAPON::weapon_7;
    scene.LoadScene("Gameplay");
    RunFrames(loop, 2);
    // The level gets two frames to start before its coroutines are stopped. The 56 frames after
    // that, just under a second, give the player time to walk in.
    if (TheLevel::Instance) TheLevel::Instance->StopAllCoroutines();
    RunFrames(loop, 56);
}

// The path must name a template that carries a CharacterBase. The enemy is created far off at
// (1000, 1000) and moved to its spot once it is set up. IsBoss is set before Init so that Init can
// already see it, and the hat and shield are assigned before the outfit's own Init.
CharacterBase& Spawn(Scene& scene, const char* path, Vec2 at, TheEnumManager::HAT hat, TheEnumManager::SHIELD shield,
                     bool boss) {
    engine::GameObject& object = scene.Instantiate(*engine::Resources::Load(path), {1000, 1000, 0}, {});
    CharacterBase& enemy = *object.GetComponent<CharacterBase>();
    enemy.IsBoss = boss;
    enemy.Init();
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    enemy.HAT = catalog.GetHat(hat);
    enemy.SHIELD = catalog.GetShield(shield);
    enemy.m_CharacterOutfit->Init();
    enemy.SetCURRENT_POS(at);
    // Standing still, and no attack in the picture.
    if (auto* soldier = dynamic_cast<EnemySoldier*>(&enemy)) soldier->vCurrentPos = soldier->vTargetPos = at;
    enemy.CancelInvoke("Attack");
    return enemy;
}

void StageCombatants(Scene& scene, engine::FrameLoop& loop) {
    EnterQuietBattle(scene, loop);
    using HAT = TheEnumManager::HAT;
    using SHIELD = TheEnumManager::SHIELD;
    Spawn(scene, "Prefabs/Characters/EnemySoldier", {-2.5f, -3.66f}, HAT::hat_2, SHIELD::shield_5);
    Spawn(scene, "Prefabs/Characters/EnemyArcher_1", {1.5f, -1.2f}, HAT::hat_6, SHIELD::shield_1);
    Spawn(scene, "Prefabs/Characters/EnemyMagic", {5.0f, 1.2f}, HAT::hat_8, SHIELD::none);
    Spawn(scene, "Prefabs/Characters/EnemyArcher_2", {8.5f, -2.2f}, HAT::hat_5, SHIELD::shield_7, true);
    // Past the appearance smoke.
    RunFrames(loop, 60);
}

void StageRagdoll(Scene& scene, engine::FrameLoop& loop) {
    EnterQuietBattle(scene, loop);
    CharacterBase& enemy = Spawn(scene, "Prefabs/Characters/EnemySoldier", {1.0f, -3.66f}, TheEnumManager::HAT::hat_3,
                                 TheEnumManager::SHIELD::shield_4);
    RunFrames(loop, 10);
    // A bare-head hit by the player: the head flies, the body falls, the outfit drops.
    enemy.HAT = nullptr;
    // No arrow flies here: this one only carries the player as owner of the hit. Its object is
    // switched off before the component is added, so it is inactive from the start.
    engine::GameObject& record = scene.CreateObject("blow");
    record.SetActive(false);
    Arrow& arrow = record.AddComponent<Arrow>();
    arrow.RecordOwner(*Character::Instance);
    TheEventManager::PostEnemy_OnWeaponHitHeadshot(enemy, arrow);
    // Ten frames are a sixth of a second, which catches the fall while it is still under way.
    RunFrames(loop, 10);
}

#include "SupportShowcases.h"

#include "CombatantShowcases.h"
#include "battle/combat/Character.h"
#include "battle/combat/PlayerInput.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSupportManager.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"

using SUPPORT = TheEnumManager::SUPPORT;

namespace {

void RunSeconds(engine::FrameLoop& loop, double seconds) {
    for (int i = 0; i < int(seconds * 60.0); ++i) loop.RunFrame(1.0 / 60.0);
}

/// Presses the row's button of this support.
void Use(SUPPORT support) {
    TheSupportManager& row = *TheSupportManager::Instance;
    for (std::size_t k = 0; k < row.Count(); ++k) {
        if (row.LIST_SUPPORT[k].eSupport == support) row.Activate(k);
    }
}

}  // namespace

void StageSupports(engine::Scene& scene, engine::FrameLoop& loop) {
    EnterQuietBattle(scene, loop);
    using HAT = TheEnumManager::HAT;
    using SHIELD = TheEnumManager::SHIELD;
    Spawn(scene, "Prefabs/Characters/EnemySoldier", {-1.0f, -3.66f}, HAT::hat_2, SHIELD::shield_5);
    Spawn(scene, "Prefabs/Characters/EnemyArcher_1", {3.5f, -1.2f}, HAT::hat_6, SHIELD::shield_1);
    Spawn(scene, "Prefabs/Characters/EnemyMagic", {7.0f, 1.2f}, HAT::hat_8, SHIELD::none);
    Character& player = *Character::Instance;
    player.SetCURRENT_HP(player.ORIGINAL_HP() / 3);
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    // Past the buttons' first cool-down, then one support after another, so each cover shows a
    // different part of its cool-down.
    RunSeconds(loop, 4.2);
    Use(SUPPORT::freeze);
    RunSeconds(loop, 1.0);
    Use(SUPPORT::supper_arrow);
    RunSeconds(loop, 0.6);
    Use(SUPPORT::more_hp);
    RunSeconds(loop, 0.4);
    Use(SUPPORT::shield);
    RunSeconds(loop, 0.3);
    // A volley of the super throw on its way, each copy glowing.
    PlayerInput& aim = *player.m_PlayerInput;
    aim.vInputUp = {2.0f, 2.5f};
    aim.fDistance = 2.2f;
    TheEventManager::PostGameEvent_OnPLayerShot();
    RunSeconds(loop, 0.25);
}

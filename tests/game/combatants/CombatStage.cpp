/*
 * Builds a live battle for the combatant tests and gives them direct ways to act on it. The
 * constructor edits the player record, enters the battle, silences the level and then lets the
 * player walk in, and that order matters because the record has to be ready before the battle
 * reads it. After that a test places enemies, posts hits straight to the event manager with no
 * flight in between, and reads back the score or the pools.
 */
#include "CombatStage.h"

#include "battle/combat/Arrow.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheDataManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"

namespace {
/// Frames the walk-in takes (50), with a few to spare.
constexpr int kWalkInFrames = 56;
}  // namespace

CombatStage::CombatStage(const Options& options) {
    ThePlayerData& record = TheDataManager::Instance->THE_DATA_PLAYER;
    record.SetCURRENT_LEVEL(options.level);
    // Runs after the level is set, so a test may still change the level here.
    if (options.before) options.before(record);
    game.EnterBattle();
    // The level's arrivals would crowd the stage: it keeps the score and nothing more.
    if (TheLevel::Instance) {
        TheLevel::Instance->StopAllCoroutines();
        TheLevel::Instance->CancelInvoke();
    }
    if (options.walkIn) Frames(kWalkInFrames);
}

// Gives -1 when there is no level, which a test can tell apart from a score of 0.
std::int32_t CombatStage::Score() const { return TheLevel::Instance ? TheLevel::Instance->iPlayerScore : -1; }

CharacterBase& CombatStage::SpawnBase(const std::string& templatePath, bool boss) {
    const engine::Template* prefab = engine::Resources::Load(templatePath);
    EXPECT_NE(prefab, nullptr) << templatePath;
    // Created far off the stage; Init() below gives the enemy its starting place.
    engine::GameObject& object = scene().Instantiate(*prefab, {1000, 1000, 0}, {});
    object.SetActive(false);
    object.SetActive(true);
    CharacterBase& enemy = *object.GetComponent<CharacterBase>();
    enemy.IsBoss = boss;
    enemy.Init();
    return enemy;
}

void CombatStage::Strike(CharacterBase& target, Hit hit, CharacterBase& thrower) {
    // A projectile that never flies, as a soldier's blow is: it only names its thrower.
    engine::GameObject& record = scene().CreateObject("strike");
    // Switched off before Arrow is added, so the component never belongs to an active object.
    record.SetActive(false);
    Arrow& arrow = record.AddComponent<Arrow>();
    // The thrower's DAMAGE is recorded here, so a test must set it before it calls Strike().
    arrow.RecordOwner(thrower);
    switch (hit) {
    case Hit::Body: TheEventManager::PostEnemy_OnWeaponHitBody(target, arrow); break;
    case Hit::Hat: TheEventManager::PostEnemy_OnWeaponHitHat(target, arrow); break;
    case Hit::Shield: TheEventManager::PostEnemy_OnWeaponHitShield(target, arrow); break;
    case Hit::Headshot: TheEventManager::PostEnemy_OnWeaponHitHeadshot(target, arrow); break;
    }
    scene().Destroy(record);
}

int CombatStage::ActiveIn(TheEnumManager::POOL pool) {
    // A missing manager or pool counts as 0, so a result of 0 does not prove that the pool exists.
    auto* found = TheObjectPoolingManager::Instance ? TheObjectPoolingManager::Instance->GetObjectPooling(pool) : nullptr;
    int active = 0;
    if (!found) return active;
    for (const auto& copy : found->LIST_POOL) active += copy && copy->activeSelf();
    return active;
}

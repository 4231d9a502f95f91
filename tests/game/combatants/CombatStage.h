#pragma once
#include <functional>
#include <string>

#include "../flow/BattleHost.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheEnumManager.h"
#include "data/ThePlayerData.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

/// The real battle scene with the real combatant templates, held still: the level brings no enemy
/// in, so each test places the combatants it needs. The player's character has walked in to its
/// standing place when the stage is ready.
class CombatStage {
public:
    using KIND = TheEnumManager::KIND_OF_CHARACTER;

    struct Options {
        /// The campaign level (from 2 on there is no tutorial popup).
        int level = 2;
        /// Changes to the player record before the battle starts (the equipment worn, say).
        std::function<void(ThePlayerData&)> before = {};
        /// Waits for the player's walk-in to end.
        bool walkIn = true;
    };
    CombatStage() : CombatStage(Options{}) {}
    explicit CombatStage(const Options& options);

    GameInstall game;

    engine::Scene& scene() { return game.host.scene(); }
    void Frames(int n) { game.host.Frames(n); }
    void Seconds(double s) { game.host.Seconds(s); }
    Character& player() const { return *Character::Instance; }
    /// The battle score.
    std::int32_t Score() const;

    /// An enemy from its template as the level brings one in: activated, marked boss if asked,
    /// then initialised.
    template <class T>
    T& Spawn(const std::string& templatePath, bool boss = false) {
        return static_cast<T&>(SpawnBase(templatePath, boss));
    }
    CharacterBase& SpawnBase(const std::string& templatePath, bool boss);

    /// Posts a hit of this kind on the combatant, as a projectile of the thrower would.
    enum class Hit { Body, Hat, Shield, Headshot };
    void Strike(CharacterBase& target, Hit hit, CharacterBase& thrower);
    /// Free copies of the pool that are active now.
    static int ActiveIn(TheEnumManager::POOL pool);
};

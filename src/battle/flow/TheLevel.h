#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Arrow;
class CharacterBase;

/// The level spawner on the root of a level object: it decides the level's enemies (the template's
/// own, or a random set), brings them in one by one at a fixed pace with at most eight in play,
/// makes the last one the boss on boss levels, counts the kills and posts the win or the loss. It
/// also keeps the battle score and the projectiles in play.
class TheLevel : public engine::Component {
public:
    /// The live spawner, or nullptr.
    static inline TheLevel* Instance = nullptr;
    /// Where randomly generated enemies wait until they are brought in.
    static constexpr engine::Vec2 HIDE_POS{1000.0f, 1000.0f};
    /// Enemies in play at most; the next one waits while this many are active.
    static constexpr int kMostEnemiesInPlay = 8;

    /// Set on the random level's template: the enemies are generated, not the template's own.
    bool isDefaul = false;
    /// The level's own name, shown as the battle starts ("The Sergeant").
    std::string strName;
    /// The enemies in arrival order: the template's inactive children, or the generated ones.
    std::vector<engine::Ref<CharacterBase>> LIST_ENEMY;
    std::int32_t iTOTAL_ENEMY = 0;
    /// Projectiles currently in play.
    std::vector<engine::Ref<Arrow>> LIST_ARROW_IN_GAMEPLAY;
    /// Enemies still to be killed.
    std::int32_t iCountTotalEnemyOnGameplay = 0;
    /// The battle score, from 0.
    std::int32_t iPlayerScore = 0;

    /// Generates the random level's enemies.
    void CreateLevel();
    /// Chooses the spawn interval of the mode, starts bringing enemies in, and starts play.
    void Play();
    /// Enemies of the level whose objects still exist and are active.
    std::int32_t CountEnemyOnGameplay() const;
    void HandeOnCharacterDie(CharacterBase& character);
    void HandleOnNewArrow(Arrow& arrow);
    void HandleOnDestroyArrow(Arrow& arrow);
    /// Whether a thrown weapon is still in flight.
    bool CheckArrowAlive() const;
    /// Whether an enemy of the level still lives.
    bool CheckEnemyAlive() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence IePlay(float waitSeconds);
    /// Arrival interval in use, seconds of game time (4 in campaign, 3 in nightmare).
    float _waitToApearEnemy = 4.0f;
};

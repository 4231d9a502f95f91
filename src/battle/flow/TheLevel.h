#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class Arrow;

/// The level spawner on the root of a level object. This part keeps the battle score, which every
/// scored event adds to and the victory turns into coins, and the projectiles in play.
class TheLevel : public engine::Component {
public:
    /// The live spawner, or nullptr.
    static inline TheLevel* Instance = nullptr;

    /// The battle score, from 0.
    std::int32_t iPlayerScore = 0;
    /// Projectiles currently in play.
    std::vector<engine::Ref<Arrow>> LIST_ARROW_IN_GAMEPLAY;

    void Awake() override;
    void OnDestroy() override;
};

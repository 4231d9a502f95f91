#pragma once

namespace engine {
class Scene;
}

/// Builds the battle scene "Gameplay": its camera, the battle driver with its touch area and HUD,
/// the effect pools and the level.
void BuildGameplayScene(engine::Scene& scene);

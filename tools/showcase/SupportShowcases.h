#pragma once

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

/// The battle HUD with its support buttons cooling down after use: the enemies frozen, the player
/// in its guard bubble, healed and throwing volleys.
void StageSupports(engine::Scene& scene, engine::FrameLoop& loop);

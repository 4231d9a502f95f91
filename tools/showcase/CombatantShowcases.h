#pragma once

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

/// The player and one of each enemy kind standing in the battle, equipped.
void StageCombatants(engine::Scene& scene, engine::FrameLoop& loop);
/// An enemy falling as a ragdoll, its head kicked off, its hat and shield dropping.
void StageRagdoll(engine::Scene& scene, engine::FrameLoop& loop);

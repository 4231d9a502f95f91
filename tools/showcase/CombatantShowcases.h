#pragma once
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Math.h"

class CharacterBase;

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

/// The player and one of each enemy kind standing in the battle, equipped.
void StageCombatants(engine::Scene& scene, engine::FrameLoop& loop);
/// An enemy falling as a ragdoll, its head kicked off, its hat and shield dropping.
void StageRagdoll(engine::Scene& scene, engine::FrameLoop& loop);

/// The battle at a level without a tutorial, its arrivals held back, the player walked in, equipped.
void EnterQuietBattle(engine::Scene& scene, engine::FrameLoop& loop);
/// An enemy from its template as a level brings one in, dressed in the given hat and shield,
/// standing at a spot of the picture and holding its attacks.
CharacterBase& Spawn(engine::Scene& scene, const char* path, engine::Vec2 at, TheEnumManager::HAT hat,
                     TheEnumManager::SHIELD shield, bool boss = false);

#pragma once

namespace engine {
class Scene;
}
class TheObjectPoolingManager;

/// Template paths of the support effects around the player's character.
inline constexpr const char* kSupportSuperPath = "Prefabs/Effects/support_super";
inline constexpr const char* kSupportShieldPath = "Prefabs/Effects/support_shield";
inline constexpr const char* kSupportHealPath = "Prefabs/Effects/support_heal";
/// Template paths of a falling item and of a durability label.
inline constexpr const char* kDropItemPath = "Prefabs/Effects/drop_item";
inline constexpr const char* kItemTextPath = "Prefabs/Effects/item_text";

/// Registers the combatant templates, one per template path of the combatant records (the player's
/// "Prefabs/Characters/Character", the caster, the three throwers and the soldier), the support
/// effects, the falling item and the durability label.
void RegisterCharacterTemplates();
/// Adds the pools of falling items and durability labels to the battle scene's pool list.
void AddCharacterPools(TheObjectPoolingManager& pools);
/// The battlefield's ground, tagged for projectiles, that the player stands on and ragdolls land on.
void BuildBattleGround(engine::Scene& scene);

#pragma once

namespace engine {
class Scene;
}
class TheObjectPoolingManager;

/// Template path of one dot of the aiming preview.
inline constexpr const char* kAimDotPath = "Prefabs/Aim/dot";
/// Template path of the sprite a projectile leaves stuck in a body part.
inline constexpr const char* kArrowDetailPath = "Prefabs/Arrow/arrow_detail";

/// Registers the projectile template of every weapon record, under the record's objPrefab path
/// ("Prefabs/Arrow/weapon_3"), the stuck sprite and the aiming dot, and sets the battle's physics
/// layer matrix. Needs the catalog (TheWeaponManager) in place.
void InstallProjectileContent(engine::Scene& scene);
/// Adds the pool of stuck sprites to the battle scene's pool list.
void AddProjectilePools(TheObjectPoolingManager& pools);

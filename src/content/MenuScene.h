#pragma once

namespace engine {
class Scene;
}

/// The asset paths of the menu's sample rows, one per item kind.
inline constexpr const char* kShopTrackWeaponPath = "Prefabs/Menu/ShopTrackWeapon";
inline constexpr const char* kShopTrackHatPath = "Prefabs/Menu/ShopTrackHat";
inline constexpr const char* kShopTrackShieldPath = "Prefabs/Menu/ShopTrackShield";
inline constexpr const char* kShopTrackArmorPath = "Prefabs/Menu/ShopTrackArmor";

/// Registers the sample rows of the equipment lists.
void RegisterShopTrackTemplates();
/// Builds the "Menu" scene: camera, background, title, mode cards, summary, tabs and lists.
void BuildMenuScene(engine::Scene& scene);

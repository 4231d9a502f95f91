#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The contents of the support and coin shop and of the rewarded-video gifts, each built into its
/// popup object (a full-screen panel under the popup canvas).
void BuildShopPopup(engine::Scene& scene, engine::GameObject& popup);
void BuildVideoRewardPopup(engine::Scene& scene, engine::GameObject& popup);

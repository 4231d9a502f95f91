#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The contents of the battle's popups, each built into its popup object (a full-screen panel
/// under the popup canvas).
void BuildVictoryPopup(engine::Scene& scene, engine::GameObject& popup);
void BuildGameoverPopup(engine::Scene& scene, engine::GameObject& popup);
void BuildPausePopup(engine::Scene& scene, engine::GameObject& popup);
void BuildTutorialPopup(engine::Scene& scene, engine::GameObject& popup);
void BuildLoadingOverlay(engine::Scene& scene, engine::GameObject& popup);

/// The framed window with its title in the middle of a popup, popping in each time the popup opens;
/// every popup lays its content out on one.
engine::GameObject& PopupWindow(engine::Scene& scene, engine::GameObject& popup, engine::Vec2 size, const char* title);

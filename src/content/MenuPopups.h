#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The contents of the notice, settings, rating and about popups, each built into its popup object
/// (a full-screen panel under the popup canvas).
void BuildNotePopup(engine::Scene& scene, engine::GameObject& popup);
void BuildSettingPopup(engine::Scene& scene, engine::GameObject& popup);
void BuildRatePopup(engine::Scene& scene, engine::GameObject& popup);
void BuildAboutUsPopup(engine::Scene& scene, engine::GameObject& popup);

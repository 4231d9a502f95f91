#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

/// The wallet popup's window: the code field, the connect button with its "Note" marker, the error
/// line and the close button, built into its popup object.
void BuildWalletPopup(engine::Scene& scene, engine::GameObject& popup);

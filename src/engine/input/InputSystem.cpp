/*
 * Clears the shared input state for each new scene, then advances it every frame.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(Scene& scene) : SceneService(scene) { Input::Reset(); }

void InputSystem::OnInput() { Input::BeginFrame(); }

}  // namespace engine

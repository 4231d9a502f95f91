#pragma once
#include "engine/core/SceneService.h"

namespace engine {

/// Applies the queued device events at the start of every frame, before anything reads Input.
/// Made with the scene (a fresh scene starts with no keys held and no press pending).
class InputSystem : public SceneService {
public:
    /// First of the input step: the UI reads the pointer right after.
    static constexpr int kOrder = -1000;

    explicit InputSystem(Scene& scene);
    int Order() const override { return kOrder; }
    void OnInput() override;
};

}  // namespace engine

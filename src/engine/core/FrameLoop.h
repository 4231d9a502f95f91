#pragma once

namespace engine {

class Scene;

/// One frame of the program, always in the same order:
/// 1. a requested scene load takes effect; the clock advances; services read input;
/// 2. Start for components that have not started;
/// 3. physics steps and their contact calls;
/// 4. OnMouseDown for a press that began this frame;
/// 5. Update;
/// 6. scheduled calls, then sequences, then Start for components made since step 2, then animators;
/// 7. deferred destroys;
/// 8. drawing.
class FrameLoop {
public:
    explicit FrameLoop(Scene& scene) : m_scene(scene) {}

    /// Runs one frame that took realSeconds of wall-clock time since the previous one.
    void RunFrame(double realSeconds);
    Scene& scene() const { return m_scene; }

private:
    Scene& m_scene;
};

}  // namespace engine

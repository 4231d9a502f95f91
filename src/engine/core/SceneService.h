#pragma once

namespace engine {

class Scene;

/// An engine subsystem that lives as long as the scene manager and takes part in the frame
/// (physics, input, animation, drawing). The frame loop calls the hooks in its fixed order; within
/// one hook, services run by ascending Order().
class SceneService {
public:
    explicit SceneService(Scene& scene) : m_scene(scene) {}
    virtual ~SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

    Scene& scene() const { return m_scene; }
    virtual int Order() const { return 0; }

    /// Frame step 1: read the devices.
    virtual void OnInput() {}
    /// Frame step 3: the fixed physics steps and their contact calls.
    virtual void OnPhysics() {}
    /// Frame step 4: OnMouseDown for a press that began this frame.
    virtual void OnPointerPress() {}
    /// End of frame step 6: animators advance on scaled time.
    virtual void OnAnimate() {}
    /// Frame step 8: draw (the service decides whether a frame is due when headless).
    virtual void OnRender() {}
    /// After a scene load destroyed the old objects and before the new scene is built.
    virtual void OnSceneUnloaded() {}

private:
    Scene& m_scene;
};

}  // namespace engine

#pragma once
#include <cstdint>

namespace engine {

class Scene;

/// The frame steps a service may take part in.
enum class ServiceHook : std::uint8_t { Input, Physics, PointerPress, Animate, Render };

/// An engine subsystem that lives as long as the scene manager and takes part in the frame
/// (physics, input, animation, drawing). The frame loop calls the hooks in its fixed order; within
/// one hook, services run by ascending Order(). A hook left at its empty default tells the frame
/// loop, on its first call, that the service has nothing to do there; the loop stops calling it
/// (an override must not call the default).
class SceneService {
public:
    explicit SceneService(Scene& scene) : m_scene(scene) {}
    virtual ~SceneService() = default;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

    Scene& scene() const { return m_scene; }
    virtual int Order() const { return 0; }

    /// Frame step 1: read the devices.
    virtual void OnInput() { MarkIdle(ServiceHook::Input); }
    /// Frame step 3: the fixed physics steps and their contact calls.
    virtual void OnPhysics() { MarkIdle(ServiceHook::Physics); }
    /// Frame step 4: OnMouseDown for a press that began this frame.
    virtual void OnPointerPress() { MarkIdle(ServiceHook::PointerPress); }
    /// End of frame step 6: animators advance on scaled time.
    virtual void OnAnimate() { MarkIdle(ServiceHook::Animate); }
    /// Frame step 8: draw (the service decides whether a frame is due when headless).
    virtual void OnRender() { MarkIdle(ServiceHook::Render); }
    /// After a scene load destroyed the old objects and before the new scene is built.
    virtual void OnSceneUnloaded() {}

    /// Whether the hook is known to be the empty default.
    bool IsIdle(ServiceHook hook) const { return (m_idleHooks & Bit(hook)) != 0; }

private:
    static constexpr std::uint8_t Bit(ServiceHook hook) { return std::uint8_t(1u << unsigned(hook)); }
    void MarkIdle(ServiceHook hook) { m_idleHooks |= Bit(hook); }

    Scene& m_scene;
    std::uint8_t m_idleHooks = 0;
};

}  // namespace engine

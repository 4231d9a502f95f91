#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;

/// Behaviour attached to a scene object. Every handler is optional and is called by the scene:
/// - Awake: once, when the object is first active (built objects: after the whole template is built).
/// - OnEnable / OnDisable: when the component starts or stops being active and enabled.
/// - Start: once, before the first Update; components made during a frame start in that frame.
/// - Update: every frame while active and enabled, in creation order. The empty default tells the
///   scene the component has no per-frame work: after its first call the component is left out of
///   the update pass for good (an override must not call it).
/// - OnDestroy: when a destroy takes effect, if the object was ever active.
/// - OnTriggerEnter2D / OnCollisionEnter2D: after the physics step in which a contact began; sent to
///   enabled and disabled components alike.
/// - OnMouseDown: when a press begins on this object's collider.
/// Handlers may create and destroy objects; both take effect at the frame's fixed points.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnable and OnDisable: the object is active in the hierarchy and this is enabled.
    bool isActiveAndEnabled() const { return m_enableCalled; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(Collision2D&) {}
    virtual void OnMouseDown() {}

    /// Calls fn once after delaySeconds of game time. Named so that it can be cancelled by name.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    /// Calls fn after firstSeconds, then every intervalSeconds (> 0) of game time until cancelled.
    void InvokeRepeating(std::string name, float firstSeconds, float intervalSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    /// Runs the sequence now up to its first wait. Refused (with a log line) on an inactive object.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(const SequenceHandle& handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

private:
    friend class GameObject;
    friend class Scene;

    GameObject* m_gameObject = nullptr;
    std::uint64_t m_creationIndex = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableCalled = false;
    /// Set by the default Update: the class does nothing per frame.
    bool m_keepsDefaultUpdate = false;
    bool m_destroyPending = false;
    bool m_dead = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

/*
 * Passes a component's requests on to its object's scene: timed calls to the scheduler, coroutines
 * to the sequences, enabling to the scene itself. Most calls hand over this component as the
 * owner; StopCoroutine goes by its handle alone. m_gameObject must be set before these methods are
 * used, so a derived constructor cannot call them.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return m_gameObject->transform; }

Scene& Component::scene() const { return m_gameObject->scene(); }

void Component::Update() { m_keepsDefaultUpdate = true; }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject& object = *m_gameObject;
    // While the object is unborn or inactive in the hierarchy, only the flag changes and the scene
    // is not told.
    if (!object.m_born || !object.m_activeInHierarchy) return;
    if (enabled) {
        object.scene().EnableComponent(*this);
    } else {
        object.scene().DisableComponent(*this);
    }
}

void Component::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    scene().scheduler().Schedule(*this, std::move(name), delaySeconds, 0.0f, std::move(fn));
}

void Component::InvokeRepeating(std::string name, float firstSeconds, float intervalSeconds, std::function<void()> fn) {
    // An interval of 0 is what Invoke passes for a single call, so it cannot stand for a repeating
    // one.
    if (intervalSeconds <= 0.0f) {
        Log::Error("InvokeRepeating '" + name + "' on '" + m_gameObject->name + "' needs an interval above 0 s");
        return;
    }
    scene().scheduler().Schedule(*this, std::move(name), firstSeconds, intervalSeconds, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { scene().scheduler().Cancel(*this, name); }

void Component::CancelInvoke() { scene().scheduler().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const { return scene().scheduler().IsScheduled(*this, name); }

bool Component::IsInvoking() const { return scene().scheduler().IsScheduled(*this); }

SequenceHandle Component::StartCoroutine(Sequence sequence) {
    // A component waiting to be destroyed is refused too, even on an active object; the caller
    // gets an empty handle.
    if (!m_gameObject->activeInHierarchy() || m_destroyPending) {
        Log::Error("StartCoroutine on '" + m_gameObject->name + "' refused: the object is inactive");
        return {};
    }
    return scene().sequences().Start(*this, std::move(sequence));
}

void Component::StopCoroutine(const SequenceHandle& handle) { scene().sequences().Stop(handle); }

void Component::StopAllCoroutines() { scene().sequences().StopAll(*this); }

}  // namespace engine

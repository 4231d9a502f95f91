/*
 * Turns changes in an object's own flag, its parent's state or its component list into calls on
 * the owning scene, which keeps the effective active state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), m_scene(scene) {}

GameObject::~GameObject() = default;

bool GameObject::ParentActive() const {
    const Transform* parent = transform.parent();
    return !parent || parent->gameObject().m_activeInHierarchy;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    // Objects of an unfinished build wake when the build ends, not before.
    if (!m_born || m_dead) return;
    // Reads the parent's stored state, so a parent must be updated before its children.
    const bool shouldBeActive = m_activeSelf && ParentActive();
    if (shouldBeActive && !m_activeInHierarchy) {
        m_scene.Activate(*this);
    } else if (!shouldBeActive && m_activeInHierarchy) {
        m_scene.Deactivate(*this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    // Must precede waking: a remembered nullptr would hide the new component from lookups made in
    // its own Awake.
    ForgetLookups();
    m_scene.Register(c);
    m_scene.WakeAttached(c);
}

}  // namespace engine

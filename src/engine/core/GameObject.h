#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

/// A scene object: a name, a transform, a layer, activation and components. Nothing more; behaviour
/// lives in components. Objects are made by a Scene (CreateObject, Instantiate) and owned by it.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;
    Transform transform{*this};
    /// Physics layer 0..31; the layer collision matrix decides which layers meet.
    int layer = 0;

    Scene& scene() const { return m_scene; }
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    /// True from the moment Destroy was called on it or an ancestor until it is gone.
    bool IsDestroyPending() const { return m_destroyPending; }

    /// Adds a component. On a live, active object its Awake and OnEnable run before this returns;
    /// inside a template build they wait until the whole template is built.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// The first live component that is a T, or nullptr. Answers are remembered until the object's
    /// components change, so asking every frame costs a short scan rather than a cast per component.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Calls fn(T&) for each live component that is a T, in order, without collecting them first.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const;
    /// This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const;
    void Attach(std::unique_ptr<Component> component);
    /// Called whenever a component comes, goes or is marked for destruction.
    void ForgetLookups() const { m_lookups.clear(); }
    /// Runs the activation handlers that a change of activeSelf or of the parent calls for.
    void RefreshActivation();
    bool ParentActive() const;

    Scene& m_scene;
    std::vector<std::unique_ptr<Component>> m_components;
    struct Lookup {
        const std::type_info* type;
        /// The T* GetComponent<T> found, or nullptr.
        void* found;
    };
    mutable std::vector<Lookup> m_lookups;
    std::uint64_t m_creationIndex = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    /// False while a template or scene is still being built: no handler runs on it yet.
    bool m_born = false;
    bool m_everActive = false;
    bool m_destroyPending = false;
    bool m_keepOnLoad = false;
    bool m_dead = false;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    const std::type_info& type = typeid(T);
    // The same type's type_info is one object within a program, so the address answers almost
    // always; comparing names (a string compare per entry) is left for a type seen under another.
    for (const Lookup& lookup : m_lookups) {
        if (lookup.type == &type) return static_cast<T*>(lookup.found);
    }
    for (const Lookup& lookup : m_lookups) {
        if (*lookup.type == type) return static_cast<T*>(lookup.found);
    }
    T* found = nullptr;
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) {
            found = t;
            break;
        }
    }
    m_lookups.push_back({&type, found});
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    ForEachComponent<T>([&found](T& t) { found.push_back(&t); });
    return found;
}

template <class T, class Fn>
void GameObject::ForEachComponent(Fn&& fn) const {
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroyPending) fn(*t);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children()) {
        if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    ForEachComponent<T>([&found](T& t) { found.push_back(&t); });
    for (Transform* child : transform.children()) child->gameObject().CollectInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    }
    return nullptr;
}

}  // namespace engine

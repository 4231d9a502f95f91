#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneService.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"

namespace engine {

/// Owns every scene object, runs their lifecycle, and changes scenes by name. One Scene exists per
/// running program (and per test host); it stays across scene loads, which replace its objects.
/// Structural changes made by handlers take effect at the frame's fixed points: destroys after the
/// update passes, scene loads at the start of the next frame.
class Scene {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the running program (the latest constructed that still exists).
    static Scene* Current();

    /// A new, active, empty object; handlers of components added to it run at once.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Builds the template, places its root at a world position and rotation (Euler degrees) under
    /// parent, then wakes the tree: Awake, OnEnable, parent before child.
    GameObject& Instantiate(const Template& t, Vec3 position, Vec3 eulerDegrees, GameObject* parent = nullptr);
    /// Builds the template under parent, keeping the pose it was built with (local to parent).
    GameObject& Instantiate(const Template& t, GameObject* parent = nullptr);
    /// Runs fn as a template build: objects made inside wake only once fn has returned.
    GameObject& Build(const TemplateBuilder& fn);

    /// Destroys the object and its children at the end of this frame, or after delaySeconds of game
    /// time. It stays usable (and its Refs true) until then.
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component);
    /// Keeps this object's root across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    bool HasSceneBuilder(std::string_view name) const;
    /// Asks for the named scene from the start of the next frame. Unknown names are refused (false).
    bool LoadScene(std::string_view name);
    /// Whether a requested scene load has not taken effect yet.
    bool IsLoadPending() const { return !m_pendingScene.empty(); }
    const std::string& name() const { return m_name; }

    /// Live objects in creation order (including ones whose destroy is pending).
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;
    /// The first active object of that name, or nullptr.
    GameObject* Find(std::string_view name) const;
    int objectCount() const { return int(m_objects.size()) - m_deadObjects; }

    Scheduler& scheduler() { return m_scheduler; }
    SequenceRunner& sequences() { return m_sequences; }

    /// The scene's service of type T, made on first use.
    template <class T>
    T& GetService() {
        if (T* found = FindService<T>()) return *found;
        auto service = std::make_unique<T>(*this);
        T& ref = *service;
        AddService(typeid(T), std::move(service));
        return ref;
    }
    template <class T>
    T* FindService() const {
        return static_cast<T*>(FindService(typeid(T)));
    }
    const std::vector<SceneService*>& services() const { return m_orderedServices; }

    // The frame's passes, called by the frame loop in this order.
    void ApplyPendingLoad();
    void RunStarts();
    void RunUpdates();
    void RunScheduledCalls() { m_scheduler.RunPass(); }
    void RunSequences() { m_sequences.RunPass(); }
    void FlushDestroys();

private:
    friend class GameObject;
    friend class Component;
    class BuildScope;

    void Register(GameObject& object);
    void Register(Component& component);
    void EndBuild();
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AwakeComponent(Component& component);
    void WakeAttached(Component& component);
    void FlushDestroysNow();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    static bool CreatedBefore(const Component* a, const Component* b);
    void AddToUpdates(Component& component);
    void RemoveFromUpdates(Component& component);
    SceneService* FindService(const std::type_info& type) const;
    void AddService(const std::type_info& type, std::unique_ptr<SceneService> service);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components;
    std::vector<Component*> m_pendingStarts;
    /// The components the update pass visits, in creation order: active and enabled, and of a
    /// class that may do something per frame. Changes bump m_updatesVersion.
    std::vector<Component*> m_updates;
    std::uint64_t m_updatesVersion = 0;
    std::vector<GameObject*> m_unborn;
    std::vector<Ref<GameObject>> m_pendingDestroys;
    std::vector<Ref<Component>> m_pendingComponentDestroys;
    struct DelayedDestroy {
        Ref<GameObject> object;
        double due;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    int m_deadObjects = 0;
    bool m_needsCompaction = false;
    int m_buildDepth = 0;
    std::uint64_t m_nextCreationIndex = 1;

    std::map<std::string, SceneBuilder, std::less<>> m_sceneBuilders;
    std::string m_name;
    std::string m_pendingScene;

    Scheduler m_scheduler;
    SequenceRunner m_sequences;
    std::vector<std::unique_ptr<SceneService>> m_services;
    std::vector<SceneService*> m_orderedServices;
    struct ServiceEntry {
        const std::type_info* type;
        SceneService* service;
    };
    /// Looked up every frame by handlers, and a scene has a handful: a short list beats a tree
    /// whose every step compares type names.
    std::vector<ServiceEntry> m_serviceIndex;
    Scene* m_previousCurrent = nullptr;
};

// Unity-style shorthands that act on the current scene.
GameObject& Instantiate(const Template& t, Vec3 position, Vec3 eulerDegrees, GameObject* parent = nullptr);
void Destroy(GameObject& object, float delaySeconds = 0.0f);
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine

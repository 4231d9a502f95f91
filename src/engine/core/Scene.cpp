/*
 * Runs scene objects and their components from creation through Awake, OnEnable, Start and Update
 * to OnDisable and OnDestroy, and replaces them on a scene load. New objects wake at once, or
 * gather in m_unborn while a build is open and wake together when it ends. Destroys and loads are
 * first only queued; FlushDestroys and ApplyPendingLoad later run the final handlers, mark the
 * targets dead and leave freeing to Compact. Handlers can therefore change the scene in the middle
 * of a pass while the pointers that pass holds stay valid. One counter numbers objects and
 * components alike, and the update list is sorted by it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() : m_previousCurrent(g_current) { g_current = this; }

Scene::~Scene() {
    // Objects go first: their components may still talk to services (a body leaving the world).
    for (auto& object : m_objects) {
        // Only roots need a call, since Destroy marks the children and DestroyNow takes the whole
        // tree.
        if (!object->m_destroyPending && !object->transform.parent()) Destroy(*object);
    }
    while (!m_pendingDestroys.empty() || !m_pendingComponentDestroys.empty()) FlushDestroysNow();
    m_objects.clear();
    m_components.clear();
    m_updates.clear();
    m_services.clear();
    if (g_current == this) g_current = m_previousCurrent;
}

Scene* Scene::Current() { return g_current; }

void Scene::Register(GameObject& object) {
    object.m_creationIndex = m_nextCreationIndex++;
    // An object made inside a build is unborn: Activate refuses it until EndBuild has marked it
    // born.
    object.m_born = m_buildDepth == 0;
    if (!object.m_born) m_unborn.push_back(&object);
}

void Scene::Register(Component& component) {
    component.m_creationIndex = m_nextCreationIndex++;
    m_components.push_back(&component);
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *m_objects.back();
    Register(object);
    if (parent) object.transform.SetParent(&parent->transform, false);
    // Under an inactive parent the object stays asleep until that parent's own activation walks
    // down to it.
    if (object.m_born && !object.m_activeInHierarchy && object.ParentActive()) Activate(object);
    return object;
}

/// Marks a template or scene build: objects made while one is open wake when the outermost closes,
/// even if the builder fails halfway.
class Scene::BuildScope {
public:
    explicit BuildScope(Scene& scene) : m_scene(scene) { ++m_scene.m_buildDepth; }
    ~BuildScope() {
        // Nested builds only count: an Instantiate inside a builder takes the depth 1, 2, 1, and
        // EndBuild runs once, when the outer scope brings it to 0.
        if (--m_scene.m_buildDepth == 0) m_scene.EndBuild();
    }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& m_scene;
};

// The scope closes after fn has returned but before the caller gets the reference, so Awake and
// OnEnable have already run on the tree by then.
GameObject& Scene::Build(const TemplateBuilder& fn) {
    BuildScope scope(*this);
    return fn(*this);
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, Vec3 eulerDegrees, GameObject* parent) {
    return Build([&](Scene& scene) -> GameObject& {
        GameObject& root = t.build(scene);
        root.transform.SetParent(parent ? &parent->transform : nullptr, false);
        // The pose is set after parenting, because the position is meant in world space, and still
        // inside the build, so Awake already sees the object in its final place.
        root.transform.SetPosition(position);
        root.transform.SetEulerAngles(eulerDegrees);
        return root;
    });
}

GameObject& Scene::Instantiate(const Template& t, GameObject* parent) {
    return Build([&](Scene& scene) -> GameObject& {
        GameObject& root = t.build(scene);
        root.transform.SetParent(parent ? &parent->transform : nullptr, false);
        return root;
    });
}

void Scene::EndBuild() {
    // Everything of the build exists now, so every Awake can see the whole tree.
    std::vector<GameObject*> born;
    // Handlers woken below may open builds of their own; the swap leaves them an empty list and
    // keeps this one from changing during the walk.
    born.swap(m_unborn);
    // All are marked before any is woken, otherwise a parent's walk would skip children that are
    // still unborn.
    for (GameObject* object : born) object->m_born = true;
    for (GameObject* object : born) {
        // Objects already woken through their parent are passed over here, as are those a handler
        // destroyed in the meantime.
        if (!object->m_destroyPending && !object->m_activeInHierarchy && object->m_activeSelf && object->ParentActive()) {
            Activate(*object);
        }
    }
}

void Scene::AwakeComponent(Component& c) {
    if (c.m_awoken) return;
    // The flag is set before the call, so a handler that leads back here cannot run Awake twice.
    c.m_awoken = true;
    CallHandler(c, "Awake", [&] { c.Awake(); });
}

// Pairs with DisableComponent through m_enableCalled: repeated calls do nothing, and the
// bookkeeping is finished before OnEnable, so a handler may disable its own component at once.
void Scene::EnableComponent(Component& c) {
    if (c.m_enableCalled || c.m_destroyPending) return;
    c.m_enableCalled = true;
    if (!c.m_keepsDefaultUpdate) AddToUpdates(c);
    // A component switched off and on again before its first Start is queued twice; RunStarts
    // skips the second entry because m_started is set by then.
    if (!c.m_started) m_pendingStarts.push_back(&c);
    CallHandler(c, "OnEnable", [&] { c.OnEnable(); });
}

void Scene::DisableComponent(Component& c) {
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    RemoveFromUpdates(c);
    CallHandler(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::WakeAttached(Component& c) {
    GameObject& object = c.gameObject();
    if (!object.m_born || !object.m_activeInHierarchy) return;
    AwakeComponent(c);
    // Both conditions are read after Awake, which may have deactivated the object or disabled the
    // component.
    if (object.m_activeInHierarchy && c.m_enabled) EnableComponent(c);
}

// Wakes an object in two passes, so every component present has had Awake before the first
// OnEnable, and only then goes down to the children. A handler that deactivates the object ends
// the walk early.
void Scene::Activate(GameObject& object) {
    if (object.m_activeInHierarchy || !object.m_born) return;
    object.m_activeInHierarchy = true;
    // Never cleared: DestroyNow uses it to withhold OnDestroy from objects that never woke.
    object.m_everActive = true;
    // Indexes, not iterators: a handler may add components or children while we walk.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        AwakeComponent(*object.m_components[i]);
        if (!object.m_activeInHierarchy) return;
    }
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_enabled) EnableComponent(c);
        if (!object.m_activeInHierarchy) return;
    }
    // A copy, because handlers of one child may reparent or add others while the loop runs.
    const std::vector<Transform*> children = object.transform.children();
    for (Transform* child : children) {
        GameObject& c = child->gameObject();
        if (c.m_activeSelf && object.m_activeInHierarchy) Activate(c);
    }
}

void Scene::Deactivate(GameObject& object) {
    if (!object.m_activeInHierarchy) return;
    object.m_activeInHierarchy = false;
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        DisableComponent(c);
        // Sequences stop even for components that were already disabled; scheduled calls are left
        // running.
        m_sequences.StopAll(c);
    }
    const std::vector<Transform*> children = object.transform.children();
    for (Transform* child : children) Deactivate(child->gameObject());
}

void Scene::RunStarts() {
    // Components enabled during this pass are started by it as well: Start runs before any Update.
    for (size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component& c = *m_pendingStarts[i];
        if (c.m_started || !c.m_enableCalled || c.m_destroyPending) continue;
        c.m_started = true;
        CallHandler(c, "Start", [&] { c.Start(); });
    }
    // A component disabled before its Start is dropped here; EnableComponent queues it again when
    // it comes back.
    std::erase_if(m_pendingStarts, [](Component* c) { return c->m_started || !c->m_enableCalled || c->m_destroyPending; });
}

// Creation indexes are unique, so two components compare equal only when they are the same one,
// and a binary search finds exactly that component.
bool Scene::CreatedBefore(const Component* a, const Component* b) { return a->m_creationIndex < b->m_creationIndex; }

void Scene::AddToUpdates(Component& component) {
    // Inserting by index gives a re-enabled component its old place: with 3, 8 and 12 listed,
    // number 5 goes in before 8.
    m_updates.insert(std::upper_bound(m_updates.begin(), m_updates.end(), &component, CreatedBefore), &component);
    ++m_updatesVersion;
}

void Scene::RemoveFromUpdates(Component& component) {
    const auto it = std::lower_bound(m_updates.begin(), m_updates.end(), &component, CreatedBefore);
    // Not being listed is normal: components with m_keepsDefaultUpdate are swept out of the list
    // while still enabled.
    if (it == m_updates.end() || *it != &component) return;
    m_updates.erase(it);
    ++m_updatesVersion;
}

// Walks a list that handlers may change. Because it is sorted by creation index, the walk can stop
// at the first component made during the pass: with the counter at 40 on entry, number 40 waits
// for the next frame.
void Scene::RunUpdates() {
    // Components made during the pass wait for the next frame's Update; they sort last.
    const std::uint64_t firstNew = m_nextCreationIndex;
    bool defaultsFound = false;
    size_t i = 0;
    while (i < m_updates.size() && m_updates[i]->m_creationIndex < firstNew) {
        Component* c = m_updates[i];
        const std::uint64_t version = m_updatesVersion;
        // A component enabled after RunStarts is listed but not started yet, so its Update waits
        // until Start has run.
        if (c->m_started) CallHandler(*c, "Update", [c] { c->Update(); });
        defaultsFound |= c->m_keepsDefaultUpdate;
        // A handler that enabled or disabled components moved the list: carry on after this one.
        i = version == m_updatesVersion ? i + 1
                                        : size_t(std::upper_bound(m_updates.begin(), m_updates.end(), c, CreatedBefore) - m_updates.begin());
    }
    if (defaultsFound) {
        // Swept after the walk so that indexes hold during it; EnableComponent does not list these
        // components again.
        std::erase_if(m_updates, [](const Component* c) { return c->m_keepsDefaultUpdate; });
        ++m_updatesVersion;
    }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // The object is not marked yet, and the Ref makes the entry harmless if the object dies
        // earlier by other means.
        m_delayedDestroys.push_back({Ref<GameObject>(object), Time::timeExact() + delaySeconds});
        return;
    }
    if (object.m_destroyPending) return;
    // Children are marked too, so a later Destroy on one of them queues nothing; only the top
    // object enters the queue.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.m_destroyPending = true;
        for (Transform* child : o.transform.children()) mark(child->gameObject());
    };
    mark(object);
    m_pendingDestroys.push_back(Ref<GameObject>(object));
}

void Scene::Destroy(Component& component) {
    if (component.m_destroyPending) return;
    // From here on EnableComponent and RunStarts pass the component over, but one already in the
    // update list may still get Update until the flush.
    component.m_destroyPending = true;
    component.gameObject().ForgetLookups();
    m_pendingComponentDestroys.push_back(Ref<Component>(component));
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform.root().gameObject();
    if (&root != &object) Log::Warning("DontDestroyOnLoad on '" + object.name + "' keeps its root '" + root.name + "'");
    // ApplyPendingLoad looks at the flag on roots only, so a child can be kept only together with
    // its whole tree.
    root.m_keepOnLoad = true;
}

void Scene::FlushDestroys() {
    // The slack lets a sum of frame times that ends a rounding error short of the deadline still
    // count as due.
    const double now = Time::timeExact() + 1e-7;
    if (!m_delayedDestroys.empty()) {
        std::vector<DelayedDestroy> due;
        std::erase_if(m_delayedDestroys, [&](const DelayedDestroy& d) {
            if (!d.object) return true;
            if (d.due > now) return false;
            due.push_back(d);
            return true;
        });
        for (auto& d : due) {
            if (d.object) Destroy(*d.object);
        }
    }
    while (!m_pendingDestroys.empty() || !m_pendingComponentDestroys.empty()) FlushDestroysNow();
    // Freeing waits until the queues are empty, when no destroy handler is still running on an
    // object.
    if (m_needsCompaction) Compact();
}

void Scene::FlushDestroysNow() {
    // Handlers that run here may destroy more; the caller loops until nothing is left.
    std::vector<Ref<GameObject>> objects;
    objects.swap(m_pendingDestroys);
    for (auto& ref : objects) {
        // A child queued before its parent was destroyed tests false once the parent's tree is
        // dead, as do components of objects destroyed in the loop above.
        if (ref) DestroyNow(*ref);
    }
    std::vector<Ref<Component>> components;
    components.swap(m_pendingComponentDestroys);
    for (auto& ref : components) {
        if (ref) DestroyComponentNow(*ref);
    }
}

// Ends a whole tree in fixed stages: OnDisable throughout, then OnDestroy parent first, then
// marking and unlinking. Refs into the tree stay true until the handlers are done.
void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        for (Transform* child : o.transform.children()) collect(child->gameObject());
    };
    collect(object);
    // Marks again, because children may have been attached after Destroy was called.
    for (GameObject* o : tree) o->m_destroyPending = true;

    Deactivate(object);
    for (GameObject* o : tree) {
        if (!o->m_everActive) continue;
        for (size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            CallHandler(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    // Unlink the whole tree first so that freeing it in any order leaves no dangling parent links.
    for (GameObject* o : tree) {
        o->ForgetLookups();
        for (auto& c : o->m_components) {
            c->m_destroyPending = true;
            c->m_dead = true;
            c->MarkDead();
            // Stops whatever the OnDisable and OnDestroy handlers may have started.
            m_sequences.StopAll(*c);
            m_scheduler.CancelAll(*c);
        }
        o->m_dead = true;
        o->MarkDead();
        ++m_deadObjects;
    }
    // Takes the root out of a parent that lives on; the links inside the tree are cleared below.
    object.transform.Detach();
    for (GameObject* o : tree) {
        o->transform.m_children.clear();
        o->transform.m_parent = nullptr;
    }
    m_needsCompaction = true;
}

void Scene::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    // A component that never had Awake gets no OnDestroy.
    if (c.m_awoken) CallHandler(c, "OnDestroy", [&] { c.OnDestroy(); });
    m_sequences.StopAll(c);
    m_scheduler.CancelAll(c);
    c.m_dead = true;
    c.MarkDead();
    c.gameObject().ForgetLookups();
    m_needsCompaction = true;
}

// The raw pointer lists are cleaned before the owning lists, since the predicates read m_dead from
// components that must still exist.
void Scene::Compact() {
    m_needsCompaction = false;
    std::erase_if(m_components, [](Component* c) { return c->m_dead; });
    std::erase_if(m_updates, [](Component* c) { return c->m_dead; });
    std::erase_if(m_pendingStarts, [](Component* c) { return c->m_dead; });
    for (auto& object : m_objects) {
        if (!object->m_dead && std::erase_if(object->m_components, [](const auto& c) { return c->m_dead; }) > 0) object->ForgetLookups();
    }
    std::erase_if(m_objects, [](const auto& o) { return o->m_dead; });
    // objectCount subtracts this: 10 held with 3 dead gives 7, and after the sweep 7 held with 0
    // dead gives 7 again.
    m_deadObjects = 0;
}

void Scene::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
    m_sceneBuilders[std::move(name)] = std::move(builder);
}

bool Scene::HasSceneBuilder(std::string_view name) const { return m_sceneBuilders.find(name) != m_sceneBuilders.end(); }

bool Scene::LoadScene(std::string_view name) {
    if (!HasSceneBuilder(name)) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return false;
    }
    // A second request before the load takes effect replaces the first.
    m_pendingScene = std::string(name);
    return true;
}

void Scene::ApplyPendingLoad() {
    if (m_pendingScene.empty()) return;
    // Cleared up front, so a LoadScene made by a handler or builder during this load is kept for
    // the next frame.
    const std::string next = std::exchange(m_pendingScene, {});
    for (auto& object : m_objects) {
        if (!object->m_dead && !object->transform.parent() && !object->m_keepOnLoad) Destroy(*object);
    }
    while (!m_pendingDestroys.empty() || !m_pendingComponentDestroys.empty()) FlushDestroysNow();
    // Old objects are freed before the services hear of the unload and before the new scene is
    // built.
    Compact();
    for (SceneService* service : m_orderedServices) service->OnSceneUnloaded();
    m_name = next;
    // LoadScene accepted only registered names, so the lookup succeeds; the copy lets the builder
    // register another under its own name while it runs.
    const SceneBuilder builder = m_sceneBuilders.at(next);
    BuildScope scope(*this);
    try {
        builder(*this);
    } catch (const std::exception& e) {
        // After a failure the objects built so far stay and still wake when the scope closes, and
        // the scene keeps the new name.
        Log::Error("building scene '" + next + "' failed: " + e.what());
    }
}

// Returns a separate list, so a caller may create or destroy objects while walking it.
std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> objects;
    objects.reserve(m_objects.size());
    for (const auto& o : m_objects) {
        if (!o->m_dead) objects.push_back(o.get());
    }
    return objects;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects) {
        if (!o->m_dead && !o->transform.parent()) roots.push_back(o.get());
    }
    return roots;
}

// Searches in creation order; an object whose destroy is pending can still be found.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : m_objects) {
        if (!o->m_dead && o->m_activeInHierarchy && o->name == name) return o.get();
    }
    return nullptr;
}

// Matches the exact type a service was added under, never a base class, which is what makes the
// cast in the template overload valid.
SceneService* Scene::FindService(const std::type_info& type) const {
    // By address first, as GetComponent does; names only for a type_info seen under another address.
    for (const ServiceEntry& entry : m_serviceIndex) {
        if (entry.type == &type) return entry.service;
    }
    for (const ServiceEntry& entry : m_serviceIndex) {
        if (*entry.type == type) return entry.service;
    }
    return nullptr;
}

void Scene::AddService(const std::type_info& type, std::unique_ptr<SceneService> service) {
    SceneService* raw = service.get();
    m_services.push_back(std::move(service));
    m_serviceIndex.push_back({&type, raw});
    m_orderedServices.push_back(raw);
    // Services of equal Order keep the order they were made in: adding a second 0 to 0 and 10 puts
    // it between them.
    std::stable_sort(m_orderedServices.begin(), m_orderedServices.end(),
                     [](const SceneService* a, const SceneService* b) { return a->Order() < b->Order(); });
}

// Like the two shorthands below, needs an existing Scene, as Current is null without one.
GameObject& Instantiate(const Template& t, Vec3 position, Vec3 eulerDegrees, GameObject* parent) {
    return Scene::Current()->Instantiate(t, position, eulerDegrees, parent);
}

void Destroy(GameObject& object, float delaySeconds) { Scene::Current()->Destroy(object, delaySeconds); }

void DontDestroyOnLoad(GameObject& object) { Scene::Current()->DontDestroyOnLoad(object); }

}  // namespace engine

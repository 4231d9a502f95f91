/*
 * Hands out reusable copies of templates, kept in pools by kind. Awake fills the pools the scene
 * has set up; later a caller finds a pool through GetObjectPooling and asks it for a copy with
 * GetObject. Nobody reports a copy as taken or returned: the search reads the copy's own active
 * state, so a copy counts as taken only once the caller has activated it.
 */
#include "battle/flow/TheObjectPoolingManager.h"

#include <algorithm>
#include <string>

#include "battle/combat/GameMath.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

// Appends to LIST_POOL but leaves iTotalObject alone: Init starts from that count, and GetObject
// raises it itself.
engine::GameObject* TheObjectPoolingManager::PoolingObject::MakeCopy() {
    if (!objPrefab) return nullptr;
    // Made live and then parked, as any copy is: its components are created (Awake) now, with the
    // time scale of this moment, and start their work when a requester activates the copy.
    engine::GameObject& copy =
        engine::Scene::Current()->Instantiate(*objPrefab, engine::Vec3(GameMath::HIDING_POS, 0.0f), {});
    copy.SetActive(false);
    LIST_POOL.emplace_back(copy);
    return &copy;
}

void TheObjectPoolingManager::PoolingObject::Init() {
    LIST_POOL.clear();
    const std::int32_t count = iTotalObject;
    for (std::int32_t i = 0; i < count; ++i) MakeCopy();
}

// Takes the first free copy in creation order. Two requests with no activation in between return
// the same copy, so activate one before asking for the next. With three copies all active, the
// loop finds none, a fourth is made and iTotalObject becomes 4.
engine::GameObject* TheObjectPoolingManager::PoolingObject::GetObject() {
    const size_t looked = std::min(size_t(std::max(0, iTotalObject)), LIST_POOL.size());
    for (size_t i = 0; i < looked; ++i) {
        engine::GameObject* copy = LIST_POOL[i].get();
        // A copy already marked for destruction still exists for the moment, but would vanish from
        // under its new user.
        if (copy && !copy->activeInHierarchy() && !copy->IsDestroyPending()) return copy;
    }
    engine::GameObject* copy = MakeCopy();
    // Without this the new copy would lie beyond the searched range and never be reused.
    if (copy) ++iTotalObject;
    return copy;
}

void TheObjectPoolingManager::Awake() {
    if (!Instance) Instance = this;
    iTotalObjectPooling = std::int32_t(LIST_POOLING_OBECJT.size());
    for (PoolingObject& pool : LIST_POOLING_OBECJT) pool.Init();
}

void TheObjectPoolingManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The result points into LIST_POOLING_OBECJT, so it must not be kept across CreateNewItemPool,
// whose push_back may move the pools.
TheObjectPoolingManager::PoolingObject* TheObjectPoolingManager::GetObjectPooling(TheEnumManager::POOL kind) {
    const size_t searched = std::min(size_t(std::max(0, iTotalObjectPooling)), LIST_POOLING_OBECJT.size());
    for (size_t i = 0; i < searched; ++i) {
        if (LIST_POOLING_OBECJT[i].ePoollingObject == kind) return &LIST_POOLING_OBECJT[i];
    }
    if (std::find(m_reportedMissing.begin(), m_reportedMissing.end(), kind) == m_reportedMissing.end()) {
        m_reportedMissing.push_back(kind);
        engine::Log::Warning("POOL: no pool of kind " + std::string(TheEnumManager::ToName(kind)));
    }
    return nullptr;
}

bool TheObjectPoolingManager::HasPool(TheEnumManager::POOL kind) const {
    const size_t searched = std::min(size_t(std::max(0, iTotalObjectPooling)), LIST_POOLING_OBECJT.size());
    return std::any_of(LIST_POOLING_OBECJT.begin(), LIST_POOLING_OBECJT.begin() + std::ptrdiff_t(searched),
                       [kind](const PoolingObject& pool) { return pool.ePoollingObject == kind; });
}

void TheObjectPoolingManager::CreateNewItemPool(TheEnumManager::POOL kind, const engine::Template* prefab,
                                                std::int32_t number) {
    PoolingObject pool;
    pool.ePoollingObject = kind;
    pool.objPrefab = prefab;
    pool.iTotalObject = number;
    pool.Init();
    LIST_POOLING_OBECJT.push_back(std::move(pool));
    // Both searches stop at this count, so it has to grow with the list for the new pool to be
    // found.
    ++iTotalObjectPooling;
}

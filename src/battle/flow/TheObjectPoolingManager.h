#pragma once
#include <cstdint>
#include <vector>

#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

/// The battle scene's pools of short-lived objects (effects, projectiles, floating texts, dropped
/// items). A copy is free while it is inactive; whoever takes one places and activates it, and it
/// returns to its pool just by being deactivated again. Pools grow by one copy whenever a request
/// finds none free, and never shrink, so steady play creates no objects.
class TheObjectPoolingManager : public engine::Component {
public:
    /// One pool: copies of one template.
    struct PoolingObject {
        TheEnumManager::POOL ePoollingObject = TheEnumManager::POOL::effect_explosion_yellow;
        /// What the pool holds copies of; a pool without one hands out nothing.
        const engine::Template* objPrefab = nullptr;
        /// The copies in creation order; destroyed ones stay as empty handles and are passed over.
        std::vector<engine::Ref<engine::GameObject>> LIST_POOL;
        /// Copies to make up front; afterwards the number of copies made.
        std::int32_t iTotalObject = 0;

        /// Replaces the list with iTotalObject fresh, inactive copies parked at the hiding place.
        void Init();
        /// A free copy, still inactive, or a new one when none is free; nullptr only without a template.
        engine::GameObject* GetObject();

    private:
        engine::GameObject* MakeCopy();
    };

    /// The pool manager of the current battle scene, or nullptr.
    static inline TheObjectPoolingManager* Instance = nullptr;

    /// The pools, as the scene sets them up; more are appended by CreateNewItemPool.
    std::vector<PoolingObject> LIST_POOLING_OBECJT;

    /// The first pool of that kind, or nullptr (logged once per kind).
    PoolingObject* GetObjectPooling(TheEnumManager::POOL kind);
    /// Whether a pool of that kind is searched by GetObjectPooling; asks without logging.
    bool HasPool(TheEnumManager::POOL kind) const;
    /// Adds and fills a pool at run time. An existing pool of the same kind stays first in line.
    void CreateNewItemPool(TheEnumManager::POOL kind, const engine::Template* prefab, std::int32_t number);

    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t iTotalObjectPooling = 0;
    std::vector<TheEnumManager::POOL> m_reportedMissing;
};

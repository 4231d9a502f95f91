#pragma once
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider2D;
class ContactDispatcher;
class PhysicsWorld;

/// The trigger contacts Box2D leaves out. Box2D makes no contacts between two bodies that are both
/// non-dynamic, but kinematic triggers (arc-flying projectiles, living body parts) must still hit
/// static and kinematic colliders. After each step this pass finds the pairs with a trigger, no
/// dynamic body and at least one kinematic body (broad-phase query, then b2TestOverlap) and queues an
/// enter for each pair that was not overlapping after the previous step. Static pairs never report;
/// kinematic pairs without a trigger report nothing. Internal to the physics library.
class KinematicOverlapPass {
public:
    void Run(PhysicsWorld& world, ContactDispatcher& dispatcher);
    /// The collider's fixtures are gone: its overlaps count as ended, as Box2D's contacts do.
    void Forget(const Collider2D& collider);

private:
    struct Pair {
        std::uint64_t key;
        Collider2D* a;
        Collider2D* b;
    };
    struct Source {
        b2Fixture* fixture;
        Collider2D* collider;
    };
    friend class OverlapQuery;

    static bool IsSource(const b2Fixture& fixture);
    void QueryFrom(PhysicsWorld& world, const Source& source);

    std::vector<std::uint64_t> m_previous;
    std::vector<Pair> m_current;
    std::vector<Source> m_sources;
};

}  // namespace engine

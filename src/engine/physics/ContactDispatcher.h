#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RefTable.h"

namespace engine {

class Collider2D;
class GameObject;

/// Collects the contacts that begin during a step and delivers them after it. Box2D reports contacts
/// per fixture; a collider pair enters once, when its first fixture pair starts touching, and again
/// only after all of them have separated.
///
/// Delivery, to every component of the receiving objects, enabled or not: OnTriggerEnter2D when either
/// collider is a trigger, else OnCollisionEnter2D. A trigger collider's call goes to its own object and
/// to its body's object if that differs; a solid collider's call goes to its body's object (its own
/// object when it has no Rigidbody2D). A collider whose object was destroyed (even while the destroy
/// is pending) or deactivated, or which was disabled, earlier in the same delivery receives no
/// further calls. Internal to the physics library.
class ContactDispatcher : public b2ContactListener {
public:
    explicit ContactDispatcher(const RefTable<Collider2D>& colliders) : m_colliders(colliders) {}

    /// One number per collider pair, the same whichever side comes first.
    static std::uint64_t PairKey(const Collider2D& a, const Collider2D& b);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    /// A trigger overlap found outside Box2D (the kinematic overlap pass).
    void QueueTriggerEnter(Collider2D& a, Collider2D& b);
    /// Delivers what was queued, in the order it began.
    void Dispatch();

private:
    struct Entry {
        Ref<Collider2D> a, b;
        bool aTrigger = false, bTrigger = false;
        /// World contact points and the normal from a to b; velocities of a's and b's bodies (m/s).
        int pointCount = 0;
        std::array<Vec2, 2> points{};
        std::array<float, 2> separations{};
        Vec2 normal;
        Vec2 velocityA, velocityB;
    };

    void Deliver(const Entry& entry, bool toA);
    static bool CanReceive(const Collider2D& collider);

    const RefTable<Collider2D>& m_colliders;
    std::unordered_map<std::uint64_t, int> m_touching;
    std::vector<Entry> m_queue;
    std::vector<Entry> m_delivering;
};

}  // namespace engine

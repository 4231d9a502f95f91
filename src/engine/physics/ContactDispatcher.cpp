/*
 * Turns Box2D contact callbacks into handler calls on components, in two phases. BeginContact and
 * QueueTriggerEnter only append entries to m_queue, copying out whatever delivery will need;
 * Dispatch later takes the queue and hands each entry first to a's side, then to b's. BeginContact
 * and EndContact share m_touching, a count of touching fixture pairs per collider pair, so both
 * must build its key with PairKey.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Handler.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Vec2 FromBox2D(const b2Vec2& v) { return {v.x, v.y}; }

GameObject& BodyObjectOf(const Collider2D& collider) {
    const Rigidbody2D* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

}  // namespace

// The smaller creation order goes into the high half, so orders 7 and 3 give (3 << 32) | 7
// whichever comes first. Keys are distinct as long as creation orders fit in 32 bits.
// KinematicOverlapPass::Forget takes keys apart by this layout, so the two must change together.
std::uint64_t ContactDispatcher::PairKey(const Collider2D& a, const Collider2D& b) {
    const std::uint64_t x = a.creationOrder(), y = b.creationOrder();
    return x < y ? (x << 32) | (y & 0xffffffffu) : (y << 32) | (x & 0xffffffffu);
}

void ContactDispatcher::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = m_colliders.Get(fa->GetUserData().pointer);
    Collider2D* b = m_colliders.Get(fb->GetUserData().pointer);
    if (!a || !b || a == b) return;
    // A new key starts at 0, so the first fixture pair makes it 1 and goes on. A second fixture
    // pair of the same colliders makes it 2 and is counted without a second entry.
    if (++m_touching[PairKey(*a, *b)] != 1) return;

    Entry& entry = m_queue.emplace_back();
    entry.a = a;
    entry.b = b;
    entry.aTrigger = fa->IsSensor();
    entry.bTrigger = fb->IsSensor();
    // Trigger entries keep zero points and velocities, since the trigger branch in Deliver reads
    // neither.
    if (entry.aTrigger || entry.bTrigger) return;
    // Velocities now, before the solver answers the contact: what the bodies had when they met.
    entry.velocityA = FromBox2D(fa->GetBody()->GetLinearVelocity());
    entry.velocityB = FromBox2D(fb->GetBody()->GetLinearVelocity());
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    entry.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    entry.normal = FromBox2D(manifold.normal);
    for (int i = 0; i < entry.pointCount; ++i) {
        entry.points[size_t(i)] = FromBox2D(manifold.points[i]);
        entry.separations[size_t(i)] = manifold.separations[i];
    }
}

void ContactDispatcher::EndContact(b2Contact* contact) {
    const Collider2D* a = m_colliders.Get(contact->GetFixtureA()->GetUserData().pointer);
    const Collider2D* b = m_colliders.Get(contact->GetFixtureB()->GetUserData().pointer);
    if (!a || !b || a == b) return;
    const auto it = m_touching.find(PairKey(*a, *b));
    // Erasing at zero lets the next touch count from 1 again and so be reported. With two fixture
    // pairs touching, the first end leaves 1 and the pair still counts as met.
    if (it != m_touching.end() && --it->second <= 0) m_touching.erase(it);
}

// This bypasses m_touching: the caller must make sure that an overlap is queued once, as
// KinematicOverlapPass does with its list of previous keys.
void ContactDispatcher::QueueTriggerEnter(Collider2D& a, Collider2D& b) {
    Entry& entry = m_queue.emplace_back();
    entry.a = &a;
    entry.b = &b;
    entry.aTrigger = a.isTrigger();
    entry.bTrigger = b.isTrigger();
}

void ContactDispatcher::Dispatch() {
    if (m_queue.empty()) return;
    // An entry queued by a handler lands in m_queue and waits for the next Dispatch. Appending to
    // the vector being looped over could move its storage and break the loop.
    m_delivering.swap(m_queue);
    for (const Entry& entry : m_delivering) {
        Deliver(entry, true);
        Deliver(entry, false);
    }
    m_delivering.clear();
}

bool ContactDispatcher::CanReceive(const Collider2D& collider) {
    const GameObject& object = collider.gameObject();
    return collider.enabled() && object.activeInHierarchy() && !object.IsDestroyPending();
}

void ContactDispatcher::Deliver(const Entry& entry, bool toA) {
    Collider2D* receiver = (toA ? entry.a : entry.b).get();
    Collider2D* other = (toA ? entry.b : entry.a).get();
    if (!receiver || !other || !CanReceive(*receiver)) return;
    const bool trigger = entry.aTrigger || entry.bTrigger;
    const bool receiverIsTrigger = toA ? entry.aTrigger : entry.bTrigger;

    GameObject& own = receiver->gameObject();
    GameObject& bodyObject = BodyObjectOf(*receiver);
    GameObject* targets[2] = {receiverIsTrigger ? &own : &bodyObject,
                              receiverIsTrigger && &bodyObject != &own ? &bodyObject : nullptr};
    for (GameObject* target : targets) {
        if (!target) continue;
        for (Component* component : target->GetComponents<Component>()) {
            // Asked again before each component, because the handler just called may have disabled
            // or destroyed the receiver. Returning also drops the second target.
            if (!CanReceive(*receiver)) return;
            if (trigger) {
                CallHandler(*component, "OnTriggerEnter2D", [&] { component->OnTriggerEnter2D(*other); });
                continue;
            }
            Collision2D collision;
            collision.collider = other;
            collision.otherCollider = receiver;
            collision.rigidbody = other->attachedRigidbody();
            collision.otherRigidbody = receiver->attachedRigidbody();
            collision.gameObject = &other->gameObject();
            collision.transform = &other->transform();
            // The other body's velocity as seen from the receiver: with a moving at (3, 0) and b
            // at rest, a's side gets (-3, 0) and b's side (3, 0).
            collision.relativeVelocity = toA ? entry.velocityB - entry.velocityA : entry.velocityA - entry.velocityB;
            collision.contactCount = entry.pointCount;
            // Box2D's normal points from a to b; each side sees it pointing towards itself.
            const Vec2 normal = toA ? -entry.normal : entry.normal;
            for (int i = 0; i < entry.pointCount; ++i) {
                collision.contacts[size_t(i)] = {entry.points[size_t(i)], normal, entry.separations[size_t(i)]};
            }
            CallHandler(*component, "OnCollisionEnter2D", [&] { component->OnCollisionEnter2D(collision); });
        }
    }
}

}  // namespace engine

/*
 * Turns frame time into fixed Box2D steps and keeps scene objects and Box2D bodies in agreement
 * around each one. OnPhysics drives Step, which pulls moved transforms in, simulates, pushes
 * simulated poses out and dispatches contacts last. The body list is shared by these phases and is
 * kept sorted by hierarchy depth, lazily, through a dirty flag. Box2D calls back into this class
 * to filter contacts and to report joints and fixtures it destroys, and the reference tables turn
 * the numbers stored in its user data back into components.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

/// Accumulated time this close to a whole step counts as one: a frame of exactly 1/60 s in float must
/// not fall a hair short.
constexpr double kStepToleranceSeconds = 1e-6;

bool IsLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::kLayerCount; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : SceneService(scene) {
    m_layerMasks.fill(~0u);
    CreateBox2dWorld(b2Vec2(kDefaultGravity.x, kDefaultGravity.y));
}

// Also used to replace a world. The ground pointer is cleared first because its body dies with the
// old world. The ground's user data stays zero, so PhysicsBody::Of gives nullptr for it.
void PhysicsWorld::CreateBox2dWorld(b2Vec2 gravity) {
    m_ground = nullptr;
    m_world.reset();
    m_world = std::make_unique<b2World>(gravity);
    m_world->SetContactListener(&m_dispatcher);
    m_world->SetContactFilter(this);
    m_world->SetDestructionListener(this);
    const b2BodyDef ground;
    m_ground = m_world->CreateBody(&ground);
}

void PhysicsWorld::OnSceneUnloaded() {
    // The one body allowed here is the ground body, which CreateBox2dWorld makes itself.
    const bool empty = m_bodies.empty() && m_world->GetBodyCount() == 1 && m_world->GetJointCount() == 0 &&
                       m_ground->GetFixtureList() == nullptr && m_pendingJoints.empty();
    // Anything still registered may hold pointers into the current Box2D world, so that world must
    // then stay. When it is replaced, gravity is handed over, and the layer masks and step count
    // are left as they are.
    if (!empty || !m_colliders.Empty() || !m_joints.Empty()) return;
    CreateBox2dWorld(m_world->GetGravity());
    // The numbers handed out again in order: the order colliders are synced in follows them.
    m_colliders.Clear();
    m_joints.Clear();
    m_overlapPass = KinematicOverlapPass{};
    m_accumulatedSeconds = 0.0;
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysics() {
    m_accumulatedSeconds += Time::deltaTime;
    if (m_accumulatedSeconds + kStepToleranceSeconds < kFixedTimeStep) {
        // No step this frame; queries still see where things are.
        SyncTransforms();
        return;
    }
    // A frame of 0.04 s runs two steps and carries about 0.0067 s into the next frame. The
    // tolerance can leave the remainder a hair below zero, which the next frame's time absorbs.
    while (m_accumulatedSeconds + kStepToleranceSeconds >= kFixedTimeStep) {
        m_accumulatedSeconds -= kFixedTimeStep;
        Step();
    }
}

void PhysicsWorld::Step() {
    SyncTransforms();
    // Poses are remembered after the sync, so a body carried along by its object does not count as
    // moved by the step.
    for (PhysicsBody* body : m_bodies) {
        body->RememberPose();
        body->BeforeStep();
    }
    if (m_timeBox2DSteps) {
        const auto start = std::chrono::steady_clock::now();
        m_world->Step(kFixedTimeStep, kVelocityIterations, kPositionIterations);
        m_box2dStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        m_world->Step(kFixedTimeStep, kVelocityIterations, kPositionIterations);
    }
    m_overlapPass.Run(*this, m_dispatcher);
    WriteBackMovedBodies();
    ++m_stepCount;
    m_dispatcher.Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    for (PhysicsBody* body : m_bodies) {
        // The depth is recounted only for bodies whose object changed; the sort itself waits for
        // the next write-back.
        if (body->PullPose() && body->RefreshDepth()) m_bodyOrderDirty = true;
    }
    m_colliders.ForEach([](Collider2D& collider) { collider.SyncWithTransform(); });
    ConnectPendingJoints();
}

void PhysicsWorld::WriteBackMovedBodies() {
    if (m_bodyOrderDirty) {
        // A child's local pose is worked out from its parent's world matrix, so the parent must
        // already have its new pose. Written the other way round, the child would be dragged along
        // by the parent's later move.
        std::stable_sort(m_bodies.begin(), m_bodies.end(),
                         [](const PhysicsBody* a, const PhysicsBody* b) { return a->depth() < b->depth(); });
        m_bodyOrderDirty = false;
    }
    // The sleep bookkeeping rides along: it reads and shows only awake states, which neither the
    // overlap pass nor the write-back looks at.
    for (PhysicsBody* body : m_bodies) {
        body->AfterStep();
        const b2Body& b = body->body();
        // MovedSinceRemembered compares exactly, so a body at rest leaves its transform, and thus
        // its version, untouched.
        if (b.GetType() != b2_staticBody && b.IsEnabled() && body->MovedSinceRemembered()) body->PushPose();
    }
}

void PhysicsWorld::ConnectPendingJoints() {
    if (m_pendingJoints.empty()) return;
    // Swapping the list out first means a joint requested during Connect lands in the emptied
    // member list and waits for the next sync, instead of growing the vector being looped over.
    std::vector<Ref<HingeJoint2D>> pending;
    pending.swap(m_pendingJoints);
    for (const Ref<HingeJoint2D>& joint : pending) {
        if (joint) joint->Connect();
    }
}

void PhysicsWorld::RequestJoint(HingeJoint2D& joint) { m_pendingJoints.emplace_back(joint); }

void PhysicsWorld::AddBody(PhysicsBody& body) {
    m_bodies.push_back(&body);
    m_bodyOrderDirty = true;
}

// Erasing keeps the order of the remaining bodies, so no new sort is needed.
void PhysicsWorld::RemoveBody(PhysicsBody& body) { std::erase(m_bodies, &body); }

void PhysicsWorld::OnRigidbodyAwake(Rigidbody2D& rigidbody) {
    // Colliders below that stood on their own, or on a body further up, now belong to this one.
    m_colliders.ForEach([&](Collider2D& collider) {
        // The parent lookup leaves alone a collider that has a nearer Rigidbody2D between it and
        // this one. Colliders are only marked here, not reattached.
        if (collider.m_rigidbody != &rigidbody && collider.transform().IsChildOf(rigidbody.transform()) &&
            collider.gameObject().GetComponentInParent<Rigidbody2D>() == &rigidbody) {
            collider.m_attachmentDirty = true;
        }
    });
}

void PhysicsWorld::OnRigidbodyGone(Rigidbody2D& rigidbody) {
    m_colliders.ForEach([&](Collider2D& collider) {
        if (collider.m_rigidbody == &rigidbody) collider.LoseBody();
    });
}

std::uintptr_t PhysicsWorld::AddCollider(Collider2D& collider) { return m_colliders.Add(collider); }

std::uintptr_t PhysicsWorld::AddJoint(HingeJoint2D& joint) { return m_joints.Add(joint); }

// More than a query: a pair that passes the layer test is also announced to both bodies, which may
// change their awake state. Rejected pairs return before that, so they wake nothing.
bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    const Collider2D* a = ColliderOf(*fixtureA);
    const Collider2D* b = ColliderOf(*fixtureB);
    if (!a || !b || !LayersMeet(a->layer(), b->layer())) return false;
    // Box2D asks before it makes a contact, and updates it in this very step.
    b2Body& bodyA = *fixtureA->GetBody();
    b2Body& bodyB = *fixtureB->GetBody();
    if (PhysicsBody* body = PhysicsBody::Of(bodyA)) body->OnNewContact(bodyB);
    // If the first call has just shown body A awake, this one finds A awake and leaves B as it is;
    // one awake body is enough for the contact to be updated.
    if (PhysicsBody* body = PhysicsBody::Of(bodyB)) body->OnNewContact(bodyA);
    return true;
}

bool PhysicsWorld::FixturesMeet(const b2Fixture& a, const b2Fixture& b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb || !LayersMeet(ca->layer(), cb->layer())) return false;
    // Box2D lists a joint on both of its bodies, so walking one list suffices. A single joint that
    // forbids collision rules the pair out, even if others between the same bodies allow it.
    for (const b2JointEdge* edge = a.GetBody()->GetJointList(); edge; edge = edge->next) {
        if (edge->other == b.GetBody() && !edge->joint->GetCollideConnected()) return false;
    }
    return true;
}

// Box2D calls this for joints that go because one of their bodies is destroyed, not for those
// removed through DestroyJoint.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    if (HingeJoint2D* hinge = m_joints.Get(joint->GetUserData().pointer)) hinge->OnJointLost();
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* collider = ColliderOf(*fixture)) collider->ForgetFixture(fixture);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!IsLayer(layerA) || !IsLayer(layerB)) {
        Log::Error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(layerA) + " and " + std::to_string(layerB));
        return;
    }
    // Both rows are written to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 of
    // row 3 and bit 3 of row 5.
    const auto set = [&](int row, int column) {
        if (ignore) {
            m_layerMasks[size_t(row)] &= ~(1u << column);
        } else {
            m_layerMasks[size_t(row)] |= 1u << column;
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    RefilterAll();
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // The range checks come first because LayersMeet indexes and shifts unchecked; a layer out of
    // range reads as not ignored.
    return IsLayer(layerA) && IsLayer(layerB) && !LayersMeet(layerA, layerB);
}

void PhysicsWorld::RefilterAll() {
    // Box2D re-asks the contact filter for flagged contacts and pairs up touched proxies anew.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = m_world->GetGravity();
    return {g.x, g.y};
}

// Box2D only stores the new value: bodies already asleep stay asleep until something wakes them.
void PhysicsWorld::SetGravity(Vec2 metresPerSecondSquared) {
    m_world->SetGravity({metresPerSecondSquared.x, metresPerSecondSquared.y});
}

}  // namespace engine

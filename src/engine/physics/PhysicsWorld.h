#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/core/SceneService.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/KinematicOverlapPass.h"
#include "engine/physics/RefTable.h"

namespace engine {

class Collider2D;
class HingeJoint2D;
class PhysicsBody;
class Rigidbody2D;

/// The scene's 2D physics, reached with scene.GetService<PhysicsWorld>(): one Box2D world in metres
/// with gravity (0, −9.8) m/s². Each frame (frame step 3) it counts scaled game time and runs one fixed
/// step per 1/60 s accumulated, none while the time scale is 0. One step:
/// 1. sync: objects that were moved carry their bodies along (kinematic and static bodies follow their
///    transform this way; so does a dynamic body its code moved), colliders follow new scales,
///    parents and layers, pending hinges are made;
/// 2. Box2D steps (8 velocity, 3 position iterations);
/// 3. the kinematic overlap pass finds the trigger overlaps Box2D does not make;
/// 4. every body the step moved writes its pose back to its object, parents before children;
/// 5. the contacts that began are delivered (see ContactDispatcher). Handlers thus see the new poses,
///    and whatever they move is picked up by the next sync.
/// Layers: two colliders meet only if the layer collision matrix lets their objects' layers meet
/// (all pairs do by default).
class PhysicsWorld : public SceneService, private b2ContactFilter, private b2DestructionListener {
public:
    static constexpr float kFixedTimeStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr int kLayerCount = 32;
    static constexpr Vec2 kDefaultGravity{0.0f, -9.8f};

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnPhysics() override;
    /// A scene left behind with no body, collider or hinge kept starts the next one on a fresh Box2D
    /// world, with fresh collider numbers and no time carried over, so what a scene does cannot
    /// depend on the scenes before it (Box2D's broad phase and contact order, and the order colliders
    /// are synced in, keep a memory of every body that ever was).
    void OnSceneUnloaded() override;
    /// One fixed step now, as described above. The frame loop steps through OnPhysics; tools and
    /// benchmarks may call this directly.
    void Step();
    /// Brings bodies and colliders up to date with the scene without stepping. Queries call it first.
    void SyncTransforms();

    /// Whether colliders on layers a and b (0..31) pass through each other; symmetric.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersMeet(int layerA, int layerB) const { return (m_layerMasks[size_t(layerA)] >> layerB) & 1u; }
    /// Bit b set: colliders on `layer` meet colliders on layer b.
    std::uint32_t LayerMask(int layer) const { return m_layerMasks[size_t(layer)]; }

    /// World gravity in m/s².
    Vec2 gravity() const;
    void SetGravity(Vec2 metresPerSecondSquared);
    /// Fixed steps run so far.
    std::int64_t stepCount() const { return m_stepCount; }
    /// Off by default. On: every b2World::Step is timed on the steady clock (two clock reads a step),
    /// so that a measurement can tell Box2D's share of a frame from the engine's.
    void SetTimeBox2DSteps(bool on) { m_timeBox2DSteps = on; }
    /// Wall-clock seconds spent inside b2World::Step while timing was on.
    double box2dStepSeconds() const { return m_box2dStepSeconds; }

    /// The Box2D world, for engine queries; game code uses the components.
    b2World& box2d() { return *m_world; }
    const b2World& box2d() const { return *m_world; }
    /// The collider a fixture belongs to, or nullptr. Inline: the overlap pass and the contact filter
    /// ask it for every fixture they see.
    Collider2D* ColliderOf(const b2Fixture& fixture) const {
        // Box2D 2.4 offers the user data of a fixture through a non-const accessor only.
        return m_colliders.Get(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
    }
    /// The layer matrix and Box2D's joint rule for two fixtures (used where Box2D makes no contact).
    bool FixturesMeet(const b2Fixture& a, const b2Fixture& b) const;

private:
    friend class PhysicsBody;
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class HingeJoint2D;
    friend class KinematicOverlapPass;

    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    const std::vector<PhysicsBody*>& bodies() const { return m_bodies; }
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);
    std::uintptr_t AddCollider(Collider2D& collider);
    void RemoveCollider(std::uintptr_t id) { m_colliders.Remove(id); }
    std::uintptr_t AddJoint(HingeJoint2D& joint);
    void RemoveJoint(std::uintptr_t id) { m_joints.Remove(id); }
    /// The hinge is made at the next sync, when every body it needs is in place.
    void RequestJoint(HingeJoint2D& joint);
    void ForgetOverlaps(const Collider2D& collider) { m_overlapPass.Forget(collider); }
    void OnRigidbodyAwake(Rigidbody2D& rigidbody);
    void OnRigidbodyGone(Rigidbody2D& rigidbody);
    /// The static body at the origin that hinges without a connected body hold on to.
    b2Body& groundBody() { return *m_ground; }

    void ConnectPendingJoints();
    void WriteBackMovedBodies();
    void RefilterAll();
    void CreateBox2dWorld(b2Vec2 gravity);

    RefTable<Collider2D> m_colliders;
    RefTable<HingeJoint2D> m_joints;
    ContactDispatcher m_dispatcher{m_colliders};
    KinematicOverlapPass m_overlapPass;
    std::vector<PhysicsBody*> m_bodies;
    bool m_bodyOrderDirty = false;
    std::vector<Ref<HingeJoint2D>> m_pendingJoints;
    std::array<std::uint32_t, kLayerCount> m_layerMasks;
    double m_accumulatedSeconds = 0.0;
    std::int64_t m_stepCount = 0;
    bool m_timeBox2DSteps = false;
    double m_box2dStepSeconds = 0.0;
    // Last, so that it goes first: nothing may outlive the Box2D world that points into it.
    std::unique_ptr<b2World> m_world;
    b2Body* m_ground = nullptr;
};

}  // namespace engine

#pragma once
#include <box2d/box2d.h>

#include "engine/core/GameObject.h"

namespace engine {

class PhysicsWorld;

/// Where an object stands in the physics plane: its world x and y, and the angle of its x axis in
/// radians (a y turn of 180 degrees mirrors the object; its colliders then carry the mirror).
struct PlanarPose {
    b2Vec2 position;
    float angle = 0.0f;

    static PlanarPose Of(const Transform& transform);
};

/// One Box2D body and the scene object whose pose it shares: the body of a Rigidbody2D, or the private
/// static body of a collider that has no Rigidbody2D above it. Before a step the world pulls the
/// object's pose into the body when the object was moved; after it, the world pushes the pose of a
/// body that moved back to the object. Internal to the physics library.
///
/// A kinematic body that stands still (no velocity), carries only triggers and has no joints cannot
/// move anything or be moved by Box2D's solver, yet Box2D 2.4 solves an island for it and moves its
/// broad-phase boxes again every step it is awake, and teleporting it (an animated part) wakes it each
/// time. Such a body is "free-standing": the engine keeps its awake state and the countdown to sleep
/// exactly as Box2D would run them, and shows Box2D an awake body only where that state is read,
/// which is a contact with a sleeping body (Box2D updates a contact only while one of its bodies is
/// awake). Every contact and trigger begins and ends on the step it would with Box2D's own bookkeeping.
/// One difference remains: a hinge made on such a body while it is awake restarts its countdown.
class PhysicsBody {
public:
    PhysicsBody(PhysicsWorld& world, GameObject& owner, b2BodyType type, bool enabled);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    b2Body& body() const { return *m_body; }
    GameObject& owner() const { return m_owner; }
    /// The owner's world position and rotation as a frame without scale: colliders express their
    /// outlines in it.
    b2Transform OwnerFrame() const;

    /// Moves the body to its object if the object moved since the last sync (woken, velocity kept).
    /// True if the object's world matrix changed at all. Inline: most bodies are asked every step
    /// and have not moved.
    bool PullPose() { return m_owner.transform.version() != m_syncedVersion && PullMovedPose(); }
    /// Records the pose before a step, so that the world can tell whether the step moved the body.
    void RememberPose() { m_before = m_body->GetTransform(); }
    bool MovedSinceRemembered() const {
        const b2Transform& now = m_body->GetTransform();
        return now.p.x != m_before.p.x || now.p.y != m_before.p.y || now.q.s != m_before.q.s || now.q.c != m_before.q.c;
    }
    /// Writes the body's pose to its object: world x, y and the turn about z; the object's depth, its
    /// tilt out of the plane and its scale stay.
    void PushPose();
    /// True if the object was last seen at `version` and has been moved since by PushPose alone:
    /// a rigid move by the simulation, which changes nothing about the outlines on it.
    bool MovedOnlyBySimulationSince(unsigned version) const;

    /// Box2D's view of whether the body is awake; for a free-standing body, the engine's.
    bool IsAwake() const { return m_freeStanding ? m_awake || WokenByBox2D() : m_body->IsAwake(); }
    /// Wakes the body and restarts its countdown to sleep.
    void Wake();
    /// Before a step: whether the body is free-standing now, and if so, whether Box2D must see it awake.
    /// Inline: only an enabled kinematic body can become free-standing, and most bodies are not.
    void BeforeStep() {
        if (m_freeStanding || (m_body->GetType() == b2_kinematicBody && m_body->IsEnabled())) UpdateFreeStanding();
    }
    /// After a step: the countdown to sleep Box2D would have run for a free-standing body.
    void AfterStep() {
        if (m_freeStanding) CountDownToSleep();
    }
    /// Box2D is about to make a contact between this body and other: a free-standing body that is
    /// awake is shown awake to Box2D if the contact would otherwise not be updated.
    void OnNewContact(const b2Body& other);
    /// The PhysicsBody that owns a Box2D body, or nullptr (the world's ground body).
    static PhysicsBody* Of(b2Body& body) { return reinterpret_cast<PhysicsBody*>(body.GetUserData().pointer); }

    /// How many ancestors the owner has: the world writes parents back before their children.
    int depth() const { return m_depth; }
    /// Re-counts the depth; true if it changed.
    bool RefreshDepth();

private:
    bool PullMovedPose();

    PhysicsWorld& m_world;
    GameObject& m_owner;
    b2Body* m_body = nullptr;
    unsigned m_syncedVersion = 0;
    /// The version PushPose started from, valid until the object is moved by anything else.
    unsigned m_pushedFrom = 0;
    bool m_pushValid = false;
    b2Transform m_before;
    int m_depth = 0;
    bool m_reportedBadPose = false;

    bool IsFreeStandingNow() const;
    void UpdateFreeStanding();
    void CountDownToSleep();
    /// Box2D woke a free-standing body by itself since the engine last showed it (a velocity set and
    /// taken back, a new type): that is a wake like any other.
    bool WokenByBox2D() const { return m_body->IsAwake() && !m_shownAwake; }
    bool TouchesSleepingBody() const;
    /// Shows the body to Box2D awake or asleep; a free-standing body's own state stays.
    void ShowAwake(bool awake);

    bool m_freeStanding = false;
    /// While free-standing: the body's awake state and its time awake without a wake, in seconds.
    bool m_awake = true;
    float m_awakeSeconds = 0.0f;
    /// While free-standing: whether the engine shows Box2D this body awake.
    bool m_shownAwake = false;
};

}  // namespace engine

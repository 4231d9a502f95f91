#pragma once
#include <box2d/box2d.h>

namespace engine {

class GameObject;
class PhysicsWorld;
class Transform;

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
    /// True if the object's world matrix changed at all.
    bool PullPose();
    /// Records the pose before a step, so that the world can tell whether the step moved the body.
    void RememberPose() { m_before = m_body->GetTransform(); }
    bool MovedSinceRemembered() const;
    /// Writes the body's pose to its object: world x, y and the turn about z; the object's depth, its
    /// tilt out of the plane and its scale stay.
    void PushPose();
    /// True if the object was last seen at `version` and has been moved since by PushPose alone:
    /// a rigid move by the simulation, which changes nothing about the outlines on it.
    bool MovedOnlyBySimulationSince(unsigned version) const;

    /// How many ancestors the owner has: the world writes parents back before their children.
    int depth() const { return m_depth; }
    /// Re-counts the depth; true if it changed.
    bool RefreshDepth();

private:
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
};

}  // namespace engine

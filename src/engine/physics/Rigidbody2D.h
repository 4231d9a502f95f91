#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

/// How a body moves. Dynamic: gravity, forces and contacts move it, and it moves its object.
/// Kinematic: it follows its object's transform (or its own velocity) and pushes dynamic bodies aside,
/// nothing pushes it. Static: it never moves on its own and follows its object when the object is moved.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Force: a force in newtons over the next fixed step (Δv = F/m × 1/60 s). Impulse: an instant change
/// of momentum in newton-seconds (Δv = J/m).
enum class ForceMode2D { Force, Impulse };

/// A Box2D body for this object and every collider on it or below it that has no body of its own.
/// Metres, seconds, kilograms, degrees. The body lives from the object's first activation until the
/// component is destroyed; while the object is inactive, the component disabled or `simulated` off,
/// it takes no part in the simulation (it keeps its velocity).
class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_type; }
    /// Changes the type where the object stands now. A body that becomes kinematic or static stops
    /// (velocity 0) and from then on goes where its transform is put.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return m_type == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetIsKinematic(bool kinematic);

    /// Linear velocity in m/s. Static bodies ignore it.
    Vec2 velocity() const;
    void SetVelocity(Vec2 metresPerSecond);
    /// Turning speed in degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplies the world's gravity for this body (1: normal, 0: floats, 3: falls at 29.4 m/s²).
    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    /// Mass in kilograms, above 0, spread over the colliders' area. Default 1.
    float mass() const { return m_mass; }
    void SetMass(float kilograms);
    /// Linear damping per second, >= 0 (0: none). Unity calls it drag.
    float drag() const { return m_drag; }
    void SetDrag(float perSecond);
    /// Angular damping per second, >= 0. Default 0.05.
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float perSecond);
    /// A body with frozen rotation never turns.
    bool freezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool frozen);
    /// Off: the body and its colliders leave the simulation (no contacts, no queries) until switched on.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);

    /// Pushes a dynamic body through its centre of mass; kinematic and static bodies ignore it, and so
    /// does a body whose object was never active.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// The body's pose as of the last physics step or sync: world position in metres, angle in degrees.
    Vec2 position() const;
    float rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider2D;
    friend class HingeJoint2D;
    friend class PhysicsWorld;

    PhysicsBody& EnsureBody();
    PhysicsBody* body() const { return m_body.get(); }
    /// Box2D derives mass from the fixtures; this scales it to `mass`, keeping the distribution.
    void RefreshMass();
    void RefreshEnabled();
    void ReleaseBody();

    RigidbodyType2D m_type;
    Vec2 m_velocity{};
    float m_angularVelocity = 0.0f;
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    bool m_simulated = true;
    PhysicsWorld* m_world = nullptr;
    std::unique_ptr<PhysicsBody> m_body;
};

}  // namespace engine

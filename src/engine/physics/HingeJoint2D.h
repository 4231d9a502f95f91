#pragma once
#include <cstdint>

#include <box2d/box2d.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Angle range of a hinge, in degrees, measured from the reference angle (min <= max).
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 0.0f;
};

/// Pins this object's Rigidbody2D (which it needs on the same object) to the connected body, or to a
/// fixed point of the world when there is none, so that the two turn about one shared point. The
/// joint holds while the component is enabled and its object active; it takes effect at the next
/// physics step. If either body is destroyed the joint stays off.
class HingeJoint2D : public Component {
public:
    HingeJoint2D() = default;
    ~HingeJoint2D() override;

    /// The hinge point in this object's local space (metres before its scale).
    Vec2 anchor() const { return m_anchor; }
    void SetAnchor(Vec2 localPoint);
    Rigidbody2D* connectedBody() const { return m_connectedBody.get(); }
    /// nullptr: the hinge point is fixed in the world.
    void SetConnectedBody(Rigidbody2D* body);
    /// The hinge point in the connected object's local space, or in world space without a connected
    /// body. While autoConfigureConnectedAnchor is on, it is taken from `anchor` each time the joint
    /// is made, so the bodies do not jump together.
    Vec2 connectedAnchor() const { return m_connectedAnchor; }
    void SetConnectedAnchor(Vec2 point);
    bool autoConfigureConnectedAnchor() const { return m_autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool automatic);

    bool useLimits() const { return m_useLimits; }
    void SetUseLimits(bool use);
    const JointAngleLimits2D& limits() const { return m_limits; }
    void SetLimits(JointAngleLimits2D degrees);
    /// Whether the two bodies may still collide with each other (off by default).
    bool enableCollision() const { return m_enableCollision; }
    void SetEnableCollision(bool collide);

    /// The angle of this body relative to the connected one at which jointAngle reads 0, in degrees:
    /// their relative angle when the joint woke or was given its connected body.
    float referenceAngle() const { return m_referenceAngle * kRadToDeg; }
    /// This body's turn about the hinge relative to the reference angle, in degrees (0 while not held).
    float jointAngle() const;
    /// True while Box2D holds the joint.
    bool isConnected() const { return m_joint != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    /// Makes the Box2D joint (the world calls it once the bodies are in place).
    void Connect();
    void Disconnect();
    /// Box2D destroyed the joint together with one of its bodies.
    void OnJointLost() { m_joint = nullptr; }
    void Reconnect();
    void CaptureReferenceAngle();

    Vec2 m_anchor{};
    Ref<Rigidbody2D> m_connectedBody;
    bool m_hasConnectedBody = false;
    Vec2 m_connectedAnchor{};
    bool m_autoConfigure = true;
    bool m_useLimits = false;
    JointAngleLimits2D m_limits;
    bool m_enableCollision = false;
    float m_referenceAngle = 0.0f;

    PhysicsWorld* m_world = nullptr;
    std::uintptr_t m_id = 0;
    b2Joint* m_joint = nullptr;
    bool m_reportedNoBody = false;
};

}  // namespace engine

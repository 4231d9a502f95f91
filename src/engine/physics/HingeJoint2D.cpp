/*
 * Keeps one Box2D revolute joint in line with the component's settings. OnEnable registers with
 * the world and merely requests the joint; the world calls Connect later, which builds it from the
 * poses of that moment. Anchor, body and collision changes go through Reconnect, which drops the
 * joint and requests a new one, while limits are changed on the live joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kTurn = 2.0f * 3.14159265358979323846f;

b2RevoluteJoint* AsRevolute(b2Joint* joint) { return static_cast<b2RevoluteJoint*>(joint); }

}  // namespace

HingeJoint2D::~HingeJoint2D() { Disconnect(); }

void HingeJoint2D::Awake() { CaptureReferenceAngle(); }

void HingeJoint2D::OnEnable() {
    m_world = &scene().GetService<PhysicsWorld>();
    // An id of 0 means not registered, so enabling again cannot register twice. Connect stores the
    // id in the joint's user data, so it has to exist before the joint is requested.
    if (!m_id) m_id = m_world->AddJoint(*this);
    m_world->RequestJoint(*this);
}

void HingeJoint2D::OnDisable() { Disconnect(); }

void HingeJoint2D::OnDestroy() { Disconnect(); }

void HingeJoint2D::CaptureReferenceAngle() {
    const Rigidbody2D* other = m_connectedBody.get();
    const float own = PlanarPose::Of(transform()).angle;
    const float base = other ? PlanarPose::Of(other->transform()).angle : 0.0f;
    // Wraps the difference into half a turn either way: own 170 and base -170 degrees differ by
    // 340, which becomes -20.
    m_referenceAngle = std::remainder(own - base, kTurn);
}

void HingeJoint2D::Connect() {
    if (m_joint || !isActiveAndEnabled()) return;
    Rigidbody2D* own = GetComponent<Rigidbody2D>();
    if (!own) {
        if (!m_reportedNoBody) {
            Log::Error("HingeJoint2D on '" + gameObject().name + "' needs a Rigidbody2D on the same object");
            m_reportedNoBody = true;
        }
        return;
    }
    Rigidbody2D* other = m_connectedBody.get();
    // The flag tells a destroyed body from none chosen. A null pointer alone would fall through to
    // the ground body and pin this object to the world.
    if (m_hasConnectedBody && !other) return;  // the connected body was destroyed: nothing to hold on to
    if (other == own) {
        Log::Error("HingeJoint2D on '" + gameObject().name + "' is connected to its own body");
        return;
    }
    b2Body& bodyB = own->EnsureBody().body();
    b2Body& bodyA = other ? other->EnsureBody().body() : m_world->groundBody();
    const Vec3 worldAnchor = transform().TransformPoint({m_anchor.x, m_anchor.y, 0.0f});
    // Derived from this side's anchor so that both anchors name one world point. For a connected
    // object at (2, 0), unrotated and unscaled, a world anchor of (3, 1) gives (1, 1).
    if (m_autoConfigure) {
        m_connectedAnchor = other ? other->transform().InverseTransformPoint(worldAnchor).xy() : worldAnchor.xy();
    }
    const Vec2 worldConnected =
        other ? other->transform().TransformPoint({m_connectedAnchor.x, m_connectedAnchor.y, 0.0f}).xy() : m_connectedAnchor;

    b2RevoluteJointDef def;
    // Box2D measures the joint angle as B's minus A's. With this object as B, that matches the own
    // minus base order in CaptureReferenceAngle; swapping the bodies would flip the sign of
    // jointAngle and of the limits.
    def.bodyA = &bodyA;
    def.bodyB = &bodyB;
    def.localAnchorA = bodyA.GetLocalPoint({worldConnected.x, worldConnected.y});
    def.localAnchorB = bodyB.GetLocalPoint({worldAnchor.x, worldAnchor.y});
    def.referenceAngle = m_referenceAngle;
    def.enableLimit = m_useLimits;
    def.lowerAngle = m_limits.min * kDegToRad;
    def.upperAngle = m_limits.max * kDegToRad;
    def.collideConnected = m_enableCollision;
    def.userData.pointer = m_id;
    m_joint = m_world->box2d().CreateJoint(&def);
}

// Reached from disable, destroy and the destructor, so it must bear repeated calls: the joint and
// the id are each cleared once released.
void HingeJoint2D::Disconnect() {
    if (!m_world) return;
    if (m_joint) {
        m_world->box2d().DestroyJoint(m_joint);
        m_joint = nullptr;
    }
    if (m_id) {
        m_world->RemoveJoint(m_id);
        m_id = 0;
    }
}

// Unlike Disconnect, this keeps the registration. Until the world calls Connect again there is no
// joint and jointAngle reads 0. Before the first OnEnable the setters just store their values.
void HingeJoint2D::Reconnect() {
    if (!m_world) return;
    if (m_joint) {
        m_world->box2d().DestroyJoint(m_joint);
        m_joint = nullptr;
    }
    if (isActiveAndEnabled()) m_world->RequestJoint(*this);
}

void HingeJoint2D::SetAnchor(Vec2 localPoint) {
    m_anchor = localPoint;
    Reconnect();
}

void HingeJoint2D::SetConnectedBody(Rigidbody2D* body) {
    m_connectedBody = body;
    m_hasConnectedBody = body != nullptr;
    CaptureReferenceAngle();
    Reconnect();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 point) {
    m_connectedAnchor = point;
    m_autoConfigure = false;
    Reconnect();
}

void HingeJoint2D::SetAutoConfigureConnectedAnchor(bool automatic) {
    m_autoConfigure = automatic;
    Reconnect();
}

void HingeJoint2D::SetUseLimits(bool use) {
    m_useLimits = use;
    if (m_joint) AsRevolute(m_joint)->EnableLimit(use);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D degrees) {
    if (degrees.min > degrees.max) {
        Log::Error("HingeJoint2D on '" + gameObject().name + "': limits min is above max; they are swapped");
        // Box2D asserts that the lower limit is not above the upper one; 30 and -30 become -30 to
        // 30.
        std::swap(degrees.min, degrees.max);
    }
    m_limits = degrees;
    if (m_joint) AsRevolute(m_joint)->SetLimits(degrees.min * kDegToRad, degrees.max * kDegToRad);
}

void HingeJoint2D::SetEnableCollision(bool collide) {
    m_enableCollision = collide;
    Reconnect();
}

float HingeJoint2D::jointAngle() const { return m_joint ? AsRevolute(m_joint)->GetJointAngle() * kRadToDeg : 0.0f; }

}  // namespace engine

#include "engine/physics/PhysicsBody.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kTurn = 2.0f * 3.14159265358979323846f;
/// Poses closer than this (metres, radians) count as the same: a parent marked dirty without moving
/// must not wake the bodies below it.
constexpr float kPoseTolerance = 1e-6f;

/// The angle equal to `angle` modulo a full turn that lies nearest to `reference`: a body keeps its
/// count of turns, which hinge limits compare.
float NearestEquivalentAngle(float angle, float reference) {
    return angle + kTurn * std::round((reference - angle) / kTurn);
}

float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    return a;
}

bool IsFinite(const PlanarPose& pose) {
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.angle);
}

/// Turns the transform about the world z axis until its x axis has the body's angle; whatever the
/// object's tilt, mirror or parents, only the turn in the plane changes.
void TurnInPlane(Transform& transform, float bodyAngle) {
    const float delta = std::remainder(bodyAngle - PlanarPose::Of(transform).angle, kTurn);
    if (std::abs(delta) > kPoseTolerance) {
        transform.SetRotation(Quat::AngleAxis(delta * kRadToDeg, {0, 0, 1}) * transform.rotation());
    }
}

}  // namespace

PlanarPose PlanarPose::Of(const Transform& transform) {
    const Mat4& m = transform.localToWorldMatrix();
    return {b2Vec2(m.m[12], m.m[13]), std::atan2(m.m[1], m.m[0])};
}

PhysicsBody::PhysicsBody(PhysicsWorld& world, GameObject& owner, b2BodyType type, bool enabled)
    : m_world(world), m_owner(owner) {
    const PlanarPose pose = PlanarPose::Of(owner.transform);
    b2BodyDef def;
    def.type = type;
    if (IsFinite(pose)) {
        def.position = pose.position;
        def.angle = pose.angle;
    }
    def.enabled = enabled;
    m_body = world.box2d().CreateBody(&def);
    m_syncedVersion = owner.transform.version();
    m_before = m_body->GetTransform();
    RefreshDepth();
    world.AddBody(*this);
}

PhysicsBody::~PhysicsBody() {
    m_world.RemoveBody(*this);
    m_world.box2d().DestroyBody(m_body);
}

b2Transform PhysicsBody::OwnerFrame() const {
    const PlanarPose pose = PlanarPose::Of(m_owner.transform);
    return b2Transform(pose.position, b2Rot(pose.angle));
}

bool PhysicsBody::PullPose() {
    const Transform& transform = m_owner.transform;
    if (transform.version() == m_syncedVersion) return false;
    m_syncedVersion = transform.version();
    const PlanarPose pose = PlanarPose::Of(transform);
    if (!IsFinite(pose)) {
        if (!m_reportedBadPose) {
            Log::Error("physics: '" + m_owner.name + "' has a position or rotation that is not a number; its body stays where it was");
            m_reportedBadPose = true;
        }
        return true;
    }
    const float current = m_body->GetAngle();
    const float angle = NearestEquivalentAngle(pose.angle, current);
    const b2Vec2 shift = pose.position - m_body->GetPosition();
    if (std::abs(shift.x) > kPoseTolerance || std::abs(shift.y) > kPoseTolerance ||
        std::abs(angle - current) > kPoseTolerance) {
        m_body->SetTransform(pose.position, angle);
        if (m_body->GetType() != b2_staticBody) m_body->SetAwake(true);
    }
    return true;
}

bool PhysicsBody::MovedSinceRemembered() const {
    const b2Transform& now = m_body->GetTransform();
    return now.p.x != m_before.p.x || now.p.y != m_before.p.y || now.q.s != m_before.q.s || now.q.c != m_before.q.c;
}

void PhysicsBody::PushPose() {
    Transform& transform = m_owner.transform;
    const b2Vec2 position = m_body->GetPosition();
    const float angle = m_body->GetAngle();
    const Vec3 euler = transform.localEulerAngles();
    if (!transform.parent() && euler.x == 0.0f && euler.y == 0.0f) {
        // The common case, written exactly: a root object that lies in the plane.
        transform.SetLocalPosition({position.x, position.y, transform.localPosition().z});
        transform.SetLocalEulerAngles({0.0f, 0.0f, Wrap360(angle * kRadToDeg)});
    } else {
        TurnInPlane(transform, angle);
        transform.SetPosition({position.x, position.y, transform.position().z});
    }
    m_syncedVersion = transform.version();
}

bool PhysicsBody::RefreshDepth() {
    int depth = 0;
    for (const Transform* t = m_owner.transform.parent(); t; t = t->parent()) ++depth;
    const bool changed = depth != m_depth;
    m_depth = depth;
    return changed;
}

}  // namespace engine

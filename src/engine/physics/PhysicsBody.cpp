#include "engine/physics/PhysicsBody.h"

#include <cmath>
#include <cstdint>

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

/// Euler angles closer than this (degrees) to 0 or 180 count as lying in the plane.
constexpr float kPlanarEulerTolerance = 1e-3f;

bool Near(float value, float target) { return std::abs(value - target) <= kPlanarEulerTolerance; }

/// Turns the transform about the world z axis until its x axis has the body's angle; whatever the
/// object's tilt, mirror or parents, only the turn in the plane changes.
void TurnInPlane(Transform& transform, float bodyAngle) {
    const float delta = std::remainder(bodyAngle - PlanarPose::Of(transform).angle, kTurn);
    if (std::abs(delta) > kPoseTolerance) {
        transform.SetRotation(Quat::AngleAxis(delta * kRadToDeg, {0, 0, 1}) * transform.rotation());
    }
}

/// Writes the pose as local values directly when everything lies in the plane: the object turned only
/// about z (perhaps mirrored by a y turn of 180 degrees) under a parent whose world matrix turns,
/// scales evenly and perhaps mirrors within the plane. That is every ragdoll part; false otherwise.
bool PushPlanar(Transform& transform, b2Vec2 position, float angle) {
    const Vec3 euler = transform.localEulerAngles();
    const bool mirrored = Near(std::abs(euler.y), 180.0f);
    if (!Near(euler.x, 0.0f) || !(mirrored || Near(euler.y, 0.0f))) return false;
    float parentAngle = 0.0f;
    bool parentMirrored = false;
    Vec2 local{position.x, position.y};
    if (const Transform* parent = transform.parent()) {
        const Mat4& m = parent->localToWorldMatrix();
        if (std::abs(m.m[2]) > kPoseTolerance || std::abs(m.m[6]) > kPoseTolerance || std::abs(m.m[8]) > kPoseTolerance ||
            std::abs(m.m[9]) > kPoseTolerance) {
            return false;  // tilted out of the plane
        }
        const float a = m.m[0], b = m.m[1], c = m.m[4], d = m.m[5];
        const float det = a * d - b * c;
        const float lengthX = a * a + b * b, lengthY = c * c + d * d;
        const float evenness = 1e-4f * lengthX;
        if (!(std::abs(det) > 1e-12f) || std::abs(lengthX - lengthY) > evenness || std::abs(a * c + b * d) > evenness) {
            return false;  // uneven scale or shear
        }
        parentAngle = std::atan2(b, a);
        parentMirrored = det < 0.0f;
        const float wx = position.x - m.m[12], wy = position.y - m.m[13];
        local = {(d * wx - c * wy) / det, (-b * wx + a * wy) / det};
    }
    // The world x axis of the object lies at parentAngle ± z (each mirror turns the sign, a mirrored
    // parent adds a half turn); solved here for the local z that puts it at the body's angle.
    const float pi = 0.5f * kTurn;
    const float z = mirrored == parentMirrored ? angle - parentAngle + (parentMirrored ? pi : 0.0f)
                                               : parentAngle - angle + (mirrored ? pi : 0.0f);
    transform.SetLocalPositionAndEulerAngles({local.x, local.y, transform.localPosition().z},
                                             {euler.x, euler.y, Wrap360(z * kRadToDeg)});
    return true;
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
    // The body dies with this object, so the pointer never outlives it.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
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
    // The x axis, normalised, is the frame's rotation: no need to go through an angle.
    const Mat4& m = m_owner.transform.localToWorldMatrix();
    const float length = std::hypot(m.m[0], m.m[1]);
    b2Transform frame;
    frame.p.Set(m.m[12], m.m[13]);
    if (length > 0.0f) {
        frame.q.c = m.m[0] / length;
        frame.q.s = m.m[1] / length;
    } else {
        frame.q.SetIdentity();
    }
    return frame;
}

bool PhysicsBody::PullMovedPose() {
    const Transform& transform = m_owner.transform;
    m_syncedVersion = transform.version();
    m_pushValid = false;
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
        if (m_body->GetType() != b2_staticBody) Wake();
    }
    return true;
}

void PhysicsBody::PushPose() {
    Transform& transform = m_owner.transform;
    const b2Vec2 position = m_body->GetPosition();
    const float angle = m_body->GetAngle();
    if (!PushPlanar(transform, position, angle)) {
        TurnInPlane(transform, angle);
        transform.SetPosition({position.x, position.y, transform.position().z});
    }
    m_pushedFrom = m_syncedVersion;
    m_pushValid = true;
    m_syncedVersion = transform.version();
}

bool PhysicsBody::MovedOnlyBySimulationSince(unsigned version) const {
    return m_pushValid && version == m_pushedFrom && m_owner.transform.version() == m_syncedVersion;
}

void PhysicsBody::Wake() {
    m_body->SetAwake(true);
    if (!m_freeStanding) return;
    m_awake = true;
    m_awakeSeconds = 0.0f;
}

bool PhysicsBody::IsFreeStandingNow() const {
    const b2Body& b = *m_body;
    if (b.GetType() != b2_kinematicBody || !b.IsEnabled() || b.GetJointList() || !b.IsSleepingAllowed() ||
        !b.GetWorld()->GetAllowSleeping() || b.GetAngularVelocity() != 0.0f || b.GetLinearVelocity().x != 0.0f ||
        b.GetLinearVelocity().y != 0.0f) {
        return false;
    }
    for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor()) return false;
    }
    return true;
}

bool PhysicsBody::TouchesSleepingBody() const {
    // Box2D makes contacts for a kinematic body with dynamic bodies only, whose awake state is Box2D's own.
    for (const b2ContactEdge* edge = m_body->GetContactList(); edge; edge = edge->next) {
        if (!edge->other->IsAwake()) return true;
    }
    return false;
}

void PhysicsBody::ShowAwake(bool awake) {
    if (m_body->IsAwake() != awake) m_body->SetAwake(awake);
    m_shownAwake = awake;
}

void PhysicsBody::UpdateFreeStanding() {
    const bool freeStanding = IsFreeStandingNow();
    if (freeStanding != m_freeStanding) {
        m_freeStanding = freeStanding;
        if (freeStanding) {
            // Whatever made the body eligible (made, enabled, retyped, unjointed) woke it or kept it asleep.
            m_awake = m_body->IsAwake();
            m_awakeSeconds = 0.0f;
            m_shownAwake = m_awake;
        } else if (m_awake && !m_body->IsAwake()) {
            m_body->SetAwake(true);
        }
    }
    if (!m_freeStanding) return;
    if (WokenByBox2D()) Wake();
    ShowAwake(m_awake && TouchesSleepingBody());
}

void PhysicsBody::CountDownToSleep() {
    if (m_awake) {
        // Box2D's island sleep rule, for an island of this body alone: awake and still for b2_timeToSleep.
        m_awakeSeconds += PhysicsWorld::kFixedTimeStep;
        if (m_awakeSeconds >= b2_timeToSleep) {
            m_awake = false;
            m_awakeSeconds = 0.0f;
        }
    }
    ShowAwake(m_awake && m_body->IsAwake());
}

void PhysicsBody::OnNewContact(const b2Body& other) {
    if (m_freeStanding && m_awake && !m_body->IsAwake() && !other.IsAwake()) ShowAwake(true);
}

bool PhysicsBody::RefreshDepth() {
    int depth = 0;
    for (const Transform* t = m_owner.transform.parent(); t; t = t->parent()) ++depth;
    const bool changed = depth != m_depth;
    m_depth = depth;
    return changed;
}

}  // namespace engine

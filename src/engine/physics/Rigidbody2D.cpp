/*
 * Keeps a component's physics settings in its own fields and mirrors them into a Box2D body that
 * exists only from EnsureBody to ReleaseBody. Setters called before then just store their value,
 * and EnsureBody copies the stored values in when it makes the body. From then on velocity and
 * pose are read back from Box2D, since the simulation changes them. Whether the body takes part is
 * decided in RefreshEnabled alone, and its mass is set in RefreshMass alone.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Dynamic: break;
    }
    // Dynamic lands here, as would a value outside the enum.
    return b2_dynamicBody;
}

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : m_type(type) {}

Rigidbody2D::~Rigidbody2D() { ReleaseBody(); }

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() { RefreshEnabled(); }

void Rigidbody2D::OnDisable() { RefreshEnabled(); }

void Rigidbody2D::OnDestroy() { ReleaseBody(); }

PhysicsBody& Rigidbody2D::EnsureBody() {
    // Repeated calls return the existing body, so callers need not know whether Awake has run.
    if (m_body) return *m_body;
    m_world = &scene().GetService<PhysicsWorld>();
    m_body = std::make_unique<PhysicsBody>(*m_world, gameObject(), ToBox2D(m_type), false);
    b2Body& body = m_body->body();
    body.SetGravityScale(m_gravityScale);
    body.SetLinearDamping(m_drag);
    body.SetAngularDamping(m_angularDrag);
    body.SetFixedRotation(m_freezeRotation);
    body.SetLinearVelocity({m_velocity.x, m_velocity.y});
    body.SetAngularVelocity(m_angularVelocity * kDegToRad);
    // Both refreshes return early while m_body is null, so they run only after it is assigned.
    RefreshMass();
    RefreshEnabled();
    m_world->OnRigidbodyAwake(*this);
    return *m_body;
}

void Rigidbody2D::ReleaseBody() {
    if (!m_body) return;
    // The world is told while the body still exists. A second call, from the destructor after
    // OnDestroy, finds no body and does nothing.
    m_world->OnRigidbodyGone(*this);
    m_body.reset();
}

void Rigidbody2D::RefreshEnabled() {
    if (!m_body) return;
    b2Body& body = m_body->body();
    const bool on = isActiveAndEnabled() && m_simulated;
    if (body.IsEnabled() == on) return;
    // The pose is brought up to date first, because Box2D enters the fixtures into its broad phase
    // at the body's current pose when it is enabled.
    if (on) m_body->PullPose();
    body.SetEnabled(on);
    // Enabling does not wake a body in Box2D; one that fell asleep earlier would otherwise hang
    // still.
    if (on && body.GetType() != b2_staticBody) m_body->Wake();
}

void Rigidbody2D::RefreshMass() {
    if (!m_body) return;
    b2Body& body = m_body->body();
    if (body.GetType() != b2_dynamicBody) return;
    // Starts again from the fixtures, dropping the mass and inertia set by an earlier call. If
    // they give 4 kg and an inertia of 2, a mass of 1 kg leaves an inertia of 2 × 1/4 = 0.5.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    if (data.mass > 0.0f) {
        // I about the origin grows linearly with a uniform density, as the mass does.
        data.I *= m_mass / data.mass;
    } else {
        // Without mass from fixtures there is no distribution to scale and the division would be
        // by 0, so the mass sits at the body's origin with no inertia.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = m_mass;
    body.SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_type) return;
    m_type = type;
    if (!m_body) return;
    m_body->PullPose();
    b2Body& body = m_body->body();
    body.SetType(ToBox2D(type));
    // Nothing slows a kinematic body, so it would drift on at its last velocity.
    if (type != RigidbodyType2D::Dynamic) {
        body.SetLinearVelocity({0, 0});
        body.SetAngularVelocity(0.0f);
    }
    // SetType makes Box2D recompute the mass from the fixtures, which discards m_mass.
    RefreshMass();
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    if (!m_body) return m_velocity;
    const b2Vec2 v = m_body->body().GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 metresPerSecond) {
    if (!IsFinite(metresPerSecond)) {
        Log::Error("Rigidbody2D on '" + gameObject().name + "': velocity is not a number; ignored");
        return;
    }
    m_velocity = metresPerSecond;
    if (m_body) m_body->body().SetLinearVelocity({metresPerSecond.x, metresPerSecond.y});
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->body().GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    m_angularVelocity = degreesPerSecond;
    if (m_body) m_body->body().SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (m_body) m_body->body().SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float kilograms) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::Error("Rigidbody2D on '" + gameObject().name + "': mass must be above 0 kg; keeping " + std::to_string(m_mass));
        return;
    }
    m_mass = kilograms;
    RefreshMass();
}

void Rigidbody2D::SetDrag(float perSecond) {
    // With 0 as the first argument, std::max turns NaN into 0 as well as negative values.
    m_drag = std::max(0.0f, perSecond);
    if (m_body) m_body->body().SetLinearDamping(m_drag);
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
    m_angularDrag = std::max(0.0f, perSecond);
    if (m_body) m_body->body().SetAngularDamping(m_angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
    m_freezeRotation = frozen;
    if (!m_body) return;
    m_body->body().SetFixedRotation(frozen);
    // Changing the fixed-rotation flag also resets Box2D's mass data, so the chosen mass must be
    // applied again.
    RefreshMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    m_simulated = simulated;
    RefreshEnabled();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!m_body) return;
    if (!IsFinite(force)) {
        Log::Error("Rigidbody2D on '" + gameObject().name + "': AddForce with a force that is not a number; ignored");
        return;
    }
    b2Body& body = m_body->body();
    if (mode == ForceMode2D::Impulse) {
        // The final true wakes a sleeping body. On 2 kg, an impulse of 6 adds 3 m/s at once, while
        // a force of 6 adds 0.05 m/s over one step.
        body.ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body.ApplyForceToCenter({force.x, force.y}, true);
    }
}

Vec2 Rigidbody2D::position() const {
    if (!m_body) return transform().position().xy();
    const b2Vec2 p = m_body->body().GetPosition();
    return {p.x, p.y};
}

// Box2D does not wrap its angle, so a body that has turned 7 radians reads about 401 degrees.
float Rigidbody2D::rotation() const {
    return m_body ? m_body->body().GetAngle() * kRadToDeg : PlanarPose::Of(transform()).angle * kRadToDeg;
}

bool Rigidbody2D::IsSleeping() const { return m_body && !m_body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (m_body) m_body->Wake();
}

}  // namespace engine

#pragma once
#include <array>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

/// One point where two colliders touch, in world space.
struct ContactPoint2D {
    /// World position of the point, in metres.
    Vec2 point;
    /// Unit normal, pointing from the other collider towards the collider that receives the call.
    Vec2 normal;
    /// Distance between the two surfaces at the point, in metres; negative while they overlap.
    float separation = 0.0f;
};

/// What OnCollisionEnter2D receives, seen from the receiving side. The pointers stay valid for the
/// duration of the call only: keep Refs to anything needed later.
struct Collision2D {
    /// The collider that was hit.
    Collider2D* collider = nullptr;
    /// The receiving side's own collider.
    Collider2D* otherCollider = nullptr;
    /// The body the hit collider belongs to; nullptr for a collider without a Rigidbody2D.
    Rigidbody2D* rigidbody = nullptr;
    /// The body of the receiving side's collider; nullptr if it has none.
    Rigidbody2D* otherRigidbody = nullptr;
    /// The hit collider's object and transform.
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    /// The hit body's linear velocity minus the receiving body's, when the contact began, in m/s.
    Vec2 relativeVelocity;
    /// 1 or 2 points of contact.
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};

    const ContactPoint2D& GetContact(int index) const { return contacts[size_t(index)]; }
};

}  // namespace engine

#pragma once
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"

/// The tag on a collider's object that tells a projectile what it touched (a body part, a
/// projectile, a ground, the player's protective shield, a dropped item). Set by the template; it
/// has no behaviour of its own.
class TheCollider : public engine::Component {
public:
    explicit TheCollider(TheEnumManager::COLLIDER collider = TheEnumManager::COLLIDER::is_body) : eCollider(collider) {}

    TheEnumManager::COLLIDER eCollider;
};

/*
 * Throws a pooled sprite into the air with a random impulse and deactivates it once it has left
 * the battlefield box.
 */
#include "battle/combat/DropItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

void DropItem::Awake() {
    _thisGameoject = &gameObject();
    _thisTran = &transform();
    _thisRigi = GetComponent<engine::Rigidbody2D>();
}

void DropItem::SetSprite(engine::SpritePtr sprite) {
    if (_thisSpriteRenderder) _thisSpriteRenderder->sprite = std::move(sprite);
}

void DropItem::AddForce() {
    const float a = engine::Random::Range(-1.0f, 1.0f);
    // b also scales the sideways part, so the kick is never wider than it is high: a = -0.5 and b
    // = 6 give (-3, 6).
    const float b = engine::Random::Range(0.5f, 8.0f);
    if (!_thisRigi) return;
    // A reused item may still carry the motion of its last flight, which would add to the new
    // impulse.
    _thisRigi->SetVelocity({0, 0});
    _thisRigi->SetAngularVelocity(0.0f);
    _thisRigi->AddForce({a * b, b}, engine::ForceMode2D::Impulse);
}

void DropItem::Update() {
    vCurrentPos = _thisTran->position().xy();
    // There is no upper limit, so an item kicked high stays active.
    if (vCurrentPos.x > kMaxAbsX || vCurrentPos.x < -kMaxAbsX || vCurrentPos.y < kMinY) _thisGameoject->SetActive(false);
}

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// A hat, shield or weapon thrown off a combatant: a pooled sprite on a dynamic body that gets a
/// random kick and goes back to its pool when it leaves the battlefield.
class DropItem : public engine::Component {
public:
    /// The item's renderer; set by the template.
    engine::SpriteRenderer* _thisSpriteRenderder = nullptr;
    /// The position seen in the last frame, world units.
    engine::Vec2 vCurrentPos{};

    /// The box the item lives in: it is put away once x leaves [-10, 10] or y drops below -6.3.
    static constexpr float kMaxAbsX = 10.0f;
    static constexpr float kMinY = -6.3f;

    void SetSprite(engine::SpritePtr sprite);
    /// Draws a from -1 to 1, then b from 0.5 to 8, and applies the impulse (a·b, b) in N·s.
    void AddForce();

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> _thisRigi;
    engine::Transform* _thisTran = nullptr;
    engine::GameObject* _thisGameoject = nullptr;
};

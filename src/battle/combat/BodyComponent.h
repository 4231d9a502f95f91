#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine
class CharacterBase;

/// One body part of a combatant (head, torso, arms, legs): a kinematic trigger while its owner lives,
/// a dynamic solid of the ragdoll once it has died. Projectiles read the owner and the head flag to
/// decide between a hat, shield, headshot and body hit.
class BodyComponent : public engine::Component {
public:
    /// The combatant this part belongs to; set by the template.
    engine::Ref<CharacterBase> m_CharacterOwer;
    /// The head: a bare-head hit is a headshot, and it flies off at death.
    bool IsHead = false;

    /// On OnCharacterDie, for its own owner only: the part stops being a trigger so the limbs land
    /// on the ground, and the head gets an impulse of r = 15..30 N·s up and away from the middle of
    /// the battlefield ((r, r) for an enemy, (-r, r) for the player's character).
    void HandleCharacterDie(CharacterBase& _character);

    engine::Rigidbody2D* rigidbody() const { return _thisRigi.get(); }
    engine::Collider2D* collider() const { return _thisCollider.get(); }

    /// Caches its own placement, collider and body.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Transform* _thisTran = nullptr;
    engine::Ref<engine::Collider2D> _thisCollider;
    engine::Ref<engine::Rigidbody2D> _thisRigi;
};

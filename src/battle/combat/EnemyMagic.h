#pragma once
#include <cstdint>

#include "battle/combat/CharacterBase.h"

/// A caster: appears at a random place, throws one to three fireballs per attack and then vanishes
/// in smoke and shows up elsewhere.
class EnemyMagic : public CharacterBase {
public:
    // From the template.
    /// Where fireballs start.
    engine::Transform* m_tranAttackPoin = nullptr;
    /// The ground piece under the caster; removed 2 s after its death.
    engine::Ref<engine::GameObject> objGround;
    /// The latest smoke effect.
    engine::Ref<engine::GameObject> objSmock;
    /// The fireball most recently thrown.
    engine::Ref<engine::GameObject> _objFireballToShot;
    engine::Ref<Fireball> _fireball;
    /// Seconds of game time: casting animation to release, between fireballs, last fireball to relocation.
    float _waitToCompletedAnimation = 0.3f;
    float _waitToNextShot = 0.5f;
    float _waitToChangePos = 1.0f;

    /// Fireballs of this attack, drawn anew at every read (3 for a boss).
    std::int32_t iNumberShot() const;

    /// Base set-up and the bar at full scale.
    void Start() override;
    void Init() override;
    engine::Vec2 GetStartingPos() override;
    /// Base death, then the ground piece goes 2 s later.
    void Die() override;
    void Attack() override;
    /// Near the player, never exact: up to 3 units either side.
    engine::Vec2 GetTargetPos();
    /// Smoke, a new place, smoke; nothing while dead or frozen.
    void ChangePos();

private:
    engine::Sequence IeCast(float lead);
    /// A copy of the fireball template, active at that pose: from the pool of its kind, which the
    /// first cast of a battle creates, or made afresh where there is no pool manager.
    engine::GameObject& TakeFireball(const engine::Template& projectile, engine::Vec3 position, engine::Vec3 angles);
    void ShowSmoke();
};

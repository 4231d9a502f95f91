#pragma once
#include "battle/combat/CharacterBase.h"

/// A melee fighter: walks in from the right edge to a spot just in front of the player and strikes
/// from there. Every hit it takes stops it for 0.4 s; losing its shield or hat makes it faster.
class EnemySoldier : public CharacterBase {
public:
    E::SPEED eSpeed = E::SPEED::medium;
    /// The record of its blows: a projectile that never flies, naming the soldier and its weapon in
    /// the hit events of its strikes. The template puts it on a child that is never active.
    engine::Ref<Arrow> _soldierWeapon;
    /// Walking speed, world units per second.
    float fMovingSpeed = 0.0f;
    bool bAllowMove = true;
    /// Walking position and the spot in front of the player, world units.
    engine::Vec2 vCurrentPos{};
    engine::Vec2 vTargetPos{};

    /// Seconds from the strike animation to the blow landing.
    static constexpr float kShotDelay = 0.5f;
    /// Seconds the soldier stands still after each hit it takes.
    static constexpr float kStopAfterHitSeconds = 0.4f;

    /// Base set-up and the bar at full scale.
    void Start() override;
    void Init() override;
    engine::Vec2 GetStartingPos() override;
    void Attack() override;
    void Move() override;
    /// The blow: on the player's shield if it carries one, else on its body.
    void Shot();
    void ResetFreezeSupport() override;
    /// Losing the shield makes it fast, losing the hat medium.
    void RemoveShield() override;
    void RemoveHat() override;
    void HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) override;
    void HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) override;
    void HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) override;
    void ResetAllowMove() { bAllowMove = true; }
    /// Speed class: walking speed and animation playback (slow 0.7, medium 1.0, fast 1.3).
    void SetSpeed(E::SPEED speed);
    void SetAnimationSpeed(E::SPEED speed);

private:
    void StopAfterHit(CharacterBase& _character);
};

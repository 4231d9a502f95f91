#pragma once
#include <cstdint>

#include "battle/combat/CharacterBase.h"
#include "engine/core/Resources.h"

class PlayerInput;

/// The player's combatant: the thrower on the left that the player aims with a drag. It walks in
/// from the left edge, turns its body towards the finger while aiming, throws one, three or five
/// copies of its weapon when the player lets go, takes the battle supports (super volley, full
/// heal, protective shield) and falls as a ragdoll when it dies.
///
/// Exactly one lives in the battle scene, reached through Instance.
class Character : public CharacterBase {
public:
    /// The shot mode.
    enum class STATUS_SPECICAL : std::int32_t {
        /// One projectile per shot.
        _normal = 0,
        /// Five per shot while the super-arrow support lasts.
        _5arrows = 1,
        /// Three for the next shot, after a press held for more than 1 s.
        _supper = 2,
    };

    /// The live character: set by the first one created while none is registered, cleared when
    /// that one becomes inactive.
    static inline Character* Instance = nullptr;

    /// The battle driver's aiming input, taken before the first frame (none without a driver).
    PlayerInput* m_PlayerInput = nullptr;
    // From the template.
    /// Where thrown weapons start; its rotation orients them.
    engine::Transform* m_tranAttackPoint = nullptr;
    /// Where support effects appear.
    engine::Transform* _tranCenter = nullptr;
    STATUS_SPECICAL eStatusSpecical = STATUS_SPECICAL::_normal;
    /// A new shot may start.
    bool bAllowShot = true;
    /// The walk-in has ended.
    bool bIntroMovingCompleted = false;
    /// The protective-shield support is running: hits on the body, hat and shield do nothing.
    bool IsShieldSuppportActived = false;
    /// Effects shown while the super-arrow and shield supports last, and for 5 s after a heal.
    const engine::Template* objEffectSuperSupport = nullptr;
    const engine::Template* objEffectShieldSupport = nullptr;
    const engine::Template* objEffectMoreBlood = nullptr;
    /// The glow on the throwing hand while a charged shot is ready (a child of the character).
    engine::Ref<engine::GameObject> objEffectSuperArrow;
    /// The live copies of the support effects.
    engine::Ref<engine::GameObject> _objEffectSuper;
    engine::Ref<engine::GameObject> _objEffectMoreBlood;
    /// Direction (unit vector) and force (launch speed, units per second) of the current shot.
    engine::Vec2 vShottingDirection{};
    float fShottingForce = 0.0f;
    /// The projectile most recently taken from the pool.
    engine::Ref<engine::GameObject> _arrow;
    engine::Ref<Arrow> _myArrow;
    /// Orientation given to that projectile, Euler degrees.
    engine::Vec3 _eulerAngle{};
    /// Seconds of game time from Attack to each projectile's release.
    float _wait1 = 0.01f;

    /// Projectiles made for the player's weapon pool.
    static constexpr std::int32_t kWeaponPoolSize = 10;
    /// Furthest the walk-in moves in one 60 Hz frame of real time, world units (a frame of a faster
    /// display moves it less, so the walk lasts as long on any display).
    static constexpr float kWalkStepPerFrame = 0.1f;
    /// Seconds a press must be held to arm the charged shot.
    static constexpr float kChargeSeconds = 1.0f;
    /// How fast the body turns back to its standing angle once an aim is over, degrees per second.
    static constexpr float kStraightenSpeed = 360.0f;

    /// Registers Instance if none is registered.
    void Awake() override;
    /// Base set-up, Init, glow off, the start of the walk-in, the aiming input, the health bars.
    void Start() override;
    /// Equips the player's items, computes hit points and damage, and makes the weapon pool.
    void Init() override;
    /// Walk-in, aiming pose (straightening once the throw is over) and charge, unless frozen or dead.
    void Update() override;
    /// On OnPlayerShot: starts a shot; "Attack" follows 0.1 s later.
    void HandleOnPlayerShot();
    /// Launches one projectile per offset of the shot mode.
    void Attack() override;
    void ResetShotState() { bAllowShot = true; }
    void ResetNormalShot();
    /// Super volley, full heal or protective shield; freeze is not for the player.
    void HandleActiveSupport(E::SUPPORT _support) override;
    void ResetSupportArrow() { eStatusSpecical = STATUS_SPECICAL::_normal; }
    void ResetSupportShield() { IsShieldSuppportActived = false; }
    /// The player's own death: the ragdoll falls, OnCharacterDie, thaw, support effects off.
    void Die() override;
    void OnEnable() override;
    /// Clears Instance only if it still names this character.
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One projectile of a shot; a super volley's copies glow.
    engine::Sequence IeThrow(float wait, engine::Vec2 force, bool superVolley);
    void WalkIn();
    /// Turns the body a frame's step back toward its standing angle.
    void StraightenBody();
    /// The body's local angle about the depth axis when standing, degrees.
    float m_bodyRestAngle = 0.0f;
    engine::GameObject* ShowSupportEffect(const engine::Template* effect, float seconds);
    static float SupportDuration(E::SUPPORT support);
};

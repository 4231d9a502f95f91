#pragma once
#include <cstdint>
#include <memory>

#include "battle/combat/Bezier.h"
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine
class BodyComponent;
class CharacterBase;
class Fireball;
class TheCollider;
class WeaponData;

/// Everything thrown in a battle: the player's weapons, the throwers' weapons and (as Fireball) the
/// casters' fireballs. A projectile flies under physics (the player's throws) or along a precomputed
/// arc (enemy throws), turns to face its flight, and on contact decides from the other object's
/// TheCollider tag what it struck: it sticks, bounces, is deflected or explodes, and posts the hit
/// events that the combatants turn into damage.
///
/// The thrower may be gone before its projectile lands (a caster is removed 2 s after its death), so
/// the launch records the thrower's kind and damage on the projectile; hit rules read those.
class Arrow : public engine::Component {
public:
    using E = TheEnumManager;

    /// Weapon kind of this projectile; set by its template.
    E::WEAPON eWeapon = E::WEAPON::weapon_defaul;
    /// The catalog record of eWeapon, looked up when the component is created; nullptr without one.
    WeaponData* DATA = nullptr;
    /// Contacts are processed; cleared by the first contact with a body part.
    bool bCanCauseDamage = true;
    /// In physics flight, turn to face the velocity.
    bool bAllowRotation = true;
    /// Where a retired pooled projectile is parked, world units.
    engine::Vec2 vHidingPos{1000.0f, 1000.0f};
    /// Set by the template: an arrow sticks and bounces, a fireball explodes.
    E::KIND_OF_ARROW eKindOfArrow = E::KIND_OF_ARROW::arrow;
    /// The thrower, set at launch; empty once it is destroyed.
    engine::Ref<CharacterBase> _CharacterOwner;
    /// Arc flight: growth of the arc parameter per second of game time.
    float fSpeedBezier = 0.0f;
    /// Arc flight: the parameter, 0 at launch, 1 at the target.
    float fTimeBezier = 0.0f;
    /// Arc flight: the last arc point, the end and the start (world units).
    engine::Vec2 vCurrenPos{};
    engine::Vec2 vTargetPos{};
    engine::Vec2 vBeginPos{};
    /// Arc flight: height of the control point above the midpoint of the ends, world units.
    float fBezierHigh = 0.0f;
    /// The player's own protective shield may deflect this projectile (from 0.5 s after launch).
    bool bCanBeHitMysefl = false;
    /// Rotation of blood effects, Euler degrees; y is set by the side the victim stands on.
    engine::Vec3 vBloodAngle{-33.0f, 90.0f, 0.0f};
    /// The last stuck sprite and blood effect this projectile left.
    engine::Ref<engine::GameObject> objEffectDetail;
    engine::Ref<engine::GameObject> objEffectBlood;
    /// A glow around the projectile (optional, from the template), shown only on the copies the
    /// player's super volley throws.
    engine::Ref<engine::GameObject> objSuperGlow;

    /// Position x, y; setting puts depth 0.
    engine::Vec2 CURRENT_POS() const;
    void SetCURRENT_POS(engine::Vec2 value);

    /// The thrower's kind and damage as they were at launch (or at RecordOwner).
    E::KIND_OF_CHARACTER OwnerKind() const { return eKindOfOwner; }
    std::int32_t OwnerDamage() const { return iDamageOfOwner; }
    /// Thrown by the player's character: its thrower's kind is `character`.
    bool IsThrownByPlayer() const { return eKindOfOwner == E::KIND_OF_CHARACTER::character; }
    /// The thrower while it still exists, else nullptr.
    CharacterBase* Owner() const;
    /// Names the thrower without launching: records its kind and damage. Init does this; a soldier's
    /// close-attack record, which never flies, uses it directly.
    void RecordOwner(CharacterBase& _from);

    /// Launch: resets and arms the projectile, posts OnNewArrow and starts its schedule. A player's
    /// projectile flies under physics; anyone else's along an arc (SetBezierPath).
    virtual void Init(CharacterBase& _from);
    /// Launches a physics arrow: velocity = _force / mass. Fireballs and arc flights ignore it.
    void AddForce(engine::Vec2 _force);
    /// The arc from _begin to _target with its control point distance / _high above the midpoint.
    void SetBezierPath(engine::Vec2 _begin, engine::Vec2 _target, float _high = 1.5f);
    /// Bounce back: a physics arrow's velocity v becomes -v x _factor / mass.
    void AddAntiForce(float _factor = 0.2f);
    /// true: solid collider, dynamic body (physics flight); false: trigger, kinematic (arc flight).
    void SetPhysicArrow(bool _withPhysic);
    /// Retires the projectile once per flight: posts OnDestroyArrow, then an enemy's thrown weapon is
    /// destroyed and every other projectile (pooled) is parked at vHidingPos and deactivated.
    void Destroy();
    /// The projectile's sprite, or none without a renderer.
    engine::SpritePtr GetSprite() const;
    /// The rotation that turns _tran to face _target: atan2 of the offset in degrees - 90 about z.
    engine::Quat GetRotaion(const engine::Transform& _tran, engine::Vec3 _target);
    /// Scheduled by name after launch (see Init).
    void ShowTrail();
    void SetUpCanbeDamgage();
    void SetUpCanBeHitMySefl();
    /// Fireballs explode; the base does nothing.
    virtual void Explosion() {}
    /// On OnFireballExplosion: a physics arrow is knocked back at a fifth of its speed.
    virtual void HandleFireballExplosion(Fireball& _fireball);

    /// Whether the body is dynamic (physics flight) rather than kinematic (arc flight).
    bool isPhysicFlight() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;

protected:
    /// The contact logic, for a trigger contact or a collision with another object.
    void ProcessPhysic(engine::GameObject& other);
    /// Ends the flight without retiring (an explosion): no OnDestroyArrow.
    void EndFlight() { bInFlight = false; }

    engine::Transform* _thisTran = nullptr;
    engine::GameObject* _thisGameobject = nullptr;
    engine::Ref<TheCollider> _thisCollider;
    engine::Ref<engine::TrailRenderer> _thisTrailRenderder;
    engine::Ref<engine::Rigidbody2D> _thisRigi;
    engine::Ref<engine::Collider2D> _thisCollider2D;
    engine::Ref<engine::SpriteRenderer> _thisSpriteRenderder;
    Bezier _thisBezierPath;

    // Scratch of the contact logic: the last contact's tag, projectile and body part.
    engine::Ref<TheCollider> _hitCollider;
    engine::Ref<Arrow> _hitArrow;
    engine::Ref<BodyComponent> _hitBodyCompoment;
    // Scratch of the facing computations.
    engine::Vec3 vVelocity{};
    engine::Vec3 _vPosRotation{};
    float _fAngleRoration = 0.0f;

private:
    void FireballTouched(TheCollider& tag, engine::GameObject& other);
    void ArrowTouched(TheCollider& tag, engine::GameObject& other);
    void HitBody(BodyComponent& part);
    void HitProjectile(Arrow& other);
    void HitPlayerShield();
    void Bounce(float _factor);
    void StickInto(BodyComponent& part, CharacterBase& owner);
    void UpdateArcFlight();
    void UpdatePhysicFlight();
    bool IsOutOfBounds() const;
    bool HasSameThrower(const Arrow& other) const;
    /// Finds its own parts and its catalog record; runs once, at creation or at a launch that comes
    /// before the object was ever active.
    void CacheParts();

    bool m_partsCached = false;
    E::KIND_OF_CHARACTER eKindOfOwner = E::KIND_OF_CHARACTER::character;
    std::int32_t iDamageOfOwner = 0;
    /// Identifies the thrower even after it is gone, so two projectiles of one dead thrower still
    /// count as the same thrower's.
    std::shared_ptr<engine::LifeToken> m_ownerToken;
    bool bInFlight = false;
    /// The projectile this one last met in the air: the pair is handled once, by whichever of the
    /// two hears the contact first, and never again during these flights.
    engine::Ref<Arrow> _interceptedArrow;
};

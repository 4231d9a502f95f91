/*
 * Flies one projectile from launch to retirement and turns its contacts into bounces, stuck
 * sprites, scores and hit events. Init records the thrower, arms the projectile and picks physics
 * or arc flight; AddForce or SetBezierPath supplies the motion, and Update follows whichever
 * flight the body type shows. Both contact callbacks lead to ProcessPhysic, which branches on the
 * projectile's kind and then on the other object's tag. bInFlight lets Destroy work once per
 * flight, while bCanCauseDamage shuts out contacts after a body hit. Pooled projectiles fly again,
 * so Init has to reset what an earlier flight left.
 */
#include "battle/combat/Arrow.h"

#include "battle/combat/ArrowDetail.h"
#include "battle/combat/BloodSpray.h"
#include "battle/combat/BodyComponent.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using engine::Vec2;
using engine::Vec3;
using COLLIDER = TheEnumManager::COLLIDER;
using SOUND = TheSoundManager::SOUND;

namespace {

/// The battlefield a projectile may fly in, world units: beyond these it is retired.
constexpr float kFieldHalfWidth = 12.0f;
constexpr float kFieldBottom = -7.3f;
/// Seconds an arrow may fly before it is retired; fireballs have no limit.
constexpr float kArrowLifetime = 3.0f;
constexpr float kArmDamageDelay = 0.02f;
constexpr float kOwnShieldDelay = 0.5f;
constexpr float kTrailDelay = 0.05f;
/// Seconds of trail shown behind a projectile in flight.
constexpr float kTrailSeconds = 0.4f;
/// Bounce factors: off a hat, a shield or the enemies' ground, and off another projectile.
constexpr float kSoftBounce = 0.2f;
constexpr float kFullBounce = 1.0f;
/// Speed range of a knock-back by the player's protective shield, units per second.
constexpr float kShieldKnockMin = 10.0f;
constexpr float kShieldKnockMax = 20.0f;
/// Sorting order of a stuck sprite: behind the body it sticks in.
constexpr int kStuckOrder = -20;

void AddScore(TheEnumManager::SCORE score) {
    if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->SetScore(score);
}

// Gives nullptr when there is no pooling manager or no pool of this kind, so callers must check
// and do without the effect.
engine::GameObject* TakePooled(TheEnumManager::POOL kind) {
    if (!TheObjectPoolingManager::Instance) return nullptr;
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(kind);
    return pool ? pool->GetObject() : nullptr;
}

/// Facing a direction at `degrees` from +x, for a sprite that points along its local up axis.
engine::Quat FacingRotation(float degrees) { return engine::Quat::FromEuler({0.0f, 0.0f, degrees - 90.0f}); }

}  // namespace

Vec2 Arrow::CURRENT_POS() const { return transform().position().xy(); }

void Arrow::SetCURRENT_POS(Vec2 value) { transform().SetPosition(Vec3(value, 0.0f)); }

CharacterBase* Arrow::Owner() const { return _CharacterOwner.get(); }

void Arrow::RecordOwner(CharacterBase& _from) {
    _CharacterOwner = _from;
    eKindOfOwner = _from.KindOfCharacter();
    iDamageOfOwner = _from.DAMAGE;
    m_ownerToken = _from.lifeToken();
}

// The first test keeps two projectiles without a recorded thrower from matching each other through
// their empty tokens.
bool Arrow::HasSameThrower(const Arrow& other) const {
    return m_ownerToken && m_ownerToken == other.m_ownerToken;
}

// The body type is the only record of the flight mode, so SetPhysicArrow alone moves a projectile
// from arc to physics flight.
bool Arrow::isPhysicFlight() const {
    return _thisRigi && _thisRigi->bodyType() == engine::RigidbodyType2D::Dynamic;
}

void Arrow::Awake() { CacheParts(); }

void Arrow::CacheParts() {
    if (m_partsCached) return;
    m_partsCached = true;
    _thisGameobject = &gameObject();
    _thisTran = &transform();
    _thisRigi = GetComponent<engine::Rigidbody2D>();
    _thisCollider2D = GetComponent<engine::Collider2D>();
    _thisCollider = GetComponent<TheCollider>();
    _thisSpriteRenderder = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    if (_thisTran->childCount() > 0) {
        _thisTrailRenderder = _thisTran->GetChild(0)->gameObject().GetComponent<engine::TrailRenderer>();
    }
    DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetWeapon(eWeapon) : nullptr;
}

void Arrow::Init(CharacterBase& _from) {
    CacheParts();
    // Timers left from an earlier flight must go first, or an old lifetime timer could retire the
    // new flight early.
    CancelInvoke();
    StopAllCoroutines();
    bAllowRotation = true;
    // The projectile starts on the default layer and moves to the projectile layer when
    // SetUpCanbeDamgage runs, 0.02 s later.
    _thisGameobject->layer = GameLayers::kDefault;
    RecordOwner(_from);
    bInFlight = true;
    _interceptedArrow.Reset();
    // The thrower's kind and damage are already recorded here for listeners to read; the contact
    // flags and the body type are set further down.
    TheEventManager::PostEvent_OnNewArrow(*this);
    if (eKindOfArrow == E::KIND_OF_ARROW::arrow) Invoke("Destroy", kArrowLifetime, [this] { Destroy(); });
    bCanBeHitMysefl = false;
    bCanCauseDamage = true;
    Invoke("SetUpCanbeDamgage", kArmDamageDelay, [this] { SetUpCanbeDamgage(); });
    Invoke("SetUpCanBeHitMySefl", kOwnShieldDelay, [this] { SetUpCanBeHitMySefl(); });
    if (IsThrownByPlayer()) {
        SetPhysicArrow(true);
    } else {
        fTimeBezier = 0.0f;
        SetPhysicArrow(false);
    }
    // A pooled projectile may come back spinning from its last bounce.
    if (_thisRigi) _thisRigi->SetAngularVelocity(0.0f);
}

void Arrow::SetPhysicArrow(bool _withPhysic) {
    if (_thisCollider2D) _thisCollider2D->SetTrigger(!_withPhysic);
    if (_thisRigi) _thisRigi->SetBodyType(_withPhysic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
}

void Arrow::AddForce(Vec2 _force) {
    if (eKindOfArrow != E::KIND_OF_ARROW::arrow || !isPhysicFlight()) return;
    // Clearing the old velocity makes the result depend on the force alone: an impulse of 10 on a
    // mass of 2 gives 5 units per second, however fast the arrow was flying.
    _thisRigi->SetVelocity({});
    _thisRigi->AddForce(_force, engine::ForceMode2D::Impulse);
}

void Arrow::AddAntiForce(float _factor) {
    if (eKindOfArrow != E::KIND_OF_ARROW::arrow || !isPhysicFlight()) return;
    // The velocity must be read before it is cleared. With mass 1 and factor 0.2, an arrow flying
    // at (10, 0) leaves at (-2, 0).
    const Vec2 velocity = _thisRigi->velocity();
    _thisRigi->SetVelocity({});
    _thisRigi->AddForce(-velocity * _factor, engine::ForceMode2D::Impulse);
}

// A larger _high gives a flatter arc, and it must not be 0: a throw over 9 units with the default
// 1.5 puts the control point 6 units up. The arc parameter is not reset here but in Init, so a new
// path set in mid-flight carries on from the current parameter.
void Arrow::SetBezierPath(Vec2 _begin, Vec2 _target, float _high) {
    vTargetPos = _target;
    vBeginPos = _begin;
    const float distance = Vec2::Distance(_begin, _target);
    fBezierHigh = distance / _high;
    if (DATA) {
        fSpeedBezier = DATA->GetSpeed(distance);
        return;
    }
    engine::Log::Info("DATA=null");
    // Without a catalog record the speed rule still holds, read from this projectile's own kind.
    WeaponData ownKind;
    ownKind.eKindOfArrow = eKindOfArrow;
    fSpeedBezier = ownKind.GetSpeed(distance);
}

void Arrow::Destroy() {
    // Retired once per flight: a lifetime timer, the bounds and a contact may all ask in one flight.
    if (!bInFlight) return;
    // Cleared before the event is posted, so a listener that calls Destroy again returns at once.
    // The event also goes out before the move to vHidingPos, while the projectile is still where
    // its flight ended.
    bInFlight = false;
    TheEventManager::PostEvent_OnDestroyArrow(*this);
    if (!IsThrownByPlayer() && eKindOfArrow == E::KIND_OF_ARROW::arrow) {
        scene().Destroy(gameObject());
        return;
    }
    SetCURRENT_POS(vHidingPos);
    gameObject().SetActive(false);
}

engine::SpritePtr Arrow::GetSprite() const { return _thisSpriteRenderder ? _thisSpriteRenderder->sprite : nullptr; }

// An offset of (5, 0) has angle 0 and gives -90 degrees about z, which turns the sprite's up axis
// to +x; an offset of (0, 5) gives 0, no turn at all.
engine::Quat Arrow::GetRotaion(const engine::Transform& _tran, Vec3 _target) {
    _vPosRotation = _target - _tran.position();
    _fAngleRoration = engine::AngleDegrees(_vPosRotation.xy());
    return FacingRotation(_fAngleRoration);
}

void Arrow::ShowTrail() {
    if (_thisTrailRenderder) _thisTrailRenderder->time = kTrailSeconds;
}

// Arms the projectile through its layer only; bCanCauseDamage has been true since Init.
void Arrow::SetUpCanbeDamgage() { gameObject().layer = GameLayers::kProjectile; }

void Arrow::SetUpCanBeHitMySefl() { bCanBeHitMysefl = true; }

// Arrows in arc flight hear the explosion too, but AddAntiForce ignores them because their body is
// kinematic.
void Arrow::HandleFireballExplosion(Fireball&) {
    if (eKindOfArrow == E::KIND_OF_ARROW::arrow) AddAntiForce(kSoftBounce);
}

void Arrow::OnEnable() {
    // OnDisable sets the trail's time to 0, and it comes back only after this delay, so the jump
    // from the parking place to the thrower leaves no streak.
    Invoke("ShowTrail", kTrailDelay, [this] { ShowTrail(); });
    TheEventManager::OnFireballExplosion.Subscribe<&Arrow::HandleFireballExplosion>(this);
}

void Arrow::OnDisable() {
    if (_thisTrailRenderder) _thisTrailRenderder->time = 0.0f;
    // A parked projectile must not react to explosions, so the subscription lasts only while the
    // component is enabled.
    TheEventManager::OnFireballExplosion.Unsubscribe<&Arrow::HandleFireballExplosion>(this);
}

// There is no upper limit: a high throw may leave the top of the field and fall back into it.
bool Arrow::IsOutOfBounds() const {
    const Vec2 p = CURRENT_POS();
    return p.x > kFieldHalfWidth || p.y < kFieldBottom || p.x < -kFieldHalfWidth;
}

void Arrow::Update() {
    // Destroy deactivates pooled projectiles, which then skip the flight step. An enemy's arrow is
    // handed to the scene for destruction without being deactivated here, so it may still take
    // this frame's step.
    if (IsOutOfBounds()) {
        Destroy();
        // A parked projectile stays parked.
        if (!gameObject().activeInHierarchy()) return;
    }
    if (isPhysicFlight()) {
        UpdatePhysicFlight();
    } else {
        UpdateArcFlight();
    }
}

void Arrow::UpdateArcFlight() {
    // With game time stopped the next arc point would equal the current position, and facing a
    // zero offset would snap the arrow to angle 0.
    if (engine::Time::timeScale == 0.0f) return;
    // At a speed of 0.5 the parameter reaches 1, the target, after 2 s. It is not clamped here and
    // keeps growing until the projectile is retired.
    fTimeBezier += engine::Time::deltaTime * fSpeedBezier;
    vCurrenPos = _thisBezierPath.GetBezier(vBeginPos, vTargetPos, fBezierHigh, fTimeBezier);
    // The arrow must turn before it moves: the facing comes from the offset between the present
    // position and the new arc point, which is zero after the move.
    if (eKindOfArrow == E::KIND_OF_ARROW::arrow) _thisTran->SetRotation(GetRotaion(*_thisTran, Vec3(vCurrenPos, 0.0f)));
    SetCURRENT_POS(vCurrenPos);
}

void Arrow::UpdatePhysicFlight() {
    // After a Bounce the arrow no longer follows its velocity and is left to tumble under physics.
    if (!bAllowRotation || eKindOfArrow != E::KIND_OF_ARROW::arrow) return;
    vVelocity = Vec3(_thisRigi->velocity(), 0.0f);
    _thisTran->SetRotation(FacingRotation(engine::AngleDegrees(vVelocity.xy())));
}

void Arrow::OnTriggerEnter2D(engine::Collider2D& other) { ProcessPhysic(other.gameObject()); }

void Arrow::OnCollisionEnter2D(engine::Collision2D& collision) {
    if (collision.gameObject) ProcessPhysic(*collision.gameObject);
}

// Shared by trigger contacts, which arc flight produces, and solid collisions from physics flight.
// Objects without a TheCollider tag are ignored.
void Arrow::ProcessPhysic(engine::GameObject& other) {
    // Contacts of one physics step arrive together; one that retired or exploded this projectile
    // ends its part in the rest.
    if (!bCanCauseDamage || !gameObject().activeInHierarchy() || gameObject().IsDestroyPending()) return;
    TheCollider* tag = other.GetComponent<TheCollider>();
    if (!tag) return;
    _hitCollider = tag;
    if (eKindOfArrow == E::KIND_OF_ARROW::fireball) {
        FireballTouched(*tag, other);
    } else {
        ArrowTouched(*tag, other);
    }
}

// Any tagged object other than a weapon sets the fireball off. Among weapons only arrows do, and
// the arrow is retired with it; two fireballs pass through each other.
void Arrow::FireballTouched(TheCollider& tag, engine::GameObject& other) {
    if (tag.eCollider != COLLIDER::is_weapon) {
        Explosion();
        return;
    }
    Arrow* projectile = other.GetComponent<Arrow>();
    _hitArrow = projectile;
    if (!projectile || projectile->eKindOfArrow != E::KIND_OF_ARROW::arrow) return;
    if (projectile->IsThrownByPlayer()) AddScore(E::SCORE::hit_fireball);
    projectile->Destroy();
    Explosion();
}

void Arrow::ArrowTouched(TheCollider& tag, engine::GameObject& other) {
    switch (tag.eCollider) {
        case COLLIDER::is_body:
            if (auto* part = other.GetComponent<BodyComponent>()) HitBody(*part);
            return;
        case COLLIDER::is_weapon:
            if (auto* projectile = other.GetComponent<Arrow>()) HitProjectile(*projectile);
            return;
        case COLLIDER::is_enemy_ground:
            // bCanCauseDamage stays set here, so an arrow that bounces off the enemies' ground can
            // still strike a body.
            TheSoundManager::PlayAt(SOUND::sfx_hit_enemy_ground, transform().position().x);
            Bounce(kSoftBounce);
            return;
        case COLLIDER::is_player_shield:
            HitPlayerShield();
            return;
        case COLLIDER::is_ground:
            Destroy();
            return;
        case COLLIDER::is_drop_item:
            return;
    }
}

void Arrow::Bounce(float _factor) {
    // The switch to a dynamic body has to come first, since AddAntiForce does nothing to an arrow
    // in arc flight.
    SetPhysicArrow(true);
    AddAntiForce(_factor);
    bAllowRotation = false;
}

void Arrow::HitBody(BodyComponent& part) {
    _hitBodyCompoment = part;
    CharacterBase* owner = part.m_CharacterOwer.get();
    if (!owner) return;
    // From here on further contacts are ignored, even with the ground, so an arrow bounced off a
    // hat or shield flies on until the field bounds or its lifetime retire it. A part without an
    // owner returns above and leaves the arrow armed.
    bCanCauseDamage = false;
    // A hat guards only the head and a shield only the rest: a bare head is hit even when its
    // owner carries a shield.
    if (part.IsHead && owner->HAT) {
        Bounce(kSoftBounce);
        TheEventManager::PostEnemy_OnWeaponHitHat(*owner, *this);
        return;
    }
    if (!part.IsHead && owner->SHIELD) {
        Bounce(kSoftBounce);
        TheEventManager::PostEnemy_OnWeaponHitShield(*owner, *this);
        return;
    }
    StickInto(part, *owner);
    // A combatant already at 0 HP still gets the stuck sprite and blood, but no hit event is
    // posted.
    if (owner->CURRENT_HP() > 0) {
        // A boss's bare head counts as a body hit.
        if (part.IsHead && !owner->IsBoss) {
            TheEventManager::PostEnemy_OnWeaponHitHeadshot(*owner, *this);
        } else {
            TheEventManager::PostEnemy_OnWeaponHitBody(*owner, *this);
        }
    }
    // Retiring comes last because StickInto copies the arrow's pose, which parking at vHidingPos
    // would overwrite.
    Destroy();
}

void Arrow::StickInto(BodyComponent& part, CharacterBase& owner) {
    engine::Transform& partTran = part.transform();
    if (engine::GameObject* detail = TakePooled(E::POOL::arrow_detail)) {
        // A reused stuck sprite may still hang on an earlier target: free it before copying the pose.
        detail->transform.SetParent(nullptr, true);
        // With no parent the local scale is the world scale, so the sprite takes the arrow's exact
        // size; attaching it below with the world pose kept preserves that.
        detail->transform.SetLocalScale(_thisTran->lossyScale());
        detail->transform.SetPosition(_thisTran->position());
        detail->transform.SetRotation(_thisTran->rotation());
        detail->transform.SetParent(&partTran, true);
        if (auto* stuck = detail->GetComponent<ArrowDetail>()) {
            stuck->SetSprite(GetSprite());
            stuck->SetOrderLayer(kStuckOrder);
        }
        detail->SetActive(true);
        objEffectDetail = detail;
    }
    if (engine::GameObject* blood = TakePooled(E::POOL::effect_blood)) {
        blood->transform.SetParent(&partTran, false);
        // Blood starts at the origin of the struck part, not at the point of contact.
        blood->transform.SetLocalPosition({});
        blood->SetActive(true);
        // An enemy bleeds one way, the player's character the other.
        Vec3 spray = vBloodAngle;
        spray.y = owner.IsPlayer() ? -90.0f : 90.0f;
        blood->transform.SetRotation(BloodSpray::FlatRotation(spray));
        objEffectBlood = blood;
    }
}

void Arrow::HitProjectile(Arrow& other) {
    // The pair mark set below stops the second callback of the same contact, which would otherwise
    // reverse both arrows again and score twice.
    if (&other == this || _interceptedArrow == &other) return;
    _hitArrow = other;
    if (HasSameThrower(other)) return;
    // Both projectiles hear this contact: whichever hears it first handles the pair, once.
    const bool pairOfArrows = other.eKindOfArrow == E::KIND_OF_ARROW::arrow;
    if (pairOfArrows) {
        _interceptedArrow = other;
        other._interceptedArrow = this;
    }
    // When the other projectile is a fireball, only this arrow bounces here; the fireball deals
    // with its own side in FireballTouched.
    SetPhysicArrow(true);
    AddAntiForce(kFullBounce);
    if (pairOfArrows) {
        other.SetPhysicArrow(true);
        other.AddAntiForce(kFullBounce);
    }
    TheSoundManager::PlayAt(SOUND::sfx_weapon_hit_weapon, transform().position().x);
    // The score goes to the player's side of the pair, whichever side handles it.
    const bool playerInterceptsEnemy = IsThrownByPlayer() && !other.IsThrownByPlayer();
    // If the enemy's arrow hears the contact first, this test gives the player the score. Arrows
    // of two different enemies also knock each other back, but score nothing.
    const bool enemyMeetsPlayerArrow = pairOfArrows && !IsThrownByPlayer() && other.IsThrownByPlayer();
    if (playerInterceptsEnemy || enemyMeetsPlayerArrow) AddScore(E::SCORE::hit_weapon);
}

void Arrow::HitPlayerShield() {
    const bool enemyProjectile = !IsThrownByPlayer();
    // Without the check on Instance, a projectile whose thrower is gone would match a missing
    // player, as both would be null.
    const bool ownAfterGrace = Character::Instance && Owner() == Character::Instance && bCanBeHitMysefl;
    if (!enemyProjectile && !ownAfterGrace) return;
    TheSoundManager::PlayAt(SOUND::sfx_weapon_hit_ground, transform().position().x);
    SetPhysicArrow(true);
    const float speed = engine::Random::Range(kShieldKnockMin, kShieldKnockMax);
    // The up axis points along the flight, so this throws the arrow back the way it came: facing
    // +x with a speed of 15 and mass 1, it leaves at (-15, 0), whatever its speed before. Rotation
    // and contacts stay enabled, so it turns to its new course and can still hit a body.
    AddForce(-_thisTran->up().xy() * speed);
}

/*
 * Runs the player's combatant from its walk-in to its death. Start equips it and places it left of
 * its post; Update then walks it in, turns the body with the drag and arms the charged shot. A
 * release passes through HandleOnPlayerShot, Attack and one IeThrow per projectile, each step on
 * its own short timer. The shot mode in eStatusSpecical links these steps: the charge and the
 * super-arrow support set it, Attack reads it, and the reset timers put it back.
 */
#include "battle/combat/Character.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/ItemText.h"
#include "battle/combat/PlayerInput.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Vec2;
using engine::Vec3;

namespace {

/// percent % of value, the fraction dropped; in 64 bits and held to the 32-bit range, since the
/// percentages come from the item data.
std::int32_t Percent(std::int32_t percent, std::int32_t value) {
    // 15 % of 130 is 1950 / 100 = 19. The division comes last, so small percentages are not lost,
    // and a negative product is cut toward zero.
    const std::int64_t product = std::int64_t(percent) * std::int64_t(value) / 100;
    return std::int32_t(std::clamp<std::int64_t>(product, INT32_MIN, INT32_MAX));
}

/// The shortest signed turn from one angle to another, degrees in [-180, 180).
float ShortestTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

/// Seconds the more-hit-points effect stays up.
constexpr float kMoreBloodSeconds = 5.0f;

// The spread of each shot mode: offsets added to the aim direction before it is scaled by the force.
constexpr Vec2 kNormalVolley[] = {{0, 0}};
// The offsets are vertical and are added to a unit vector, so with a level aim the outer two leave
// about 11 degrees above and below it. The sum is not normalised again, which makes those two
// about 2 % faster.
constexpr Vec2 kFiveVolley[] = {{0, -0.2f}, {0, -0.1f}, {0, 0}, {0, 0.1f}, {0, 0.2f}};
constexpr Vec2 kChargedVolley[] = {{0, -0.1f}, {0, 0}, {0, 0.1f}};

}  // namespace

void Character::Awake() {
    if (!Instance) Instance = this;
}

// The order matters: Init sets the hit points that the health event at the end announces, and the
// body's standing angle is read before Update can turn it toward a finger.
void Character::Start() {
    CharacterBase::Start();
    Init();
    if (objEffectSuperArrow) objEffectSuperArrow->SetActive(false);
    // Starting five units left at 0.1 per 60 Hz frame makes the walk 50 such frames, a little
    // under a second of real time.
    SetCURRENT_POS({GameMath::MAIN_CHARACTER_POS.x - 5.0f, GameMath::MAIN_CHARACTER_POS.y});
    if (m_tranBody) m_bodyRestAngle = m_tranBody->localEulerAngles().z;
    m_PlayerInput = MainCode_Gameplay::Instance ? &MainCode_Gameplay::Instance->m_PlayerInput : nullptr;
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
}

// Each bonus builds on the values before it, so the order is part of the result. With armour 100,
// a shield bonus of 20 %, base points 200 and a hat bonus of 10 %, the armour gives 120, the hat
// lifts the base to 220 and the total is 340. The hat's percentage does not touch the armour's
// points, and the shield's bonus counts only when there is armour.
void Character::Init() {
    if (_thisItemText) _thisItemText->Hide();
    WEAPON = DATA ? DATA->GetWeapon() : nullptr;
    if (WEAPON) DAMAGE = WEAPON->DAMAGE_FOR_CHARACTER();
    HAT = DATA ? DATA->GetHat() : nullptr;
    if (HAT) DEFENSE_HAT = HAT->iConfig_Headshot;
    SHIELD = DATA ? DATA->GetShield() : nullptr;
    if (SHIELD) DEFENSE_SHIELD = SHIELD->iConfig_BaseDefense;
    ARMOR = DATA ? DATA->GetArrmor() : nullptr;
    if (ARMOR) {
        DEFENSE_HP_ARMMOR = ARMOR->iConfig_HP;
        if (SHIELD) DEFENSE_HP_ARMMOR = GameMath::SaturatingAdd(DEFENSE_HP_ARMMOR, Percent(SHIELD->iConfig_HpArmorExtral, DEFENSE_HP_ARMMOR));
        // The armour's percentage works on the weapon's damage, so the weapon must be read first.
        DAMAGE = GameMath::SaturatingAdd(DAMAGE, Percent(ARMOR->iConfig_DamageExtral, DAMAGE));
    }
    std::int32_t hp = DATA ? DATA->BASE_HP() : 0;
    if (HAT) hp = GameMath::SaturatingAdd(hp, Percent(HAT->iConfig_HpExtral, hp));
    if (ARMOR) hp = GameMath::SaturatingAdd(hp, DEFENSE_HP_ARMMOR);
    SetORIGINAL_HP(hp);
    if (m_CharacterOutfit) m_CharacterOutfit->Init();
    // A revived character is a fresh copy that runs this again; requests would keep going to the
    // first life's pool, so a second one would be ten copies that nothing ever takes.
    if (WEAPON && TheObjectPoolingManager::Instance && !TheObjectPoolingManager::Instance->HasPool(E::POOL::main_character_weapon)) {
        TheObjectPoolingManager::Instance->CreateNewItemPool(E::POOL::main_character_weapon,
                                                             engine::Resources::Load(WEAPON->objPrefab), kWeaponPoolSize);
    }
}

void Character::Update() {
    // Being frozen or dead stops the walk-in and the charge as well as the aiming.
    if (IsFreezeActived || CURRENT_HP() == 0) return;
    if (!bIntroMovingCompleted) WalkIn();
    if (!m_PlayerInput) return;
    if (m_PlayerInput->isTouching && m_tranBody) {
        m_tranBody->SetRotation(GetRotation(*m_tranBody, Vec3(m_PlayerInput->vInputUp, 0.0f)));
    } else if (bAllowShot) {
        // The throw's animation is over (or no throw followed the release): the body straightens.
        StraightenBody();
    }
    // Only the normal mode can be charged, so a long press during the super-arrow support does not
    // replace five projectiles with three.
    if (m_PlayerInput->fTouchingTime > kChargeSeconds && eStatusSpecical == STATUS_SPECICAL::_normal) {
        eStatusSpecical = STATUS_SPECICAL::_supper;
        if (objEffectSuperArrow) objEffectSuperArrow->SetActive(true);
    }
}

void Character::StraightenBody() {
    if (!m_tranBody) return;
    Vec3 euler = m_tranBody->localEulerAngles();
    // Measuring the shortest turn avoids a swing the long way round. With a rest angle of 0 and
    // the body at 350, the offset is -10; a 60 Hz frame allows 6 degrees, so the body goes to 356
    // and the next frame lands exactly on 0.
    const float offset = ShortestTurn(m_bodyRestAngle, euler.z);
    if (offset == 0.0f) return;
    const float step = kStraightenSpeed * engine::Time::deltaTime;
    euler.z = std::abs(offset) <= step ? m_bodyRestAngle : euler.z - std::copysign(step, offset);
    m_tranBody->SetLocalEulerAngles(euler);
}

void Character::WalkIn() {
    engine::Animator* animator = m_AnimationManager ? m_AnimationManager->m_Animator : nullptr;
    const Vec2 at = CURRENT_POS();
    const Vec2 goal = GameMath::MAIN_CHARACTER_POS;
    // The exact comparison works because MoveTowards returns the goal itself once it is within one
    // step. Only x is tested, since the walk starts at the goal's height.
    if (at.x == goal.x) {
        bAllowShot = true;
        bIntroMovingCompleted = true;
        if (animator) animator->SetFloat("speed", 0.0f);
        return;
    }
    // This is cleared on each step of the walk, so a release before the character arrives starts
    // no shot.
    bAllowShot = false;
    SetCURRENT_POS(MoveTowards(at, goal, kWalkStepPerFrame * engine::Time::unscaledFrameSteps));
    if (animator) animator->SetFloat("speed", 1.0f);
}

void Character::HandleOnPlayerShot() {
    if (IsFreezeActived || CURRENT_HP() == 0 || !bAllowShot) return;
    // Further releases are refused until ResetShotState runs 0.3 s later.
    bAllowShot = false;
    // The charge is cleared at 0.2 s, after Attack has read the mode at 0.1 s. A reset before
    // Attack would turn the charged volley into a single throw.
    if (eStatusSpecical == STATUS_SPECICAL::_supper) Invoke("ResetNormalShot", 0.2f, [this] { ResetNormalShot(); });
    Invoke("ResetShotState", 0.3f, [this] { ResetShotState(); });
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* throwing = m_AnimationManager->GetAnimation("throw")) throwing->Play();
    }
    if (Instance) Invoke("Attack", 0.1f, [this] { Attack(); });
}

void Character::Attack() {
    if (!m_PlayerInput) return;
    // Direction and force are read when the throw is launched, 0.1 s after the release, so the
    // input must still hold them then.
    vShottingDirection = m_PlayerInput->GetShottingDirection();
    fShottingForce = m_PlayerInput->GetShottingForece();
    std::span<const Vec2> offsets = kNormalVolley;
    if (eStatusSpecical == STATUS_SPECICAL::_5arrows) offsets = kFiveVolley;
    if (eStatusSpecical == STATUS_SPECICAL::_supper) offsets = kChargedVolley;
    const bool superVolley = eStatusSpecical == STATUS_SPECICAL::_5arrows;
    for (const Vec2 offset : offsets) {
        // Direction (1, 0), offset (0, 0.2) and force 10 give a launch velocity of (10, 2). The
        // vector and the glow flag are passed by value, so a mode change during the wait does not
        // alter projectiles already on their way.
        StartCoroutine(IeThrow(_wait1, (vShottingDirection + offset) * fShottingForce, superVolley));
    }
}

engine::Sequence Character::IeThrow(float wait, Vec2 force, bool superVolley) {
    co_await engine::WaitForSeconds(wait);
    auto* pools = TheObjectPoolingManager::Instance;
    TheObjectPoolingManager::PoolingObject* pool = pools ? pools->GetObjectPooling(E::POOL::main_character_weapon) : nullptr;
    engine::GameObject* projectile = pool ? pool->GetObject() : nullptr;
    // With no pool or no copy to hand out, this projectile is skipped while the others of the
    // volley still fly.
    if (!projectile) co_return;
    _arrow = projectile;
    _myArrow = projectile->GetComponent<Arrow>();
    if (_myArrow) _myArrow->Init(*this);
    // Pooled copies serve every shot: each throw says whether its copy glows.
    if (_myArrow && _myArrow->objSuperGlow) _myArrow->objSuperGlow->SetActive(superVolley);
    const engine::Transform& hand = m_tranAttackPoint ? *m_tranAttackPoint : transform();
    _eulerAngle = hand.eulerAngles();
    _eulerAngle.z -= 90.0f;
    projectile->transform.SetEulerAngles(_eulerAngle);
    // The copy is turned and placed before it is activated, so it appears at the hand and not
    // where its last use left it; the force follows once it is active.
    projectile->transform.SetPosition(Vec3(hand.position().xy(), 0.0f));
    projectile->SetActive(true);
    if (_myArrow) _myArrow->AddForce(force);
    TheSoundManager::PlayAt(TheSoundManager::SOUND::sfx_throw_arrow, CURRENT_POS().x);
}

void Character::ResetNormalShot() {
    // The super-arrow support may have begun in the 0.2 s since the release, and its mode must
    // outlive this timer.
    if (eStatusSpecical != STATUS_SPECICAL::_supper) return;
    eStatusSpecical = STATUS_SPECICAL::_normal;
    if (objEffectSuperArrow) objEffectSuperArrow->SetActive(false);
}

// Replaces the base handler, which knows only the freeze, so the player is not frozen by that
// support.
void Character::HandleActiveSupport(E::SUPPORT _support) {
    // As the shot: a frozen or fallen character takes no support.
    if (IsFreezeActived || CURRENT_HP() == 0) return;
    switch (_support) {
    case E::SUPPORT::supper_arrow: {
        const float duration = SupportDuration(_support);
        // A negative duration stands for a missing record; the test comes before any state
        // changes, so no mode is switched on without a timer to end it.
        if (duration < 0.0f) return;
        eStatusSpecical = STATUS_SPECICAL::_5arrows;
        _objEffectSuper = ShowSupportEffect(objEffectSuperSupport, duration);
        Invoke("ResetSupportArrow", duration, [this] { ResetSupportArrow(); });
        return;
    }
    case E::SUPPORT::more_hp:
        // The heal goes to the full original value whatever was left, and the event follows it so
        // that the bars show the new points.
        SetCURRENT_HP(ORIGINAL_HP());
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
        _objEffectMoreBlood = ShowSupportEffect(objEffectMoreBlood, kMoreBloodSeconds);
        return;
    case E::SUPPORT::shield: {
        const float duration = SupportDuration(_support);
        if (duration < 0.0f) return;
        IsShieldSuppportActived = true;
        ShowSupportEffect(objEffectShieldSupport, duration);
        Invoke("ResetSupportShield", duration, [this] { ResetSupportShield(); });
        return;
    }
    case E::SUPPORT::freeze:
        return;
    }
}

float Character::SupportDuration(E::SUPPORT support) {
    // Without the record (the catalog names the missing one in the log) the support does nothing.
    TheWeaponManager::Support* record = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(support) : nullptr;
    return record ? record->_supportData.fProccessTime : -1.0f;
}

engine::GameObject* Character::ShowSupportEffect(const engine::Template* effect, float seconds) {
    if (!effect) return nullptr;
    const engine::Transform& centre = _tranCenter ? *_tranCenter : transform();
    engine::GameObject& copy = scene().Instantiate(*effect, Vec3(centre.position().xy(), 0.0f), {0, 0, 0});
    // The copy is placed at the centre once, without a parent, and the scene removes it when the
    // time is up.
    scene().Destroy(copy, seconds);
    return &copy;
}

// Does not call the base version: the player drops no gear, and no removal of the body is
// scheduled. The animator is switched off first so that it no longer poses limbs the physics now
// moves, and the ragdoll is on before the death is announced because the head takes its kick from
// that event.
void Character::Die() {
    if (m_AnimationManager && m_AnimationManager->m_Animator) m_AnimationManager->m_Animator->SetEnabled(false);
    SetRagdoll(true);
    PostDeathOnce();
    ResetFreezeSupport();
    for (const engine::Ref<engine::GameObject>& effect : {_objEffectSuper, _objEffectMoreBlood}) {
        if (effect && effect->activeInHierarchy()) effect->SetActive(false);
    }
}

void Character::OnEnable() {
    CharacterBase::OnEnable();
    // Only the shot is subscribed here; the base already subscribes the support handler, and a
    // second subscription could run it twice.
    TheEventManager::OnPlayerShot.Subscribe<&Character::HandleOnPlayerShot>(this);
}

void Character::OnDisable() {
    CharacterBase::OnDisable();
    // A revived character may have taken over already: the old one, going away later, leaves it be.
    if (Instance == this) Instance = nullptr;
    TheEventManager::OnPlayerShot.Unsubscribe<&Character::HandleOnPlayerShot>(this);
}

void Character::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

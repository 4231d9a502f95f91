/*
 * Holds what combatants share: hit points, gear durability, freezing, hit reactions and death,
 * plus set-up helpers for enemies. Hits arrive as broadcast events, so each weapon handler first
 * checks that it is the one struck. Damage runs through TakeDamage, which calls Die at zero; a
 * headshot sets zero and calls Die directly. Freeze and ResetFreezeSupport form a pair, and
 * whoever calls Freeze must also start the timer for the thaw. The player reports its health
 * through an event, while enemies update a bar and a damage number.
 */
#include "battle/combat/CharacterBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/BloodSpray.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/ItemText.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/HatData.h"
#include "data/WeaponData.h"
#include "data/ShieldData.h"
#include "data/TheWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vec2;
using engine::Vec3;
using SOUND = TheSoundManager::SOUND;

namespace {

void PlayHumanHitWeapon(float worldX) {
    if (TheSoundManager::Instance) TheSoundManager::Instance->PlayHumanHitWeapon(worldX);
}

}  // namespace

Vec2 CharacterBase::CURRENT_POS() const { return m_tran ? m_tran->position().xy() : transform().position().xy(); }

void CharacterBase::SetCURRENT_POS(Vec2 value) {
    engine::Transform& root = m_tran ? *m_tran : transform();
    // The depth is set to 0 whatever it was before.
    root.SetPosition(Vec3(value, 0.0f));
}

// Sets the maximum and refills to it, so it belongs to set-up and not to a change of the maximum
// in mid-battle.
void CharacterBase::SetORIGINAL_HP(std::int32_t value) {
    iOriginal_hp = value;
    iCurrent_Hp = value;
}

// Negative values become 0, but there is no upper limit here, and reaching 0 this way does not
// call Die.
void CharacterBase::SetCURRENT_HP(std::int32_t value) { iCurrent_Hp = std::max(value, 0); }

float CharacterBase::FACTOR_HP() const {
    // A combatant without hit points yet gets an empty bar instead of a division by zero.
    if (iOriginal_hp <= 0) return 0.0f;
    return float(iCurrent_Hp) / float(iOriginal_hp);
}

TheEnumManager::KIND_OF_CHARACTER CharacterBase::KindOfCharacter() const {
    if (DATA) return DATA->eKindOfCharacter;
    // Every template names its record; without one the combatant counts as an enemy, so that no
    // stray object is ever taken for the player.
    return E::KIND_OF_CHARACTER::enemy_archer;
}

void CharacterBase::Start() { SetRagdoll(false); }

void CharacterBase::Update() { Move(); }

void CharacterBase::OnEnable() {
    // The handler is virtual, so this one subscription reaches an override in a derived class.
    TheEventManager::OnActivedSupport.Subscribe<&CharacterBase::HandleActiveSupport>(this);
    TheEventManager::OnFireballExplosion.Subscribe<&CharacterBase::HandleFireballExplosion>(this);
    TheEventManager::OnWeaponHitHat.Subscribe<&CharacterBase::HandleOnWeaponHitHat>(this);
    TheEventManager::OnWeaponHitShield.Subscribe<&CharacterBase::HandleOnWeaponHitShield>(this);
    TheEventManager::OnWeaponHitBody.Subscribe<&CharacterBase::HandleOnWeaponHitBody>(this);
    TheEventManager::OnWeaponHitHeadshot.Subscribe<&CharacterBase::HandleOnWeaponHitHeadshot>(this);
}

void CharacterBase::OnDisable() {
    TheEventManager::OnActivedSupport.Unsubscribe<&CharacterBase::HandleActiveSupport>(this);
    TheEventManager::OnFireballExplosion.Unsubscribe<&CharacterBase::HandleFireballExplosion>(this);
    TheEventManager::OnWeaponHitHat.Unsubscribe<&CharacterBase::HandleOnWeaponHitHat>(this);
    TheEventManager::OnWeaponHitShield.Unsubscribe<&CharacterBase::HandleOnWeaponHitShield>(this);
    TheEventManager::OnWeaponHitBody.Unsubscribe<&CharacterBase::HandleOnWeaponHitBody>(this);
    TheEventManager::OnWeaponHitHeadshot.Unsubscribe<&CharacterBase::HandleOnWeaponHitHeadshot>(this);
    // This also drops the repeating attack, so a combatant that is enabled again needs
    // ScheduleAttacks again.
    CancelInvoke();
}

void CharacterBase::SetEffectBoss() {
    if (engine::GameObject* aura = TakePooled(E::POOL::eff_boss)) {
        if (tranFreezePos) aura->transform.SetParent(tranFreezePos, false);
        // Zeroed after the parent is set, so that the aura sits on its new parent.
        aura->transform.SetLocalPosition({0, 0, 0});
        aura->SetActive(true);
    }
    if (m_tran) m_tran->SetLocalScale({1.5f, 1.5f, 1.5f});
}

Vec2 CharacterBase::GetStartingPos() { return GameMath::HIDING_POS; }

Vec2 CharacterBase::DrawSpacedPos(const std::function<Vec2()>& draw, std::span<const Vec2> standing) {
    const auto clearance = [standing](Vec2 at) {
        // With nobody standing the clearance stays infinite, and the first draw is accepted at
        // once.
        float nearest = std::numeric_limits<float>::infinity();
        for (const Vec2 other : standing) nearest = std::min(nearest, Vec2::Distance(at, other));
        return nearest;
    };
    Vec2 best = draw();
    float bestClearance = clearance(best);
    // Draws stop at the first spot with enough room, or after kStartDraws in total, counting the
    // one before the loop. If none has room, the least crowded wins: clearances of 0.3, 0.8 and
    // 0.5 would give the second. The search therefore ends even on a full field.
    for (int drawn = 1; drawn < kStartDraws && bestClearance < kStandingWidth; ++drawn) {
        const Vec2 at = draw();
        const float room = clearance(at);
        if (room > bestClearance) {
            best = at;
            bestClearance = room;
        }
    }
    return best;
}

Vec2 CharacterBase::SpacedStartingPos() {
    std::vector<Vec2> standing;
    if (TheLevel::Instance) {
        for (const auto& entry : TheLevel::Instance->LIST_ENEMY) {
            const CharacterBase* other = entry.get();
            // The combatant may itself be in the list, and its own position must not count as
            // taken; the dead and the inactive leave their places free.
            if (other && other != this && !other->isDie() && other->gameObject().activeInHierarchy()) standing.push_back(other->CURRENT_POS());
        }
    }
    return DrawSpacedPos([this] { return GetStartingPos(); }, standing);
}

Vec2 CharacterBase::GetFreezePos() { return tranFreezePos ? tranFreezePos->position().xy() : CURRENT_POS(); }

void CharacterBase::Die() {
    // Timers and coroutines go first so that a pending attack cannot fire from a corpse. That also
    // cancels the thaw, which is why ResetFreezeSupport is called directly below.
    CancelInvoke();
    StopAllCoroutines();
    if (m_AnimationManager && m_AnimationManager->m_Animator) m_AnimationManager->m_Animator->SetEnabled(false);
    if (m_TranHP && m_TranHP->parent()) m_TranHP->parent()->gameObject().SetActive(false);
    ResetFreezeSupport();
    // Must come before the death is announced, since the head's kick on that event needs a dynamic
    // body.
    SetRagdoll(true);
    PostDeathOnce();
    if (m_CharacterOutfit) {
        m_CharacterOutfit->DropHat();
        m_CharacterOutfit->DropShield();
        m_CharacterOutfit->DropWeapon();
    }
    scene().Destroy(gameObject(), kRemoveAfterDeathSeconds);
}

void CharacterBase::HandleActiveSupport(E::SUPPORT _support) {
    // A second freeze while one is running is ignored and does not extend it.
    if (_support != E::SUPPORT::freeze || iCurrent_Hp <= 0 || IsFreezeActived) return;
    // The freeze lasts as long as its record says; without the record (the catalog names the
    // missing one in the log) nobody is frozen rather than frozen for an invented time.
    TheWeaponManager::Support* record = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(_support) : nullptr;
    if (!record) return;
    Freeze();
    StopAllCoroutines();
    // Must follow Freeze, which cancels any timer of this name.
    Invoke("ResetFreezeSupport", record->_supportData.fProccessTime, [this] { ResetFreezeSupport(); });
}

void CharacterBase::HandleFireballExplosion(Fireball& _fireball) {
    if (iCurrent_Hp == 0 || IsProtectedBySupport()) return;
    // A combatant exactly at the reach is spared. The distance is measured between the two
    // positions, without regard to the size of the body.
    if (Vec2::Distance(_fireball.CURRENT_POS(), CURRENT_POS()) >= kExplosionReach) return;
    const std::int32_t damage = _fireball.OwnerDamage();
    const bool freezing = _fireball.eWeapon == E::WEAPON::fireball_freeze;
    if (freezing) {
        // A freezing explosion does nothing at all to someone already frozen: no damage and no
        // longer freeze.
        if (IsFreezeActived) return;
        Freeze();
    } else {
        ShowEffectBlood({-33.0f, -90.0f, 0.0f});
        PlayHumanHitWeapon(CURRENT_POS().x);
        PlayHitAnimation();
    }
    // The blow may kill, and Die then thaws the combatant at once. The thaw timer started below
    // finds nothing frozen and returns.
    TakeDamage(damage);
    if (IsPlayer()) {
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    } else {
        ShowDamage(damage);
        RefreshHpBar();
    }
    if (!freezing) return;
    StopAllCoroutines();
    Invoke("ResetFreezeSupport", kExplosionFreezeSeconds, [this] { ResetFreezeSupport(); });
}

void CharacterBase::ResetFreezeSupport() {
    // The timer and Die can both call this; whichever comes second stops here, so the ice breaks
    // only once.
    if (!IsFreezeActived) return;
    IsFreezeActived = false;
    SetAnimatorSpeed(1.0f);
    // Without an ice copy the thaw itself is complete, but there is nothing to shatter, so effect
    // and sound are skipped.
    if (!objFreeze) return;
    objFreeze->transform.SetParent(nullptr);
    objFreeze->SetActive(false);
    ShowPooledAt(E::POOL::effect_freeze_break, CURRENT_POS());
    TheSoundManager::PlayAt(SOUND::sfx_ice_break, CURRENT_POS().x);
}

void CharacterBase::HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
    if (&_character != this) return;
    // The sound comes before the tests, so a hit on a corpse or a protected player is still heard.
    PlayHumanHitWeapon(CURRENT_POS().x);
    if (iCurrent_Hp == 0 || IsProtectedBySupport()) return;
    PlayHitAnimation();
    const std::int32_t damage = _arrow.OwnerDamage();
    TakeDamage(damage);
    if (IsPlayer()) {
        vEffectBloodDirection.y = -90.0f;
        ShowEffectBlood({-33.0f, -90.0f, 0.0f});
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
        return;
    }
    RefreshHpBar();
    ShowDamage(damage);
    if (_arrow.IsThrownByPlayer()) {
        // Read after TakeDamage, so the killing hit scores as a kill in place of a body hit, not
        // in addition to it.
        AddScore(isDie() ? E::SCORE::kill_enemy : E::SCORE::hit_body);
    } else {
        ShowEffectBlood({-33.0f, -90.0f, 0.0f});
    }
}

void CharacterBase::HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
    HitItem(Item::Shield, _character, _arrow);
}

void CharacterBase::HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
    HitItem(Item::Hat, _character, _arrow);
}

// Hat and shield share one path: a hit costs durability and no hit points. The item's pointer
// tells whether it is still worn, and once that is null further hits on it are ignored.
void CharacterBase::HitItem(Item item, CharacterBase& _character, Arrow& _arrow) {
    if (&_character != this) return;
    const bool shield = item == Item::Shield;
    if (iCurrent_Hp == 0 || (shield ? SHIELD == nullptr : HAT == nullptr)) return;
    if (IsProtectedBySupport()) return;
    PlayHitAnimation();
    // A reference, so the changes below are written to the chosen field.
    std::int32_t& durability = shield ? DEFENSE_SHIELD : DEFENSE_HAT;
    // A boss's gear wears twice as fast: a durability of 3 breaks on the second hit (3, 1, -1),
    // against the third for anyone else.
    durability -= IsBoss ? 2 : 1;
    if (durability > 0) {
        TheSoundManager::PlayAt(shield ? SOUND::sfx_hit_shield : SOUND::sfx_hit_hat, CURRENT_POS().x);
    } else {
        durability = 0;
        TheSoundManager::PlayAt(shield ? SOUND::sfx_drop_shield : SOUND::sfx_drop_hat, CURRENT_POS().x);
        if (shield) {
            if (m_CharacterOutfit) m_CharacterOutfit->DropShield();
            SHIELD = nullptr;
            RemoveShield();
        } else {
            if (m_CharacterOutfit) m_CharacterOutfit->DropHat();
            HAT = nullptr;
            RemoveHat();
        }
    }
    // A broken item was set to null above, so the text appears only while some durability is left.
    if (_thisItemText) {
        if (shield && SHIELD) _thisItemText->Show(durability, *SHIELD);
        if (!shield && HAT) _thisItemText->Show(durability, *HAT);
    }
    if (IsPlayer()) {
        TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
    } else if (_arrow.IsThrownByPlayer()) {
        AddScore(shield ? E::SCORE::hit_shield : E::SCORE::hit_hat);
    }
}

// The protective support is not consulted here, so a headshot kills the player even while it runs.
// The owner's damage plays no part either.
void CharacterBase::HandleOnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow) {
    if (&_character != this || iCurrent_Hp == 0) return;
    PlayHumanHitWeapon(CURRENT_POS().x);
    const bool player = IsPlayer();
    if (player || _arrow.IsThrownByPlayer()) {
        if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->ShowHeadshotLable();
        TheSoundManager::PlayAt(SOUND::sfx_headshot, CURRENT_POS().x);
        if (!player) AddScore(E::SCORE::headshot);
    }
    // Set before Die, so that whoever handles the death event already reads zero hit points.
    iCurrent_Hp = 0;
    Die();
    if (!player) return;
    ShowEffectBlood({-33.0f, -90.0f, 0.0f});
    TheEventManager::PostGameEvent_OnUpdatePlayerHealth();
}

void CharacterBase::ShowEffectBlood(Vec3 _direction) {
    engine::GameObject* blood = TakePooled(E::POOL::effect_blood);
    if (!blood) return;
    objEffectBlood = blood;
    if (m_tranBody) blood->transform.SetParent(m_tranBody, false);
    blood->transform.SetLocalPosition({0, 0, 0});
    // A world rotation set after the parenting, so the spray keeps its angle however far the body
    // is tilted.
    blood->transform.SetRotation(BloodSpray::FlatRotation(_direction));
    const float scale = IsBoss ? 1.5f : 1.0f;
    blood->transform.SetLocalScale({scale, scale, scale});
    blood->SetActive(true);
}

engine::Quat CharacterBase::GetRotation(const engine::Transform& _tran, Vec3 _target) {
    // A target level with or left of the character leaves _pos unchanged, so the last valid aim
    // holds and the body does not flip over. An offset of (3, 3) gives 45 degrees.
    if (_target.x > CURRENT_POS().x) _pos = _target - _tran.position();
    return engine::Quat::FromEuler({0, 0, std::atan2(_pos.y, _pos.x) * engine::kRadToDeg});
}

void CharacterBase::SetRagdoll(bool on) {
    const auto type = on ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic;
    // Bodies and joints switch together: alive means kinematic with joints off, dead means dynamic
    // with joints holding the limbs.
    for (engine::Rigidbody2D* body : LIST_RIGI_BODY) {
        if (body) body->SetBodyType(type);
    }
    for (engine::HingeJoint2D* joint : LIST_HINGE_JOINT) {
        if (joint) joint->SetEnabled(on);
    }
}

void CharacterBase::PostDeathOnce() {
    if (m_deathPosted) return;
    // Set before the event is sent, so a handler that leads back to Die cannot announce the death
    // twice.
    m_deathPosted = true;
    TheEventManager::PostEnemy_OnCharacterDie(*this);
}

bool CharacterBase::TakeDamage(std::int32_t damage) {
    // In 64 bits: a damage from edited data must not wrap the hit points round.
    const std::int64_t left = std::int64_t(iCurrent_Hp) - std::int64_t(damage);
    // 30 points less 45 damage leaves -15, stored as 0 before Die runs. The return value tells
    // whether this blow brought the points to zero.
    iCurrent_Hp = std::int32_t(std::clamp<std::int64_t>(left, 0, INT32_MAX));
    if (left > 0) return false;
    Die();
    return true;
}

void CharacterBase::Freeze() {
    IsFreezeActived = true;
    SetAnimatorSpeed(0.0f);
    // A thaw left from an earlier freeze would otherwise cut this one short.
    CancelInvoke("ResetFreezeSupport");
    engine::GameObject* ice = TakePooled(E::POOL::effect_freeze);
    // Stored even when null, so that the thaw does not act on ice from an earlier freeze.
    objFreeze = ice;
    if (!ice) return;
    ice->SetActive(true);
    ice->transform.SetPosition(Vec3(GetFreezePos(), 0.0f));
    // Copies the root's scale, so the ice around a boss is 1.5 times as large.
    ice->transform.SetLocalScale(m_tran ? m_tran->localScale() : Vec3{1, 1, 1});
}

void CharacterBase::PlayHitAnimation() {
    // A hit during an attack does not interrupt its animation.
    if (bIsAttacking || !m_AnimationManager) return;
    if (AnimationManager::UnitAni* hit = m_AnimationManager->GetAnimation("hit")) hit->Play();
}

void CharacterBase::SetAnimatorSpeed(float speed) {
    if (m_AnimationManager && m_AnimationManager->m_Animator) m_AnimationManager->m_Animator->speed = speed;
}

void CharacterBase::RefreshHpBar() {
    // The bar shrinks along x: 25 of 100 points scale it to 0.25.
    if (m_TranHP) m_TranHP->SetLocalScale({FACTOR_HP(), 1.0f, 1.0f});
}

bool CharacterBase::IsProtectedBySupport() const {
    if (!IsPlayer()) return false;
    const auto* player = dynamic_cast<const Character*>(this);
    return player && player->IsShieldSuppportActived;
}

void CharacterBase::AddScore(E::SCORE score) const {
    if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->SetScore(score);
}

void CharacterBase::ShowDamage(std::int32_t damage) const {
    if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->SetTextDamage(damage, CURRENT_POS());
}

// Gives null without a manager or a matching pool. Callers must test the result, then place the
// copy and activate it themselves.
engine::GameObject* CharacterBase::TakePooled(E::POOL pool) const {
    if (!TheObjectPoolingManager::Instance) return nullptr;
    TheObjectPoolingManager::PoolingObject* found = TheObjectPoolingManager::Instance->GetObjectPooling(pool);
    return found ? found->GetObject() : nullptr;
}

engine::GameObject* CharacterBase::ShowPooledAt(E::POOL pool, Vec2 point) const {
    engine::GameObject* effect = TakePooled(pool);
    if (!effect) return nullptr;
    effect->transform.SetPosition(Vec3(point, 0.0f));
    effect->SetActive(true);
    return effect;
}

void CharacterBase::TakeEnemyWeapon(WeaponData* weapon, bool bossDamage) {
    WEAPON = weapon;
    // The boss figure needs both the caller's flag and IsBoss. Without a weapon DAMAGE keeps its
    // old value.
    if (WEAPON) DAMAGE = bossDamage && IsBoss ? WEAPON->DAMAGE_FOR_BOSS() : WEAPON->DAMAGE_FOR_ENEMY();
}

void CharacterBase::TakeEnemyHatAndShield() {
    HAT = DATA ? DATA->GetHat() : nullptr;
    if (HAT) DEFENSE_HAT = HAT->iConfig_Headshot;
    SHIELD = DATA ? DATA->GetShield() : nullptr;
    if (SHIELD) DEFENSE_SHIELD = SHIELD->iConfig_BaseDefense;
}

void CharacterBase::TakeEnemyHitPoints() {
    if (!DATA) return;
    // IsBoss must be decided before this call, since it selects the hit points and the aura.
    if (IsBoss) {
        SetORIGINAL_HP(DATA->BASE_HP_BOSS());
        SetEffectBoss();
    } else {
        SetORIGINAL_HP(DATA->BASE_HP());
    }
}

void CharacterBase::ScheduleAttacks() {
    ATTACK_SPEED = DATA ? DATA->GetAttackSpeed() : 0.0f;
    // Calling this again restarts the rhythm instead of running two attack timers side by side.
    CancelInvoke("Attack");
    // InvokeRepeating needs a positive period; the records give 4 to 7 s.
    InvokeRepeating("Attack", kFirstAttackSeconds, std::max(ATTACK_SPEED, 0.1f), [this] { Attack(); });
}

engine::GameObject* CharacterBase::ShowAppearance() {
    TheSoundManager::PlayAt(SOUND::sfx_enemy_appear, CURRENT_POS().x);
    return ShowPooledAt(E::POOL::effect_smock, CURRENT_POS());
}

const engine::Template* CharacterBase::ProjectileTemplate() const {
    const engine::Template* projectile = WEAPON ? engine::Resources::Load(WEAPON->objPrefab) : nullptr;
    if (projectile) return projectile;
    // One line per missing name, however often the enemies attack.
    static std::set<std::string> reported;
    const std::string missing = WEAPON ? "projectile template '" + WEAPON->objPrefab + "'" : "weapon record";
    // The set is shared by all combatants, and insert reports true only for a name it did not
    // hold, so the warning appears once per name.
    if (reported.insert(missing).second) {
        engine::Log::Warning("ENEMY: " + gameObject().name + " has no " + missing + " to throw; it does not attack");
    }
    return nullptr;
}

Character* CharacterBase::Player() { return Character::Instance; }

// Zero means either dead or not present; callers cannot tell the two apart.
std::int32_t CharacterBase::PlayerHp() { return Character::Instance ? Character::Instance->CURRENT_HP() : 0; }

Vec2 CharacterBase::MoveTowards(Vec2 from, Vec2 target, float maxStep) {
    const Vec2 offset = target - from;
    const float distance = offset.Length();
    // From (0, 0) toward (3, 4) with a step of 1, the distance is 5 and the result (0.6, 0.8).
    // Within one step the target itself is returned, which prevents overshoot and, for steps of
    // zero or more, a division by zero.
    return distance <= maxStep ? target : from + offset * (maxStep / distance);
}

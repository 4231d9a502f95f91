/*
 * Runs a caster that throws a series of fireballs and then relocates in smoke. Attack starts one
 * coroutine that covers the whole cycle: lead, fireballs one after another, a pause, then
 * ChangePos. bIsAttacking stays set until that cycle has ended. Fireballs come from a pool shared
 * by kind and are reset, placed and activated before they are given their owner and their arc.
 */
#include "battle/combat/EnemyMagic.h"

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/ItemText.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/WeaponData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using engine::Random;
using engine::Vec2;
using engine::Vec3;

// Two calls may give different counts, so a loop that tests against this can end early: draws of 3
// and then 1 yield a single fireball.
std::int32_t EnemyMagic::iNumberShot() const { return GameMath::GetNumberShotOfMagic(IsBoss); }

void EnemyMagic::Start() {
    CharacterBase::Start();
    if (m_TranHP) m_TranHP->SetLocalScale({1, 1, 1});
}

void EnemyMagic::Init() {
    if (_thisItemText) _thisItemText->Hide();
    SetCURRENT_POS(SpacedStartingPos());
    WeaponData* weapon = nullptr;
    // A boss asks for the boss fireball by kind, others take the record's own weapon. Without DATA
    // the weapon stays null.
    if (DATA) weapon = IsBoss ? DATA->GetWeapon(E::WEAPON::fireball_boss) : DATA->GetWeapon();
    // A caster does an ordinary enemy's damage even as a boss; the boss fireball is its strength.
    TakeEnemyWeapon(weapon, false);
    TakeEnemyHatAndShield();
    TakeEnemyHitPoints();
    ScheduleAttacks();
    if (m_CharacterOutfit) m_CharacterOutfit->Init();
    objSmock = ShowAppearance();
}

Vec2 EnemyMagic::GetStartingPos() {
    const float x = Random::Range(-4.2f, 8.0f);
    return {x, Random::Range(-1.79f, 3.0f)};
}

void EnemyMagic::Attack() {
    if (IsFreezeActived || CURRENT_HP() == 0 || PlayerHp() == 0) return;
    bIsAttacking = true;
    StartCoroutine(IeCast(0.1f));
}

engine::Sequence EnemyMagic::IeCast(float lead) {
    co_await engine::WaitForSeconds(lead);
    // A caster frozen by now throws nothing but still goes through the pause below, so
    // bIsAttacking is cleared on this route as well.
    if (!IsFreezeActived) {
        // The count is drawn anew before every fireball.
        for (std::int32_t i = 0; i < iNumberShot(); ++i) {
            if (m_AnimationManager) {
                if (AnimationManager::UnitAni* attack = m_AnimationManager->GetAnimation("attack")) attack->Play();
            }
            // With the default waits the first fireball leaves 0.4 s after the attack starts and
            // each further one 0.8 s later. Three fireballs and the relocation take 0.1 + 3 x 0.8
            // + 1.0 = 3.5 s.
            co_await engine::WaitForSeconds(_waitToCompletedAnimation);
            if (const engine::Template* projectile = ProjectileTemplate()) {
                const engine::Transform& hand = m_tranAttackPoin ? *m_tranAttackPoin : transform();
                const Vec3 angles = m_tranWeaponRender ? m_tranWeaponRender->eulerAngles() : Vec3{};
                engine::GameObject& copy = TakeFireball(*projectile, Vec3(hand.position().xy(), 0.0f), angles);
                _objFireballToShot = copy;
                _fireball = copy.GetComponent<Fireball>();
                if (_fireball) {
                    _fireball->Init(*this);
                    // The last argument divides the arc's height and grows with each fireball
                    // (1.0, 1.5, 2.0), so later ones fly flatter.
                    _fireball->SetBezierPath(hand.position().xy(), GetTargetPos(), 1.0f + 0.5f * float(i));
                }
                // Played only when a projectile was really thrown; without a template the cast is
                // silent.
                TheSoundManager::PlayAt(TheSoundManager::SOUND::sfx_fireball, CURRENT_POS().x);
            }
            co_await engine::WaitForSeconds(_waitToNextShot);
        }
    }
    co_await engine::WaitForSeconds(_waitToChangePos);
    ChangePos();
    bIsAttacking = false;
}

engine::GameObject& EnemyMagic::TakeFireball(const engine::Template& projectile, Vec3 position, Vec3 angles) {
    // An exploded fireball only deactivates; without the pool every cast would leave one more
    // inactive copy in the scene until the battle ends.
    TheObjectPoolingManager* pools = TheObjectPoolingManager::Instance;
    // Weapons that are not fireballs have no pool kind, and their projectile is made afresh.
    const auto kind = WEAPON ? Fireball::PoolOf(WEAPON->eWeapon) : std::nullopt;
    if (!pools || !kind) return scene().Instantiate(projectile, position, angles);
    // The pool belongs to the kind, not to the caster, so casters with the same weapon share its
    // copies.
    if (!pools->HasPool(*kind)) pools->CreateNewItemPool(*kind, &projectile, 0);
    engine::GameObject& copy = *pools->GetObjectPooling(*kind)->GetObject();
    // The pose is set while the copy is inactive, so it does not show up for a moment where it
    // last exploded.
    copy.transform.SetPosition(position);
    copy.transform.SetLocalEulerAngles(angles);
    // A copy that exploded moments ago may still wait for its ready timer, which Init cancels.
    if (auto* fireball = copy.GetComponent<Fireball>()) fireball->ResetReadyState();
    // Active before Init, as a fresh copy is.
    copy.SetActive(true);
    return copy;
}

Vec2 EnemyMagic::GetTargetPos() {
    const Vec2 player = Player() ? Player()->CURRENT_POS() : GameMath::MAIN_CHARACTER_POS;
    return {player.x + Random::Range(-3.0f, 3.0f), player.y};
}

void EnemyMagic::ChangePos() {
    // Tested again here because the caster may have died or been frozen during the pause since its
    // last fireball.
    if (CURRENT_HP() == 0 || IsFreezeActived) return;
    // The smoke appears at the current position, so one call must come before the move and one
    // after it. objSmock ends up holding the smoke at the new place.
    ShowSmoke();
    SetCURRENT_POS(SpacedStartingPos());
    ShowSmoke();
    TheSoundManager::PlayAt(TheSoundManager::SOUND::sfx_enemy_appear, CURRENT_POS().x);
}

void EnemyMagic::ShowSmoke() { objSmock = ShowPooledAt(E::POOL::effect_smock, CURRENT_POS()); }

void EnemyMagic::Die() {
    CharacterBase::Die();
    if (objGround) scene().Destroy(*objGround, kRemoveAfterDeathSeconds);
}

/*
 * Runs a melee fighter that walks to a spot in front of the player and strikes only from there.
 * Move advances vCurrentPos towards vTargetPos, and Attack does nothing until the x values match;
 * the blow itself lands later through Shot, which reports it as a hit event. Equipment sets the
 * pace: the shield decides the starting speed, and losing shield or hat changes it. A hit on this
 * soldier suspends walking for a short time.
 */
#include "battle/combat/EnemySoldier.h"

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/ItemText.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/WeaponData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Vec2;

void EnemySoldier::Start() {
    CharacterBase::Start();
    if (m_TranHP) m_TranHP->SetLocalScale({1, 1, 1});
}

void EnemySoldier::Init() {
    if (_thisItemText) _thisItemText->Hide();
    SetCURRENT_POS(GetStartingPos());
    vCurrentPos = CURRENT_POS();
    // The spot lies 2 to 3 units to the right of the fixed player position: with that at x = -6, a
    // draw of 2.4 stops the soldier at -3.6. The random part keeps several soldiers from lining up
    // on one point.
    vTargetPos = {GameMath::MAIN_CHARACTER_POS.x + engine::Random::Range(2.0f, 3.0f), GameMath::MAIN_CHARACTER_POS.y};
    TakeEnemyWeapon(DATA ? DATA->GetWeapon() : nullptr, true);
    if (_soldierWeapon) {
        // The blow record copies WEAPON, so it is filled in after the weapon has been taken.
        _soldierWeapon->DATA = WEAPON;
        if (WEAPON) _soldierWeapon->eWeapon = WEAPON->eWeapon;
        _soldierWeapon->RecordOwner(*this);
    }
    TakeEnemyHatAndShield();
    TakeEnemyHitPoints();
    ScheduleAttacks();
    if (m_CharacterOutfit) m_CharacterOutfit->Init();
    // Depends on SHIELD, so the equipment must be taken first. A shield bearer starts slow, others
    // at medium.
    SetSpeed(SHIELD ? E::SPEED::slow : E::SPEED::medium);
    fMovingSpeed = GameMath::GetSpeed(eSpeed);
}

Vec2 EnemySoldier::GetStartingPos() {
    return {10.0f, Player() ? Player()->CURRENT_POS().y : GameMath::MAIN_CHARACTER_POS.y};
}

void EnemySoldier::SetSpeed(E::SPEED speed) {
    eSpeed = speed;
    fMovingSpeed = GameMath::GetSpeed(speed);
    // While frozen only the speed class and walking speed are stored; ResetFreezeSupport applies
    // the matching playback rate when the freeze ends.
    if (!IsFreezeActived) SetAnimationSpeed(speed);
}

void EnemySoldier::SetAnimationSpeed(E::SPEED speed) {
    switch (speed) {
    case E::SPEED::slow: SetAnimatorSpeed(0.7f); return;
    case E::SPEED::medium: SetAnimatorSpeed(1.0f); return;
    case E::SPEED::fast: SetAnimatorSpeed(1.3f); return;
    }
}

void EnemySoldier::Move() {
    if (!bAllowMove || IsFreezeActived || CURRENT_HP() <= 0 || PlayerHp() <= 0) return;
    engine::Animator* animator = m_AnimationManager ? m_AnimationManager->m_Animator : nullptr;
    // The comparison is exact, so it relies on MoveTowards returning the target itself on the last
    // step. Attack tests for arrival in the same way.
    if (vCurrentPos.x == vTargetPos.x) {
        if (animator) animator->SetFloat("speed", 0.0f);
        return;
    }
    if (animator) animator->SetFloat("speed", 1.0f);
    // Steps start from vCurrentPos, not from CURRENT_POS. Code that moves the soldier by other
    // means must update this field too, or the next step pulls it back.
    vCurrentPos = MoveTowards(vCurrentPos, vTargetPos, fMovingSpeed * engine::Time::deltaTime);
    SetCURRENT_POS(vCurrentPos);
}

void EnemySoldier::Attack() {
    if (IsFreezeActived || CURRENT_HP() == 0 || PlayerHp() == 0) return;
    if (CURRENT_POS().x != vTargetPos.x) return;
    bIsAttacking = true;
    // The delay until the blow is fixed, so the strike plays at normal rate whatever the speed
    // class. At the slow rate of 0.7 only 0.35 s of the animation would have played when the blow
    // lands after 0.5 s.
    SetAnimatorSpeed(1.0f);
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* attack = m_AnimationManager->GetAnimation("attack")) attack->Play();
    }
    TheSoundManager::PlayAt(TheSoundManager::SOUND::sfx_axe, CURRENT_POS().x);
    Invoke("Shot", kShotDelay, [this] { Shot(); });
}

void EnemySoldier::Shot() {
    Character* player = Player();
    if (player && _soldierWeapon) {
        // The shield is looked up when the blow lands, not when the swing starts: a shield lost in
        // between means a hit on the body.
        if (player->SHIELD) {
            TheEventManager::PostEnemy_OnWeaponHitShield(*player, *_soldierWeapon);
        } else {
            TheEventManager::PostEnemy_OnWeaponHitBody(*player, *_soldierWeapon);
        }
    }
    // Cleared even when there is no player or no blow record, so the attack still ends.
    bIsAttacking = false;
}

void EnemySoldier::ResetFreezeSupport() {
    CharacterBase::ResetFreezeSupport();
    // Runs after the base so that the soldier's own playback rate is the last one set. It also
    // picks up a speed class that changed during the freeze.
    SetAnimationSpeed(eSpeed);
}

// The latest loss decides the speed: shield first and then hat ends at medium, hat first and then
// shield ends at fast.
void EnemySoldier::RemoveShield() { SetSpeed(E::SPEED::fast); }

void EnemySoldier::RemoveHat() { SetSpeed(E::SPEED::medium); }

void EnemySoldier::HandleOnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitBody(_character, _arrow);
    StopAfterHit(_character);
}

void EnemySoldier::HandleOnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitShield(_character, _arrow);
    StopAfterHit(_character);
}

void EnemySoldier::HandleOnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
    CharacterBase::HandleOnWeaponHitHat(_character, _arrow);
    StopAfterHit(_character);
}

void EnemySoldier::StopAfterHit(CharacterBase& _character) {
    // Hit events name the character that was struck, and hits on others must not stop this
    // soldier.
    if (&_character != this) return;
    bAllowMove = false;
    Invoke("ResetAllowMove", kStopAfterHitSeconds, [this] { ResetAllowMove(); });
}

/*
 * Runs a thrower from its appearance to its death. Init places it, reads its path and takes its
 * equipment; after that Move walks the path point by point while Attack starts coroutines that
 * play the animation, wait and release a projectile. Walking and throwing are independent, so a
 * throw takes the hand's position at the moment of release. Freezing and zero hit points stop new
 * steps and new attacks, and bIsAttacking marks an attack in progress.
 */
#include "battle/combat/EnemyArcher.h"

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/ItemText.h"
#include "battle/flow/TheSoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Random;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Two positions count as one within this squared distance (world units²).
constexpr float kSamePointSqr = 1e-10f;

}  // namespace

void EnemyArcher::Start() {
    CharacterBase::Start();
    if (m_TranHP) m_TranHP->SetLocalScale({1, 1, 1});
    bSuperEnemy = Random::Range(0, 100) < 50;
}

void EnemyArcher::Init() {
    if (_thisItemText) _thisItemText->Hide();
    // The thrower stands still for its first half second; Move returns early until the timer sets
    // the flag again.
    bAllowMove = false;
    Invoke("ResetAllowMove", 0.5f, [this] { ResetAllowMove(); });
    // Placed before the path is read: SetUpPath takes world positions, so markers attached beneath
    // the thrower must already have moved with it.
    SetCURRENT_POS(SpacedStartingPos());
    SetUpPath();
    _objSmock = ShowAppearance();
    TakeEnemyWeapon(DATA ? DATA->GetWeapon() : nullptr, true);
    TakeEnemyHatAndShield();
    TakeEnemyHitPoints();
    ScheduleAttacks();
    if (m_CharacterOutfit) m_CharacterOutfit->Init();
}

Vec2 EnemyArcher::GetStartingPos() {
    // x is drawn before y.
    switch (eArcherMoveStyle) {
    case ARCHER_MOVE_STYLE::horizontal:
    case ARCHER_MOVE_STYLE::horizontal_ziczac:
        return {1.0f, Random::Range(-2.0f, 2.0f)};
    case ARCHER_MOVE_STYLE::square:
    case ARCHER_MOVE_STYLE::triangle: {
        const float x = Random::Range(-1.3f, 5.3f);
        return {x, Random::Range(-1.0f, 1.3f)};
    }
    case ARCHER_MOVE_STYLE::vertical:
    case ARCHER_MOVE_STYLE::vertical_ziczac:
        return {Random::Range(-1.5f, 7.0f), 0.5f};
    case ARCHER_MOVE_STYLE::no_move:
        break;
    }
    const float x = Random::Range(-4.2f, 8.0f);
    return {x, Random::Range(-1.79f, 3.0f)};
}

void EnemyArcher::SetUpPath() {
    // Without a group iTotalPathPoint stays 0, which makes Move return before it indexes
    // LIST_PATH.
    if (!MOVE_PATH_GROUP) return;
    LIST_PATH.clear();
    // The points are copied as world coordinates, so the path stays put while the thrower walks,
    // even if the markers hang on it.
    for (const engine::Transform* point : MOVE_PATH_GROUP->transform.children()) LIST_PATH.push_back(point->position().xy());
    iTotalPathPoint = std::int32_t(LIST_PATH.size());
    MOVE_PATH_GROUP->SetActive(false);
    // A group without points leaves the thrower where it is.
    if (!LIST_PATH.empty()) vTargetPos = LIST_PATH[0];
    fMovingSpeed = GameMath::GetSpeed(eMoveSpeed);
}

void EnemyArcher::Move() {
    if (!bAllowMove || IsFreezeActived || CURRENT_HP() <= 0 || iTotalPathPoint <= 0) return;
    if (eArcherMoveStyle == ARCHER_MOVE_STYLE::no_move) return;
    const Vec2 at = CURRENT_POS();
    // On a path with a single point the index wraps back to that point, so after arriving the
    // thrower rests here.
    if ((at - vTargetPos).SqrLength() < kSamePointSqr) return;
    const Vec2 next = MoveTowards(at, vTargetPos, fMovingSpeed * engine::Time::deltaTime);
    SetCURRENT_POS(next);
    // The limit is a squared distance: 1e-10 means within 0.00001 units. On arrival the next point
    // is only chosen; walking towards it begins with the next call.
    if ((next - vTargetPos).SqrLength() >= kSamePointSqr) return;
    AdvancePathIndex();
    vTargetPos = LIST_PATH[size_t(iIndexPos)];
}

void EnemyArcher::AdvancePathIndex() {
    // The path is a closed loop in both directions: with four points, forward goes from 3 to 0 and
    // backward from 0 to 3. iTotalPathPoint must be above 0, which Move checks first.
    if (bMovingToRight) {
        iIndexPos = iIndexPos + 1 >= iTotalPathPoint ? 0 : iIndexPos + 1;
    } else {
        iIndexPos = iIndexPos <= 0 ? iTotalPathPoint - 1 : iIndexPos - 1;
    }
}

void EnemyArcher::Attack() {
    if (IsFreezeActived || CURRENT_HP() == 0 || PlayerHp() == 0) return;
    bIsAttacking = true;
    StartCoroutine(IeThrow(0.1f));
    // Both throws run side by side, each with its own lead. With the default _waittoshot the
    // releases come 0.4 s and 1.3 s after the attack starts.
    if (bSuperEnemy) StartCoroutine(IeThrow(1.0f));
}

engine::Sequence EnemyArcher::IeThrow(float lead) {
    co_await engine::WaitForSeconds(lead);
    // A freeze that set in during the lead cancels this throw, and the flag has to be cleared on
    // this way out too.
    if (IsFreezeActived) {
        bIsAttacking = false;
        co_return;
    }
    TheSoundManager::PlayAt(TheSoundManager::SOUND::sfx_throw_arrow, CURRENT_POS().x);
    if (m_AnimationManager) {
        if (AnimationManager::UnitAni* attack = m_AnimationManager->GetAnimation("attack")) attack->Play();
    }
    co_await engine::WaitForSeconds(_waittoshot);
    const engine::Template* projectile = ProjectileTemplate();
    if (!projectile) {
        bIsAttacking = false;
        co_return;
    }
    // Read after both waits because the thrower may have walked on since the attack began. Without
    // a hand node the projectile starts at the thrower itself.
    const engine::Transform& hand = m_tranAttackPoin ? *m_tranAttackPoin : transform();
    const Vec3 angles = m_tranWeaponRender ? m_tranWeaponRender->eulerAngles() : Vec3{};
    engine::GameObject& copy = scene().Instantiate(*projectile, Vec3(hand.position().xy(), 0.0f), angles);
    _objArrowToShot = copy;
    _ArrowToShot = copy.GetComponent<Arrow>();
    if (_ArrowToShot) {
        _ArrowToShot->Init(*this);
        _ArrowToShot->SetBezierPath(hand.position().xy(), GetTargetPos(), kArcHeight);
    }
    const float scale = IsBoss ? kBossProjectileScale : 1.0f;
    copy.transform.SetLocalScale({scale, scale, scale});
    bIsAttacking = false;
}

Vec2 EnemyArcher::GetTargetPos() {
    const Vec2 player = Player() ? Player()->CURRENT_POS() : GameMath::MAIN_CHARACTER_POS;
    if (GameMath::ConfigHitCharacterOfArcherShot()) return player;
    // Only x is scattered, so the aim stays at the player's height. The offset may also fall close
    // to 0, so a throw that is not aimed true can still come down near the player.
    return {player.x + Random::Range(-8.0f, 8.0f), player.y};
}

void EnemyArcher::Die() {
    CharacterBase::Die();
    if (objGround) scene().Destroy(*objGround, kRemoveAfterDeathSeconds);
}

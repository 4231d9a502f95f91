/*
 * Checks how the archer, the caster and the soldier appear, move, attack, react to hits and
 * freeze. The tests spawn an enemy on a CombatStage, often cancel its timed "Attack" so that only
 * their own call counts, let game time run and then read positions, flags or the LaunchLog.
 * Waiting times are chosen just before and just after a deadline, so a change to an enemy's timing
 * means changing the waits too. The tests at the end let enemies act on their own from a fixed
 * random seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CombatStage.h"
#include "battle/combat/AnimationManager.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/EnemyArcher.h"
#include "battle/combat/EnemyMagic.h"
#include "battle/combat/EnemySoldier.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameMath.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using engine::Vec2;
using STYLE = EnemyArcher::ARCHER_MOVE_STYLE;
using SPEED = TheEnumManager::SPEED;
using Hit = CombatStage::Hit;

namespace {

constexpr const char* kArcher = "Prefabs/Characters/EnemyArcher_1";
constexpr const char* kWalkingArcher = "Prefabs/Characters/EnemyArcher_2";
constexpr const char* kCaster = "Prefabs/Characters/EnemyMagic";
constexpr const char* kSoldier = "Prefabs/Characters/EnemySoldier";

/// Every projectile launched while it lives, with the thrower and the moment.
struct LaunchLog {
    struct Launch {
        // A projectile can be gone by the time a test looks at it, so test this reference before
        // following it.
        engine::Ref<Arrow> arrow;
        // Only compared as an address in From() and never followed, so it may outlive the thrower.
        CharacterBase* thrower;
        float at;
    };
    std::vector<Launch> launches;
    // Reads the owner at the moment of launch, so the thrower must be recorded before the event is
    // posted.
    void New(Arrow& a) { launches.push_back({&a, a.Owner(), engine::Time::time()}); }
    int From(const CharacterBase& thrower) const {
        int n = 0;
        for (const Launch& l : launches) n += l.thrower == &thrower;
        return n;
    }
    // The event keeps this object's address: build the log after the stage, and do not copy it.
    LaunchLog() { TheEventManager::OnNewArrow.Subscribe<&LaunchLog::New>(this); }
    ~LaunchLog() { TheEventManager::OnNewArrow.Unsubscribe<&LaunchLog::New>(this); }
};

float AnimatorSpeed(const CharacterBase& c) { return c.m_AnimationManager->m_Animator->speed; }

}  // namespace

TEST(EnemyArcher, EachMoveStyleAppearsInItsArea) {
    struct Area {
        STYLE style;
        float xLow, xHigh, yLow, yHigh;
    };
    // Equal low and high bounds pin a coordinate: the horizontal styles start at x = 1.0 and the
    // vertical ones at y = 0.5, and only the other coordinate varies.
    const Area areas[] = {
        {STYLE::horizontal, 1.0f, 1.0f, -2.0f, 2.0f},       {STYLE::horizontal_ziczac, 1.0f, 1.0f, -2.0f, 2.0f},
        {STYLE::square, -1.3f, 5.3f, -1.0f, 1.3f},          {STYLE::triangle, -1.3f, 5.3f, -1.0f, 1.3f},
        {STYLE::vertical, -1.5f, 7.0f, 0.5f, 0.5f},         {STYLE::vertical_ziczac, -1.5f, 7.0f, 0.5f, 0.5f},
        {STYLE::no_move, -4.2f, 8.0f, -1.79f, 3.0f},
    };
    CombatStage stage;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    for (const Area& area : areas) {
        archer.eArcherMoveStyle = area.style;
        // The place is drawn at random, so one draw would prove little about the bounds.
        for (int i = 0; i < 50; ++i) {
            const Vec2 at = archer.GetStartingPos();
            EXPECT_GE(at.x, area.xLow);
            EXPECT_LE(at.x, area.xHigh);
            EXPECT_GE(at.y, area.yLow);
            EXPECT_LE(at.y, area.yHigh);
        }
    }
}

TEST(EnemyStart, APlaceTooCloseToAStandingEnemyIsDrawnAgainAWhileThenTheRoomiestIsTaken) {
    struct Case {
        const char* name;
        std::vector<Vec2> draws;
        std::vector<Vec2> standing;
        Vec2 taken;
        // How many places must have been drawn, which shows that drawing stops at the first good
        // one.
        size_t drawn;
    };
    const float w = CharacterBase::kStandingWidth;
    // As many equal places as the function may draw, all 0.5 from the enemy at the origin.
    const std::vector<Vec2> tooClose(size_t(CharacterBase::kStartDraws), Vec2{0.5f, 0});
    std::vector<Vec2> oneRoomier = tooClose;
    // Still too close, but the farthest of the lot. It sits in the middle, so taking simply the
    // first or the last draw would fail.
    oneRoomier[3] = {1.2f, 0};
    // A place exactly one standing width away is accepted. In "on top of one, then clear" the
    // distances are about 0.22, 1.41 and 4, so the third is taken. In the two-enemy row (4, 0) is
    // clear of the origin but 0.5 from (4.5, 0), so it is drawn again.
    const Case cases[] = {
        {"nobody stands: the first draw", {{3, 1}}, {}, {3, 1}, 1},
        {"far enough: the first draw", {{0, w}}, {{0, 0}}, {0, w}, 1},
        {"on top of one, then clear", {{0.2f, 0.1f}, {1.0f, 1.0f}, {4, 0}}, {{0, 0}}, {4, 0}, 3},
        {"clear of one but not the other", {{4, 0}, {-4, 0}}, {{0, 0}, {4.5f, 0}}, {-4, 0}, 2},
        {"never clear: the roomiest of the bounded draws", oneRoomier, {{0, 0}}, {1.2f, 0}, size_t(CharacterBase::kStartDraws)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        size_t drawn = 0;
        // Past the end the last place is repeated, so too many draws show up as a wrong count and
        // not as a read outside the list.
        const auto draw = [&] { return c.draws[std::min(drawn++, c.draws.size() - 1)]; };
        EXPECT_EQ(CharacterBase::DrawSpacedPos(draw, c.standing), c.taken);
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST(EnemyStart, ThrowersOfALevelAppearApartFromEachOther) {
    CombatStage stage;
    auto& first = stage.Spawn<EnemyArcher>(kArcher);
    auto& second = stage.Spawn<EnemyArcher>(kArcher);
    ASSERT_NE(TheLevel::Instance, nullptr);
    // The stage's level brings nobody in, so its list is filled by hand to let the two throwers
    // know of each other.
    TheLevel::Instance->LIST_ENEMY = {engine::Ref<CharacterBase>(&first), engine::Ref<CharacterBase>(&second)};
    // Without the rule about one place in seven falls within reach of the other thrower.
    for (int i = 0; i < 60; ++i) {
        first.Init();
        second.Init();
        EXPECT_GE(Vec2::Distance(first.CURRENT_POS(), second.CURRENT_POS()), CharacterBase::kStandingWidth) << i;
    }
}

TEST(EnemyArcher, WalksItsPathToAndFroAndStandsWithoutOne) {
    CombatStage stage;
    auto& walker = stage.Spawn<EnemyArcher>(kWalkingArcher);
    ASSERT_EQ(walker.iTotalPathPoint, 2);
    const Vec2 start = walker.CURRENT_POS();
    EXPECT_EQ(walker.LIST_PATH[0], (start + Vec2{-2.0f, 0})) << "the path is laid out from where it appears";
    EXPECT_FLOAT_EQ(walker.fMovingSpeed, GameMath::GetSpeed(SPEED::slow));
    stage.Seconds(0.45);
    EXPECT_EQ(walker.CURRENT_POS(), start) << "it waits 0.5 s before it walks";
    // Brings the time to 0.6 s, just past the wait, plus 2.5 s for the 2 units to the first point
    // at a speed of 0.8.
    stage.Seconds(0.15 + 2.0 / 0.8);
    EXPECT_EQ(walker.iIndexPos, 1) << "at the first point it turns to the next";
    EXPECT_EQ(walker.vTargetPos, walker.LIST_PATH[1]);
    // The second leg takes 5 s, which is 4 units at 0.8.
    stage.Seconds(4.0 / 0.8);
    EXPECT_EQ(walker.iIndexPos, 0) << "after the last point comes the first";

    auto& still = stage.Spawn<EnemyArcher>(kArcher);
    const Vec2 at = still.CURRENT_POS();
    stage.Seconds(1.0);
    EXPECT_EQ(still.CURRENT_POS(), at);
}

TEST(EnemyArcher, APathOfOnePointIsWalkedOnceAndAnEmptyOneLeavesItInPlace) {
    CombatStage stage;
    auto& walker = stage.Spawn<EnemyArcher>(kWalkingArcher);
    // The list, the count, the index and the target describe one path between them, so all four
    // are replaced together.
    walker.LIST_PATH = {walker.CURRENT_POS() + Vec2{0.5f, 0}};
    walker.iTotalPathPoint = 1;
    walker.iIndexPos = 0;
    walker.vTargetPos = walker.LIST_PATH[0];
    // Enough for the 0.5 s wait and the 0.625 s that half a unit takes at 0.8.
    stage.Seconds(2.0);
    EXPECT_EQ(walker.CURRENT_POS(), walker.LIST_PATH[0]);
    // With a single point there is no next one to turn to, so the walker must stay on it.
    stage.Seconds(1.0);
    EXPECT_EQ(walker.CURRENT_POS(), walker.LIST_PATH[0]);

    // A path group whose points were all taken away: no point to index.
    auto& lost = stage.Spawn<EnemyArcher>(kWalkingArcher);
    engine::GameObject& group = *lost.MOVE_PATH_GROUP;
    for (engine::Transform* point : group.transform.children()) stage.scene().Destroy(point->gameObject());
    // Lets the removal of the points take effect before Init() counts them again.
    stage.Frames(1);
    group.SetActive(true);
    lost.Init();
    const Vec2 at = lost.CURRENT_POS();
    EXPECT_EQ(lost.iTotalPathPoint, 0);
    // Longer than the 0.5 s wait, so a walker that had somewhere to go would have moved by now.
    stage.Seconds(1.0);
    EXPECT_EQ(lost.CURRENT_POS(), at);
}

TEST(EnemyArcher, ASuperThrowerThrowsTwicePerAttackAtItsLeads) {
    CombatStage stage;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    archer.bSuperEnemy = true;
    // Stops the timed attack, so the launches in the log come from the call below.
    archer.CancelInvoke("Attack");
    LaunchLog log;
    const float start = engine::Time::time();
    archer.Attack();
    EXPECT_TRUE(archer.bIsAttacking);
    // Between the two throws, which are due 0.4 s and 1.3 s after the attack starts.
    stage.Seconds(0.45);
    ASSERT_EQ(log.From(archer), 1);
    ASSERT_TRUE(log.launches[0].arrow);
    EXPECT_FALSE(log.launches[0].arrow->isPhysicFlight()) << "enemy throws fly on an arc";
    // Brings the total to 1.5 s, past the second throw and the end of the attack.
    stage.Seconds(1.05);
    ASSERT_EQ(log.From(archer), 2);
    // A launch can only happen on a frame, so the times are compared with a small margin.
    EXPECT_NEAR(log.launches[0].at - start, 0.4f, 0.02f);
    EXPECT_NEAR(log.launches[1].at - start, 1.3f, 0.02f);
    EXPECT_FALSE(archer.bIsAttacking);
}

TEST(EnemyArcher, ItAimsAtThePlayerOrBesideIt) {
    CombatStage stage;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    const Vec2 player = stage.player().CURRENT_POS();
    int onTarget = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec2 target = archer.GetTargetPos();
        EXPECT_EQ(target.y, player.y);
        // Misses are to the left or right only, by up to 8 units; the height is the player's.
        EXPECT_LE(std::abs(target.x - player.x), 8.0f);
        onTarget += target == player;
    }
    // 11 in 101 in the campaign.
    EXPECT_GT(onTarget, 20);
    EXPECT_LT(onTarget, 75);
}

TEST(EnemyArcher, WithoutAWeaponRecordItThrowsNothingAndSaysSoOnce) {
    CombatStage stage;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    archer.CancelInvoke("Attack");
    // Taken away after the spawn, so that only the attack meets the missing record.
    archer.WEAPON = nullptr;
    LaunchLog log;
    stage.game.host.ClearLog();
    for (int i = 0; i < 3; ++i) {
        archer.Attack();
        stage.Seconds(0.5);
        // The flag has to clear even though nothing was thrown, or the enemy would count as
        // attacking from then on.
        EXPECT_FALSE(archer.bIsAttacking);
    }
    EXPECT_EQ(log.From(archer), 0);
    // Three attacks, one line: the message must not fill the log at every attempt.
    EXPECT_EQ(stage.game.host.LogCount("has no weapon record to throw"), 1);
}

TEST(EnemyMagic, ABossCastsThreeFireballsAtRisingHeightsThenMoves) {
    CombatStage stage;
    auto& caster = stage.Spawn<EnemyMagic>(kCaster, true);
    // A boss gets a weapon of its own, and its damage must follow from that weapon.
    EXPECT_EQ(caster.WEAPON->eWeapon, TheEnumManager::WEAPON::fireball_boss);
    EXPECT_EQ(caster.DAMAGE, caster.WEAPON->DAMAGE_FOR_ENEMY());
    EXPECT_FLOAT_EQ(caster.m_tran->localScale().x, 1.5f);
    ASSERT_EQ(caster.tranFreezePos->childCount(), 1) << "the boss aura";
    EXPECT_TRUE(caster.tranFreezePos->GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(CombatStage::ActiveIn(TheEnumManager::POOL::eff_boss), 1);
    caster.CancelInvoke("Attack");
    LaunchLog log;
    const Vec2 before = caster.CURRENT_POS();
    std::vector<float> heights;
    caster.Attack();
    for (int i = 0; i < 4 * 60; ++i) {
        // Noting the count before the frame means new fireballs are read in the frame they are
        // launched, before one can land and be used again.
        const std::size_t seen = log.launches.size();
        stage.Frames(1);
        // The arc's control point lies distance / height above the midpoint.
        for (std::size_t k = seen; k < log.launches.size(); ++k) {
            const Arrow& a = *log.launches[k].arrow;
            // The field holds distance / height, so dividing the distance by it gives the height
            // back.
            heights.push_back(Vec2::Distance(a.vBeginPos, a.vTargetPos) / a.fBezierHigh);
        }
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[0], 1.0f, 1e-4f);
    EXPECT_NEAR(heights[1], 1.5f, 1e-4f);
    EXPECT_NEAR(heights[2], 2.0f, 1e-4f);
    EXPECT_NE(caster.CURRENT_POS(), before) << "it relocates after its attack";
    EXPECT_FALSE(caster.bIsAttacking);
}

TEST(EnemyMagic, ItsFireballsReturnToOnePoolInsteadOfPilingUpInactive) {
    CombatStage stage;
    auto& caster = stage.Spawn<EnemyMagic>(kCaster, false);
    LaunchLog log;
    // Long enough for many casts, so that early fireballs have time to finish and be taken again.
    stage.Seconds(30);
    int fireballs = 0;
    // Counts the fireballs in the whole scene, including any that do not belong to the pool.
    for (engine::GameObject* object : stage.scene().Objects()) fireballs += object->GetComponent<Fireball>() != nullptr;
    const auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(*Fireball::PoolOf(caster.WEAPON->eWeapon));
    ASSERT_NE(pool, nullptr);
    // Equal numbers mean no fireball was made outside the pool; more casts than copies, checked
    // next, means they are reused.
    EXPECT_EQ(int(pool->LIST_POOL.size()), fireballs) << "every fireball copy is the pool's";
    EXPECT_GT(log.From(caster), fireballs) << "copies are cast again";
}

TEST(EnemySoldier, WalksSlowlyBehindAShieldAndFastOnceItBreaks) {
    CombatStage stage;
    auto& soldier = stage.Spawn<EnemySoldier>(kSoldier);
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    soldier.SHIELD = catalog.GetShield(TheEnumManager::SHIELD::shield_2);
    // One hit left, so the next strike breaks the shield.
    soldier.DEFENSE_SHIELD = 1;
    // Sets the walking speed and the animation speed together, and both are checked after each
    // change.
    soldier.SetSpeed(SPEED::slow);
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 0.8f);
    EXPECT_FLOAT_EQ(AnimatorSpeed(soldier), 0.7f);
    stage.Strike(soldier, Hit::Shield, stage.player());
    EXPECT_EQ(soldier.SHIELD, nullptr);
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 3.5f);
    EXPECT_FLOAT_EQ(AnimatorSpeed(soldier), 1.3f);
    soldier.HAT = catalog.GetHat(TheEnumManager::HAT::hat_1);
    soldier.DEFENSE_HAT = 1;
    stage.Strike(soldier, Hit::Hat, stage.player());
    // Losing the hat sets a speed of its own, which replaces the 3.5 from the broken shield.
    EXPECT_FLOAT_EQ(soldier.fMovingSpeed, 2.0f);
    EXPECT_FLOAT_EQ(AnimatorSpeed(soldier), 1.0f);
}

TEST(EnemySoldier, StopsAfterEachHitAndStrikesOnlyOnceItHasArrived) {
    CombatStage stage;
    auto& soldier = stage.Spawn<EnemySoldier>(kSoldier);
    soldier.HAT = nullptr;
    soldier.SHIELD = nullptr;
    // Enough hit points to survive the strike, since a dead soldier would also stand still.
    soldier.SetORIGINAL_HP(1000);
    soldier.SetSpeed(SPEED::fast);
    EXPECT_EQ(soldier.CURRENT_POS(), (Vec2{10.0f, stage.player().CURRENT_POS().y}));
    // Lets it begin to walk, so that the stop is a real change.
    stage.Frames(2);
    stage.Strike(soldier, Hit::Body, stage.player());
    const Vec2 stopped = soldier.CURRENT_POS();
    stage.Seconds(0.35);
    EXPECT_EQ(soldier.CURRENT_POS(), stopped) << "a hit stops it for 0.4 s";
    // 0.45 s after the hit, just past the 0.4 s stop, it must be walking again.
    stage.Seconds(0.1);
    EXPECT_LT(soldier.CURRENT_POS().x, stopped.x);

    soldier.Attack();
    EXPECT_FALSE(soldier.bIsAttacking) << "no strike before it has arrived";
    stage.Seconds(6.0);
    // Compared exactly: the soldier ends on its target, not merely near it.
    EXPECT_EQ(soldier.CURRENT_POS().x, soldier.vTargetPos.x);
    // The target is 2 to 3 units to the right of the player's place, so no single value can be
    // expected.
    EXPECT_GE(soldier.vTargetPos.x, GameMath::MAIN_CHARACTER_POS.x + 2.0f);
    EXPECT_LE(soldier.vTargetPos.x, GameMath::MAIN_CHARACTER_POS.x + 3.0f);
    EXPECT_EQ(soldier.m_AnimationManager->m_Animator->GetFloat("speed"), 0.0f) << "standing";
}

TEST(EnemySoldier, ItsBlowLandsOnThePlayersShieldWhenThereIsOne) {
    CombatStage stage(CombatStage::Options{.before = [](ThePlayerData& record) {
        record.SHIELD_IN_USE = TheEnumManager::SHIELD::shield_2;
    }});
    Character& player = stage.player();
    auto& soldier = stage.Spawn<EnemySoldier>(kSoldier);
    // Both the stored position and the real one are moved to the target, because a soldier that
    // has not arrived refuses to attack.
    soldier.vCurrentPos = soldier.vTargetPos;
    soldier.SetCURRENT_POS(soldier.vTargetPos);
    const int hp = player.CURRENT_HP();
    soldier.Attack();
    EXPECT_TRUE(soldier.bIsAttacking);
    stage.Seconds(0.55);
    EXPECT_EQ(player.CURRENT_HP(), hp);
    // The shield starts with 3 and takes the whole blow, so the hit points stay as they were.
    EXPECT_EQ(player.DEFENSE_SHIELD, 2);
    EXPECT_FALSE(soldier.bIsAttacking);
    player.SHIELD = nullptr;
    // Lands the blow within the call, without the wait that Attack() has, so the result can be
    // read at once.
    soldier.Shot();
    EXPECT_EQ(player.CURRENT_HP(), hp - soldier.DAMAGE);
}

TEST(FreezeSupport, HoldsAnEnemyAndItsAttackForTheSupportsTime) {
    CombatStage stage;
    const float duration = TheWeaponManager::Instance->GetSupport(TheEnumManager::SUPPORT::freeze)->_supportData.fProccessTime;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    auto& soldier = stage.Spawn<EnemySoldier>(kSoldier);
    LaunchLog log;
    // Gives the soldier time to be walking, while the archer's first attack is not yet due.
    stage.Seconds(2.5);
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::freeze);
    EXPECT_TRUE(archer.IsFreezeActived);
    EXPECT_TRUE(soldier.IsFreezeActived);
    EXPECT_EQ(AnimatorSpeed(archer), 0.0f);
    EXPECT_FALSE(stage.player().IsFreezeActived);
    // One ice effect for the archer and one for the soldier; the player gets none.
    EXPECT_EQ(CombatStage::ActiveIn(TheEnumManager::POOL::effect_freeze), 2);
    const Vec2 held = soldier.CURRENT_POS();
    // Its first attack falls due while it is frozen, and does nothing.
    stage.Seconds(duration - 0.1);
    EXPECT_TRUE(archer.IsFreezeActived);
    EXPECT_EQ(log.From(archer), 0);
    EXPECT_EQ(soldier.CURRENT_POS(), held);
    // The two waits add up to 0.1 s more than the support's time.
    stage.Seconds(0.2);
    EXPECT_FALSE(archer.IsFreezeActived);
    EXPECT_FALSE(soldier.IsFreezeActived);
    EXPECT_EQ(AnimatorSpeed(archer), 1.0f);
    stage.Seconds(archer.ATTACK_SPEED);
    EXPECT_GE(log.From(archer), 1) << "the next attack after the thaw is thrown";
}

TEST(FreezeSupport, WithoutItsRecordNobodyIsFrozen) {
    CombatStage stage;
    auto& archer = stage.Spawn<EnemyArcher>(kArcher);
    auto& supports = TheWeaponManager::Instance->LIST_SUPPORT;
    // Removes the record itself, so the lookup finds nothing when the support is posted.
    std::erase_if(supports, [](const TheWeaponManager::Support& s) { return s._supportData.eSupport == TheEnumManager::SUPPORT::freeze; });
    stage.game.host.ClearLog();
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::freeze);
    // Posted twice, because a single post could not tell a warning given once from one given every
    // time.
    TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT::freeze);
    EXPECT_FALSE(archer.IsFreezeActived);
    EXPECT_EQ(stage.game.host.LogCount("freeze"), 3) << "the missing record once, and each post's own line";
}

namespace {

/// Runs until the player dies or the time is up; the seconds it took.
double SecondsUntilThePlayerDies(CombatStage& stage, double most) {
    // Looks at the player every half second, so the result is a multiple of 0.5 and may be up to
    // 0.5 s late. If the player survives, it returns the full limit, which is why the caller asks
    // for less than that.
    double elapsed = 0.0;
    while (elapsed < most && !stage.player().isDie()) {
        stage.Seconds(0.5);
        elapsed += 0.5;
    }
    return elapsed;
}

}  // namespace

TEST(EnemyAlone, EachKindAttacksThePlayerOnItsOwn) {
    for (const char* kind : {kArcher, kCaster, kSoldier}) {
        SCOPED_TRACE(kind);
        CombatStage stage;
        // Seeded after the stage is ready, so random draws made while the battle starts cannot
        // shift the enemy's own.
        engine::Random::Seed(1);
        CharacterBase& enemy = stage.SpawnBase(kind, false);
        LaunchLog log;
        const int hp = stage.player().CURRENT_HP();
        stage.Seconds(15.0);
        const bool struck = stage.player().CURRENT_HP() < hp;
        // Either sign will do: a thrower shows up in the log, while a soldier's blow shows only as
        // lost hit points.
        EXPECT_TRUE(log.From(enemy) > 0 || struck);
        EXPECT_FALSE(enemy.isDie());
    }
}

TEST(EnemyAlone, EachBossKillsAnIdlePlayerWithinTwoMinutes) {
    for (const char* kind : {kArcher, kCaster, kSoldier}) {
        SCOPED_TRACE(kind);
        CombatStage stage(CombatStage::Options{.level = 10});
        engine::Random::Seed(1);
        // No attack is called by hand: the boss has to find its place and strike by its own
        // timers.
        stage.SpawnBase(kind, true);
        EXPECT_LT(SecondsUntilThePlayerDies(stage, 120.0), 120.0);
        EXPECT_TRUE(stage.player().isDie());
    }
}

TEST(EnemyMagic, ItsOwnFireballsNeverHurtIt) {
    for (const bool boss : {false, true}) {
        CombatStage stage;
        auto& caster = stage.Spawn<EnemyMagic>(kCaster, boss);
        const std::int32_t full = caster.CURRENT_HP();
        // Leaves the call below as the only attack, so the short wait covers known throws.
        caster.CancelInvoke("Attack");
        caster.Attack();
        stage.Seconds(0.8);
        // An explosion close to its caster does hurt it, so full hit points show that no fireball
        // burst on the caster as it left.
        EXPECT_EQ(caster.CURRENT_HP(), full) << (boss ? "boss" : "caster");
    }
}

/*
 * Sends real projectiles through an arena frame by frame and checks how they fly, bounce, stick,
 * explode and end. Each case builds a fresh CombatArena and adds its fighters first, because
 * adding them runs frames; then it throws, steps time, and reads velocity, curve time, active
 * state, score or the spy's list. The player's throws fly by physics from an impulse, while
 * enemies' throws follow a Bezier arc until something knocks them out of it. The player's arrows
 * and exploded fireballs remain as inactive objects, but an enemy's arrow is destroyed, so tests
 * that outlive one hold an engine::Ref to it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "battle/combat/ArrowDetail.h"
#include "battle/combat/Bezier.h"
#include "battle/combat/BloodSpray.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

using engine::Vec2;
using engine::Vec3;
using COLLIDER = TheEnumManager::COLLIDER;
using KIND = TheEnumManager::KIND_OF_CHARACTER;
using WEAPON = TheEnumManager::WEAPON;
using POOL = TheEnumManager::POOL;

namespace {

// Reads the physics body's speed, which drives the player's throws. Progress along an arc is read
// from fTimeBezier instead.
Vec2 VelocityOf(const Arrow& arrow) { return arrow.GetComponent<engine::Rigidbody2D>()->velocity(); }

// Finds the first copy in the kind's pool that is currently shown, or null when all are parked.
// The kind must have a pool in the arena. Since each case has a new arena, an active copy was
// shown by that case.
engine::GameObject* ActiveCopy(POOL kind) {
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(kind);
    for (const auto& copy : pool->LIST_POOL) {
        if (copy && copy->activeSelf()) return copy.get();
    }
    return nullptr;
}

/// The z turn of a 2D rotation, degrees within (-180, 180].
float TurnOf(const engine::Transform& t) {
    // Angles above 180 wrap round: 270 becomes -90, while 180 stays 180. This lets two turns on
    // either side of zero be compared by plain subtraction.
    const float z = t.eulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

TEST(ProjectileInterception, ThePlayersArrowFliesBackOnceAndScoresOnceWhicheverSideHearsItFirst) {
    // Runs both creation orders, because the order may decide which arrow handles the contact
    // first, and the result must not depend on it.
    for (const bool enemyFirst : {true, false}) {
        SCOPED_TRACE(enemyFirst ? "enemy's arrow made first" : "player's arrow made first");
        CombatArena arena;
        Character& player = arena.AddPlayer();
        CharacterBase& archer = arena.AddEnemy(KIND::enemy_archer, {9, -3});
        // Head on at y = 2: the enemy's flat arc from x = 3, the player's throw from x = -3.
        Arrow* enemy = nullptr;
        Arrow* mine = nullptr;
        // The large last argument flattens the arc, so the enemy's arrow stays near y = 2 where
        // the player's throw meets it.
        auto throwEnemy = [&] { enemy = &arena.Throw(WEAPON::weapon_2, archer, {3, 2}, {-6, 2}, 50.0f); };
        auto throwMine = [&] { mine = &arena.Throw(WEAPON::weapon_defaul, player, {-3, 2}, {20, 3}); };
        if (enemyFirst) {
            throwEnemy();
            throwMine();
        } else {
            throwMine();
            throwEnemy();
        }
        Vec2 before{};
        // Steps one frame at a time so that `before` holds the speed just ahead of the frame that
        // reverses it. The limit of 60 frames lets a miss fail in the checks below instead of
        // looping forever.
        for (int frame = 0; frame < 60 && VelocityOf(*mine).x > 0.0f; ++frame) {
            before = VelocityOf(*mine);
            arena.Frames(1);
        }
        const Vec2 after = VelocityOf(*mine);
        EXPECT_LT(after.x, 0.0f);
        // Back along its path at full speed: the step's gravity is all that differs.
        EXPECT_NEAR(after.x, -before.x, 1e-3f);
        // One step of gravity changes y by 29.4 / 60 = 0.49, so the tolerance has to cover that
        // much.
        EXPECT_NEAR(after.y, -before.y, 29.4f / 60.0f + 1e-3f);
        // The struck arrow has left its arc and begins its physics flight from rest.
        EXPECT_TRUE(enemy->isPhysicFlight());
        EXPECT_NEAR(VelocityOf(*enemy).Length(), 0.0f, 1e-3f);
        EXPECT_EQ(arena.Score(), 50);
        // The arrows are still close together after the contact. A second reaction would turn x
        // positive again or raise the score to 100, and these further frames give it time to show.
        arena.Frames(20);
        EXPECT_LT(VelocityOf(*mine).x, 0.0f);
        EXPECT_EQ(arena.Score(), 50);
    }
}

// The two arrows start 0.05 apart with equal impulses, so they stay side by side all the way. An
// interception would show as a reversed speed or a score of 50.
TEST(ProjectileInterception, ArrowsOfOneThrowerPassEachOther) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    Arrow& low = arena.Throw(WEAPON::weapon_defaul, player, {-3, 0}, {15, 0});
    Arrow& high = arena.Throw(WEAPON::weapon_defaul, player, {-3, 0.05f}, {15, 0});
    // Five frames go past the switch to the projectile layer, which the schedule test below finds
    // after two.
    arena.Frames(5);
    EXPECT_GT(VelocityOf(low).x, 10.0f);
    EXPECT_GT(VelocityOf(high).x, 10.0f);
    EXPECT_EQ(arena.Score(), 0);
}

TEST(ProjectileInterception, APlayersArrowMeetingAFireballIsRetiredAndTheFireballExplodes) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, -3});
    HitSpy spy;
    Arrow& fireball = arena.Throw(WEAPON::fireball_yellow, caster, {2, 2}, {-6, 2}, 50.0f);
    Arrow& mine = arena.Throw(WEAPON::weapon_defaul, player, {-1, 2}, {20, 2});
    // The gap is 3 units and the arrow alone covers over 6 in these 20 frames at 20 units a
    // second, so they are sure to have met.
    arena.Frames(20);
    EXPECT_FALSE(fireball.gameObject().activeSelf());
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_EQ(spy.Count("explosion"), 1);
    // The one "destroy" is the arrow's; an exploding fireball posts "explosion" and no "destroy".
    EXPECT_EQ(spy.Count("destroy"), 1);
    // The fireball's side scores 50; the arrow's own side, if it heard the contact first, 50 more.
    EXPECT_TRUE(arena.Score() == 50 || arena.Score() == 100) << arena.Score();
    EXPECT_NE(ActiveCopy(POOL::effect_explosion_yellow), nullptr);
}

// Uses two casters and two colours, so neither a shared thrower nor a shared colour can account
// for the fireballs leaving each other alone. They start 0.1 apart and head for the same target,
// which keeps them overlapping.
TEST(ProjectileInterception, FireballsPassThroughEachOther) {
    CombatArena arena;
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
    CharacterBase& other = arena.AddEnemy(KIND::enemy_magic, {9, -3});
    Arrow& a = arena.Throw(WEAPON::fireball_yellow, caster, {0, 1}, {-6, 1});
    Arrow& b = arena.Throw(WEAPON::fireball_blue, other, {0.1f, 1}, {-6, 1});
    arena.Frames(10);
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_TRUE(b.gameObject().activeSelf());
}

TEST(ProjectileBounce, AHattedHeadSendsTheArrowBackAtAFifthAndItIgnoresEverythingAfter) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    CharacterBase& enemy = arena.AddEnemy(KIND::enemy_archer, {4, -3}, {.hat = TheEnumManager::HAT::hat_2});
    const Vec2 head = CentreOf(*arena.PartsOf(enemy).head);
    // The top lies at y = -4.5 and spans x from -6 to 8, under both the enemy and the arrow's way
    // back.
    arena.AddSurface(COLLIDER::is_ground, {1.0f, -5.0f}, {14, 1}, false, GameLayers::kGround);
    HitSpy spy;
    // Starts level with the head and 1.5 units to its left: at 25 units a second that takes 0.06
    // s, too short for gravity to pull it off the head and well within the 20 frames below.
    Arrow& arrow = arena.Throw(WEAPON::weapon_defaul, player, head - Vec2{1.5f, 0}, {25, 0});
    Vec2 before{};
    for (int frame = 0; frame < 20 && spy.Count("hat") == 0; ++frame) {
        before = VelocityOf(arrow);
        arena.Frames(1);
    }
    ASSERT_EQ(spy.Count("hat"), 1);
    // An arrow arriving at 25 leaves at about -5.
    EXPECT_NEAR(VelocityOf(arrow).x, -0.2f * before.x, 1e-3f);
    EXPECT_FALSE(arrow.bAllowRotation);
    EXPECT_FALSE(arrow.bCanCauseDamage);
    // It falls on the ground below and lies there: no retirement until its 3 s are up.
    arena.Seconds(1.5);
    EXPECT_TRUE(arrow.gameObject().activeSelf());
    // The list still holds one entry, so landing on the ground posted nothing.
    EXPECT_EQ(spy.Hits(), "hat");
    // With the frames before the hit, this brings the time since the throw past 3 s.
    arena.Seconds(1.5);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    EXPECT_EQ(spy.Hits(), "hat destroy");
}

TEST(ProjectileBounce, TheOwnShieldLetsThePlayersArrowThroughForHalfASecondThenKnocksItBack) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    // Throw launches this fighter's arrow by impulse, as it does the player's, although it is not
    // the player's own character. The shield has to tell the two throwers apart.
    CharacterBase& former = arena.AddEnemy(KIND::character, {9, -3});
    // Covers x from -0.5 to 0.5 and y from -7 to 7. The height matters because arrows thrown at y
    // = 5 and 4 fall about 5 units in the 0.6 s they need to reach the middle.
    arena.AddSurface(COLLIDER::is_player_shield, {0, 0}, {1, 14}, true, GameLayers::kPlayerShield);
    // Starting inside the shield: met at 0.02 s, inside the grace.
    Arrow& early = arena.Throw(WEAPON::weapon_defaul, player, {0, 3}, {8, 0});
    // Reaching it after 0.6 s: knocked back; a former character's arrow is not.
    Arrow& late = arena.Throw(WEAPON::weapon_defaul, player, {-6, 5}, {10, 0});
    Arrow& stranger = arena.Throw(WEAPON::weapon_defaul, former, {-6, 4}, {10, 0});
    // By now the early arrow has moved 0.3 x 8 = 2.4 units and is clear of the shield's right face
    // at 0.5.
    arena.Seconds(0.3);
    EXPECT_GT(VelocityOf(early).x, 7.9f);
    Vec2 incoming{};
    // Keeps the last speed before the knock, which the direction check below compares against.
    for (int frame = 0; frame < 40 && VelocityOf(late).x > 0.0f; ++frame) {
        incoming = VelocityOf(late);
        arena.Frames(1);
    }
    // Knocked straight back along its own axis at 10 to 20 units per second.
    const Vec2 knocked = VelocityOf(late);
    // The knock has no single fixed speed to compare with, so both ends of its range are checked.
    EXPECT_GE(knocked.Length(), 10.0f - 1e-3f);
    EXPECT_LE(knocked.Length(), 20.0f + 1e-3f);
    // A dot product of -1 would be exactly opposite; -0.99 leaves about 8 degrees for the turn
    // gravity adds in the step.
    EXPECT_LT(Vec2::Dot(knocked.Normalized(), incoming.Normalized()), -0.99f);
    // Thrown with the same x and speed as the late arrow, it meets the shield at the same time and
    // keeps going.
    EXPECT_GT(VelocityOf(stranger).x, 9.9f);
}

TEST(ProjectileFlight, ArcsFollowTheCurvePastTheTargetFaceTheirFlightAndHoldStillWhilePaused) {
    CombatArena arena;
    CharacterBase& archer = arena.AddEnemy(KIND::enemy_archer, {9, -3});
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
    const Vec2 begin{6, -2}, target{0, -2};
    Arrow& arrow = arena.Throw(WEAPON::weapon_4, archer, begin, target);
    Arrow& fireball = arena.Throw(WEAPON::fireball_blue, caster, begin + Vec2{0, 6}, target + Vec2{0, 6});
    // 6 units: the control point 4 above the midpoint; 9 / 6 = 1.5 held to 1 per second.
    EXPECT_FLOAT_EQ(arrow.fBezierHigh, 4.0f);
    EXPECT_FLOAT_EQ(arrow.fSpeedBezier, 1.0f);
    // The fireball travels an equally long path at a fixed 0.2 per second, so it needs 5 s where
    // the arrow needs 1.
    EXPECT_FLOAT_EQ(fireball.fSpeedBezier, 0.2f);
    const float fireballTurn = TurnOf(fireball.transform());
    arena.Frames(30);
    Bezier curve;
    // Evaluated at the arrow's own curve time, so position is checked tightly and timing
    // separately, with slack. At t = 0.5 the point is (3, 0): the curve peaks at half the control
    // point's height, 2 above y = -2.
    const Vec2 expected = curve.GetBezier(begin, target, 4.0f, arrow.fTimeBezier);
    EXPECT_NEAR(Vec2::Distance(arrow.CURRENT_POS(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(arrow.fTimeBezier, 0.5f, 0.02f);
    // At the top of the arc it flies level, to the left: its up axis points along -x.
    EXPECT_NEAR(arrow.transform().up().x, -1.0f, 0.05f);
    // Compared exactly: unlike the arrow, a fireball does not turn to face its flight.
    EXPECT_EQ(TurnOf(fireball.transform()), fireballTurn);

    engine::Time::timeScale = 0.0f;
    const Vec2 held = arrow.CURRENT_POS();
    arena.Frames(10);
    EXPECT_EQ(arrow.CURRENT_POS(), held);
    // timeScale is static and has to be put back by hand, or the steps below would not move
    // anything.
    engine::Time::timeScale = 1.0f;

    // Past t = 1 it goes on along the same parabola, below the target, until the bounds end it.
    arena.Seconds(0.7);
    // Half a second plus 0.7 s gives t of about 1.2, where the curve is near (-1.2, -3.9), past
    // the target and below it.
    EXPECT_GT(arrow.fTimeBezier, 1.1f);
    EXPECT_LT(arrow.CURRENT_POS().x, target.x);
    EXPECT_LT(arrow.CURRENT_POS().y, target.y);
    // The arrow will be destroyed, after which the plain reference must not be used. The Ref turns
    // false instead.
    engine::Ref<Arrow> handle = arrow;
    arena.Seconds(1.0);
    EXPECT_FALSE(handle);
}

TEST(ProjectileFlight, LaunchScheduleLayersGraceTrailAndLifetime) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
    HitSpy spy;
    // Slowly up without gravity: it stays in the field for its whole 3 s.
    Arrow& arrow = arena.Throw(WEAPON::weapon_defaul, player, {0, -3}, {0, 3});
    // At 3 units a second for 3 s it rises from y = -3 to 6.
    arrow.GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
    // A path of 0.1 units with almost no height keeps the fireball nearly still, so leaving the
    // field cannot end it during the test.
    Arrow& fireball = arena.Throw(WEAPON::fireball_yellow, caster, {5, 5}, {4.9f, 5}, 1.0e6f);
    // The trail sits on the arrow's first child, not on the arrow itself.
    auto* trail = arrow.transform().GetChild(0)->gameObject().GetComponent<engine::TrailRenderer>();
    EXPECT_EQ(arrow.gameObject().layer, GameLayers::kDefault);
    EXPECT_FALSE(arrow.bCanBeHitMysefl);
    arena.Frames(1);
    EXPECT_EQ(arrow.gameObject().layer, GameLayers::kDefault);
    EXPECT_FLOAT_EQ(trail->time, 0.0f);
    // The second frame is the one that moves the arrow to the projectile layer; until then it
    // stays on the default layer.
    arena.Frames(1);
    EXPECT_EQ(arrow.gameObject().layer, GameLayers::kProjectile);
    // Four frames after the launch the trail has its full length of 0.4 s.
    arena.Frames(2);
    EXPECT_FLOAT_EQ(trail->time, 0.4f);
    // Four frames and 0.4 s make about 0.47 s, just inside the half second in which the arrow
    // cannot hit its own thrower; the next 0.1 s passes it.
    arena.Seconds(0.4);
    EXPECT_FALSE(arrow.bCanBeHitMysefl);
    arena.Seconds(0.1);
    EXPECT_TRUE(arrow.bCanBeHitMysefl);
    // Brings the total to about 2.97 s, just short of the 3 s lifetime. The 0.1 s after it crosses
    // that limit, so the pair of checks pins the moment from both sides.
    arena.Seconds(2.4);
    EXPECT_TRUE(arrow.gameObject().activeSelf());
    arena.Seconds(0.1);
    EXPECT_FALSE(arrow.gameObject().activeSelf());
    // A retired arrow of the player's is parked at this point far outside the field, with its
    // trail back at the 0 it had just after launch.
    EXPECT_EQ(arrow.CURRENT_POS(), (Vec2{1000, 1000}));
    EXPECT_FLOAT_EQ(trail->time, 0.0f);
    // Waits another whole lifetime, so that a second retirement would have time to post.
    arena.Seconds(3.0);
    // Retired once, although the lifetime timer and the bounds could both ask; the fireball has no
    // lifetime of its own.
    EXPECT_EQ(spy.Count("destroy"), 1);
    EXPECT_TRUE(fireball.gameObject().activeSelf());
}

TEST(ProjectileFlight, LeavingTheFieldRetiresAPlayersArrowToItsParkingAndDestroysAnEnemysArrow) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    CharacterBase& archer = arena.AddEnemy(KIND::enemy_archer, {9, -3});
    HitSpy spy;
    Arrow& mine = arena.Throw(WEAPON::weapon_defaul, player, {11.8f, 0}, {10, 5});
    engine::Ref<Arrow> theirs = arena.Throw(WEAPON::weapon_2, archer, {-11.8f, 0}, {-20, 0}, 50.0f);
    // Six frames are 0.1 s, in which the player's arrow moves about 1 unit, from x = 11.8 to 12.8.
    arena.Frames(6);
    EXPECT_FALSE(mine.gameObject().activeSelf());
    EXPECT_EQ(mine.CURRENT_POS(), (Vec2{1000, 1000}));
    EXPECT_FALSE(theirs);
    // Parking and destruction both post one "destroy" each.
    EXPECT_EQ(spy.Count("destroy"), 2);
}

TEST(ProjectileStick, TheStuckSpriteRidesTheBodyPartWithTheArrowsPoseAndTheBloodSpraysAway) {
    for (const bool atPlayer : {false, true}) {
        SCOPED_TRACE(atPlayer ? "the player is hit" : "an enemy is hit");
        CombatArena arena;
        Character& player = arena.AddPlayer();
        // Takes the hat away so that touching the head cannot become the hat's bounce.
        player.HAT = nullptr;
        // The enemy's default damage is 9, so the player survives the hit with plenty to spare.
        player.SetORIGINAL_HP(500);
        CharacterBase& enemy = arena.AddEnemy(KIND::enemy_archer, {4, -3}, {.hp = 500});
        CharacterBase& victim = atPlayer ? static_cast<CharacterBase&>(player) : enemy;
        BodyComponent& torso = *arena.PartsOf(victim).torso;
        const Vec2 at = CentreOf(torso);
        // The enemy's target lies 3 units beyond the torso, so its arrow is only a third of the
        // way along the arc (1.5 of 4.5) when it gets there. The player's arrow comes from the
        // other side by impulse.
        Arrow& arrow = atPlayer ? arena.Throw(WEAPON::weapon_7, enemy, at + Vec2{1.5f, 0}, at - Vec2{3, 0}, 50.0f)
                                : arena.Throw(WEAPON::weapon_7, player, at - Vec2{1.5f, 0}, {25, 0});
        // Taken before the flight, because the arrow may be gone once it has struck.
        const engine::SpritePtr art = arrow.GetSprite();
        ASSERT_TRUE(art);
        engine::Ref<Arrow> handle = arrow;
        engine::GameObject* stuck = nullptr;
        Vec3 pose{};
        float turn = 0.0f;
        // Remembers the pose from the frame before the stuck sprite appears. The handle is tested
        // on each pass because an enemy's arrow may be destroyed, and its transform must not be
        // read after that.
        for (int frame = 0; frame < 40 && !stuck && handle; ++frame) {
            pose = handle->transform().position();
            turn = TurnOf(handle->transform());
            arena.Frames(1);
            stuck = ActiveCopy(POOL::arrow_detail);
        }
        ASSERT_NE(stuck, nullptr);
        // In the part it struck first: the torso or a limb in front of it.
        const BodyComponent* part = stuck->transform.parent()->gameObject().GetComponent<BodyComponent>();
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->m_CharacterOwer.get(), &victim);
        // The remembered pose is up to a frame old, which at 25 units a second is about 0.42 units
        // of travel; the limit leaves room for that.
        EXPECT_LT(Vec2::Distance(stuck->transform.position().xy(), pose.xy()), 0.8f);
        EXPECT_NEAR(TurnOf(stuck->transform), turn, 15.0f);
        const auto* sprite = stuck->GetComponentInChildren<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->sprite, art);
        EXPECT_EQ(sprite->sortingOrder, -20);

        engine::GameObject* blood = ActiveCopy(POOL::effect_blood);
        ASSERT_NE(blood, nullptr);
        // Both hang on the same body part, so the blood follows it as the stuck sprite does.
        EXPECT_EQ(blood->transform.parent(), stuck->transform.parent());
        // An enemy bleeds up and to the right, away from the player; the player up and to the left.
        const Vec3 spray{-33.0f, atPlayer ? -90.0f : 90.0f, 0.0f};
        // Only the y angle differs between the cases, and it mirrors the aim left to right. The
        // shared -33 gives the upward part, sin 33 or about 0.54, hence the limit of 0.5 below.
        const Vec2 aim = BloodSpray::Direction(spray);
        EXPECT_EQ(aim.x < 0.0f, atPlayer);
        EXPECT_GT(aim.y, 0.5f);
        // The flat sprite's +x axis is drawn along that aim.
        const Vec3 drawn = blood->transform.rotation().Rotate({1, 0, 0});
        EXPECT_NEAR(drawn.x, aim.x, 0.02f);
        EXPECT_NEAR(drawn.y, aim.y, 0.02f);
    }
}

TEST(Fireballs, EachColourShowsItsOwnPooledExplosionAndIsNotRetired) {
    const std::pair<WEAPON, POOL> colours[] = {
        {WEAPON::fireball_yellow, POOL::effect_explosion_yellow},
        {WEAPON::fireball_blue, POOL::effect_explosion_Blue},
        {WEAPON::fireball_freeze, POOL::effect_explosion_Freeze},
        {WEAPON::fireball_boss, POOL::effect_explosion_Boss},
    };
    for (const auto& [weapon, effect] : colours) {
        SCOPED_TRACE(TheEnumManager::ToName(weapon));
        CombatArena arena;
        CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
        HitSpy spy;
        Arrow& fireball = arena.Throw(weapon, caster, {1, 2}, {-5, 2});
        // Called directly with no frame in between, so the fireball is still exactly at its start
        // and the effect's position can be compared without a tolerance.
        fireball.Explosion();
        EXPECT_FALSE(fireball.gameObject().activeSelf());
        engine::GameObject* shown = ActiveCopy(effect);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->transform.position().xy(), (Vec2{1, 2}));
        EXPECT_EQ(spy.Hits(), "explosion");
    }
}

TEST(Fireballs, AnExplosionSetsOffNearFireballsOfItsColourAndKnocksPhysicsArrowsBack) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
    CharacterBase& archer = arena.AddEnemy(KIND::enemy_archer, {9, -3});
    // The others are placed around this fireball to separate the two conditions: `near` is 1.2
    // away in the same colour, `other` also 1.2 away but in another colour, and `far` has the same
    // colour at 2 units.
    Arrow& first = arena.Throw(WEAPON::fireball_blue, caster, {0, 4}, {-6, 4});
    Arrow& near = arena.Throw(WEAPON::fireball_blue, caster, {1.2f, 4}, {-6, 4});
    Arrow& other = arena.Throw(WEAPON::fireball_yellow, caster, {0, 2.8f}, {-6, 2.8f});
    Arrow& far = arena.Throw(WEAPON::fireball_blue, caster, {0, 6}, {-6, 6});
    // Flies almost 10 units from the explosion, much farther than `far`, so the knock on arrows is
    // not bound to the distance that sets off fireballs.
    Arrow& thrown = arena.Throw(WEAPON::weapon_defaul, player, {-8, -2}, {10, 0});
    Arrow& arcing = arena.Throw(WEAPON::weapon_2, archer, {8, -1}, {-6, -1}, 50.0f);
    arena.Frames(2);
    const Vec2 speed = VelocityOf(thrown);
    first.Explosion();
    EXPECT_FALSE(near.gameObject().activeSelf());
    EXPECT_TRUE(other.gameObject().activeSelf());
    EXPECT_TRUE(far.gameObject().activeSelf());
    // Two explosions, each a fifth of the speed back: (-1/5)(-1/5) = 1/25.
    EXPECT_NEAR(VelocityOf(thrown).x, speed.x / 25.0f, 1e-3f);
    // An arrow still on its arc is not switched to physics by an explosion.
    EXPECT_FALSE(arcing.isPhysicFlight());
}

TEST(ProjectileFaults, WithoutACatalogRecordTheArcKeepsTheSpeedRuleOfItsKind) {
    CombatArena arena;
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3});
    Arrow& arrow = arena.Throw(WEAPON::weapon_2, caster, {0, 0}, {-1, 0});
    Arrow& fireball = arena.Throw(WEAPON::fireball_blue, caster, {0, 3}, {-1, 3});
    // Drops whatever the setup and the launches logged, so that the exact count at the end covers
    // just the calls below.
    arena.game.host.ClearLog();
    // Removed only after the launch, because Throw itself needs the record to find the prefab.
    arrow.DATA = nullptr;
    fireball.DATA = nullptr;
    // 9 / 4.5 = 2 is held down to 1.
    arrow.SetBezierPath({0, 0}, {-4.5f, 0});
    EXPECT_FLOAT_EQ(arrow.fSpeedBezier, 1.0f);
    // 9 / 30 = 0.3 is raised to the lower limit of 0.4.
    arrow.SetBezierPath({0, 0}, {-30, 0});
    EXPECT_FLOAT_EQ(arrow.fSpeedBezier, 0.4f);
    // The same 4.5 units as the first arrow, yet the fireball keeps its fixed 0.2.
    fireball.SetBezierPath({0, 3}, {-4.5f, 3});
    EXPECT_FLOAT_EQ(fireball.fSpeedBezier, 0.2f);
    // One entry for each of the three paths set without a record.
    EXPECT_EQ(arena.game.host.LogCount("DATA=null"), 3);
}

TEST(ProjectileFaults, AProjectileWhoseThrowerIsGoneStillHitsWithTheThrowersKindAndDamage) {
    CombatArena arena;
    Character& player = arena.AddPlayer();
    player.HAT = nullptr;
    player.SetORIGINAL_HP(100);
    // The casters get different damage values, 17 and 11, so the player's remaining health tells
    // which projectile hit.
    CharacterBase& caster = arena.AddEnemy(KIND::enemy_magic, {9, 3}, {.damage = 17});
    CharacterBase& archer = arena.AddEnemy(KIND::enemy_archer, {9, -3}, {.damage = 11});
    const Vec2 torso = CentreOf(*arena.PartsOf(player).torso);
    // The torso is at the middle of this 6-unit path, so the fireball meets it around t = 0.5.
    Arrow& fireball = arena.Throw(WEAPON::fireball_yellow, caster, torso + Vec2{3, 0}, torso - Vec2{3, 0}, 50.0f);
    engine::Ref<Arrow> arrow = arena.Throw(WEAPON::weapon_2, archer, {4, -6.5f}, {-4, -6.5f}, 50.0f);
    // The block covers x from 1.5 to 2.5 on the arrow's path, so the arrow ends there well before
    // its target at x = -4.
    arena.AddSurface(COLLIDER::is_ground, {2, -6.5f}, {1, 1}, false, GameLayers::kGround);
    arena.scene().Destroy(caster.gameObject());
    arena.scene().Destroy(archer.gameObject());
    arena.Frames(1);
    // The checks that follow mean something only once the thrower is really gone, so a failure
    // here stops the test.
    ASSERT_EQ(fireball.Owner(), nullptr);
    // With no owner left to ask, the kind and damage have to come from the projectile itself.
    EXPECT_EQ(fireball.OwnerKind(), KIND::enemy_magic);
    EXPECT_EQ(fireball.OwnerDamage(), 17);
    arena.Seconds(4.0);
    EXPECT_FALSE(fireball.gameObject().activeSelf());
    // 83 is left after the fireball alone; the arrow's 11 on top would leave 72.
    EXPECT_EQ(player.CURRENT_HP(), 100 - 17);
    // An enemy's arrow is destroyed, not parked, even with its thrower gone.
    EXPECT_FALSE(arrow);
}

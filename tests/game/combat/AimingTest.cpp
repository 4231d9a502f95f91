/*
 * Checks aiming from input to flying arrow: how a drag becomes an angle and a force, when dots are
 * drawn, when a release throws, and that keys, pad and pointer give the same throw. Aim sets up an
 * arena with a player and a scripted pointer, and its calls run a frame after queuing input so
 * that the game sees each change. HitSpy and ShotRecorder notice the throws. The player's
 * position, kStand, is the origin for most drags, because the angle is measured from the character
 * to the finger.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "CombatArena.h"
#include "battle/combat/GameMath.h"
#include "battle/combat/PlayerInput.h"
#include "battle/combat/TheCollider.h"
#include "battle/combat/TrajectoryPath.h"
#include "battle/flow/TheEventManager.h"
#include "content/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "ui/TheUiManager.h"

using engine::Vec2;

namespace {

constexpr Vec2 kStand = GameMath::MAIN_CHARACTER_POS;

/// A player in the arena and a pointer to aim with, in world units.
struct Aim {
    // The order of these members matters: the arena is built first, since the player, the input
    // and the pointer are all taken from it.
    CombatArena arena;
    Character& player = arena.AddPlayer();
    PlayerInput& input = arena.driver->m_PlayerInput;
    engine::ScriptedPointer pointer{arena.scene()};

    void Press(Vec2 world) {
        pointer.Press(arena.ScreenOf(world));
        arena.Frames(1);
    }
    void MoveTo(Vec2 world) {
        pointer.MoveTo(arena.ScreenOf(world));
        arena.Frames(1);
    }
    void Release() {
        pointer.Release();
        arena.Frames(1);
    }
    // Leaves the pointer held down, so the aim is still in progress until Release is called.
    void Drag(Vec2 from, Vec2 to) {
        Press(from);
        MoveTo(to);
    }
    Vec2 Dot(int i) const { return input.m_DrawTrajectoryPath.LIST_BALL[size_t(i)]->transform.position().xy(); }
    Vec2 Hand() const { return player.m_tranAttackPoint->position().xy(); }
    float BodyAngle() const { return player.m_tranBody->localEulerAngles().z; }
    bool DotsHidden() const {
        // Dots are hidden by parking them at (1000, 1000), far off the battlefield, so the
        // position is what tells whether they show.
        for (int i = 0; i < input.m_DrawTrajectoryPath.iTotalPoint; ++i) {
            if (Dot(i) != Vec2{1000, 1000}) return false;
        }
        return true;
    }
};

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // The share along the segment of the point nearest to p, clamped so that it stays between the
    // ends. A segment of no length would divide by zero, so it gives 0 and the distance to a.
    const float along = ab.SqrLength() > 0.0f ? std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.0f, 1.0f) : 0.0f;
    return Vec2::Distance(p, a + ab * along);
}

struct DragCase {
    const char* name;
    Vec2 down;  // from the character's feet
    Vec2 up;
    float force;
    float distance;
    float angle;
};

}  // namespace

TEST(Aiming, DragLengthGivesTheClampedForceAndTheFingerGivesTheAngle) {
    // The force is 5 + 4.4 times the drag length, with the length held between 0.2 and 7: a drag
    // of 3 gives 18.2, and one of 10 counts as 7 and gives 35.8. The angle ignores where the drag
    // began: from (-1, 2) to (2, 2) the drag is level, but the finger ends at 45 degrees from the
    // feet.
    const DragCase cases[] = {
        {"a 0.05 drag counts as 0.2", {3, 0}, {3.05f, 0}, 5.88f, 0.2f, 0.0f},
        {"level and to the right", {1, 0}, {2, 0}, 9.4f, 1.0f, 0.0f},
        {"45 degrees above", {-1, 2}, {2, 2}, 18.2f, 3.0f, 45.0f},
        {"45 degrees below", {2, 3}, {2, -2}, 27.0f, 5.0f, -45.0f},
        {"a 10 drag counts as 7", {-4, 0}, {6, 0}, 35.8f, 7.0f, 0.0f},
    };
    Aim aim;
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        aim.Drag(kStand + c.down, kStand + c.up);
        EXPECT_TRUE(aim.input.isTouching);
        EXPECT_NEAR(aim.input.fDistance, c.distance, 1e-3f);
        EXPECT_NEAR(aim.input.fCurrentAngleOfShotting, c.angle, 1e-3f);
        EXPECT_NEAR(aim.input.GetShottingForece(), c.force, 1e-3f);
        aim.Release();
        EXPECT_FALSE(aim.input.isTouching);
        EXPECT_TRUE(aim.DotsHidden());
    }
}

TEST(Aiming, DotsFreezeLeftOfTheCharacterAndTheReleaseThereStillThrows) {
    Aim aim;
    HitSpy spy;
    aim.Drag(kStand + Vec2{1, 0}, kStand + Vec2{3, 1});
    const Vec2 lastDot = aim.Dot(4);
    EXPECT_NE(lastDot, (Vec2{1000, 1000}));
    // The finger is now left of the character. The dots keep their last place instead of following
    // it, though the release still throws.
    aim.MoveTo(kStand + Vec2{-1, 2});
    EXPECT_EQ(aim.Dot(4), lastDot);
    aim.Release();
    EXPECT_EQ(spy.Count("shot"), 1);
    EXPECT_FALSE(aim.arena.driver->IsShotTouching);
}

TEST(Aiming, NothingAimsForADeadCharacterOrAPressOffTheTouchArea) {
    {
        Aim aim;
        HitSpy spy;
        aim.player.SetCURRENT_HP(0);
        aim.Drag(kStand + Vec2{1, 0}, kStand + Vec2{4, 1});
        aim.Release();
        EXPECT_FALSE(aim.input.isTouching);
        EXPECT_TRUE(aim.DotsHidden());
        EXPECT_EQ(spy.Count("shot"), 0);
    }
    {
        Aim aim;
        HitSpy spy;
        // A collider nearer the camera than the touch area takes the press.
        engine::GameObject& blocker = aim.arena.scene().CreateObject("blocker");
        blocker.transform.SetPosition({5, 0, -6});
        // The 4 by 4 collider surrounds the press at (5, 0), so the touch area behind it does not
        // get the press and no aim starts.
        blocker.AddComponent<engine::BoxCollider2D>(Vec2{4, 4}).SetTrigger(true);
        aim.Drag({5, 0}, {6, 1});
        aim.Release();
        EXPECT_FALSE(aim.input.isTouching);
        EXPECT_TRUE(aim.DotsHidden());
        EXPECT_EQ(spy.Count("shot"), 0);
    }
}

TEST(Aiming, AReleaseUnderAPopupEndsTheAimWithoutAThrowAndOnlyABattlefieldPressStartsTheNext) {
    Aim aim;
    HitSpy spy;
    TheUiManager& ui = *TheUiManager::Instance;
    const float rest = aim.BodyAngle();
    aim.Drag(kStand + Vec2{1, 0}, kStand + Vec2{3, 3});
    EXPECT_GT(std::abs(aim.BodyAngle() - rest), 10.0f);

    ui.ShowPopup(TheUiManager::POP_UP::pause);
    EXPECT_FALSE(aim.input.bAllowDraw);
    // The pointer goes up while the popup is open. The aim must end here, or it would still be
    // running when the popup closes.
    aim.Release();
    EXPECT_FALSE(aim.input.isTouching);
    EXPECT_FALSE(aim.arena.driver->IsShotTouching);
    EXPECT_TRUE(aim.DotsHidden());

    ui.HidePopup(TheUiManager::POP_UP::pause);
    aim.arena.Seconds(0.5);
    EXPECT_TRUE(aim.input.bAllowDraw);
    EXPECT_EQ(spy.Count("shot"), 0);
    EXPECT_NEAR(aim.BodyAngle(), rest, 1e-3f);

    // A press on a button is the button's from down to up.
    engine::GameObject& hud = aim.arena.scene().CreateObject("HUD");
    hud.AddComponent<engine::Canvas>();
    UiFactory::Button(aim.arena.scene(), hud, "Cover", {{0.5f, 0.5f}, {0, 0}, {1920, 1080}}, "");
    aim.Drag(kStand + Vec2{2, -1}, kStand + Vec2{5, 2});
    EXPECT_FALSE(aim.input.isTouching);
    EXPECT_TRUE(aim.DotsHidden());
    aim.Release();
    EXPECT_EQ(spy.Count("shot"), 0);

    // The drag before this one began on the button and was ignored from press to release. With the
    // button gone the same drag aims and throws, so the refused one left nothing behind.
    hud.SetActive(false);
    aim.Drag(kStand + Vec2{2, -1}, kStand + Vec2{5, 2});
    EXPECT_NEAR(aim.input.vInputDown.x, kStand.x + 2, 1e-3f);
    EXPECT_FALSE(aim.DotsHidden());
    aim.Release();
    EXPECT_EQ(spy.Count("shot"), 1);
}

TEST(Aiming, TheBodyStraightensOnceTheThrowIsOver) {
    Aim aim;
    const float rest = aim.BodyAngle();
    aim.Drag(kStand + Vec2{1, 0}, kStand + Vec2{3, 3});
    const float leaning = aim.BodyAngle();
    aim.Release();
    // The throw's own animation plays from the aimed pose.
    EXPECT_NEAR(aim.BodyAngle(), leaning, 1e-3f);
    aim.arena.Seconds(0.6);
    EXPECT_NEAR(aim.BodyAngle(), rest, 1e-3f);
}

TEST(Aiming, AZeroLengthAimIsAZeroDirectionAndAngle) {
    Aim aim;
    // Puts the finger exactly on the character, where the direction has no length to normalize by;
    // the result must be a plain zero.
    aim.input.vInputUp = aim.player.CURRENT_POS();
    EXPECT_EQ(aim.input.GetShottingDirection(), (Vec2{0, 0}));
    EXPECT_EQ(PlayerInput::AimAngle({0, 0}, false), 0.0f);
    EXPECT_EQ(PlayerInput::AimAngle({0, 0}, true), 0.0f);
    EXPECT_NEAR(PlayerInput::AimAngle(Vec2{-1, 1}.Normalized(), false), 135.0f, 1e-4f);
}

TEST(Aiming, DotsLieOnTheFlightOfTheRealThrow) {
    Aim aim;
    aim.Drag(kStand + Vec2{-1, -2}, kStand + Vec2{3, 1});
    // Held a frame more, once the body has turned towards the finger.
    aim.MoveTo(kStand + Vec2{3, 1});
    const float angle = aim.input.fCurrentAngleOfShotting;
    const float force = aim.input.GetShottingForece();
    const Vec2 start = aim.Hand();
    TrajectoryPath formula;
    Vec2 dots[5];
    for (int i = 0; i < 5; ++i) {
        dots[i] = aim.Dot(i);
        EXPECT_NEAR(Vec2::Distance(dots[i], formula.GetTrajectoryPos(start, angle, force, DrawTrajectoryPath::DotTime(i))), 0.0f, 1e-5f);
    }
    // The first dot is 0.002 s into the flight. This drag is 5 units long, so the force is 27 and
    // the dot lies about 0.054 units from the hand; the fall in that time is far below the
    // tolerance.
    EXPECT_NEAR(Vec2::Distance(dots[0], start), force * 0.002f, 1e-3f);

    aim.Release();
    // The throw leaves 0.11 s after the release: wait for it, then follow it one physics step a frame.
    for (int guard = 0; guard < 30 && !aim.player._myArrow; ++guard) aim.arena.Frames(1);
    ASSERT_TRUE(aim.player._myArrow);
    Arrow& arrow = *aim.player._myArrow;
    // The starting position comes first, so six steps give seven points and six segments to
    // measure the dots against.
    std::vector<Vec2> stepped{arrow.CURRENT_POS()};
    EXPECT_NEAR(Vec2::Distance(stepped[0], start), 0.0f, 1e-5f);
    const auto* body = arrow.GetComponent<engine::Rigidbody2D>();
    for (int k = 1; k <= 6; ++k) {
        aim.arena.Frames(1);
        stepped.push_back(body->position());
    }
    // Within a physics step the body moves along a straight segment; the path passes each dot
    // within the drift of fixed-step integration, g h t / 2.
    constexpr float h = 1.0f / 60.0f;
    constexpr float g = 29.4f;
    for (int i = 0; i < 5; ++i) {
        const float t = DrawTrajectoryPath::DotTime(i);
        float nearest = 1e9f;
        for (size_t k = 0; k + 1 < stepped.size(); ++k) nearest = std::min(nearest, DistanceToSegment(dots[i], stepped[k], stepped[k + 1]));
        // The allowed drift grows with the flight time: at t = 0.1 it is 29.4 / 60 * 0.1 / 2,
        // about 0.025 units, plus a small margin for rounding.
        EXPECT_LE(nearest, g * h * t / 2.0f + 1e-3f) << "dot " << i;
    }
}

namespace {

/// What the character would read of the aim at the moment the throw is announced.
struct ShotRecorder {
    PlayerInput& input;
    std::vector<std::pair<Vec2, float>> shots;

    explicit ShotRecorder(PlayerInput& aiming) : input(aiming) { TheEventManager::OnPlayerShot.Subscribe<&ShotRecorder::Record>(this); }
    ~ShotRecorder() { TheEventManager::OnPlayerShot.Unsubscribe<&ShotRecorder::Record>(this); }
    // The subscription holds this object's address, so a copy would not be subscribed and would
    // record nothing.
    ShotRecorder(const ShotRecorder&) = delete;
    ShotRecorder& operator=(const ShotRecorder&) = delete;
    // Reads the aim inside the announcement, so the values are those the throw is made with and
    // not what is left after the aim has ended.
    void Record() { shots.emplace_back(input.GetShottingDirection(), input.GetShottingForece()); }
};

/// Holds the keys and pad buttons for some frames, then lets them go (seen the frame after).
void Hold(Aim& aim, std::initializer_list<engine::KeyCode> keys, std::initializer_list<engine::GamepadButton> buttons, int frames) {
    // The input counts as held for the given frames, and one more frame runs after the release.
    // Hold with 30 therefore moves the game on by 31 frames but steers for 30.
    for (auto key : keys) engine::Input::QueueKey(key, true);
    for (auto button : buttons) engine::Input::QueueGamepadButton(button, true);
    aim.arena.Frames(frames);
    for (auto key : keys) engine::Input::QueueKey(key, false);
    for (auto button : buttons) engine::Input::QueueGamepadButton(button, false);
    aim.arena.Frames(1);
}

// The tilt stays in force over the following frames until another one is queued, as with a stick
// that is held.
void TiltLeftStick(Vec2 tilt) {
    engine::Input::QueueGamepadAxis(engine::GamepadAxis::LeftX, tilt.x);
    engine::Input::QueueGamepadAxis(engine::GamepadAxis::LeftY, tilt.y);
}

void PressThrow(Aim& aim, bool pad) {
    if (pad) {
        Hold(aim, {}, {engine::GamepadButton::A}, 1);
    } else {
        Hold(aim, {engine::KeyCode::Space}, {}, 1);
    }
}

struct DeviceCase {
    const char* name;
    std::function<void(Aim&)> steer;
    bool pad;
    float angle;   // degrees, of the equivalent drag's end around the character
    float length;  // world units
};

Vec2 Around(float degrees, float length) {
    const float r = degrees * engine::kDegToRad;
    return Vec2{std::cos(r), std::sin(r)} * length;
}

}  // namespace

// At 60 frames a second the expected values work out as follows. Up for 30 frames adds 30 degrees
// to the starting 30, and right for 15 adds 1 unit to 3.5. Shift with down for 40 frames turns 40
// * 0.15 = 6 degrees, from 30 to 24. The d-pad for 30 frames takes off 2 units and leaves 1.5. A
// stick at 0.6 is (0.6 - 0.2) / 0.8 = half way past the dead zone, so half of 7 units.
TEST(Aiming, KeysAndPadThrowExactlyAsTheEquivalentDrag) {
    using engine::GamepadButton;
    using engine::KeyCode;
    // The virtual drag starts at 30 degrees, 3.5 units long; keys turn 60 degrees and stretch 4 units
    // per second, a fine adjustment moves at 0.15 of that; the stick's tilt past the dead zone is
    // the share of the longest drag.
    const DeviceCase cases[] = {
        {"up for half a second, then right for a quarter", [](Aim& a) { Hold(a, {KeyCode::UpArrow}, {}, 30); Hold(a, {KeyCode::RightArrow}, {}, 15); },
         false, 60.0f, 4.5f},
        {"shift makes the turn fine", [](Aim& a) { Hold(a, {KeyCode::LeftShift, KeyCode::DownArrow}, {}, 40); }, false, 24.0f, 3.5f},
        {"the d-pad steers as the arrows do", [](Aim& a) { Hold(a, {}, {GamepadButton::DpadLeft}, 30); }, true, 30.0f, 1.5f},
        {"the stick sets direction and tilt", [](Aim& a) { TiltLeftStick(Around(20.0f, 0.6f)); a.arena.Frames(2); },
         true, 20.0f, 3.5f},
        {"a pulled trigger makes the stick nudge", [](Aim& a) {
             TiltLeftStick(Around(40.0f, 1.0f));
             a.arena.Frames(1);
             engine::Input::QueueGamepadAxis(engine::GamepadAxis::RightTrigger, 1.0f);
             TiltLeftStick({0.0f, 1.0f});
             // The full tilt first set 40 degrees and 7 units. With the trigger pulled, pushing
             // the stick up for 20 frames turns the aim by 20 * 0.15 = 3 degrees to 43, and the
             // length stays at 7.
             a.arena.Frames(20);
             engine::Input::QueueGamepadAxis(engine::GamepadAxis::RightTrigger, 0.0f);
             TiltLeftStick({});
         }, true, 43.0f, 7.0f},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Aim aim;
        // Declared after aim because it refers to the input inside it, and is therefore destroyed
        // before it.
        ShotRecorder recorder(aim.input);
        c.steer(aim);
        EXPECT_TRUE(aim.input.isTouching);
        EXPECT_NE(aim.Dot(4), (Vec2{1000, 1000})) << "the dots show the virtual drag";
        PressThrow(aim, c.pad);
        EXPECT_FALSE(aim.input.isTouching);
        EXPECT_TRUE(aim.DotsHidden());

        // The same throw with the pointer: a drag as long, ending at the same point.
        const Vec2 end = aim.player.CURRENT_POS() + Around(c.angle, c.length);
        // Gives the first throw time to finish before the pointer starts the second.
        aim.arena.Seconds(0.5);
        // The drag starts straight below its end. That is enough for the same throw, since its
        // length sets the force and its end point the direction.
        aim.Drag(end - Vec2{0.0f, c.length}, end);
        aim.Release();
        ASSERT_EQ(recorder.shots.size(), 2u);
        const auto& [keyDirection, keyForce] = recorder.shots[0];
        const auto& [dragDirection, dragForce] = recorder.shots[1];
        EXPECT_NEAR(keyDirection.x, dragDirection.x, 1e-4f);
        EXPECT_NEAR(keyDirection.y, dragDirection.y, 1e-4f);
        EXPECT_NEAR(keyForce, dragForce, 1e-3f);
        // Ties the result to the expected angle as well, so the two throws cannot agree on a wrong
        // one.
        EXPECT_NEAR(engine::AngleDegrees(keyDirection), c.angle, 1e-2f);
    }
}

TEST(Aiming, AStickLetGoSpringsBackWithoutShorteningTheAimWhileOneEasedBackIsFollowed) {
    Aim aim;
    // Raw tilt 0.84 is 0.8 past the dead zone: 5.6 units of drag.
    TiltLeftStick(Around(35.0f, 0.84f));
    aim.arena.Frames(2);
    EXPECT_NEAR(aim.input.fVirtualLength, 5.6f, 1e-3f);
    // The tilt falls by about 0.25 a frame, or 15 a second, the way a released stick snaps back.
    // The length has to stay at the 5.6 set before, even on frames where the tilt is still outside
    // the dead zone.
    for (const float raw : {0.6f, 0.35f, 0.1f, 0.0f}) {
        TiltLeftStick(Around(35.0f, raw));
        aim.arena.Frames(1);
    }
    EXPECT_NEAR(aim.input.fVirtualLength, 5.6f, 1e-3f) << "let go, the stick's way back is no aim";
    EXPECT_TRUE(aim.input.isTouching);

    // Eased back at a tilt of 1.2 a second, under the spring-back speed: the aim follows it.
    for (int frame = 1; frame <= 20; ++frame) {
        // A step of 0.016 a frame is 0.96 a second of raw tilt, or 1.2 once divided by the 0.8 of
        // travel past the dead zone.
        TiltLeftStick(Around(35.0f, 0.84f - 0.016f * float(frame)));
        aim.arena.Frames(1);
    }
    // After 20 steps the raw tilt is 0.52, which is 0.4 past the dead zone, so the aim has
    // shortened to 2.8 units.
    EXPECT_NEAR(aim.input.fVirtualLength, (0.84f - 0.32f - 0.2f) / 0.8f * 7.0f, 1e-2f);
}

TEST(Aiming, SpaceRepeatsTheLastAimAndSteeringWaitsForRestAfterAThrow) {
    Aim aim;
    ShotRecorder recorder(aim.input);
    // Up is held through the throw: 31 frames of turning, then the aim stays put until it is let go.
    engine::Input::QueueKey(engine::KeyCode::UpArrow, true);
    // Together with the frame in which space goes down, the held key turns the aim for 31 frames
    // of 1 degree each, from 30 to 61. The later frames add nothing although the key is still
    // down.
    aim.arena.Frames(30);
    PressThrow(aim, false);
    aim.arena.Frames(10);
    EXPECT_FALSE(aim.input.isTouching);
    EXPECT_NEAR(aim.input.fVirtualAngle, 61.0f, 1e-3f);
    engine::Input::QueueKey(engine::KeyCode::UpArrow, false);
    aim.arena.Seconds(0.5);
    PressThrow(aim, false);
    ASSERT_EQ(recorder.shots.size(), 2u);
    // Nothing was steered between the throws, so direction and force are compared for exact
    // equality, without a tolerance.
    EXPECT_EQ(recorder.shots[1], recorder.shots[0]);
    EXPECT_FALSE(aim.arena.driver->IsShotTouching);
}

TEST(Aiming, KeysDoNothingWhileAPopupIsUpOrTheCharacterIsDead) {
    {
        Aim aim;
        ShotRecorder recorder(aim.input);
        TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::pause);
        // Steering would normally start an aim and show the dots, so both the steering and the
        // throw key are tried while the popup is open.
        Hold(aim, {engine::KeyCode::UpArrow}, {}, 10);
        PressThrow(aim, false);
        EXPECT_FALSE(aim.input.isTouching);
        EXPECT_TRUE(recorder.shots.empty());
        TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::pause);
    }
    {
        Aim aim;
        ShotRecorder recorder(aim.input);
        aim.player.SetCURRENT_HP(0);
        Hold(aim, {engine::KeyCode::UpArrow}, {}, 10);
        // Steers with a key but throws with the pad, so the dead character is tried with both
        // devices.
        PressThrow(aim, true);
        EXPECT_TRUE(aim.DotsHidden());
        EXPECT_TRUE(recorder.shots.empty());
    }
}

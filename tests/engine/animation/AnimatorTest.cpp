/*
 * Drives an Animator frame by frame and checks which state it is in, what pose it leaves on the
 * objects and what it logs. The playback tests share one small figure: a controller made from a
 * definition, a root with an arm and a leg, and a recorder that takes the place of real sprites.
 * They set parameters, let the host run frames, then read the state and the pose. The timings
 * count on frames of a sixtieth of a second, so a new clip length or frame count means working out
 * the expected numbers again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "TestHost.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::shared_ptr<const AnimationClip> Clip(AnimationClip clip) { return std::make_shared<const AnimationClip>(std::move(clip)); }

/// A thrower: idles (arm swaying, looping), walks (leg swinging) while "speed" is above 0.5, throws
/// on the "throw" trigger and goes back to idle when the throw clip ends; "hurt" interrupts anything.
std::shared_ptr<const AnimatorController> ThrowerController() {
    AnimatorControllerDef def;
    def.name = "thrower";
    // A trigger stays set until a transition uses it. The Bool keeps its value instead, so "hurt"
    // needs its own IfNot transition to leave the state again.
    def.parameters = {{"throw", AnimatorParameterType::Trigger},
                      {"hurt", AnimatorParameterType::Bool},
                      {"speed", AnimatorParameterType::Float}};
    // Key times are in seconds. Idle raises the arm 20 degrees in half a second, and the throw
    // turns it 90 degrees in the same time, or 3 degrees a frame. Walk keys no arm and idle keys
    // no leg, which the rest-value test depends on.
    def.states = {
        {"idle", Clip({"idle", 1.0f, true, {{"arm", AnimatedProperty::EulerZ, {{0, 0}, {0.5f, 20}, {1, 0}}}},
                       {{"arm", "sprite", {{0, "arm_idle"}}}}})},
        {"walk", Clip({"walk", 0.5f, true, {{"leg", AnimatedProperty::PositionX, {{0, 0}, {0.25f, 0.3f}, {0.5f, 0}}}}, {}})},
        {"throw", Clip({"throw", 0.5f, false, {{"arm", AnimatedProperty::EulerZ, {{0, 0}, {0.5f, 90}}}},
                        {{"arm", "sprite", {{0, "arm_throw"}, {0.4f, "arm_idle"}}}}})},
        {"hurt", nullptr},
    };
    // The throw returns to idle without a condition, only through exit time 1, the end of its
    // clip. A speed of exactly 0.5 passes neither the Greater nor the Less test, so it changes
    // nothing.
    def.transitions = {
        {"idle", "throw", {{"throw", AnimatorConditionMode::If}}},
        {"throw", "idle", {}, true, 1.0f},
        {"idle", "walk", {{"speed", AnimatorConditionMode::Greater, 0.5f}}},
        {"walk", "idle", {{"speed", AnimatorConditionMode::Less, 0.5f}}},
        {std::string(AnimatorController::kAnyState), "hurt", {{"hurt", AnimatorConditionMode::If}}},
        {"hurt", "idle", {{"hurt", AnimatorConditionMode::IfNot}}},
    };
    return AnimatorController::Create(def);
}

// The objects belong to the scene, so the pointers are good only while the host lives. The sprite
// callbacks keep this struct's address, which is why it sits on the heap and must outlast the last
// frame that is run.
struct Thrower {
    GameObject* root;
    GameObject* arm;
    GameObject* leg;
    Animator* animator;
    // Holds the setter's writes in order. The starting sprite is put straight into the map and so
    // does not show up here.
    std::vector<std::string> spriteCalls;
    std::map<const GameObject*, std::string> sprites;
};

// Registers the "sprite" property first, then builds the figure. The leg's offset and the arm's
// sprite are in place before the Animator is added, so it finds the real rest values whenever it
// reads them.
std::unique_ptr<Thrower> MakeThrower(Scene& scene) {
    auto t = std::make_unique<Thrower>();
    Thrower* raw = t.get();
    scene.GetService<AnimatorSystem>().RegisterStringProperty(
        "sprite", {[raw](GameObject& o) { return raw->sprites[&o]; },
                   [raw](GameObject& o, std::string_view path) {
                       raw->sprites[&o] = std::string(path);
                       raw->spriteCalls.emplace_back(path);
                   }});
    t->root = &scene.Build([&](Scene& s) -> GameObject& {
        GameObject& root = s.CreateObject("thrower");
        GameObject& arm = s.CreateObject("arm", &root);
        GameObject& leg = s.CreateObject("leg", &root);
        leg.transform.SetLocalPosition({0.1f, -0.5f, 0});
        raw->sprites[&arm] = "arm_rest";
        raw->arm = &arm;
        raw->leg = &leg;
        raw->animator = &root.AddComponent<Animator>(ThrowerController());
        return root;
    });
    return t;
}

std::string StateOf(const Animator& animator) { return std::string(animator.GetCurrentAnimatorStateInfo().name); }
float ArmAngle(const Thrower& t) { return t.arm->transform.localEulerAngles().z; }

TEST(Animator, ATriggerStartsTheThrowAndItsEndReturnsToIdle) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    host.Frames(3);
    EXPECT_EQ(StateOf(*t->animator), "idle");
    t->animator->SetTrigger("throw");
    // The frame that takes the transition leaves the new clip at time 0. The 15 frames after it
    // therefore make 0.25 s, half the clip and 45 of its 90 degrees.
    host.Frames(1);
    EXPECT_EQ(StateOf(*t->animator), "throw");
    host.Frames(15);  // a quarter second into a half-second clip
    EXPECT_NEAR(t->animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4);
    EXPECT_NEAR(ArmAngle(*t), 45.0f, 0.01f);
    // Now 25 frames have played, 0.417 s, just short of the end; the ten after these carry it past
    // 0.5 s.
    host.Frames(10);
    EXPECT_EQ(StateOf(*t->animator), "throw");
    host.Frames(10);
    EXPECT_EQ(StateOf(*t->animator), "idle") << "left at exit time 1";
    host.Frames(60);
    EXPECT_EQ(StateOf(*t->animator), "idle") << "the trigger was used up";
}

TEST(Animator, ATriggerWaitsUntilATransitionUsesIt) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    t->animator->SetFloat("speed", 1.0f);
    host.Frames(2);
    ASSERT_EQ(StateOf(*t->animator), "walk");
    t->animator->SetTrigger("throw");  // walk has no way to throw
    host.Frames(10);
    EXPECT_EQ(StateOf(*t->animator), "walk");
    t->animator->SetFloat("speed", 0.0f);
    // Each frame takes one transition here: walk to idle first, then idle to throw on the next
    // frame, although the trigger was already waiting.
    host.Frames(1);
    EXPECT_EQ(StateOf(*t->animator), "idle");
    host.Frames(1);
    EXPECT_EQ(StateOf(*t->animator), "throw");
}

TEST(Animator, SpeedZeroFreezesThePoseAndHoldsBackTransitions) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    t->animator->SetTrigger("throw");
    // One frame enters the throw and ten play it: 0.167 s, a third of the clip, about 30 degrees.
    // The arm is clearly in motion before the freeze.
    host.Frames(11);
    const float angle = ArmAngle(*t);
    const float time = t->animator->GetCurrentAnimatorStateInfo().normalizedTime;
    ASSERT_GT(angle, 10.0f);
    t->animator->speed = 0.0f;
    t->animator->SetBool("hurt", true);
    host.Frames(60);
    EXPECT_EQ(StateOf(*t->animator), "throw");
    EXPECT_EQ(ArmAngle(*t), angle);
    EXPECT_EQ(t->animator->GetCurrentAnimatorStateInfo().normalizedTime, time);
    t->animator->speed = 1.0f;
    host.Frames(1);
    EXPECT_EQ(StateOf(*t->animator), "hurt") << "the any-state transition was waiting";
}

TEST(Animator, TimeScaleZeroFreezesItUnlessItRunsOnRealTime) {
    for (AnimatorUpdateMode mode : {AnimatorUpdateMode::Normal, AnimatorUpdateMode::UnscaledTime}) {
        TestHost host;
        auto t = MakeThrower(host.scene());
        t->animator->updateMode = mode;
        // Six frames of idle are 0.1 s, or 4 degrees. Six more on real time make 8, still on the
        // rising half of the swing, so the angle simply doubles.
        host.Frames(6);
        const float angle = ArmAngle(*t);
        Time::timeScale = 0.0f;
        host.Frames(6);
        if (mode == AnimatorUpdateMode::Normal) {
            EXPECT_EQ(ArmAngle(*t), angle);
        } else {
            EXPECT_NEAR(ArmAngle(*t), angle * 2.0f, 0.01f);
        }
    }
}

TEST(Animator, DeactivationResetsStateAndParametersSoItStartsOver) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    t->animator->SetTrigger("throw");
    // Below the 0.5 that starts a walk, so this value does not steer the state; it is there to be
    // seen cleared.
    t->animator->SetFloat("speed", 0.3f);
    host.Frames(10);
    ASSERT_EQ(StateOf(*t->animator), "throw");
    t->root->SetActive(false);
    t->root->SetActive(true);
    // No frame has run since the object was switched back on, so the reset has to come from the
    // switching itself and not from the next update.
    const AnimatorStateInfo info = t->animator->GetCurrentAnimatorStateInfo();
    EXPECT_TRUE(info.IsName("idle"));
    EXPECT_EQ(info.normalizedTime, 0.0f);
    EXPECT_EQ(t->animator->GetFloat("speed"), 0.0f);
    host.Frames(1);
    EXPECT_NEAR(ArmAngle(*t), 20.0f / 30.0f, 0.01f) << "idle from its start";
}

TEST(Animator, PropertiesTheCurrentStateDoesNotKeyReturnToTheirRestValue) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    t->animator->SetFloat("speed", 1.0f);
    // The swinging leg passes x = 0.1, its own rest value, after five frames of walk (0.083 s on
    // the way to 0.3 at 0.25 s). Eight frames take it beyond that point, so the check can tell
    // swinging from resting.
    host.Frames(8);
    ASSERT_EQ(StateOf(*t->animator), "walk");
    EXPECT_NE(t->leg->transform.localPosition().x, 0.1f);
    EXPECT_EQ(t->arm->transform.localEulerAngles().z, 0.0f) << "walk keys no arm: rest angle";
    EXPECT_EQ(t->sprites[t->arm], "arm_rest") << "nor its sprite";
    t->animator->SetFloat("speed", 0.0f);
    host.Frames(1);
    EXPECT_EQ(t->leg->transform.localPosition().x, 0.1f) << "idle keys no leg";
    EXPECT_EQ(t->leg->transform.localPosition().y, -0.5f) << "and never touched its y";
}

TEST(Animator, KeyedSpritesAreSetOnlyWhenTheyChange) {
    TestHost host;
    auto t = MakeThrower(host.scene());
    host.Frames(5);
    t->animator->SetTrigger("throw");
    // The throw sets arm_throw on entry and arm_idle at 0.4 s. Back in idle the key asks for
    // arm_idle again, which is already set, so there is no fourth call.
    host.Frames(40);
    host.Frames(30);
    const std::vector<std::string> expected = {"arm_idle", "arm_throw", "arm_idle"};
    EXPECT_EQ(t->spriteCalls, expected);
    EXPECT_EQ(StateOf(*t->animator), "idle");
}

TEST(Animator, ExitTimeOfALoopIsOfferedOncePerLoopAndOfAClipOnceReached) {
    for (const bool loop : {true, false}) {
        TestHost host;
        AnimatorControllerDef def;
        def.name = "gate";
        def.parameters = {{"go", AnimatorParameterType::Bool}};
        def.states = {{"a", Clip({"a", 1.0f, loop, {}, {}})}, {"b", nullptr}};
        def.transitions = {{"a", "b", {{"go", AnimatorConditionMode::If}}, true, 0.5f}};
        GameObject& o = host.scene().CreateObject("o");
        auto& animator = o.AddComponent<Animator>(AnimatorController::Create(def));
        // Beyond the exit time of 0.5 before the condition becomes true. The clip that does not
        // loop can still leave, while the loop has missed this chance and must wait for 1.5.
        host.Seconds(0.7);
        animator.SetBool("go", true);
        host.Frames(1);
        EXPECT_EQ(StateOf(animator), loop ? "a" : "b") << "loop " << loop;
        if (!loop) continue;
        host.Seconds(0.9);  // past 1.5
        EXPECT_EQ(StateOf(animator), "b");
    }
}

TEST(Animator, FaultsInAControllerAreNamedAndLeftOut) {
    TestHost host;
    AnimatorControllerDef def;
    def.name = "broken";
    // The first declaration wins: "jump" stays a trigger, so the last transition can fire and
    // SetFloat finds no float of that name.
    def.parameters = {{"jump", AnimatorParameterType::Trigger}, {"jump", AnimatorParameterType::Float}};
    def.states = {{"idle", nullptr},
                  {"idle", nullptr},
                  {"air", Clip({"air", 0.5f, false, {{"", AnimatedProperty::PositionY, {{0.4f, 1}, {0.1f, 0}}}}, {}})}};
    // With this state missing the animator starts in idle, as the later move from idle to air
    // shows.
    def.defaultState = "ground";
    // Only the last of these is kept. Without a condition or an exit time, air to idle would have
    // no rule for when to leave.
    def.transitions = {{"idle", "nowhere", {{"jump"}}},
                       {"idle", "air", {{"jump", AnimatorConditionMode::Greater, 1.0f}}},
                       {"air", "idle", {}},
                       {"idle", "air", {{"jump"}}}};
    const auto controller = AnimatorController::Create(def);
    for (const char* fault : {"parameter 'jump' is declared twice", "state 'idle' is unnamed, reserved or declared twice",
                              "default state 'ground' does not exist", "transition 'idle' -> 'nowhere' names a state",
                              "tests parameter 'jump', which does not exist or does not fit",
                              "transition 'air' -> 'idle' has neither conditions nor an exit time",
                              "clip 'air': the keys of '' are not in time order"}) {
        EXPECT_TRUE(host.LogContains(fault)) << fault;
    }
    GameObject& o = host.scene().CreateObject("jumper");
    auto& animator = o.AddComponent<Animator>(controller);
    animator.SetTrigger("jump");
    animator.SetFloat("jump", 2.0f);
    animator.SetFloat("jump", 3.0f);
    host.Frames(1);
    EXPECT_EQ(StateOf(animator), "air") << "the sound transition works";
    EXPECT_EQ(host.LogCount("Animator on 'jumper': no float parameter 'jump'"), 1) << "warned once";
    EXPECT_EQ(o.transform.localPosition().y, 0.0f) << "the disordered curve is not played";
}

}  // namespace

/*
 * Follows objects and components from a Destroy or scene-load request to the frame that carries it
 * out. Requests are only noted when made, so the cases look at refs and lookups both before and
 * after the host runs a frame. Refs show whether a thing still exists, while a shared journal
 * shows which handlers ran on the way out. The last case builds an object from a template
 * registered under a path.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestHost.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using Journal = std::vector<std::string>;

TEST(Destroy, ObjectStaysUntilTheFrameEndsThenItsRefsTestFalse) {
    struct DestroysOther : engine::Component {
        Ref<GameObject> target;
        bool seenAfterDestroy = false;
        void Update() override {
            // Update goes on running after the target has gone; returning here avoids using an
            // empty ref and keeps the flag as it was set.
            if (!target) return;
            scene().Destroy(*target);
            // Right after the request the ref must still test true, with the object marked as
            // pending.
            seenAfterDestroy = bool(target) && target->IsDestroyPending();
        }
    };
    TestHost host;
    GameObject& target = host.scene().CreateObject("target");
    GameObject& child = host.scene().CreateObject("child", &target);
    Ref<GameObject> targetRef(target), childRef(child);
    auto& killer = host.scene().CreateObject("killer").AddComponent<DestroysOther>();
    killer.target = targetRef;
    host.Frames(1);  // Start only
    host.Frames(1);
    EXPECT_TRUE(killer.seenAfterDestroy);
    EXPECT_FALSE(targetRef);
    // Only the parent was destroyed; the child goes with it, which leaves the killer as the one
    // object counted below.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(host.scene().Find("target"), nullptr);
    EXPECT_EQ(host.scene().objectCount(), 1);
}

TEST(Destroy, DelayCountsGameTimeAndStopsAtTimeScaleZero) {
    TestHost host;
    Ref<GameObject> object(host.scene().CreateObject("o"));
    host.scene().Destroy(*object, 0.5f);
    // The delay is used up after 30 frames, so a frame is 1/60 s. After 29 the object remains, the
    // 120 frames at time scale zero add nothing, and one more frame completes the half second.
    host.Frames(29);
    EXPECT_TRUE(object);
    engine::Time::timeScale = 0.0f;
    host.Frames(120);
    EXPECT_TRUE(object);
    engine::Time::timeScale = 1.0f;
    host.Frames(1);
    EXPECT_FALSE(object);
}

TEST(Destroy, OnDestroyRunsOnlyForObjectsThatWereEverActive) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    // Build lets the object be switched off before it wakes. With plain CreateObject the recorder
    // would already have logged Awake, and its OnDestroy would then be due.
    GameObject& asleep = host.scene().Build([&](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("asleep");
        o.AddComponent<Recorder>(journal, "asleep");
        o.SetActive(false);
        return o;
    });
    host.scene().Destroy(asleep);
    host.Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& object = host.scene().CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(journal, "c", false);
    Ref<Recorder> ref(recorder);
    host.scene().Destroy(recorder);
    // A lookup stops finding the component as soon as it is destroyed, before the frame that
    // clears the ref.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    host.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(object));
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"}));
}

TEST(Destroy, LookupsAnsweredBeforeAComponentCameOrWentSeeTheChange) {
    struct Marker : engine::Component {};
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& object = host.scene().CreateObject("o");
    // Asking before the component exists matters: a remembered miss would make the lookup after
    // adding it fail.
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    auto& first = object.AddComponent<Recorder>(journal, "first", false);
    EXPECT_EQ(object.GetComponent<Recorder>(), &first);
    // Lookup by base class returns the first component added that is not being destroyed, so it
    // moves on to the second one below.
    EXPECT_EQ(object.GetComponent<engine::Component>(), &first);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    auto& second = object.AddComponent<Recorder>(journal, "second", false);
    auto& marker = object.AddComponent<Marker>();
    EXPECT_EQ(object.GetComponent<Marker>(), &marker);
    host.scene().Destroy(first);
    // The first recorder still waits for the end of the frame, yet the lookup already passes over
    // it.
    EXPECT_EQ(object.GetComponent<Recorder>(), &second);
    host.Frames(1);
    EXPECT_EQ(object.GetComponent<Recorder>(), &second);
    EXPECT_EQ(object.GetComponent<engine::Component>(), &second);
    host.scene().Destroy(second);
    host.Frames(1);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object.GetComponent<Marker>(), &marker);
}

TEST(Scenes, LoadTakesEffectNextFrameAndKeepsOnlyDontDestroyOnLoadRoots) {
    TestHost host;
    Scene& scene = host.scene();
    int menuBuilds = 0;
    // Runs once for each load, not at registration, so the counter tells when a load really
    // happened.
    scene.RegisterSceneBuilder("Menu", [&](Scene& s) {
        ++menuBuilds;
        s.CreateObject("menu-root");
    });
    GameObject& keeper = scene.CreateObject("keeper");
    GameObject& keeperChild = scene.CreateObject("keeper-child", &keeper);
    scene.DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef(keeper), keeperChildRef(keeperChild), oldRef(scene.CreateObject("old"));

    // True means the load was accepted; the builder has not run yet, and the old objects stay
    // until the next frame.
    EXPECT_TRUE(scene.LoadScene("Menu"));
    EXPECT_EQ(menuBuilds, 0);
    host.Frames(1);
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_EQ(scene.name(), "Menu");
    EXPECT_TRUE(keeperRef);
    // Only the root was marked; its child survives because it hangs under it.
    EXPECT_TRUE(keeperChildRef);
    EXPECT_FALSE(oldRef);
    ASSERT_NE(scene.Find("menu-root"), nullptr);

    host.scene().LoadScene("Menu");
    host.Frames(1);
    EXPECT_EQ(menuBuilds, 2);
    EXPECT_TRUE(keeperRef);
    // The roots are the keeper and one menu-root. Loading the same scene again replaced the
    // earlier menu-root instead of adding to it.
    EXPECT_EQ(scene.RootObjects().size(), 2u);
}

TEST(Scenes, UnknownSceneIsRefusedWithALogLine) {
    TestHost host;
    EXPECT_FALSE(host.scene().LoadScene("Nowhere"));
    EXPECT_TRUE(host.LogContains("no scene named 'Nowhere'"));
    EXPECT_FALSE(host.scene().IsLoadPending());
}

TEST(Templates, ResourcesFindRegisteredPathsOnly) {
    engine::Resources::Register("Bgs/bg_test", [](Scene& s) -> GameObject& { return s.CreateObject("bg"); });
    TestHost host;
    const engine::Template* bg = engine::Resources::Load("Bgs/bg_test");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(engine::Resources::Load("Bgs/bg_missing"), nullptr);
    GameObject& made = host.scene().Instantiate(*bg, {3, 4, 0}, {0, 0, 90});
    // The name comes from the builder, not from the path it was registered under.
    EXPECT_EQ(made.name, "bg");
    EXPECT_FLOAT_EQ(made.transform.position().x, 3.0f);
    EXPECT_NEAR(made.transform.eulerAngles().z, 90.0f, 1e-3);
    // The registration is not tied to the host, so it is taken back here to keep it out of other
    // tests.
    engine::Resources::Unregister("Bgs/bg_test");
}

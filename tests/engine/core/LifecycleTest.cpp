#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Recorder.h"
#include "TestHost.h"
#include "engine/core/Resources.h"

using engine::GameObject;
using engine::Scene;
using Journal = std::vector<std::string>;

namespace {

// The template holds the journal by reference, so the journal must outlive every use of it. The
// recorders' last argument, false, keeps their Update calls out of the journal.
engine::Template ParentWithChild(Journal& journal, bool childActive = true) {
    return {"Test/ParentWithChild", [&journal, childActive](Scene& scene) -> GameObject& {
                GameObject& parent = scene.CreateObject("parent");
                parent.AddComponent<Recorder>(journal, "parent", false);
                GameObject& child = scene.CreateObject("child", &parent);
                child.AddComponent<Recorder>(journal, "child", false);
                // Set while the tree is still being built, so an inactive child never wakes with
                // its parent.
                child.SetActive(childActive);
                return parent;
            }};
}

}  // namespace

TEST(Lifecycle, InstantiatedTreeWakesParentFirstThenStartsBeforeFirstUpdate) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    host.scene().Instantiate(ParentWithChild(journal), {1, 2, 0}, {});
    // Awake and OnEnable come in pairs for each object, parent before child, during Instantiate
    // itself. No frame has run yet, so there is no Start.
    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
    journal.clear();
    host.Frames(2);
    EXPECT_EQ(journal, (Journal{"parent.Start", "child.Start"}));
}

TEST(Lifecycle, FullOrderFromCreationToDestroy) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& object = host.scene().CreateObject("o");
    object.AddComponent<Recorder>(journal, "o");
    host.Frames(2);
    object.SetActive(false);
    object.SetActive(true);
    host.scene().Destroy(object);
    host.Frames(1);
    // Switching off and on again repeats OnEnable but not Start. One more Update follows the
    // Destroy call because the object stays in the scene until the end of that frame.
    EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "o.Start", "o.Update", "o.Update", "o.OnDisable",
                                "o.OnEnable", "o.Update", "o.OnDisable", "o.OnDestroy"}));
}

TEST(Lifecycle, ObjectBuiltInactiveRunsNothingUntilActivatedAndAwakesOnlyOnce) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& root = host.scene().Instantiate(ParentWithChild(journal, false), {}, {});
    // An inactive child can still be reached through its parent's transform.
    GameObject& child = root.transform.GetChild(0)->gameObject();
    host.Frames(1);
    // Counts one entry instead of comparing the whole journal, which also holds the parent's
    // entries.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Awake"), 0);
    journal.clear();
    child.SetActive(true);
    host.Frames(1);
    child.SetActive(false);
    child.SetActive(true);
    host.Frames(1);
    // The second activation brings only OnEnable: Awake and Start have had their single run.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "child.Start", "child.OnDisable", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledComponentAwakesButEnablesAndStartsOnlyWhenFirstEnabled) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& object = host.scene().Build([&](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("o");
        // Disabled inside Build, before the object wakes. Awake depends on the object being
        // active, OnEnable and Start on the component being enabled as well.
        o.AddComponent<Recorder>(journal, "c", false).SetEnabled(false);
        return o;
    });
    host.Frames(3);
    EXPECT_EQ(journal, (Journal{"c.Awake"}));
    object.GetComponent<Recorder>()->SetEnabled(true);
    host.Frames(1);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsInTheSameFrameAndUpdatesFromTheNext) {
    struct Spawner : engine::Component {
        Journal* journal;
        bool spawned = false;
        void Update() override {
            // Without this flag each frame would add another object.
            if (spawned) return;
            spawned = true;
            scene().CreateObject("late").AddComponent<Recorder>(*journal, "late");
        }
    };
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    // The pointer is filled in after the component is added, which is early enough because only
    // Update reads it.
    host.scene().CreateObject("spawner").AddComponent<Spawner>().journal = &journal;
    host.Frames(1);  // the spawner starts and spawns in its first Update
    // The new object wakes inside the spawner's Update and is started before the frame ends, but
    // it gets no Update until the next frame.
    EXPECT_EQ(journal, (Journal{"late.Awake", "late.OnEnable", "late.Start"}));
    host.Frames(1);
    EXPECT_EQ(journal.back(), "late.Update");
}

TEST(Lifecycle, UpdateSwitchingOthersMidPassReachesExactlyThoseActiveWhenTheirTurnComes) {
    // The first Update switches the others about; each later one runs this frame only if it is on
    // when the pass reaches it, whatever the switches did to the ones before it.
    struct Switcher : engine::Component {
        std::vector<engine::GameObject*> toHide;
        std::vector<engine::Component*> toShow;
        void Update() override {
            for (engine::GameObject* o : toHide) o->SetActive(false);
            for (engine::Component* c : toShow) c->SetEnabled(true);
            // Emptied so that the switches happen in one frame only; otherwise a would be hidden
            // again after the test shows it.
            toHide.clear();
            toShow.clear();
        }
    };
    struct Idle : engine::Component {};
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    Scene& scene = host.scene();
    // Created first so that its Update comes before those of a, b and c.
    auto& switcher = scene.CreateObject("switcher").AddComponent<Switcher>();
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    // A component without an Update of its own sits between a and b, so the pass must keep its
    // place across it.
    scene.CreateObject("idle").AddComponent<Idle>();
    GameObject& b = scene.CreateObject("b");
    auto& bRecorder = b.AddComponent<Recorder>(journal, "b");
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Recorder>(journal, "c");
    host.Frames(1);
    // Done after a frame, so b has already had its Start and none is expected when it is enabled
    // again.
    bRecorder.SetEnabled(false);
    journal.clear();

    switcher.toHide = {&a, &c};
    switcher.toShow = {&bRecorder};
    host.Frames(1);
    // The pass reaches a and c switched off and skips them, then runs b, which was enabled earlier
    // in the same pass. Hiding a, which stands before b, must not make the pass miss b.
    EXPECT_EQ(journal, (Journal{"a.OnDisable", "c.OnDisable", "b.OnEnable", "b.Update"}));
    journal.clear();
    a.SetActive(true);
    host.Frames(1);
    // Only a is shown again, so c stays silent.
    EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.Update", "b.Update"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    GameObject& hidden = host.scene().CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& object = host.scene().CreateObject("o");
    object.AddComponent<Recorder>(journal, "o", false);
    // The object's own active flag is not touched; it goes inactive through its parent. OnDisable
    // and OnEnable follow from the reparenting at once, with no frame run.
    object.transform.SetParent(&hidden.transform);
    EXPECT_FALSE(object.activeInHierarchy());
    object.transform.SetParent(nullptr);
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnEnable"}));
}

TEST(Lifecycle, FailingHandlerIsLoggedAndTheFrameGoesOn) {
    struct Throws : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Journal journal;  // outlives the host, whose teardown still reports to it
    TestHost host;
    host.scene().CreateObject("bad").AddComponent<Throws>();
    // Created after the failing object, so its Update comes later in the pass and would be lost if
    // the exception ended the frame.
    host.scene().CreateObject("good").AddComponent<Recorder>(journal, "good");
    host.Frames(2);
    EXPECT_TRUE(host.LogContains("Update on 'bad' failed: boom"));
    // Two updates in two frames show that the failure stopped neither the rest of the pass nor the
    // next frame.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 2);
}

namespace {

/// Notes each frame step it takes part in, in the journal it is given after it is made.
class StepRecorder : public engine::SceneService {
public:
    StepRecorder(Scene& scene, std::string name, int order) : SceneService(scene), m_name(std::move(name)), m_order(order) {}
    int Order() const override { return m_order; }
    void OnInput() override { Note("Input"); }
    void OnAnimate() override { Note("Animate"); }
    void OnRender() override { Note("Render"); }
    Journal* journal = nullptr;
    /// Runs once, in the next input step.
    std::function<void()> onInput;

private:
    void Note(const char* step) {
        if (journal) journal->push_back(m_name + "." + step);
        if (std::string_view(step) == "Input" && onInput) std::exchange(onInput, nullptr)();
    }
    std::string m_name;
    int m_order;
};

struct Early : StepRecorder {
    explicit Early(Scene& scene) : StepRecorder(scene, "early", -5) {}
};
struct Late : StepRecorder {
    explicit Late(Scene& scene) : StepRecorder(scene, "late", 5) {}
};

/// Leaves every hook at its default but physics.
struct PhysicsOnly : engine::SceneService {
    using SceneService::SceneService;
    void OnPhysics() override { ++steps; }
    int steps = 0;
};

}  // namespace

TEST(Lifecycle, ServicesTakeTheFrameStepsTheyHaveInOrderEveryFrameIncludingOneMadeMidStep) {
    Journal journal;
    TestHost host;
    Scene& scene = host.scene();
    PhysicsOnly& physicsOnly = scene.GetService<PhysicsOnly>();
    Early& early = scene.GetService<Early>();
    early.journal = &journal;
    // Made by the early service's input step: it still takes that step, coming later in the order.
    early.onInput = [&] { scene.GetService<Late>().journal = &journal; };
    host.Frames(2);
    const Journal frame{"early.Input", "late.Input", "early.Animate", "late.Animate", "early.Render", "late.Render"};
    Journal both = frame;
    both.insert(both.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal, both);
    EXPECT_EQ(physicsOnly.steps, 2);
}

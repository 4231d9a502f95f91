/*
 * Checks that the layer matrix governs both ways in which colliders meet. Build sets up a mover on
 * layer 8 and scenery on layer 9, the tests ignore or allow that pair, and the contact logs show
 * whether anything was reported. Changes made while the colliders already overlap are covered too.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "TestHost.h"

using namespace physics_test;

namespace {

/// Two ways colliders meet: Box2D's contacts (a dynamic ball landing on the ground) and the overlap
/// pass (a kinematic trigger pushed into static scenery).
enum class Meeting { DynamicOnGround, KinematicTriggerInScenery };

struct Scenario {
    GameObject* mover;
    GameObject* scenery;
};

// The ground's top is at -0.5, so the ball of radius 0.5 starts 0.2 above its resting height of 0.
// The probe starts far above and has to be moved in.
Scenario Build(Scene& scene, Meeting meeting) {
    GameObject& ground = MakeStaticBox(scene, "ground", {0, -1, 0}, {10, 1});
    GameObject& mover = meeting == Meeting::DynamicOnGround
                            ? MakeBall(scene, "ball", {0, 0.2f, 0}, RigidbodyType2D::Dynamic, 0.5f)
                            : MakeBall(scene, "probe", {0, 5, 0}, RigidbodyType2D::Kinematic, 0.5f, true);
    ground.layer = 9;
    mover.layer = 8;
    return {&mover, &ground};
}

void Bring(TestHost& host, Meeting meeting, GameObject& mover) {
    // At -0.8 the probe spans -1.3 to -0.3 and so reaches into the ground; the ball needs no help,
    // as gravity brings it down.
    if (meeting == Meeting::KinematicTriggerInScenery) mover.transform.SetPosition({0, -0.8f, 0});
    host.Frames(30);
}

TEST(LayerMatrix, AnIgnoredLayerPairNeverMeets) {
    for (Meeting meeting : {Meeting::DynamicOnGround, Meeting::KinematicTriggerInScenery}) {
        TestHost host;
        auto& world = host.scene().GetService<PhysicsWorld>();
        world.IgnoreLayerCollision(8, 9);
        // Asked with the layers swapped, since the matrix must be symmetric.
        EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
        const Scenario s = Build(host.scene(), meeting);
        Bring(host, meeting, *s.mover);
        EXPECT_EQ(LogOf(*s.mover).calls.size(), 0u);
        EXPECT_EQ(LogOf(*s.scenery).calls.size(), 0u);
        if (meeting == Meeting::DynamicOnGround) {
            // Thirty steps of free fall drop the ball by about 1.3 m, well below where the ground
            // would have stopped it.
            EXPECT_LT(s.mover->transform.position().y, -0.5f) << "resting would leave it at 0; it fell through";
        }
    }
}

TEST(LayerMatrix, AllowingThePairAgainLetsTheOverlappingCollidersEnter) {
    for (Meeting meeting : {Meeting::DynamicOnGround, Meeting::KinematicTriggerInScenery}) {
        TestHost host;
        auto& world = host.scene().GetService<PhysicsWorld>();
        world.IgnoreLayerCollision(8, 9);
        const Scenario s = Build(host.scene(), meeting);
        // Without gravity the ball stays inside the ground during the five ignored frames, so the
        // overlap still exists when the pair is allowed.
        if (meeting == Meeting::DynamicOnGround) s.mover->GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        s.mover->transform.SetPosition({0, -0.8f, 0});
        host.Frames(5);
        ASSERT_EQ(LogOf(*s.mover).calls.size(), 0u);
        world.IgnoreLayerCollision(8, 9, false);
        host.Frames(2);
        // Counts both kinds of call, because the ball logs a collision and the probe a trigger.
        EXPECT_EQ(LogOf(*s.mover).calls.size(), 1u);
        EXPECT_EQ(LogOf(*s.scenery).calls.size(), 1u);
    }
}

TEST(LayerMatrix, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
    TestHost host;
    host.scene().GetService<PhysicsWorld>().IgnoreLayerCollision(8, 9);
    const Scenario s = Build(host.scene(), Meeting::KinematicTriggerInScenery);
    s.mover->transform.SetPosition({0, -0.8f, 0});
    host.Frames(3);
    ASSERT_EQ(LogOf(*s.mover).triggers(), 0);
    // The layer is a plain field with no setter to announce the change, so the step itself has to
    // notice it.
    s.mover->layer = 0;
    host.Frames(1);
    EXPECT_EQ(LogOf(*s.mover).triggers(), 1);
}

TEST(LayerMatrix, LayersOutsideTheMatrixAreRefused) {
    TestHost host;
    auto& world = host.scene().GetService<PhysicsWorld>();
    world.IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(host.LogContains("layers are 0..31"));
    // The refused call must not be clamped to the last valid layer, 31.
    EXPECT_FALSE(world.GetIgnoreLayerCollision(3, 31));
}

}  // namespace

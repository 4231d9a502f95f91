/*
 * Exercises object pools, timed lifetimes and drifting clouds on a bare test host, without the
 * game's configuration. A small template serves as the prefab; a pool makes inactive copies of it,
 * hands out a free one, and takes it back when it turns inactive, either by the test or by its
 * TimeLife. The caller must activate what it takes, since inactivity is what marks a copy as free.
 * Clouds are tested by themselves.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "battle/combat/GameMath.h"
#include "battle/flow/Cloud.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TimeLife.h"
#include "engine/core/Time.h"

using engine::GameObject;
using engine::Scene;
using engine::Template;
using engine::Time;
using POOL = TheEnumManager::POOL;

namespace {

// The lambda captures by value because it runs after this function has returned. With the default
// lifetime of 0 no TimeLife is added, so a copy stays active until the test switches it off.
Template Puff(float lifetime = 0.0f, bool unscaled = false) {
    return {"Test/Puff", [=](Scene& scene) -> GameObject& {
                GameObject& puff = scene.CreateObject("puff");
                if (lifetime > 0.0f) {
                    auto& life = puff.AddComponent<TimeLife>();
                    life.fTimelife = lifetime;
                    life.bUnscaleTime = unscaled;
                }
                return puff;
            }};
}

// The pool list is filled inside the builder, so the pools are ready as soon as Build returns and
// no frame has to run first. Only the template's address is stored: the caller has to keep the
// template alive as long as copies may be made.
TheObjectPoolingManager& MakePools(TestHost& host, const Template& prefab, int upFront) {
    GameObject& root = host.scene().Build([&](Scene& scene) -> GameObject& {
        GameObject& made = scene.CreateObject("pools");
        TheObjectPoolingManager::PoolingObject pool;
        pool.ePoollingObject = POOL::effect_blood;
        pool.objPrefab = &prefab;
        pool.iTotalObject = upFront;
        made.AddComponent<TheObjectPoolingManager>().LIST_POOLING_OBECJT.push_back(pool);
        return made;
    });
    return *root.GetComponent<TheObjectPoolingManager>();
}

}  // namespace

TEST(ObjectPool, CopiesAreMadeUpFrontParkedAndInactive) {
    TestHost host;
    const Template puff = Puff();
    auto& pools = MakePools(host, puff, 2);
    EXPECT_EQ(TheObjectPoolingManager::Instance, &pools);
    auto* blood = pools.GetObjectPooling(POOL::effect_blood);
    ASSERT_NE(blood, nullptr);
    ASSERT_EQ(blood->LIST_POOL.size(), 2u);
    for (auto& copy : blood->LIST_POOL) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform.position(), engine::Vec3(GameMath::HIDING_POS, 0.0f));
        EXPECT_EQ(copy->transform.parent(), nullptr);
    }
}

TEST(ObjectPool, GrowsByOneWhenNoCopyIsFreeAndReusesRetiredOnes) {
    TestHost host;
    const Template puff = Puff();
    auto& pools = MakePools(host, puff, 2);
    auto* blood = pools.GetObjectPooling(POOL::effect_blood);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        taken.push_back(blood->GetObject());
        // Without this the copy would still count as free, and the next request would return the
        // same one.
        taken.back()->SetActive(true);
    }
    EXPECT_EQ(taken[0], blood->LIST_POOL[0].get());
    EXPECT_EQ(taken[1], blood->LIST_POOL[1].get());
    // Two copies were made up front and the third request found none free, so the pool grew to 3.
    EXPECT_EQ(blood->iTotalObject, 3);
    taken[1]->SetActive(false);
    // The search goes from the front and finds the middle copy, the only inactive one of the
    // three.
    EXPECT_EQ(blood->GetObject(), taken[1]);

    // An empty pool makes its first copy on request and hands the same one out once it is free.
    pools.CreateNewItemPool(POOL::item_text, &puff, 0);
    auto* text = pools.GetObjectPooling(POOL::item_text);
    GameObject* first = text->GetObject();
    EXPECT_EQ(text->iTotalObject, 1);
    EXPECT_EQ(text->GetObject(), first);
}

TEST(ObjectPool, DestroyedCopiesArePassedOverAndNeverReused) {
    TestHost host;
    const Template puff = Puff();
    auto& pools = MakePools(host, puff, 1);
    auto* blood = pools.GetObjectPooling(POOL::effect_blood);
    // The frame after Destroy lets the removal take effect, so the pool's reference is empty when
    // the next copy is asked for.
    host.scene().Destroy(*blood->LIST_POOL[0]);
    host.Frames(1);
    GameObject* fresh = blood->GetObject();
    ASSERT_NE(fresh, nullptr);
    // The dead entry keeps its place in the list and the new copy is added behind it, hence 2
    // entries with one living copy.
    EXPECT_EQ(blood->LIST_POOL.size(), 2u);
    EXPECT_EQ(fresh, blood->LIST_POOL[1].get());
}

TEST(ObjectPool, SecondPoolOfAKindDoesNotReplaceTheFirstAndMissingKindsAreLoggedOnce) {
    TestHost host;
    const Template puff = Puff();
    auto& pools = MakePools(host, puff, 1);
    pools.CreateNewItemPool(POOL::effect_blood, &puff, 5);
    // Both pools are in the list, but the lookup returns the first of the kind: its total is 1,
    // not the 5 of the second.
    EXPECT_EQ(pools.GetObjectPooling(POOL::effect_blood)->iTotalObject, 1);
    EXPECT_EQ(pools.LIST_POOLING_OBECJT.size(), 2u);
    EXPECT_EQ(pools.GetObjectPooling(POOL::effect_smock), nullptr);
    EXPECT_EQ(pools.GetObjectPooling(POOL::effect_smock), nullptr);
    EXPECT_EQ(host.LogCount("no pool of kind effect_smock"), 1);
}

TEST(TimeLife, ActivatedCopyIsFreeAgainAfterItsLifetimeOfGameTimeAndNotWhilePaused) {
    TestHost host;
    const Template puff = Puff(1.0f);
    auto& pools = MakePools(host, puff, 1);
    GameObject* copy = pools.GetObjectPooling(POOL::effect_blood)->GetObject();
    copy->SetActive(true);
    // Half a second counts, the three paused seconds do not, and 0.45 more makes 0.95 of the 1.0 s
    // lifetime: still active. Another 0.1 s goes past it.
    host.Seconds(0.5);
    Time::timeScale = 0.0f;
    host.Seconds(3.0);
    EXPECT_TRUE(copy->activeSelf());
    Time::timeScale = 1.0f;
    host.Seconds(0.45);
    EXPECT_TRUE(copy->activeSelf());
    host.Seconds(0.1);
    EXPECT_FALSE(copy->activeSelf());
    // Reactivation starts a new full wait.
    copy->SetActive(true);
    // The copy has already lived a full second once, so it survives 0.9 s only if the wait starts
    // again from zero.
    host.Seconds(0.9);
    EXPECT_TRUE(copy->activeSelf());
}

// The wait is fixed at creation as lifetime times time scale: 2.0 * 0.5 = 1.0 s. Setting the scale
// back to 1 afterwards does not change it, so the copy is active at 0.95 s and gone at 1.05 s.
TEST(TimeLife, UnscaledWaitUsesTheTimeScaleOfItsCreation) {
    TestHost host;
    Time::timeScale = 0.5f;
    const Template puff = Puff(2.0f, true);
    GameObject& copy = host.scene().Instantiate(puff, {}, {});
    Time::timeScale = 1.0f;
    host.Seconds(0.95);
    EXPECT_TRUE(copy.activeSelf());
    host.Seconds(0.1);
    EXPECT_FALSE(copy.activeSelf());
}

TEST(TimeLife, DestroyKindRemovesTheObject) {
    TestHost host;
    Template puff = Puff(0.5f);
    GameObject& copy = host.scene().Build([&](Scene& scene) -> GameObject& {
        GameObject& made = puff.build(scene);
        // The kind is changed while the object is still being built, before its wait runs out or
        // any frame passes.
        made.GetComponent<TimeLife>()->eActive = TimeLife::ACTIVE::DESTROY;
        return made;
    });
    // The reference turns empty when the object is destroyed; the plain reference above must not
    // be used after that.
    engine::Ref<GameObject> ref(copy);
    host.Seconds(0.6);
    EXPECT_FALSE(ref);
}

TEST(Cloud, DriftsLeftAtItsSpeedAndWrapsFromTheLeftEdgeToTheRight) {
    TestHost host;
    GameObject& object = host.scene().CreateObject("cloud");
    object.transform.SetPosition({5, 3, 0});
    auto& cloud = object.AddComponent<Cloud>();
    host.Frames(1);  // Start draws the speed and the size
    const float speed = cloud.speed();
    ASSERT_GE(speed, 0.1f);
    ASSERT_LE(speed, 0.5f);
    const float scale = object.transform.localScale().x;
    EXPECT_GE(scale, 0.5f);
    EXPECT_LE(scale, 2.5f);
    EXPECT_NEAR(object.transform.position().x, 5.0f - speed / 60.0f, 1e-4);
    // From x = 5 to the edge at -12 are 17 units. At speed 0.5 that takes 17 / 0.5 * 60 = 2040
    // frames, at 0.1 it takes 10200, so the count is worked out from the drawn speed.
    const int framesToEdge = int(std::ceil(17.0f / speed * 60.0f));
    // Stopping just short leaves the cloud at most about 0.03 units from the edge; the ten frames
    // after that carry it over, and it reappears near +12.
    host.Frames(framesToEdge - 5);
    EXPECT_LT(object.transform.position().x, -11.9f);
    host.Frames(10);
    EXPECT_GT(object.transform.position().x, 11.9f);
    EXPECT_FLOAT_EQ(object.transform.position().y, 3.0f);
}

/*
 * Sets which of the battle's six layers meet by closing every pair among them and then opening
 * nine. Pairs that involve a layer outside the list keep their setting.
 */
#include "battle/combat/GameLayers.h"

#include <initializer_list>
#include <utility>

#include "engine/physics/PhysicsWorld.h"

void GameLayers::ApplyCollisionMatrix(engine::PhysicsWorld& world) {
    constexpr int kBattleLayers[] = {kDefault, kProjectile, kBody, kGround, kPlayerShield, kDropItem};
    // Start from "nothing meets" among the battle's layers and open exactly the pairs that fight.
    for (int a : kBattleLayers) {
        for (int b : kBattleLayers) world.IgnoreLayerCollision(a, b, true);
    }
    // Each pair stands here once, in one order; a pair left out, such as kBody with kBody, stays
    // closed.
    constexpr std::pair<int, int> kMeeting[] = {
        {kProjectile, kProjectile}, {kProjectile, kBody},   {kProjectile, kGround},
        {kProjectile, kPlayerShield}, {kProjectile, kDropItem}, {kBody, kGround},
        {kBody, kDropItem},         {kDropItem, kGround},   {kDropItem, kDropItem},
    };
    for (const auto& [a, b] : kMeeting) world.IgnoreLayerCollision(a, b, false);
}

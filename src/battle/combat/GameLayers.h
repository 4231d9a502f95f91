#pragma once

namespace engine {
class PhysicsWorld;
}

/// The battle's physics layers, and which of them meet. Every collider of the battle sits on one of
/// the named layers below; layer 0 meets none of them, so a projectile on layer 0 (its first 0.02 s,
/// while it leaves the thrower's hand) touches nothing, and untagged scenery left on layer 0 (the
/// driver's touch area) never reaches a projectile.
struct GameLayers {
    /// A projectile right after launch, and scenery that takes no part in fights.
    static constexpr int kDefault = 0;
    /// Projectiles in flight, from 0.02 s after launch: they meet each other (interception), bodies,
    /// grounds, the player's protective shield and dropped items.
    static constexpr int kProjectile = 8;
    /// Combatants' body parts, alive (kinematic triggers) or ragdoll (dynamic solids). Parts do not
    /// meet other parts, so a ragdoll never pushes itself apart where its limbs overlap.
    static constexpr int kBody = 9;
    /// The ground and the enemies' ground.
    static constexpr int kGround = 10;
    /// The player's protective shield: meets projectiles only.
    static constexpr int kPlayerShield = 11;
    /// Hats, shields and weapons falling off a combatant.
    static constexpr int kDropItem = 12;

    /// Sets the layer collision matrix of the world for the battle. Idempotent.
    static void ApplyCollisionMatrix(engine::PhysicsWorld& world);
};

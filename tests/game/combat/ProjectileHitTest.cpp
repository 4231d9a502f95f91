/*
 * Throws one projectile at one target for each row of a table and checks both the hit events it
 * raised and what became of it. Stage puts the victim or surface in place and records the point to
 * aim at, and the projectile then starts 1.5 units to one side of that point. After a bounded
 * number of frames, OutcomeOf reads the result from the arrow, or the count of active arrow_detail
 * copies decides it if the arrow is already destroyed. That count, the flight mode and the
 * projectile's kind must therefore be read before the frames run.
 */
#include <gtest/gtest.h>

#include "CombatArena.h"
#include "battle/combat/ArrowDetail.h"
#include "battle/combat/Fireball.h"
#include "battle/combat/GameLayers.h"
#include "battle/combat/TheCollider.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Vec2;
using COLLIDER = TheEnumManager::COLLIDER;
using KIND = TheEnumManager::KIND_OF_CHARACTER;
using WEAPON = TheEnumManager::WEAPON;
using HAT = TheEnumManager::HAT;
using SHIELD = TheEnumManager::SHIELD;
using POOL = TheEnumManager::POOL;

namespace {

/// What became of a projectile after its first contact.
enum class Outcome { Stuck, Bounced, Exploded, Retired, FliesOn };

// The switch has no default, so a compiler that checks enum switches can warn when a new outcome
// is left unnamed. The final return is reached only by a value outside the enumeration.
const char* NameOf(Outcome o) {
    switch (o) {
        case Outcome::Stuck: return "stuck";
        case Outcome::Bounced: return "bounced";
        case Outcome::Exploded: return "exploded";
        case Outcome::Retired: return "retired";
        case Outcome::FliesOn: return "flies on";
    }
    return "?";
}

// Pool entries that are null are skipped, and each active copy adds one. The pool is shared by all
// arrows, so a single number says little: callers compare a count from before the throw with one
// from after it.
int ActiveIn(POOL kind) {
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(kind);
    int active = 0;
    for (const auto& copy : pool->LIST_POOL) active += copy && copy->activeSelf();
    return active;
}

/// What the projectile struck, placed in its way.
enum class Target { BareHead, HattedHead, BossHead, Torso, ShieldedTorso, DeadTorso, EnemyGround, Ground, DropItem, OwnShield };

// The thrower also decides who is hit, because Stage::Place picks the opposite side as victim. The
// weapon has to suit the thrower and the expected outcome, since Exploded is reported only for an
// arrow of the fireball kind.
struct HitCase {
    const char* name;
    Target target;
    WEAPON weapon;
    KIND thrower;
    const char* events;
    Outcome outcome;
};

/// Sets up the target for a throw that passes through (0, 0): a victim for body parts, a surface
/// otherwise. The victim of a player's throw is an enemy, of an enemy's throw the player.
struct Stage {
    CombatArena& arena;
    // Holds a useful point only after Place has run; the start and direction of the throw are both
    // worked out from it.
    Vec2 aim{};

    void Place(Target target, KIND thrower) {
        const bool atPlayer = thrower != KIND::character;
        auto victim = [&](const Loadout& loadout, bool head) {
            // Only the chosen arm runs, so no enemy is added when the player is the victim. The
            // cast gives both arms the same base type.
            CharacterBase& fighter = atPlayer ? static_cast<CharacterBase&>(*Character::Instance)
                                              : arena.AddEnemy(KIND::enemy_archer, {4, -3}, loadout);
            // For the player a loadout can only take things away: a hat or shield must already be
            // worn before Place is called, or the case runs without it. The boss flag has no
            // effect here.
            if (atPlayer) {
                fighter.HAT = loadout.hat == HAT::none ? nullptr : fighter.HAT;
                fighter.SHIELD = loadout.shield == SHIELD::none ? nullptr : fighter.SHIELD;
                if (loadout.hp == 0) fighter.SetCURRENT_HP(0);
            }
            // The parts are looked up after the loadout is applied, so the aim is the centre of
            // the head or torso of the fighter as it will be struck.
            const Parts parts = arena.PartsOf(fighter);
            aim = CentreOf(*(head ? parts.head : parts.torso));
        };
        switch (target) {
            case Target::BareHead: victim({}, true); return;
            case Target::HattedHead: victim({.hat = HAT::hat_1}, true); return;
            case Target::BossHead: victim({.boss = true}, true); return;
            case Target::Torso: victim({}, false); return;
            case Target::ShieldedTorso: victim({.shield = SHIELD::shield_1}, false); return;
            case Target::DeadTorso: victim({.hp = 0}, false); return;
            case Target::EnemyGround: Surface(COLLIDER::is_enemy_ground, false, GameLayers::kGround); return;
            case Target::Ground: Surface(COLLIDER::is_ground, false, GameLayers::kGround); return;
            case Target::DropItem: Surface(COLLIDER::is_drop_item, false, GameLayers::kDropItem, true); return;
            case Target::OwnShield: Surface(COLLIDER::is_player_shield, true, GameLayers::kPlayerShield); return;
        }
    }
    // Surfaces sit at (3, 0). A player's throw then starts at (1.5, 0), while an enemy's starts at
    // (4.5, 0) and is directed at (0, 0).
    void Surface(COLLIDER tag, bool trigger, int layer, bool dynamic = false) {
        aim = {3, 0};
        arena.AddSurface(tag, aim, {1.0f, 1.0f}, trigger, layer, dynamic);
    }
};

// Being gone is tested first, and there the fireball kind wins over the stuck flag. For an arrow
// still in flight, a bounce shows as rotation switched off or as a change to physics flight. An
// arrow thrown under physics from the start has wasPhysics set, so its flight mode alone does not
// count as a bounce.
Outcome OutcomeOf(const Arrow& arrow, bool stuck, bool wasPhysics) {
    if (!arrow.gameObject().activeSelf() || arrow.gameObject().IsDestroyPending()) {
        if (arrow.eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball) return Outcome::Exploded;
        return stuck ? Outcome::Stuck : Outcome::Retired;
    }
    if (!arrow.bAllowRotation || (!wasPhysics && arrow.isPhysicFlight())) return Outcome::Bounced;
    return Outcome::FliesOn;
}

}  // namespace

TEST(ProjectileHits, EachTagKindAndThrowerGivesItsEventAndOutcome) {
    const HitCase cases[] = {
        {"player's arrow, bare head", Target::BareHead, WEAPON::weapon_defaul, KIND::character, "headshot destroy", Outcome::Stuck},
        {"player's arrow, hatted head", Target::HattedHead, WEAPON::weapon_defaul, KIND::character, "hat", Outcome::Bounced},
        {"player's arrow, boss's bare head", Target::BossHead, WEAPON::weapon_defaul, KIND::character, "body destroy", Outcome::Stuck},
        {"player's arrow, torso", Target::Torso, WEAPON::weapon_5, KIND::character, "body destroy", Outcome::Stuck},
        {"player's arrow, torso behind a shield", Target::ShieldedTorso, WEAPON::weapon_defaul, KIND::character, "shield", Outcome::Bounced},
        {"player's arrow, torso at 0 hp", Target::DeadTorso, WEAPON::weapon_defaul, KIND::character, "destroy", Outcome::Stuck},
        {"player's arrow, enemies' ground", Target::EnemyGround, WEAPON::weapon_defaul, KIND::character, "", Outcome::Bounced},
        {"player's arrow, ground", Target::Ground, WEAPON::weapon_defaul, KIND::character, "destroy", Outcome::Retired},
        {"player's arrow, dropped item", Target::DropItem, WEAPON::weapon_defaul, KIND::character, "", Outcome::FliesOn},
        {"enemy's arrow, player's bare head", Target::BareHead, WEAPON::weapon_2, KIND::enemy_archer, "headshot destroy", Outcome::Stuck},
        {"enemy's arrow, player's torso", Target::Torso, WEAPON::weapon_2, KIND::enemy_archer, "body destroy", Outcome::Stuck},
        {"enemy's arrow, player's hatted head", Target::HattedHead, WEAPON::weapon_9, KIND::enemy_archer, "hat", Outcome::Bounced},
        {"enemy's arrow, player's ground", Target::Ground, WEAPON::weapon_2, KIND::enemy_archer, "destroy", Outcome::Retired},
        {"enemy's arrow, protective shield", Target::OwnShield, WEAPON::weapon_2, KIND::enemy_archer, "", Outcome::Bounced},
        {"enemy's arrow, dropped item", Target::DropItem, WEAPON::weapon_2, KIND::enemy_archer, "", Outcome::FliesOn},
        {"fireball, player's torso", Target::Torso, WEAPON::fireball_yellow, KIND::enemy_magic, "explosion", Outcome::Exploded},
        {"fireball, player's hatted head", Target::HattedHead, WEAPON::fireball_blue, KIND::enemy_magic, "explosion", Outcome::Exploded},
        {"fireball, ground", Target::Ground, WEAPON::fireball_freeze, KIND::enemy_magic, "explosion", Outcome::Exploded},
        {"fireball, enemies' ground", Target::EnemyGround, WEAPON::fireball_boss, KIND::enemy_magic, "explosion", Outcome::Exploded},
        {"fireball, protective shield", Target::OwnShield, WEAPON::fireball_yellow, KIND::enemy_magic, "explosion", Outcome::Exploded},
        {"fireball, dropped item", Target::DropItem, WEAPON::fireball_yellow, KIND::enemy_magic, "explosion", Outcome::Exploded},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own arena, and it goes at the end of the loop body.
        CombatArena arena;
        Character& player = arena.AddPlayer();
        // Each victim keeps the hat or shield the case asks for, with durability to spare.
        player.HAT = TheWeaponManager::Instance->GetHat(HAT::hat_1);
        player.DEFENSE_HAT = 5;
        // No row strikes a shield worn by the player; the protective shield is a separate surface
        // made by Stage.
        player.SHIELD = nullptr;
        player.SetORIGINAL_HP(500);
        Stage stage{arena};
        stage.Place(c.target, c.thrower);
        CharacterBase& thrower = c.thrower == KIND::character ? static_cast<CharacterBase&>(player)
                                                               : arena.AddEnemy(c.thrower, {9, 3});
        // Created after the stage is set, so that it listens from just before the throw.
        HitSpy spy;
        const int stuckBefore = ActiveIn(POOL::arrow_detail);
        // From 1.5 short of the target: a fast straight throw for the player, a flat arc for an enemy.
        const bool byPlayer = c.thrower == KIND::character;
        const Vec2 from = stage.aim + Vec2{byPlayer ? -1.5f : 1.5f, 0.0f};
        // The enemy's throw is directed 3 units past the aim, so the flight crosses the target
        // instead of ending on it.
        Arrow& arrow = byPlayer ? arena.Throw(c.weapon, thrower, from, {25, 0})
                                : arena.Throw(c.weapon, thrower, from, stage.aim + Vec2{-3, 0}, 50.0f);
        const bool wasPhysics = arrow.isPhysicFlight();
        const bool fireball = arrow.eKindOfArrow == TheEnumManager::KIND_OF_ARROW::fireball;
        // Time to reach the target and a little more, before anything else could happen to it.
        const int budget = fireball ? 120 : byPlayer ? 12 : 30;
        // The plain reference dangles once the arrow is destroyed. The handle turns false at that
        // point, which ends the loop early and keeps OutcomeOf from reading a dead object. An
        // arrow that is merely deactivated keeps its handle, so the loop runs on to the full
        // budget.
        engine::Ref<Arrow> handle = arrow;
        for (int frame = 0; frame < budget && handle; ++frame) arena.Frames(1);
        const bool stuck = ActiveIn(POOL::arrow_detail) > stuckBefore;
        const Outcome outcome = handle ? OutcomeOf(arrow, stuck, wasPhysics) : stuck ? Outcome::Stuck : Outcome::Retired;
        EXPECT_EQ(spy.Hits(), c.events);
        // Comparing the names makes a failure print words such as "stuck" and "bounced" instead of
        // enum numbers.
        EXPECT_STREQ(NameOf(outcome), NameOf(c.outcome));
    }
}

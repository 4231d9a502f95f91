#pragma once
#include <string>
#include <vector>

#include "../flow/BattleHost.h"
#include "battle/combat/Arrow.h"
#include "battle/combat/BodyComponent.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

/// What a stand-in enemy carries.
struct Loadout {
    TheEnumManager::HAT hat = TheEnumManager::HAT::none;
    TheEnumManager::SHIELD shield = TheEnumManager::SHIELD::none;
    bool boss = false;
    std::int32_t hp = 60;
    std::int32_t damage = 9;
};

/// A combatant's two tagged body parts: a round head above a box torso.
struct Parts {
    BodyComponent* head = nullptr;
    BodyComponent* torso = nullptr;
};

/// The world centre of a body part's collider: where a throw aims to strike it.
engine::Vec2 CentreOf(const BodyComponent& part);

/// A small battle of the real game for combat tests: the installed game (data, catalog, sounds,
/// popups, every template), a camera, the battle driver over its touch area with the aiming dots
/// and the player's character it makes, the pools, the score keeper, and enemies built by hand from
/// the real components, so each test places exactly what it needs. No level runs.
class TheLevel;

class CombatArena {
public:
    using KIND = TheEnumManager::KIND_OF_CHARACTER;

    CombatArena();

    GameInstall game;
    MainCode_Gameplay* driver = nullptr;
    engine::Camera* camera = nullptr;

    engine::Scene& scene() { return game.host.scene(); }
    void Frames(int n) { game.host.Frames(n); }
    void Seconds(double s) { game.host.Seconds(s); }
    std::int32_t Score() const;

    /// The player's character the driver made from its template, once it has walked in to its
    /// standing place.
    Character& AddPlayer();
    /// A stand-in enemy of the kind at the position, equipped from the catalog.
    CharacterBase& AddEnemy(KIND kind, engine::Vec2 at, const Loadout& loadout = {});
    /// The head and torso of a combatant built here.
    Parts PartsOf(const CharacterBase& fighter) const;
    /// A tagged collider: static unless dynamic is asked for (then without gravity).
    engine::GameObject& AddSurface(TheEnumManager::COLLIDER tag, engine::Vec2 centre, engine::Vec2 size, bool trigger,
                                   int layer, bool dynamic = false);

    /// A fresh copy of the weapon's projectile template, launched by the thrower from `at`: with the
    /// force as an impulse for the player's throws, along an arc to `target` for anyone else's.
    Arrow& Throw(TheEnumManager::WEAPON weapon, CharacterBase& from, engine::Vec2 at, engine::Vec2 forceOrTarget,
                 float high = 1.5f);

    /// Screen pixels of a world point, through the battle camera.
    engine::Vec2 ScreenOf(engine::Vec2 world) const;

private:
    Parts BuildBody(CharacterBase& fighter);
    TheLevel* m_scoreKeeper = nullptr;
};

/// Records the projectile and hit events in the order they are posted.
struct HitSpy {
    struct Entry {
        std::string event;
        CharacterBase* character = nullptr;
        Arrow* arrow = nullptr;
    };
    std::vector<Entry> entries;

    HitSpy();
    ~HitSpy();
    HitSpy(const HitSpy&) = delete;
    HitSpy& operator=(const HitSpy&) = delete;

    int Count(const std::string& event) const;
    /// The events other than launches, in order, joined by spaces ("hat destroy").
    std::string Hits() const;

    void Hat(CharacterBase& c, Arrow& a) { entries.push_back({"hat", &c, &a}); }
    void Shield(CharacterBase& c, Arrow& a) { entries.push_back({"shield", &c, &a}); }
    void Headshot(CharacterBase& c, Arrow& a) { entries.push_back({"headshot", &c, &a}); }
    void Body(CharacterBase& c, Arrow& a) { entries.push_back({"body", &c, &a}); }
    void New(Arrow& a) { entries.push_back({"new", nullptr, &a}); }
    void Gone(Arrow& a) { entries.push_back({"destroy", nullptr, &a}); }
    void Boom(Fireball& f);
    void Shot() { entries.push_back({"shot", nullptr, nullptr}); }
};

#pragma once
#include <optional>

#include "battle/combat/Arrow.h"
#include "battle/flow/TheSoundManager.h"

/// A caster's fireball: an arc-flying projectile that explodes on contact, hurting (or freezing)
/// every combatant near it and setting off fireballs of its own colour close by.
class Fireball : public Arrow {
public:
    /// Cleared by an explosion for 0.3 s, so a chain of explosions cannot loop.
    bool isReadyToExplosion = true;
    /// The last explosion effect it showed.
    engine::Ref<engine::GameObject> objEffectExplosion;

    /// Posts OnFireballExplosion, shows the explosion of its colour and deactivates the fireball.
    void Explosion() override;
    /// Another fireball of the same eWeapon less than 1.5 world units away sets this one off.
    void HandleFireballExplosion(Fireball& _fireball) override;
    void ResetReadyState() { isReadyToExplosion = true; }

    /// Distance below which an explosion sets off a fireball of the same kind, world units.
    static constexpr float kChainDistance = 1.5f;
    /// The pooled explosion effect and the sound of a fireball kind; none for a non-fireball.
    struct ExplosionLook {
        TheEnumManager::POOL pool;
        TheSoundManager::SOUND sound;
    };
    static std::optional<ExplosionLook> ExplosionOf(TheEnumManager::WEAPON _weapon);
    /// The pool that holds the copies of a fireball kind; none for a non-fireball.
    static std::optional<TheEnumManager::POOL> PoolOf(TheEnumManager::WEAPON _weapon);
};

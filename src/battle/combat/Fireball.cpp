/*
 * Explodes a fireball with the effect and sound of its kind and lets the explosion set off others
 * of the same kind nearby. Explosion posts an event, and HandleFireballExplosion answers such an
 * event by calling Explosion in turn, so a chain spreads from one fireball to the next. The ready
 * flag keeps that exchange finite.
 */
#include "battle/combat/Fireball.h"

#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "engine/core/GameObject.h"

using WEAPON = TheEnumManager::WEAPON;
using POOL = TheEnumManager::POOL;
using SOUND = TheSoundManager::SOUND;

namespace {
/// Seconds after an explosion before the fireball may explode again.
constexpr float kReadyAgainSeconds = 0.3f;
}  // namespace

std::optional<Fireball::ExplosionLook> Fireball::ExplosionOf(WEAPON _weapon) {
    switch (_weapon) {
        case WEAPON::fireball_yellow: return ExplosionLook{POOL::effect_explosion_yellow, SOUND::sfx_explosion};
        case WEAPON::fireball_blue: return ExplosionLook{POOL::effect_explosion_Blue, SOUND::sfx_explosion};
        case WEAPON::fireball_freeze: return ExplosionLook{POOL::effect_explosion_Freeze, SOUND::sfx_ice_break};
        case WEAPON::fireball_boss: return ExplosionLook{POOL::effect_explosion_Boss, SOUND::sfx_explosion};
        // Other weapons have no look: Explosion then shows and plays nothing, but still posts its
        // event and deactivates the object.
        default: return std::nullopt;
    }
}

std::optional<POOL> Fireball::PoolOf(WEAPON _weapon) {
    switch (_weapon) {
        case WEAPON::fireball_yellow: return POOL::fireball_yellow;
        case WEAPON::fireball_blue: return POOL::fireball_blue;
        case WEAPON::fireball_freeze: return POOL::fireball_freeze;
        case WEAPON::fireball_boss: return POOL::fireball_boss;
        default: return std::nullopt;
    }
}

void Fireball::Explosion() {
    if (!isReadyToExplosion) return;
    // Cleared before the event is posted: a neighbour set off by it posts its own event, which
    // would otherwise make this fireball explode again without end.
    isReadyToExplosion = false;
    Invoke("ResetReadyState", kReadyAgainSeconds, [this] { ResetReadyState(); });
    // An exploded fireball is gone for the level because it is inactive; it is not retired.
    EndFlight();
    TheEventManager::PostEvent_FireballExplosion(*this);
    if (const auto look = ExplosionOf(eWeapon)) {
        TheSoundManager::PlayAt(look->sound, CURRENT_POS().x);
        auto* pool = TheObjectPoolingManager::Instance ? TheObjectPoolingManager::Instance->GetObjectPooling(look->pool) : nullptr;
        // A missing manager, pool or object only costs the visual effect; the fireball is put away
        // all the same.
        if (engine::GameObject* effect = pool ? pool->GetObject() : nullptr) {
            objEffectExplosion = effect;
            effect->transform.SetPosition(engine::Vec3(CURRENT_POS(), 0.0f));
            effect->SetActive(true);
        }
    }
    gameObject().SetActive(false);
}

void Fireball::HandleFireballExplosion(Fireball& _fireball) {
    // The fireball must skip its own event, since its distance to itself is 0.
    if (&_fireball == this || _fireball.eWeapon != eWeapon) return;
    // Reach is measured from the fireball that exploded last, so a chain can get to one that was
    // too far from the first.
    if (engine::Vec2::Distance(_fireball.CURRENT_POS(), CURRENT_POS()) < kChainDistance) Explosion();
}

#pragma once
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

/// Shows a combatant's equipment as sprites on its body (weapon in hand, hat, shield, armour and
/// cloak) and throws a worn sprite off as a falling drop item when a hat or shield breaks or the
/// combatant dies. Each slot is thrown off at most once per combatant.
class CharacterOutfit : public engine::Component {
public:
    /// The kind it dresses; set by the template.
    TheEnumManager::KIND_OF_CHARACTER eKindOfCharacter = TheEnumManager::KIND_OF_CHARACTER::character;
    /// The nodes of the hat, shield and weapon renderers, taken at creation.
    engine::Transform* m_tranHat = nullptr;
    engine::Transform* m_tranShield = nullptr;
    engine::Transform* m_tranWeapon = nullptr;
    /// That slot has been thrown off.
    bool bDropHat = false;
    bool bDropShield = false;
    bool bDropWeapon = false;
    /// The drop item most recently thrown off.
    engine::Ref<engine::GameObject> objDroppingItem;
    /// The renderers of the five slots, set by the template; any may be missing.
    engine::SpriteRenderer* _shield = nullptr;
    engine::SpriteRenderer* _hat = nullptr;
    engine::SpriteRenderer* _weapon = nullptr;
    engine::SpriteRenderer* _armor = nullptr;
    engine::SpriteRenderer* _cloak = nullptr;
    /// Where the held weapon's sprite is gripped, as a fraction of its size (the soldiers' weapons
    /// are held near the end of the handle); set by the template.
    engine::Vec2 vWeaponPivot{0.5f, 0.5f};

    /// Dresses the combatant from its equipment records (the base's WEAPON, HAT, SHIELD, ARMOR).
    void Init();
    /// Show the sprite in the slot; none hides it. A missing slot ignores the call.
    void SetWeapon(engine::SpritePtr sprite);
    void SetHat(engine::SpritePtr sprite);
    void SetShield(engine::SpritePtr sprite);
    void SetArmor(engine::SpritePtr sprite);
    void SetCloak(engine::SpritePtr sprite);
    /// Throws the slot's sprite off (once) as a pooled drop item and empties the slot.
    void DropHat();
    void DropShield();
    void DropWeapon();

    /// Caches the slot nodes and clears the slots (a caster keeps the weapon sprite of its template).
    void Awake() override;

    // The pivots the item drawings are made for (fractions of their size from the bottom-left).
    static constexpr engine::Vec2 kHatPivot{0.5f, 0.38f};
    static constexpr engine::Vec2 kShieldPivot{0.5f, 0.5f};
    static constexpr engine::Vec2 kArmorPivot{0.5f, 0.346f};
    static constexpr engine::Vec2 kCloakPivot{0.733f, 0.413f};

private:
    void Drop(bool& dropped, engine::SpriteRenderer* slot, engine::Transform* node);
    static void Show(engine::SpriteRenderer* slot, engine::SpritePtr sprite);
};

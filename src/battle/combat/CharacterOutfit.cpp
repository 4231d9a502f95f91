/*
 * Dresses a combatant by putting sprites into its equipment slots, and lets hat, shield and weapon
 * fall off as pooled objects. Awake remembers the slots' transforms and empties the slots; Init
 * then fills them from the equipment records of the CharacterBase on the same object, so those
 * records must be set before Init runs. A drop hands the slot's sprite to a pooled item and clears
 * the slot. Slots may be null, in which case nothing is drawn for them.
 */
#include "battle/combat/CharacterOutfit.h"

#include "battle/combat/CharacterBase.h"
#include "battle/combat/DropItem.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/WeaponData.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using engine::SpriteLibrary;
using KIND = TheEnumManager::KIND_OF_CHARACTER;

namespace {
engine::Transform* NodeOf(engine::SpriteRenderer* slot) { return slot ? &slot->transform() : nullptr; }
}  // namespace

void CharacterOutfit::Awake() {
    m_tranHat = NodeOf(_hat);
    m_tranShield = NodeOf(_shield);
    m_tranWeapon = NodeOf(_weapon);
    // An enemy_magic keeps the weapon sprite its slot already has; Init skips that kind's weapon
    // too, so clearing it here would leave the slot empty.
    if (eKindOfCharacter != KIND::enemy_magic) SetWeapon(nullptr);
    SetArmor(nullptr);
    SetCloak(nullptr);
    SetHat(nullptr);
    SetShield(nullptr);
}

void CharacterOutfit::Init() {
    const CharacterBase* wearer = GetComponent<CharacterBase>();
    if (!wearer) return;
    if (eKindOfCharacter == KIND::character) {
        if (wearer->HAT) SetHat(SpriteLibrary::Get(wearer->HAT->sprIcon, kHatPivot));
        if (wearer->WEAPON) SetWeapon(SpriteLibrary::Get(wearer->WEAPON->sprWeapon, vWeaponPivot));
        if (wearer->SHIELD) SetShield(SpriteLibrary::Get(wearer->SHIELD->sprIcon, kShieldPivot));
        if (wearer->ARMOR) {
            SetArmor(SpriteLibrary::Get(wearer->ARMOR->sprArmor, kArmorPivot));
            SetCloak(SpriteLibrary::Get(wearer->ARMOR->sprCloak, kCloakPivot));
        }
        return;
    }
    // Armour and cloak are filled only in the player branch above, so an enemy's stay as Awake
    // left them. A missing record leaves its slot untouched.
    if (eKindOfCharacter != KIND::enemy_magic && wearer->WEAPON) SetWeapon(SpriteLibrary::Get(wearer->WEAPON->sprWeapon, vWeaponPivot));
    if (wearer->SHIELD) SetShield(SpriteLibrary::Get(wearer->SHIELD->sprIcon, kShieldPivot));
    if (wearer->HAT) SetHat(SpriteLibrary::Get(wearer->HAT->sprIcon, kHatPivot));
}

void CharacterOutfit::Show(engine::SpriteRenderer* slot, engine::SpritePtr sprite) {
    if (slot) slot->sprite = std::move(sprite);
}

void CharacterOutfit::SetWeapon(engine::SpritePtr sprite) { Show(_weapon, std::move(sprite)); }
void CharacterOutfit::SetHat(engine::SpritePtr sprite) { Show(_hat, std::move(sprite)); }
void CharacterOutfit::SetShield(engine::SpritePtr sprite) { Show(_shield, std::move(sprite)); }
void CharacterOutfit::SetArmor(engine::SpritePtr sprite) { Show(_armor, std::move(sprite)); }
void CharacterOutfit::SetCloak(engine::SpritePtr sprite) { Show(_cloak, std::move(sprite)); }

void CharacterOutfit::DropHat() { Drop(bDropHat, _hat, m_tranHat); }
void CharacterOutfit::DropShield() { Drop(bDropShield, _shield, m_tranShield); }
void CharacterOutfit::DropWeapon() { Drop(bDropWeapon, _weapon, m_tranWeapon); }

void CharacterOutfit::Drop(bool& dropped, engine::SpriteRenderer* slot, engine::Transform* node) {
    if (dropped) return;
    // Set before the pool is consulted, so a repeated call does nothing even if no item could be
    // taken the first time.
    dropped = true;
    auto* pools = TheObjectPoolingManager::Instance;
    TheObjectPoolingManager::PoolingObject* pool = pools ? pools->GetObjectPooling(TheEnumManager::POOL::drop_item) : nullptr;
    engine::GameObject* item = pool ? pool->GetObject() : nullptr;
    objDroppingItem = item;
    if (item) {
        DropItem* drop = item->GetComponent<DropItem>();
        // The sprite must be handed over before the slot is emptied at the end, or the falling
        // item would have no picture.
        if (drop) drop->SetSprite(slot ? slot->sprite : nullptr);
        if (node) {
            item->transform.SetPosition(node->position());
            // The world scale carries over the wearer's size: a slot of scale 1 under a root
            // scaled by 1.5 drops an item of scale 1.5.
            item->transform.SetLocalScale(node->lossyScale());
        }
        item->SetActive(true);
        if (drop) drop->AddForce();
    }
    // Runs with or without a pooled item, so the equipment disappears from the wearer even when
    // nothing falls.
    Show(slot, nullptr);
}

/*
 * Dresses and animates the player's body for the menu. Awake takes the body's outfit and
 * animations and starts a repeating throw. Start dresses the body once, and each outfit change
 * event dresses it again from the player's selection and the catalog, as long as the component is
 * enabled. Active only moves the object, so throws and outfit changes go on while it is out of
 * view.
 */
#include "ui/CharacterInMenu.h"

#include "battle/combat/AnimationManager.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterOutfit.h"
#include "battle/flow/TheEventManager.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/render/SpriteLibrary.h"

namespace {

// With these two values the throws come at 3, 9, 15 and so on.
constexpr float kFirstThrow = 3.0f;
constexpr float kThrowInterval = 6.0f;
const engine::Vec3 kOutOfView{1000, 1000, 1000};

// An empty path gives null, the same value HandleChangeOutfit uses to clear a slot, so an item
// without a drawing leaves its slot bare.
engine::SpritePtr SpriteOf(const std::string& path, engine::Vec2 pivot) {
    return path.empty() ? nullptr : engine::SpriteLibrary::Get(path, pivot);
}

}  // namespace

void CharacterInMenu::Awake() {
    // The body is the battle's player character; on display it keeps its looks but not its part in
    // a battle, nor the player's place in Character::Instance.
    if (auto* fighter = GetComponent<Character>()) {
        fighter->SetEnabled(false);
        // Cleared only when it points to this body, so another character registered there keeps
        // its place.
        if (Character::Instance == fighter) Character::Instance = nullptr;
        if (fighter->objEffectSuperArrow) fighter->objEffectSuperArrow->SetActive(false);
    }
    m_Outfit = GetComponent<CharacterOutfit>();
    m_AnimationManager = GetComponent<AnimationManager>();
    InvokeRepeating("PlayAnimationThrow", kFirstThrow, kThrowInterval, [this] { PlayAnimationThrow(); });
    // Active(true) returns to this position, so it has to be recorded before the first
    // Active(false), or the parking place would become home.
    vOriginalPos = transform().position();
}

void CharacterInMenu::Start() { HandleChangeOutfit(); }

void CharacterInMenu::OnEnable() { TheEventManager::OnChangeOutfit.Subscribe<&CharacterInMenu::HandleChangeOutfit>(this); }

void CharacterInMenu::OnDisable() {
    TheEventManager::OnChangeOutfit.Unsubscribe<&CharacterInMenu::HandleChangeOutfit>(this);
}

// All five slots are emptied first. An item that is no longer found in the catalog therefore
// leaves a bare slot, not the previous drawing, and the body is also stripped when a manager is
// absent.
void CharacterInMenu::HandleChangeOutfit() {
    if (!m_Outfit) return;
    for (auto set : {&CharacterOutfit::SetShield, &CharacterOutfit::SetHat, &CharacterOutfit::SetWeapon,
                     &CharacterOutfit::SetArmor, &CharacterOutfit::SetCloak}) {
        (m_Outfit->*set)(nullptr);
    }
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    if (!catalog || !TheDataManager::Instance) return;
    const ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    if (const ShieldData* shield = catalog->GetShield(player.SHIELD_IN_USE)) {
        m_Outfit->SetShield(SpriteOf(shield->sprIcon, CharacterOutfit::kShieldPivot));
    }
    if (const HatData* hat = catalog->GetHat(player.HAT_N_USE)) m_Outfit->SetHat(SpriteOf(hat->sprIcon, CharacterOutfit::kHatPivot));
    if (const WeaponData* weapon = catalog->GetWeapon(player.WEAPON_IN_USE)) {
        // The weapon's pivot is read from this body's outfit object, while the other slots use
        // constants of the class.
        m_Outfit->SetWeapon(SpriteOf(weapon->sprWeapon, m_Outfit->vWeaponPivot));
    }
    // One armour record supplies two drawings, so armour and cloak change together.
    if (const ArmorData* armor = catalog->GetArmor(player.CURRENT_ARMOR)) {
        m_Outfit->SetArmor(SpriteOf(armor->sprArmor, CharacterOutfit::kArmorPivot));
        m_Outfit->SetCloak(SpriteOf(armor->sprCloak, CharacterOutfit::kCloakPivot));
    }
}

void CharacterInMenu::PlayAnimationThrow() {
    if (!m_AnimationManager) return;
    if (auto* throwing = m_AnimationManager->GetAnimation("throw")) throwing->Play();
}

void CharacterInMenu::Active(bool _active) { transform().SetPosition(_active ? vOriginalPos : kOutOfView); }

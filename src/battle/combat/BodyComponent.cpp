/*
 * Turns a body part from a hit target into a piece of the falling ragdoll when its owner dies.
 * Awake caches the components, and the part listens for deaths only while it is enabled.
 */
#include "battle/combat/BodyComponent.h"

#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
/// The head's kick at death, N·s per axis.
constexpr float kHeadKickMin = 15.0f;
constexpr float kHeadKickMax = 30.0f;
}  // namespace

void BodyComponent::Awake() {
    _thisTran = &transform();
    _thisCollider = GetComponent<engine::Collider2D>();
    _thisRigi = GetComponent<engine::Rigidbody2D>();
}

void BodyComponent::OnEnable() { TheEventManager::OnCharacterDie.Subscribe<&BodyComponent::HandleCharacterDie>(this); }

void BodyComponent::OnDisable() { TheEventManager::OnCharacterDie.Unsubscribe<&BodyComponent::HandleCharacterDie>(this); }

void BodyComponent::HandleCharacterDie(CharacterBase& _character) {
    // The event announces any combatant's death, so parts of the others must drop out here.
    if (m_CharacterOwer.get() != &_character) return;
    if (_thisCollider) _thisCollider->SetTrigger(false);
    if (!IsHead || !_thisRigi) return;
    const float r = engine::Random::Range(kHeadKickMin, kHeadKickMax);
    const float away = _character.IsPlayer() ? -r : r;
    // Both Die methods make the bodies dynamic before they announce the death, so the impulse
    // meets a body that can move.
    _thisRigi->AddForce({away, r}, engine::ForceMode2D::Impulse);
}

/*
 * Compares the owner's freeze with m_tinted each frame and acts only when they differ. The colours
 * are therefore multiplied once per freeze, and the saved originals are not replaced by tinted
 * ones.
 */
#include "battle/combat/FrostTint.h"

#include "battle/combat/CharacterBase.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void FrostTint::Awake() {
    if (!owner) owner = GetComponent<CharacterBase>();
}

void FrostTint::Update() {
    // A dead combatant thaws too (its death does that); the ragdoll keeps its own colours.
    const bool frozen = owner && owner->IsFreezeActived && !owner->isDie();
    if (frozen && !m_tinted) Tint();
    if (!frozen && m_tinted) Restore();
}

void FrostTint::OnDisable() {
    // Disabling ends the tint even if the freeze goes on; m_tinted is then false, so a later
    // Update can tint afresh.
    if (m_tinted) Restore();
}

void FrostTint::Tint() {
    engine::GameObject& root = body ? body->gameObject() : gameObject();
    m_original.clear();
    for (engine::SpriteRenderer* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        m_original.emplace_back(sprite, sprite->color);
        sprite->color = sprite->color * tint;
    }
    m_tinted = true;
}

void FrostTint::Restore() {
    for (const auto& [sprite, colour] : m_original) {
        if (sprite) sprite->color = colour;
    }
    m_original.clear();
    m_tinted = false;
}

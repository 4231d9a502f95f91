#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class CharacterBase;

/// Tints a combatant's body frost-coloured while it is frozen, so a frozen enemy reads as frozen
/// inside its ice block, and gives every drawing its own colour back when it thaws or dies.
class FrostTint : public engine::Component {
public:
    /// The colour the body's drawings are multiplied by while frozen.
    engine::Color tint = engine::Color::white();
    /// The combatant whose freeze this follows; the one on this object when left empty.
    engine::Ref<CharacterBase> owner;
    /// The body whose drawings are tinted (all of this object's when left empty); the hit-point bar
    /// and the durability label stay as they are.
    engine::Transform* body = nullptr;

    bool isTinted() const { return m_tinted; }

    void Awake() override;
    /// Follows the owner's freeze: tints when it starts, restores when it ends.
    void Update() override;
    void OnDisable() override;

private:
    void Tint();
    void Restore();

    bool m_tinted = false;
    /// The tinted drawings with the colours they had before.
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> m_original;
};

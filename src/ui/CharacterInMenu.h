#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class AnimationManager;
class CharacterOutfit;

/// The player's character on display in the menu, wearing what is equipped and throwing now and
/// then. It goes on the player character's body and dresses it through the body's own outfit, which
/// knows each drawing's pivot.
class CharacterInMenu : public engine::Component {
public:
    /// Its position at creation, where it stands while shown.
    engine::Vec3 vOriginalPos{};
    /// The body's outfit and animations, taken at creation.
    CharacterOutfit* m_Outfit = nullptr;
    AnimationManager* m_AnimationManager = nullptr;

    void HandleChangeOutfit();
    void PlayAnimationThrow();
    /// Shows it at its place, or parks it out of view.
    void Active(bool _active);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

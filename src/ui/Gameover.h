#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

/// The game-over popup: the level is lost, so it offers the same level again or the menu, and,
/// while a rewarded video is ready and enemies are left to fight, a revive for watching it.
class Gameover : public engine::Component {
public:
    /// Revives the player for a rewarded video (inside objRevive).
    engine::Ref<engine::Button> buWatched;
    engine::Ref<engine::Button> buMenu;
    engine::Ref<engine::Button> buReplay;
    /// The revive offer.
    engine::Ref<engine::GameObject> objRevive;

    void SetButton(engine::Button& _bu);
    /// Opens the notice that revives the player on OK.
    void ContinueGame();
    /// Hides the revive offer for this showing (the battle of a replay cannot be revived).
    void OfferNoRevive();

    void Start() override;
    void OnEnable() override;
};

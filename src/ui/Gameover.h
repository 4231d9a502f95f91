#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// The game-over popup: the level is lost, so it offers the same level again or the menu.
class Gameover : public engine::Component {
public:
    engine::Ref<engine::Button> buMenu;
    engine::Ref<engine::Button> buReplay;

    void SetButton(engine::Button& _bu);

    void Start() override;
    void OnEnable() override;
};

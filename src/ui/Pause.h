#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// The pause popup: back to the battle, the same level again, the menu, the settings on top, or the
/// tutorial.
class Pause : public engine::Component {
public:
    engine::Ref<engine::Button> buBack;
    engine::Ref<engine::Button> buMenu;
    engine::Ref<engine::Button> buSetting;
    engine::Ref<engine::Button> buReplay;
    engine::Ref<engine::Button> buTutorial;

    void SetButton(engine::Button& _bu);

    void Start() override;
    void OnEnable() override;
};

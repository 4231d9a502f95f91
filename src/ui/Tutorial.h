#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// How to play, shown on level 1 and from the pause popup.
class Tutorial : public engine::Component {
public:
    engine::Ref<engine::Button> buClose;

    void SetButton(engine::Button& _bu);
    void Start() override;
};

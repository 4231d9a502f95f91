#pragma once
#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// The support and coin shop popup: its rows sell themselves; the popup only closes.
class Shop : public engine::Component {
public:
    engine::Ref<engine::Button> buClose;

    void SetButton(engine::Button& _bu);
    void Start() override;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// The coin balance of the menu, redrawn on OnUpdateInfo.
class GemBoard : public engine::Component {
public:
    engine::Ref<engine::Text> txtValue;

    void HandleUpdateInfo();

    void OnEnable() override;
    void OnDisable() override;
};

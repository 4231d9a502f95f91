#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The coin balance of the menu, redrawn on OnUpdateInfo; pressing it opens the shop.
class GemBoard : public engine::Component {
public:
    /// The board's own button; the menu binds it to CallShop.
    engine::Ref<engine::Button> buThis;
    engine::Ref<engine::Text> txtValue;

    void HandleUpdateInfo();
    void CallShop();

    void OnEnable() override;
    void OnDisable() override;
};

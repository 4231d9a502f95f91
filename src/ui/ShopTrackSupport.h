#pragma once
#include "battle/flow/TheEnumManager.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SupportData;

/// One support row of the shop: buys a single charge of its support for coins, with no limit on
/// the charges owned. It redraws on every OnUpdateInfo while it shows.
class ShopTrackSupport : public engine::Component {
public:
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::supper_arrow;
    engine::Ref<engine::Button> buBuy;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Image> imaIcon;
    engine::Ref<engine::Image> imaTrack;
    /// The charges owned, followed by "+1".
    engine::Ref<engine::Text> txtValue;
    engine::Ref<engine::Text> txtPrive;
    engine::Ref<engine::Text> txtContent;

    void Buy();
    void HandleUpdateInfo();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SupportData* Data() const;
};

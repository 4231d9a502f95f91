#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// The rewarded-video gifts: four offers unlocked one after another, each paid for by watching a
/// rewarded video. The open offer is lit and marked while a video is ready; the others are dimmed.
/// The gift arrives through the notice popup once the video has been watched.
class VideoReward : public engine::Component {
public:
    engine::Ref<engine::Button> buClose;
    engine::Ref<engine::Button> buWacthAds1;
    engine::Ref<engine::Button> buWacthAds2;
    engine::Ref<engine::Button> buWacthAds3;
    engine::Ref<engine::Button> buWacthAds4;

    /// The offer open now (1 to 4); 5 and above once all four are taken. Lives in memory only, so
    /// every run starts again at the first offer.
    static inline std::int32_t iIndex = 1;

    void SetButton(engine::Button& _bu);
    void ButtonWatchAds(int _index);
    /// Lights the open offer while a video is ready; runs every second while the popup shows.
    void SetUp();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> OfferButton(int index) const;
};

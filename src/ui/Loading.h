#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

/// The scene change's overlay: fades in, hides every other popup once it is opaque, then fades out
/// and hides itself. Its steps are per 60 Hz frame of real time, so it plays the same whatever the
/// time scale and the display's refresh rate.
class Loading : public engine::Component {
public:
    /// Alpha lost per sixtieth of a second while fading out; fading in gains 3.5 times as much.
    float fSpeed = 0.06f;
    /// False while the overlay shows.
    static inline bool bDone = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Color _color;
    engine::Ref<engine::Image> imaLoading;
    bool bFadeIn = false;
};

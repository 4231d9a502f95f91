#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Button;
}

/// The pause popup: back to the battle, the same level again, the menu, the settings on top, or the
/// tutorial. Esc (or the pad's Start), the key that paused, resumes while the pause is in front.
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
    void Update() override;
    /// Whether a key resumed the battle from the pause in the current frame.
    static bool ResumedThisFrame();

private:
    /// The frame a key last resumed the battle.
    static inline std::int64_t s_resumedFrame = -1;
    /// The frame the pause opened: the key press that opened it must not close it again.
    std::int64_t m_openedFrame = -1;
};

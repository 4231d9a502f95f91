#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

/// The coin balance inside the shop, which covers the menu's coin board: it shows the balance when
/// the shop opens and, after every purchase or credited pack, counts from the old balance to the new
/// one in a few quick steps with a tick each, so the player sees what was spent or gained.
class ShopBalance : public engine::Component {
public:
    engine::Ref<engine::Text> txtValue;
    /// Steps of one count and the real-time pause between them, seconds.
    static constexpr int kSteps = 8;
    static constexpr float kStepSeconds = 0.05f;

    /// The balance now shown (mid-count, the step reached).
    std::int32_t shown() const { return m_shown; }

    void HandleUpdateInfo();
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence IeCountTo(std::int32_t target);
    void Show(std::int32_t coins);
    static std::int32_t Balance();

    std::int32_t m_shown = 0;
};

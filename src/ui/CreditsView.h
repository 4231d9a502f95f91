#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The credits and third-party notices of the about popup: a long text inside a masked window,
/// moved up and down a few lines at a press of its buttons (or of Return on them, from the keys).
class CreditsView : public engine::Component {
public:
    /// The text, a child of the masked window, pinned to that window's top.
    engine::Ref<engine::Text> txtCredits;
    engine::Ref<engine::Button> buUp;
    engine::Ref<engine::Button> buDown;
    /// Height of the masked window, canvas units.
    float fViewHeight = 400.0f;
    /// How far one press moves the text, canvas units.
    float fStep = 200.0f;

    /// The notices file as the popup shows it: headings without their marks, the rest as written.
    static std::string PlainText(std::string_view markdown);

    /// Shows this text from its top.
    void Show(const std::string& text);
    /// Moves the text by this many canvas units (positive: further down the text), within its ends.
    void ScrollBy(float amount);
    /// How far down the text is shown, canvas units (0 at the top).
    float offset() const { return m_offset; }
    /// The farthest it can be moved: its height beyond the window's.
    float maxOffset() const { return m_maxOffset; }

    void SetButton(engine::Button& _bu);
    void Start() override;

private:
    void Place();

    float m_offset = 0.0f;
    float m_maxOffset = 0.0f;
};

#pragma once
#include "engine/ui/Graphic.h"

namespace engine {

class InputField;

/// The blinking caret of an input field, drawn on the field's object while it is focused. Made by
/// the field itself.
class InputCaret : public Graphic {
public:
    /// Caret width in canvas units; one blink phase in seconds of real time.
    static constexpr float kWidth = 3.0f;
    static constexpr float kBlinkSeconds = 0.5f;

    explicit InputCaret(InputField& field);
    void DrawUi(UiPaint& paint) override;

private:
    InputField& m_field;
};

}  // namespace engine

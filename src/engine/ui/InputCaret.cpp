#include "engine/ui/InputCaret.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

InputCaret::InputCaret(InputField& field) : m_field(field) { raycastTarget = false; }

void InputCaret::DrawUi(UiPaint& paint) {
    const Text* shown = m_field.textComponent.get();
    if (!m_field.isFocused() || !shown || !shown->gameObject().activeInHierarchy()) return;
    if (int(std::floor(Time::unscaledTime() / kBlinkSeconds)) % 2 == 1) return;
    const Text::Caret caret = shown->CaretAt(m_field.caretPosition());
    // From the text's own space to this object's, then on to pixels.
    const Affine2 textToPixels =
        paint.localToPixels * rectTransform().localToCanvas().Inverse() * shown->rectTransform().localToCanvas();
    Color tint = shown->color;
    tint.a *= paint.alpha;
    paint.painter.DrawSprite(*Sprite::White(), QuadOf({caret.x - kWidth * 0.5f, caret.bottom, kWidth, caret.height}, textToPixels),
                             tint);
}

}  // namespace engine

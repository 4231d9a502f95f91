#include "engine/ui/InputCaret.h"

#include <algorithm>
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
    // At least a pixel wide, however small the canvas is scaled.
    const float pixelsPerUnit = textToPixels.ApplyVector({1, 0}).Length();
    const float width = pixelsPerUnit > 0.0f ? std::max(kWidth, 1.0f / pixelsPerUnit) : kWidth;
    paint.painter.DrawSprite(*Sprite::White(), QuadOf({caret.x - width * 0.5f, caret.bottom, width, caret.height}, textToPixels),
                             tint);
}

}  // namespace engine

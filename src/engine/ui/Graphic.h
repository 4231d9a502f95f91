#pragma once
#include <array>

#include <SDL_rect.h>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Painter;

/// Where and how a canvas draws one element this frame.
struct UiPaint {
    Painter& painter;
    /// From the element's own space (its RectTransform's rect) to SDL's pixels.
    Affine2 localToPixels;
    /// Product of the canvas groups' alpha above the element.
    float alpha = 1.0f;
};

/// Base of the UI's visible elements. Drawn by its canvas after its parent and before later
/// siblings. A raycast target is what a press lands on: the topmost one under the pointer takes
/// the press, so it reaches no world collider (make decoration that must let presses through
/// with raycastTarget false).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// Multiplies color; set by a button or field for its pressed and disabled looks.
    void SetStateTint(const Color& tint) { m_stateTint = tint; }
    Color drawColor(float alpha) const;
    RectTransform& rectTransform() const;

    /// Whether a press at this canvas point lands inside the element.
    bool HitTest(Vec2 canvasPoint) const;
    /// Draws the element; runs in the frame's drawing step and must not change the scene.
    virtual void DrawUi(UiPaint& paint) = 0;

    void Awake() override;

private:
    Color m_stateTint = Color::white();
};

/// The four corners of a rectangle through a map, in PixelQuad order (bottom-left first).
std::array<SDL_FPoint, 4> QuadOf(const UiRect& rect, const Affine2& toPixels);

}  // namespace engine

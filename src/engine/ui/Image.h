#pragma once
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite (or, without one, a flat rectangle of its colour) filling its rectangle. A Filled image
/// shows only fillAmount of itself: a bar growing from one edge, or a pie sweeping round its centre
/// (cool-down covers, progress bars).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// The edge or direction the fill starts from. Horizontal: 0 left, 1 right. Vertical: 0 bottom,
    /// 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    /// Radial fills sweep clockwise from their origin (else anticlockwise).
    bool fillClockwise = true;
    /// Keeps the sprite's width:height inside the rectangle, centred, instead of stretching it.
    bool preserveAspect = false;

    /// The shown fraction of a Filled image, in [0, 1].
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp(amount, 0.0f, 1.0f); }

    void DrawUi(UiPaint& paint) override;

private:
    UiRect DrawnRect() const;
    void DrawRadial(UiPaint& paint, const Sprite& image, const UiRect& area, const Color& tint) const;
    /// The image over area: a flat fill when it has no sprite, else the sprite's uv part.
    void DrawArea(UiPaint& paint, const Sprite& image, const UiRect& area, const Color& tint, const UvRect& uv) const;

    float m_fillAmount = 1.0f;
};

}  // namespace engine

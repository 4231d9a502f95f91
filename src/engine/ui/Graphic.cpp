/*
 * Gives visible UI elements their rectangle, final colour and hit test, and maps rectangles to the
 * pixel quads used for drawing and clipping.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { RectTransform::Of(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::drawColor(float alpha) const {
    Color c = color * m_stateTint;
    // A colour alpha of 0.8 with a white tint under a 0.5 group gives 0.4.
    c.a *= alpha;
    return c;
}

bool Graphic::HitTest(Vec2 canvasPoint) const { return rectTransform().ContainsCanvasPoint(canvasPoint); }

std::array<SDL_FPoint, 4> QuadOf(const UiRect& rect, const Affine2& toPixels) {
    const Vec2 corners[4] = {rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
    std::array<SDL_FPoint, 4> quad;
    for (int i = 0; i < 4; ++i) {
        // Mapping each corner separately keeps rotated rectangles exact.
        const Vec2 p = toPixels.Apply(corners[i]);
        quad[i] = {p.x, p.y};
    }
    return quad;
}

}  // namespace engine

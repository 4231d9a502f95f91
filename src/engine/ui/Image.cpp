/*
 * Turns an image's rectangle, sprite and fill settings into a quad or a triangle fan for the
 * painter. DrawUi settles the tint and the fitted rectangle, then takes one of three paths: the
 * whole quad, a quad cut along one axis together with its texture range, or a fan for a radial
 * fill. Both quad paths end in DrawArea. Element space has y up while texture v runs down, so the
 * vertical and radial paths flip v themselves.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {
namespace {

/// Point on the unit square's edge (centre 0.5, 0.5) in the direction of an angle in degrees.
Vec2 SquareEdgePoint(float degrees) {
    const float r = degrees * kDegToRad;
    const Vec2 dir{std::cos(r), std::sin(r)};
    // Stretches the direction until its longer component is 0.5. At 45 degrees both are about
    // 0.707, so reach is about 0.707 and the point is the corner (1, 1). The longer component of a
    // unit vector is at least about 0.707, so this never divides by zero.
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2{0.5f, 0.5f} + dir * reach;
}

}  // namespace

UiRect Image::DrawnRect() const {
    UiRect area = rectTransform().rect();
    if (!preserveAspect || !sprite || area.width <= 0 || area.height <= 0) return area;
    const float spriteAspect = float(sprite->pixelWidth()) / float(sprite->pixelHeight());
    // A 200 x 100 area with a square sprite has ratio 2 > 1, so the width becomes 100 and x moves
    // by 50 to centre it.
    if (area.width / area.height > spriteAspect) {
        const float w = area.height * spriteAspect;
        area.x += (area.width - w) * 0.5f;
        area.width = w;
    } else {
        const float h = area.width / spriteAspect;
        area.y += (area.height - h) * 0.5f;
        area.height = h;
    }
    return area;
}

void Image::DrawUi(UiPaint& paint) {
    const Color tint = drawColor(paint.alpha);
    if (tint.a <= 0.0f) return;
    const Sprite& image = sprite ? *sprite : *Sprite::White();
    UiRect area = DrawnRect();
    const float fill = type == Type::Filled ? m_fillAmount : 1.0f;
    if (fill <= 0.0f) return;
    // A full radial fill also takes the plain quad, so DrawRadial sees only sweeps between 0 and
    // 360 degrees.
    if (fill >= 1.0f) {
        DrawArea(paint, image, area, tint, {});
        return;
    }
    UvRect uv;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1) {
                // The shift needs the full width, so it comes before the scaling below. With fill
                // 0.25 and width 100, x moves by 75 and u starts at 0.75: the sprite is cut, not
                // squeezed.
                area.x += area.width * (1.0f - fill);
                uv.u0 = 1.0f - fill;
            } else {
                uv.u1 = fill;
            }
            area.width *= fill;
            break;
        case FillMethod::Vertical:
            // Texture v runs downwards: the bottom of the image is v = 1.
            if (fillOrigin == 1) {
                area.y += area.height * (1.0f - fill);
                uv.v1 = fill;
            } else {
                uv.v0 = 1.0f - fill;
            }
            area.height *= fill;
            break;
        case FillMethod::Radial360:
            DrawRadial(paint, image, area, tint);
            return;
    }
    DrawArea(paint, image, area, tint, uv);
}

void Image::DrawArea(UiPaint& paint, const Sprite& image, const UiRect& area, const Color& tint, const UvRect& uv) const {
    const PixelQuad quad = QuadOf(area, paint.localToPixels);
    // Without a sprite the image is its colour alone: a fill, not a stretched texel.
    if (!sprite) {
        paint.painter.FillQuad(quad, tint);
        return;
    }
    paint.painter.DrawSprite(image, quad, tint, uv);
}

void Image::DrawRadial(UiPaint& paint, const Sprite& image, const UiRect& area, const Color& tint) const {
    static constexpr float kOriginDegrees[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginDegrees[std::clamp(fillOrigin, 0, 3)];
    const float sweep = m_fillAmount * 360.0f;
    const float direction = fillClockwise ? -1.0f : 1.0f;
    // Between the square's corners its edge is straight, so the fan needs a point only at each corner
    // the sweep passes and at both ends.
    std::vector<float> distances{0.0f};
    // The start is the middle of a side, so the first corner is 45 degrees away. A fill of 0.5
    // sweeps 180 and gives 0, 45, 135, 180.
    for (float corner = 45.0f; corner < sweep; corner += 90.0f) distances.push_back(corner);
    distances.push_back(sweep);

    const auto vertexAt = [&](Vec2 uv) {
        const Vec2 p = paint.localToPixels.Apply({area.x + uv.x * area.width, area.y + uv.y * area.height});
        return MakeVertex({p.x, p.y}, tint, {uv.x, 1.0f - uv.y});
    };
    std::vector<SDL_Vertex> vertices{vertexAt({0.5f, 0.5f})};
    std::vector<int> indices;
    for (float d : distances) vertices.push_back(vertexAt(SquareEdgePoint(start + direction * d)));
    // Vertex 0 is the centre, shared by each triangle; four edge points make three triangles.
    for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    const Vec2 drawn = paint.localToPixels.ApplyVector({area.width, area.height});
    paint.painter.DrawSpriteMesh(image, vertices, indices, std::abs(drawn.x), std::abs(drawn.y));
}

}  // namespace engine

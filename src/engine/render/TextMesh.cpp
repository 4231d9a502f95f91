#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
constexpr int kSmallestPixels = 4;
constexpr int kLargestPixels = 256;
}  // namespace

void TextMesh::Draw(Painter& painter, const CameraView& view) {
    if (text.empty() || color.a <= 0.0f || emHeight() <= 0.0f) return;
    const Mat4& world = transform().localToWorldMatrix();
    const float scaleY = world.MultiplyVector({0, 1, 0}).Length();
    const int emPixels = int(std::lround(emHeight() * scaleY * view.pixelsPerUnit));
    if (emPixels <= 0) return;
    // Parked pooled texts are far off-screen: skip them before rasterising, with a margin no text
    // of this length can exceed.
    const SDL_FPoint at = view.ToPixels(world.Translation());
    const float reach = float(emPixels) * float(text.size() + 2) * 2.0f;
    if (!view.SeesBox(at.x - reach, at.y - reach, at.x + reach, at.y + reach)) return;
    TextStyle style;
    style.fontFile = fontFile.empty() ? Fonts::DefaultFile() : fontFile;
    style.pixelSize = std::clamp(emPixels, kSmallestPixels, kLargestPixels);
    style.alignment = alignment;
    const TextImage image = painter.Text(style, text);
    if (!image) return;

    // Drawn at the size it was rasterised at (the em rounded to whole pixels), so it is copied
    // unscaled; only a size beyond the raster limits is stretched.
    const bool clamped = style.pixelSize != emPixels;
    const float unitsPerPixel = clamped ? emHeight() / float(style.pixelSize) : 1.0f / (scaleY * view.pixelsPerUnit);
    const float w = float(image.width) * unitsPerPixel, h = float(image.height) * unitsPerPixel;
    const Vec2 a = AnchorFraction(anchor);
    const float x0 = -a.x * w, y0 = -a.y * h;
    const Vec3 local[4] = {{x0, y0, 0}, {x0 + w, y0, 0}, {x0 + w, y0 + h, 0}, {x0, y0 + h, 0}};
    PixelQuad quad;
    for (int i = 0; i < 4; ++i) quad[i] = view.ToPixels(world.MultiplyPoint(local[i]));
    painter.DrawText(image, quad, color);
}

}  // namespace engine

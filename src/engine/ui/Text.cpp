/*
 * Measures and draws a label laid out in canvas units but rasterised in pixels. DrawUi scales the
 * font to the screen, gets an image from the painter, and divides its pixel size back into canvas
 * units to align it. CaretAt repeats that alignment from measurements at the nominal size, so the
 * two formulas must stay in step.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {
constexpr int kSmallestPixels = 4;
constexpr int kLargestPixels = 512;
}  // namespace

const std::string& Text::resolvedFont() const { return fontFile.empty() ? Fonts::DefaultFile() : fontFile; }

float Text::MeasureWidth(std::string_view piece) const {
    // Measured at the nominal size: the width scales with the em, so this is exact in canvas units
    // up to the font's hinting.
    TTF_Font* font = Fonts::Open(resolvedFont(), std::max(fontSize, 1));
    if (!font || piece.empty()) return 0.0f;
    int w = 0, h = 0;
    // A string_view need not end in a null byte, which the SDL_ttf call needs.
    const std::string copy(piece);
    TTF_SizeUTF8(font, copy.c_str(), &w, &h);
    return float(w);
}

float Text::LineHeight() const {
    TTF_Font* font = Fonts::Open(resolvedFont(), std::max(fontSize, 1));
    return font ? float(TTF_FontHeight(font)) : float(fontSize);
}

Text::Caret Text::CaretAt(size_t offset) const {
    const UiRect area = rectTransform().rect();
    const Vec2 a = AnchorFraction(alignment);
    const float lineWidth = MeasureWidth(text);
    const float height = LineHeight();
    // The anchor fraction shares out the spare width: an 80-wide line in a 200-wide area at 0.5
    // starts 60 in.
    const float left = area.x + (area.width - lineWidth) * a.x;
    const float bottom = area.y + (area.height - height) * a.y;
    return {left + MeasureWidth(std::string_view(text).substr(0, std::min(offset, text.size()))), bottom, height};
}

void Text::DrawUi(UiPaint& paint) {
    const Color tint = drawColor(paint.alpha);
    if (text.empty() || tint.a <= 0.0f) return;
    // Lengths of the transformed unit axes give the scale whatever the rotation. Zero is refused
    // below because the image size is divided by both.
    const float xScale = paint.localToPixels.ApplyVector({1, 0}).Length();
    const float yScale = paint.localToPixels.ApplyVector({0, 1}).Length();
    if (xScale <= 0.0f || yScale <= 0.0f) return;
    const UiRect area = rectTransform().rect();
    TextStyle style;
    style.fontFile = resolvedFont();
    // Size 32 at scale 1.5 renders at 48 pixels; at scale 0.1 it rounds to 3 and is raised to 4.
    style.pixelSize = std::clamp(int(std::lround(float(fontSize) * yScale)), kSmallestPixels, kLargestPixels);
    style.alignment = AlignmentOf(alignment);
    if (horizontalOverflow == HorizontalOverflow::Wrap) style.wrapWidth = std::max(1, int(area.width * xScale));
    const TextImage image = paint.painter.Text(style, text);
    if (!image) return;
    const float w = float(image.width) / xScale, h = float(image.height) / yScale;
    const Vec2 a = AnchorFraction(alignment);
    const float x = area.x + (area.width - w) * a.x;
    const float y = area.y + (area.height - h) * a.y;
    paint.painter.DrawText(image, QuadOf({x, y, w, h}, paint.localToPixels), tint);
}

}  // namespace engine

#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

/// Texts (damage numbers change every hit) and flat textures not drawn for this many frames are
/// released.
constexpr std::int64_t kTextIdleFrames = 120;
/// SDL's software copy scales a clipped part of its source in whole texels, so a source of a few
/// texels (a flat colour) stretched over a clipped area can vanish: such images go as triangles.
constexpr float kFewestTexelsToCopy = 8.0f;

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
/// See-through fills from this many pixels on go as copies of a flat texture where that is faster
/// (a popup's dim); smaller ones (a bar's background) are not worth a texture.
constexpr int kFewestPixelsToFillByCopy = 256 * 256;

Vec2 ToVec(SDL_FPoint p) { return {p.x, p.y}; }

std::string TextKey(const TextStyle& style, std::string_view text) {
    std::string key = style.fontFile;
    key += '\x1f';
    key += std::to_string(style.pixelSize);
    key += '\x1f';
    key += std::to_string(style.wrapWidth);
    key += '\x1f';
    key += char('0' + int(style.alignment));
    key += '\x1f';
    key += text;
    return key;
}

int TtfAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Left: break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SDL_FRect BoundsOf(const PixelQuad& quad) {
    float minX = quad[0].x, maxX = quad[0].x, minY = quad[0].y, maxY = quad[0].y;
    for (const SDL_FPoint& p : quad) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

/// Whole texels covering [from, to] of a side of size texels; never empty, never outside.
void TexelSpan(float from, float to, int size, int& start, int& length) {
    start = std::clamp(int(std::floor(from * float(size) + 1e-3f)), 0, size - 1);
    length = std::max(1, std::min(size, int(std::ceil(to * float(size) - 1e-3f))) - start);
}

/// The quad's bounding box, when the quad is exactly that box (upright, whatever its mirroring).
std::optional<SDL_FRect> UprightBounds(const PixelQuad& quad) {
    constexpr float kSlack = 0.01f;
    const SDL_FRect box = BoundsOf(quad);
    const float minX = box.x, maxX = box.x + box.w, minY = box.y, maxY = box.y + box.h;
    const auto near = [](float a, float b) { return std::abs(a - b) <= kSlack; };
    for (const SDL_FPoint& p : quad) {
        if (!(near(p.x, minX) || near(p.x, maxX)) || !(near(p.y, minY) || near(p.y, maxY))) return std::nullopt;
    }
    // Opposite corners must differ in both x and y: else the quad is flat or crossed, not the box.
    for (size_t i = 0; i < quad.size(); ++i) {
        const SDL_FPoint& a = quad[i];
        const SDL_FPoint& b = quad[(i + 2) % quad.size()];
        if (near(a.x, b.x) || near(a.y, b.y)) return std::nullopt;
    }
    return box;
}

}  // namespace

SDL_Vertex MakeVertex(SDL_FPoint position, const Color& color, SDL_FPoint uv) {
    return SDL_Vertex{position,
                      SDL_Color{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)},
                      uv};
}

Painter::~Painter() {
    ReleaseTexts();
    ReleaseFlats(false);
}

void Painter::Attach(SDL_Renderer* renderer) {
    DrawHeldFill();
    ReleaseTexts();
    ReleaseFlats(false);
    m_sprites.Attach(renderer);
    m_renderer = renderer;
    SDL_RendererInfo info;
    m_software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "software";
}

void Painter::ReleaseFlats(bool idleOnly) {
    std::erase_if(m_flats, [&](const FlatTexture& flat) {
        if (idleOnly && m_frame - flat.lastUsedFrame <= kTextIdleFrames) return false;
        if (flat.texture) SDL_DestroyTexture(flat.texture);
        return true;
    });
}

void Painter::ReleaseTexts() {
    for (auto& [key, entry] : m_texts) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    m_texts.clear();
}

void Painter::BeginFrame() {
    DrawHeldFill();
    ++m_frame;
    m_sprites.BeginFrame(m_frame);
}

void Painter::EndFrame() {
    DrawHeldFill();
    m_sprites.EndFrame();
    if (m_frame % 30 != 0) return;
    ReleaseFlats(true);
    std::erase_if(m_texts, [this](auto& item) {
        if (m_frame - item.second.lastUsedFrame <= kTextIdleFrames) return false;
        if (item.second.image.texture) SDL_DestroyTexture(item.second.image.texture);
        return true;
    });
}

void Painter::DrawSprite(const Sprite& sprite, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    if (!m_renderer || tint.a <= 0.0f) return;
    // The whole image's size on screen, of which the quad shows the uv part.
    const float width = Vec2::Distance(ToVec(quad[0]), ToVec(quad[1])) / std::max(std::abs(uv.u1 - uv.u0), 1e-3f);
    const float height = Vec2::Distance(ToVec(quad[0]), ToVec(quad[3])) / std::max(std::abs(uv.v1 - uv.v0), 1e-3f);
    if (const CachedTexture* texture = m_sprites.Get(sprite, int(std::lround(width)), int(std::lround(height)))) {
        DrawTexture(*texture, quad, tint, uv);
    }
}

void Painter::DrawSpriteMesh(const Sprite& sprite, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             float pixelWidth, float pixelHeight) {
    if (!m_renderer || vertices.empty()) return;
    DrawHeldFill();
    const CachedTexture* texture = m_sprites.Get(sprite, int(std::lround(pixelWidth)), int(std::lround(pixelHeight)));
    if (!texture) return;
    SDL_RenderGeometry(m_renderer, texture->texture, vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
}

void Painter::DrawTexture(const CachedTexture& texture, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    if (!m_renderer || !texture.texture || tint.a <= 0.0f) return;
    if (DrawAsCopy(texture, quad, tint, uv)) return;
    DrawHeldFill();
    DrawAsTriangles(texture.texture, quad, tint, uv);
}

bool Painter::DrawAsCopy(const CachedTexture& texture, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    const Vec2 origin = ToVec(quad[0]);
    const Vec2 across = ToVec(quad[1]) - origin, up = ToVec(quad[3]) - origin;
    const float width = across.Length(), height = up.Length();
    if (width < 0.5f || height < 0.5f) return true;  // nothing a pixel could show
    const bool rectangle = std::abs(Vec2::Dot(across, up)) <= 0.01f * width * height &&
                           Vec2::Distance(origin + across + up, ToVec(quad[2])) <= 0.5f;
    const bool enoughTexels = std::abs(uv.u1 - uv.u0) * float(texture.width) >= kFewestTexelsToCopy &&
                              std::abs(uv.v1 - uv.v0) * float(texture.height) >= kFewestTexelsToCopy;
    if (!rectangle || !enoughTexels) return false;

    // Where growing u and growing v point on the screen (v grows down the image, from its top).
    const Vec2 uAxis = uv.u1 >= uv.u0 ? across : -across;
    const Vec2 vAxis = uv.v1 >= uv.v0 ? -up : up;
    // SDL turns an unmirrored copy, or one mirrored left to right; which one the axes' handedness says.
    const bool mirrored = uAxis.x * vAxis.y - uAxis.y * vAxis.x < 0.0f;
    const Vec2 turnedX = mirrored ? -uAxis : uAxis;
    double degrees = std::atan2(double(turnedX.y), double(turnedX.x)) * 180.0 / 3.14159265358979323846;
    int flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    // A half turn is both mirrors: a plain copy is much faster than a turned one.
    if (std::abs(degrees) < 0.01) degrees = 0.0;
    if (std::abs(std::abs(degrees) - 180.0) < 0.01) {
        degrees = 0.0;
        flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    }

    SDL_Rect source;
    TexelSpan(std::min(uv.u0, uv.u1), std::max(uv.u0, uv.u1), texture.width, source.x, source.w);
    TexelSpan(std::min(uv.v0, uv.v1), std::max(uv.v0, uv.v1), texture.height, source.y, source.h);
    const Vec2 centre = (origin + ToVec(quad[2])) * 0.5f;
    SDL_FRect target{centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    // Art rasterised for this size (rounded) is copied at its own size: SDL would cut the rectangle
    // to whole pixels and squeeze the art by a row or column, slowly and blurring it.
    const bool wholeSource = source.w == texture.width && source.h == texture.height;
    if (degrees == 0.0 && wholeSource && std::abs(width - float(source.w)) < 1.0f && std::abs(height - float(source.h)) < 1.0f) {
        target.w = float(source.w);
        target.h = float(source.h);
    }
    // Opaque art copied upright needs no blending; a turned copy has see-through corners.
    const bool blend = !texture.opaque || tint.a < 1.0f || degrees != 0.0;
    SDL_SetTextureColorMod(texture.texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture.texture, Color::ToByte(tint.a));
    const bool onlyEdgesSeeThrough = blend && texture.opaqueCore.w > 0 && tint.a >= 1.0f && degrees == 0.0 && flip == SDL_FLIP_NONE;
    if (onlyEdgesSeeThrough && CopyAroundCore(texture, source, target)) return true;
    DrawHeldFill();
    SDL_SetTextureBlendMode(texture.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    if (degrees == 0.0 && flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(m_renderer, texture.texture, &source, &target);  // SDL's quickest path
    } else {
        SDL_RenderCopyExF(m_renderer, texture.texture, &source, &target, degrees, nullptr, SDL_RendererFlip(flip));
    }
    return true;
}

bool Painter::CopyAroundCore(const CachedTexture& texture, const SDL_Rect& source, const SDL_FRect& target) {
    if (!m_software) return false;
    // SDL's software renderer puts a copy at the whole pixels its rectangle truncates to; the pieces
    // land on exactly those pixels only when the copy is not scaled.
    const SDL_Rect at{int(target.x), int(target.y), int(target.w), int(target.h)};
    const bool whole = source.x == 0 && source.y == 0 && source.w == texture.width && source.h == texture.height;
    if (!whole || at.w != source.w || at.h != source.h) return false;
    const SDL_Rect& core = texture.opaqueCore;
    const auto copy = [&](const SDL_Rect& piece) {
        if (piece.w <= 0 || piece.h <= 0) return;
        const SDL_Rect onScreen{at.x + piece.x, at.y + piece.y, piece.w, piece.h};
        SDL_RenderCopy(m_renderer, texture.texture, &piece, &onScreen);
    };
    DrawHeldFill({at.x + core.x, at.y + core.y, core.w, core.h});
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_NONE);
    copy(core);
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    const int coreRight = core.x + core.w, coreBottom = core.y + core.h;
    copy({0, 0, texture.width, core.y});
    copy({0, coreBottom, texture.width, texture.height - coreBottom});
    copy({0, core.y, core.x, core.h});
    copy({coreRight, core.y, texture.width - coreRight, core.h});
    return true;
}

void Painter::DrawAsTriangles(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Vertex vertices[4] = {
        MakeVertex(quad[0], tint, {uv.u0, uv.v1}),
        MakeVertex(quad[1], tint, {uv.u1, uv.v1}),
        MakeVertex(quad[2], tint, {uv.u1, uv.v0}),
        MakeVertex(quad[3], tint, {uv.u0, uv.v0}),
    };
    // One triangle per call: SDL's software renderer takes a pair of triangles that covers an
    // upright rectangle for a plain copy and then maps a turned image wrongly.
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kQuadIndices, 3);
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kQuadIndices + 3, 3);
}

void Painter::FillTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (!m_renderer || vertices.empty()) return;
    DrawHeldFill();
    SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void Painter::FillRect(const SDL_FRect& rect, const Color& color) {
    if (!m_renderer || color.a <= 0.0f) return;
    DrawHeldFill();
    if (m_software && color.a < 1.0f) {
        const int x0 = int(std::lround(rect.x)), y0 = int(std::lround(rect.y));
        const SDL_Rect area{x0, y0, int(std::lround(rect.x + rect.w)) - x0, int(std::lround(rect.y + rect.h)) - y0};
        if (area.w * area.h >= kFewestPixelsToFillByCopy && FillByCopy(area, color)) return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, color.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderFillRectF(m_renderer, &rect);
}

bool Painter::FillByCopy(const SDL_Rect& area, const Color& color) {
    const std::uint32_t rgb = (std::uint32_t(Color::ToByte(color.r)) << 16) | (std::uint32_t(Color::ToByte(color.g)) << 8) |
                              std::uint32_t(Color::ToByte(color.b));
    auto flat = std::find_if(m_flats.begin(), m_flats.end(), [&](const FlatTexture& f) { return f.rgb == rgb; });
    if (flat == m_flats.end() || flat->width < area.w || flat->height < area.h) {
        const int width = std::max(area.w, flat == m_flats.end() ? 0 : flat->width);
        const int height = std::max(area.h, flat == m_flats.end() ? 0 : flat->height);
        // No alpha channel: SDL blends an opaque source with a constant alpha on its quick path.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface) return false;
        SDL_FillRect(surface, nullptr, rgb);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture) return false;
        if (flat == m_flats.end()) {
            flat = m_flats.insert(m_flats.end(), FlatTexture{});
        } else {
            SDL_DestroyTexture(flat->texture);
        }
        *flat = FlatTexture{texture, width, height, rgb, m_frame};
    }
    flat->lastUsedFrame = m_frame;
    SDL_SetTextureBlendMode(flat->texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(flat->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(flat->texture, Color::ToByte(color.a));
    m_heldFill = HeldFill{flat->texture, area};
    return true;
}

void Painter::DrawHeldFill(const SDL_Rect& covered) {
    if (!m_heldFill.texture) return;
    const SDL_Rect area = m_heldFill.area;
    SDL_Texture* texture = m_heldFill.texture;
    m_heldFill = {};
    SDL_Rect hidden;
    if (!SDL_IntersectRect(&area, &covered, &hidden)) hidden = {area.x, area.y, 0, 0};
    // The flat texture is one colour throughout: any part of it serves for any piece.
    const auto copy = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect source{0, 0, w, h}, target{x, y, w, h};
        SDL_RenderCopy(m_renderer, texture, &source, &target);
    };
    const int areaRight = area.x + area.w, areaBottom = area.y + area.h;
    const int hiddenRight = hidden.x + hidden.w, hiddenBottom = hidden.y + hidden.h;
    if (hidden.w <= 0 || hidden.h <= 0) {
        copy(area.x, area.y, area.w, area.h);
        return;
    }
    copy(area.x, area.y, area.w, hidden.y - area.y);
    copy(area.x, hiddenBottom, area.w, areaBottom - hiddenBottom);
    copy(area.x, hidden.y, hidden.x - area.x, hidden.h);
    copy(hiddenRight, hidden.y, areaRight - hiddenRight, hidden.h);
}

void Painter::FillQuad(const PixelQuad& quad, const Color& color) {
    if (!m_renderer || color.a <= 0.0f) return;
    if (const std::optional<SDL_FRect> box = UprightBounds(quad)) {
        FillRect(*box, color);
        return;
    }
    DrawHeldFill();
    const SDL_Vertex vertices[4] = {MakeVertex(quad[0], color), MakeVertex(quad[1], color), MakeVertex(quad[2], color),
                                    MakeVertex(quad[3], color)};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(m_renderer, nullptr, vertices, 4, kQuadIndices, 6);
}

TextImage Painter::Text(const TextStyle& style, std::string_view text) {
    if (!m_renderer || text.empty()) return {};
    const std::string key = TextKey(style, text);
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        it->second.lastUsedFrame = m_frame;
        return it->second.image;
    }
    TextImage image;
    if (TTF_Font* font = Fonts::Open(style.fontFile, style.pixelSize)) {
        const std::string content(text);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (style.wrapWidth > 0 || content.find('\n') != std::string::npos) {
            TTF_SetFontWrappedAlign(font, TtfAlignment(style.alignment));
            surface = TTF_RenderUTF8_Blended_Wrapped(font, content.c_str(), white, Uint32(std::max(0, style.wrapWidth)));
        } else {
            surface = TTF_RenderUTF8_Blended(font, content.c_str(), white);
        }
        const CachedTexture made = SpriteTextureCache::MakeTexture(m_renderer, surface);
        image = {made.texture, made.width, made.height};
    }
    m_texts[key] = TextEntry{image, m_frame};
    return image;
}

void Painter::DrawText(const TextImage& image, const PixelQuad& quad, const Color& tint) {
    DrawTexture(CachedTexture{image.texture, image.width, image.height, false}, quad, tint);
}

void Painter::SetClip(const SDL_Rect* rect) {
    DrawHeldFill();
    if (m_renderer) SDL_RenderSetClipRect(m_renderer, rect);
}

}  // namespace engine

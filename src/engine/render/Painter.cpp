#include "engine/render/Painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

/// Beyond this many rasterised sizes the cache starts again: a guard against unbounded growth when
/// something zooms through every size, far above what a scene's art needs.
constexpr size_t kMaxSpriteTextures = 4096;
/// Texts not drawn for this many frames are released (damage numbers change every hit).
constexpr std::int64_t kTextIdleFrames = 120;
constexpr int kLargestRaster = 4096;

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

/// The quarter-octave step at or above the scale the drawing needs, relative to the art's own size.
int ScaleStep(float scale) {
    const float step = std::ceil(4.0f * std::log2(std::max(scale, 1e-4f)) - 1e-3f);
    return int(Clamp(step, -40.0f, 24.0f));
}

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

SDL_Vertex MakeVertex(SDL_FPoint position, const Color& color, SDL_FPoint uv) {
    return SDL_Vertex{position,
                      SDL_Color{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b), Color::ToByte(color.a)},
                      uv};
}

Painter::~Painter() { ReleaseAll(); }

void Painter::Attach(SDL_Renderer* renderer) {
    ReleaseAll();
    m_renderer = renderer;
}

void Painter::ReleaseAll() {
    for (auto& [key, texture] : m_sprites) {
        if (texture) SDL_DestroyTexture(texture);
    }
    m_sprites.clear();
    for (auto& [key, entry] : m_texts) {
        if (entry.image.texture) SDL_DestroyTexture(entry.image.texture);
    }
    m_texts.clear();
}

void Painter::BeginFrame() { ++m_frame; }

void Painter::EndFrame() {
    if (m_frame % 30 != 0) return;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsedFrame > kTextIdleFrames) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* Painter::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* Painter::SpriteTexture(const Sprite& sprite, float pixelWidth, float pixelHeight) {
    int step = 0;
    int width = sprite.pixelWidth(), height = sprite.pixelHeight();
    if (sprite.isVector()) {
        const float scale = std::max(pixelWidth / float(width), pixelHeight / float(height));
        step = ScaleStep(scale);
        const float stepScale = std::exp2(float(step) / 4.0f);
        width = std::clamp(int(std::ceil(float(width) * stepScale)), 1, kLargestRaster);
        height = std::clamp(int(std::ceil(float(height) * stepScale)), 1, kLargestRaster);
    }
    const std::uint64_t key = (sprite.id() << 7) | std::uint64_t(step + 64);
    if (auto it = m_sprites.find(key); it != m_sprites.end()) return it->second;
    if (m_sprites.size() >= kMaxSpriteTextures) ReleaseAll();
    SDL_Texture* texture = MakeTexture(sprite.Rasterize(width, height));
    if (!texture) Log::Error("sprite: cannot make the image of " + sprite.name() + ": " + SDL_GetError());
    // A failed raster is remembered as nullptr so it is reported once, not every frame.
    m_sprites.emplace(key, texture);
    return texture;
}

void Painter::DrawSprite(const Sprite& sprite, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    if (!m_renderer || tint.a <= 0.0f) return;
    const auto edge = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); };
    SDL_Texture* texture = SpriteTexture(sprite, edge(quad[0], quad[1]) * std::abs(uv.u1 - uv.u0),
                                         edge(quad[0], quad[3]) * std::abs(uv.v1 - uv.v0));
    DrawTexture(texture, quad, tint, uv);
}

void Painter::DrawSpriteMesh(const Sprite& sprite, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                             float pixelWidth, float pixelHeight) {
    if (!m_renderer || vertices.empty()) return;
    SDL_Texture* texture = SpriteTexture(sprite, pixelWidth, pixelHeight);
    if (!texture) return;
    SDL_RenderGeometry(m_renderer, texture, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void Painter::DrawTexture(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    if (!m_renderer || !texture || tint.a <= 0.0f) return;
    const bool upright = IsUpright(quad);
    if (upright && CopyKeepsDetail(texture, uv)) {
        DrawUpright(texture, quad, tint, uv);
        return;
    }
    const SDL_Vertex vertices[4] = {
        MakeVertex(quad[0], tint, {uv.u0, uv.v1}),
        MakeVertex(quad[1], tint, {uv.u1, uv.v1}),
        MakeVertex(quad[2], tint, {uv.u1, uv.v0}),
        MakeVertex(quad[3], tint, {uv.u0, uv.v0}),
    };
    if (upright) {
        SDL_RenderGeometry(m_renderer, texture, vertices, 4, kQuadIndices, 6);
        return;
    }
    // One triangle per call: SDL's software renderer takes a pair of triangles that covers an
    // upright rectangle for a plain copy and then maps a turned image wrongly.
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kQuadIndices, 3);
    SDL_RenderGeometry(m_renderer, texture, vertices, 4, kQuadIndices + 3, 3);
}

bool Painter::CopyKeepsDetail(SDL_Texture* texture, const UvRect& uv) {
    // SDL's software copy scales a clipped part of the source in whole texels, so a source of a few
    // texels (a flat colour) stretched over a clipped area can vanish; those are drawn as geometry.
    constexpr float kFewestTexels = 8.0f;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    return std::abs(uv.u1 - uv.u0) * float(width) >= kFewestTexels && std::abs(uv.v1 - uv.v0) * float(height) >= kFewestTexels;
}

bool Painter::IsUpright(const PixelQuad& quad) {
    constexpr float kTolerance = 0.01f;
    return std::abs(quad[0].y - quad[1].y) < kTolerance && std::abs(quad[0].x - quad[3].x) < kTolerance &&
           std::abs(quad[2].y - quad[3].y) < kTolerance && std::abs(quad[1].x - quad[2].x) < kTolerance;
}

void Painter::DrawUpright(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv) {
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const float u0 = std::min(uv.u0, uv.u1), u1 = std::max(uv.u0, uv.u1);
    const float v0 = std::min(uv.v0, uv.v1), v1 = std::max(uv.v0, uv.v1);
    // Whole texels that cover the requested part; never empty, never outside the texture.
    const auto span = [](float from, float to, int size, int& start, int& length) {
        start = std::clamp(int(std::floor(from * float(size) + 1e-3f)), 0, size - 1);
        length = std::max(1, std::min(size, int(std::ceil(to * float(size) - 1e-3f))) - start);
    };
    SDL_Rect source;
    span(u0, u1, width, source.x, source.w);
    span(v0, v1, height, source.y, source.h);
    const SDL_FRect target{std::min(quad[0].x, quad[1].x), std::min(quad[0].y, quad[3].y), std::abs(quad[1].x - quad[0].x),
                           std::abs(quad[3].y - quad[0].y)};
    // The image's x runs from quad[0] to quad[1] and its top is at quad[3]; either reversed, or the
    // texture coordinates reversed, mirrors it.
    const bool mirrorX = (quad[1].x < quad[0].x) != (uv.u1 < uv.u0);
    const bool mirrorY = (quad[3].y > quad[0].y) != (uv.v1 < uv.v0);
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b));
    SDL_SetTextureAlphaMod(texture, Color::ToByte(tint.a));
    SDL_RenderCopyExF(m_renderer, texture, &source, &target, 0.0, nullptr, SDL_RendererFlip(flip));
}

void Painter::FillTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    if (!m_renderer || vertices.empty()) return;
    SDL_RenderGeometry(m_renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void Painter::FillRect(const SDL_FRect& rect, const Color& color) {
    if (!m_renderer || color.a <= 0.0f) return;
    SDL_SetRenderDrawBlendMode(m_renderer, color.a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderFillRectF(m_renderer, &rect);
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
        if (surface) {
            image.width = surface->w;
            image.height = surface->h;
        }
        image.texture = MakeTexture(surface);
    }
    m_texts[key] = TextEntry{image, m_frame};
    return image;
}

void Painter::SetClip(const SDL_Rect* rect) {
    if (m_renderer) SDL_RenderSetClipRect(m_renderer, rect);
}

}  // namespace engine

#pragma once
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextAnchor.h"

namespace engine {

/// Corners of an image on the drawing surface, in pixels with SDL's orientation (origin at the
/// top-left, y down), in the order: the image's bottom-left, bottom-right, top-right, top-left.
using PixelQuad = std::array<SDL_FPoint, 4>;

/// The part of an image to draw, in texture coordinates (0..1, v down). Swapping u0 and u1 mirrors
/// the image left to right; swapping v0 and v1 turns it upside down.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

/// How a text is rasterised: font file, size of the em in pixels, wrapping width in pixels (0 draws
/// each line at its natural width), and how wrapped lines line up.
struct TextStyle {
    std::string fontFile;
    int pixelSize = 32;
    int wrapWidth = 0;
    TextAlignment alignment = TextAlignment::Left;
};

/// A rasterised text, white on transparent, to be tinted when drawn. Owned by the painter's cache
/// and valid for the current frame.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

/// Draws images, text and flat shapes through one SDL renderer, keeping the textures it makes:
/// vector sprites are rasterised once per pixel size they are drawn at (in quarter-octave steps)
/// and texts once per content and style. Every drawing call is clipped to the current clip rect.
class Painter {
public:
    Painter() = default;
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Draws with this renderer from now on (nullptr: none); textures of the previous one are freed.
    void Attach(SDL_Renderer* renderer);
    SDL_Renderer* sdl() const { return m_renderer; }

    /// Marks the frame; texts not drawn for a while are released at the end of a frame.
    void BeginFrame();
    void EndFrame();

    void DrawSprite(const Sprite& sprite, const PixelQuad& quad, const Color& tint, const UvRect& uv = {});
    /// A textured polygon: vertices carry pixel positions, tints and texture coordinates; the image
    /// is rasterised for a drawn size of about pixelWidth x pixelHeight.
    void DrawSpriteMesh(const Sprite& sprite, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                        float pixelWidth, float pixelHeight);
    void DrawTexture(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv = {});
    /// Untextured triangles with a colour per vertex.
    void FillTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    void FillRect(const SDL_FRect& rect, const Color& color);

    /// The text rasterised in this style; an empty image for empty text or a missing font.
    TextImage Text(const TextStyle& style, std::string_view text);

    /// Limits drawing to a rectangle in SDL pixels; nullptr lifts the limit.
    void SetClip(const SDL_Rect* rect);

    int cachedTextureCount() const { return int(m_sprites.size()); }
    int cachedTextCount() const { return int(m_texts.size()); }

private:
    struct TextEntry {
        TextImage image;
        std::int64_t lastUsedFrame = 0;
    };

    SDL_Texture* SpriteTexture(const Sprite& sprite, float pixelWidth, float pixelHeight);
    SDL_Texture* MakeTexture(SDL_Surface* surface);
    /// Edges along the pixel axes, the image's x along the screen's x (mirrored or not).
    static bool IsUpright(const PixelQuad& quad);
    static bool CopyKeepsDetail(SDL_Texture* texture, const UvRect& uv);
    void DrawUpright(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv);
    void ReleaseAll();

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<std::uint64_t, SDL_Texture*> m_sprites;
    std::unordered_map<std::string, TextEntry> m_texts;
    std::int64_t m_frame = 0;
};

/// SDL's vertex from our values.
SDL_Vertex MakeVertex(SDL_FPoint position, const Color& color, SDL_FPoint uv = {0, 0});

}  // namespace engine

#pragma once
#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextureCache.h"
#include "engine/render/TextAnchor.h"

namespace engine {

/// Corners of an image on the drawing surface, in pixels with SDL's orientation (origin at the
/// top-left, y down), in the order: the image's bottom-left, bottom-right, top-right, top-left.
using PixelQuad = std::array<SDL_FPoint, 4>;

/// The smallest upright rectangle holding every corner of the quad, in pixels.
SDL_FRect BoundsOf(const PixelQuad& quad);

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

/// Draws images, text and flat shapes through one SDL renderer, keeping the textures it makes
/// (sprites at each size they are drawn at, texts per content and style). Rectangles are drawn as
/// copies (turned and mirrored as needed) and flat colours as filled rectangles, which SDL's
/// software renderer does far faster than triangles; other shapes as triangles. Every call is
/// clipped to the current clip rect. On the software renderer, art with an opaque middle is copied
/// in pieces so only its see-through edges are blended, and a large see-through fill is held back
/// so the part of it that such a middle covers next is never drawn.
class Painter {
public:
    Painter() = default;
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Draws with this renderer from now on (nullptr: none); textures of the previous one are freed.
    void Attach(SDL_Renderer* renderer);
    SDL_Renderer* sdl() const { return m_renderer; }

    /// Marks the frame; textures not drawn for a while are released at the end of a frame.
    void BeginFrame();
    void EndFrame();

    void DrawSprite(const Sprite& sprite, const PixelQuad& quad, const Color& tint, const UvRect& uv = {});
    /// A textured polygon: vertices carry pixel positions, tints and texture coordinates; the image
    /// is rasterised for a drawn size of about pixelWidth x pixelHeight.
    void DrawSpriteMesh(const Sprite& sprite, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                        float pixelWidth, float pixelHeight);
    void DrawTexture(const CachedTexture& texture, const PixelQuad& quad, const Color& tint, const UvRect& uv = {});
    /// Untextured triangles with a colour per vertex.
    void FillTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices);
    /// A flat colour over an upright rectangle.
    void FillRect(const SDL_FRect& rect, const Color& color);
    /// A flat colour over the quad: a filled rectangle when the quad stands upright (a dim, a bar),
    /// which SDL fills far faster than the textured triangles a flat image would take; else triangles.
    void FillQuad(const PixelQuad& quad, const Color& color);

    /// The text rasterised in this style; an empty image for empty text or a missing font.
    TextImage Text(const TextStyle& style, std::string_view text);
    /// Draws a text image over the quad, tinted.
    void DrawText(const TextImage& image, const PixelQuad& quad, const Color& tint);

    /// Limits drawing to a rectangle in SDL pixels; nullptr lifts the limit.
    void SetClip(const SDL_Rect* rect);

    int cachedTextureCount() const { return m_sprites.size(); }
    int cachedTextCount() const { return int(m_texts.size()); }

private:
    struct TextEntry {
        TextImage image;
        std::int64_t lastUsedFrame = 0;
    };
    /// An opaque texture of one colour, at least as big as the largest fill it served.
    struct FlatTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint32_t rgb = 0;
        std::int64_t lastUsedFrame = 0;
    };

    /// A see-through fill by copy, held back until the next drawing: when that drawing is opaque
    /// art over part of it (a popup's window over its dim), the covered part is never blended.
    struct HeldFill {
        SDL_Texture* texture = nullptr;
        SDL_Rect area{0, 0, 0, 0};
    };

    bool DrawAsCopy(const CachedTexture& texture, const PixelQuad& quad, const Color& tint, const UvRect& uv);
    void DrawAsTriangles(SDL_Texture* texture, const PixelQuad& quad, const Color& tint, const UvRect& uv);
    /// An unscaled upright copy of art with an opaque core: the core without blending, the rest
    /// blended, and a held fill drawn only outside the core. False when the copy is not like that.
    bool CopyAroundCore(const CachedTexture& texture, const SDL_Rect& source, const SDL_FRect& target);
    /// Draws the held fill, leaving out the part of it inside `covered`.
    void DrawHeldFill(const SDL_Rect& covered = {0, 0, 0, 0});
    void ReleaseTexts();
    void ReleaseFlats(bool idleOnly);
    /// A see-through fill of a large area as a copy of a flat texture of its colour; false when
    /// that cannot be made.
    bool FillByCopy(const SDL_Rect& area, const Color& color);

    SDL_Renderer* m_renderer = nullptr;
    SpriteTextureCache m_sprites;
    std::unordered_map<std::string, TextEntry> m_texts;
    std::vector<FlatTexture> m_flats;
    HeldFill m_heldFill;
    /// SDL's software renderer blends a rectangle pixel by pixel but an opaque copy with a constant
    /// alpha two pixels at a time, several times faster: large see-through fills go as copies there.
    /// Blending costs it as much again as copying, so art with an opaque core is copied in pieces.
    bool m_software = false;
    std::int64_t m_frame = 0;
};

/// SDL's vertex from our values.
SDL_Vertex MakeVertex(SDL_FPoint position, const Color& color, SDL_FPoint uv = {0, 0});

}  // namespace engine

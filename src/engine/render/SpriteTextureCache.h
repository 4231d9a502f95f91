#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Sprite;

/// A texture and what the painter needs to know to draw it fast.
struct CachedTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    /// Every pixel fully opaque: it may be copied without blending.
    bool opaque = false;
    /// For art that is see-through only near its edges (a framed panel, a rounded button): a large
    /// upright rectangle of fully opaque pixels, which a copy may draw without blending. Empty when
    /// the art is opaque throughout, small, or has no such middle.
    SDL_Rect opaqueCore{0, 0, 0, 0};
};

/// The textures of sprites for one SDL renderer. Vector art is rasterised at exactly the pixel size
/// it is drawn at (stretched if need be), once per size, so it is copied without scaling; raster art
/// has one texture.
/// Sizes not drawn for a while are released. Art drawn at changing sizes (a growing effect, a popup
/// popping in) is rasterised at quarter-octave steps and scaled down to the exact size, and at most
/// kRasterPixelsPerFrame pixels are rasterised per frame (beyond that the nearest size already
/// made is scaled), so frames stay even.
class SpriteTextureCache {
public:
    static constexpr std::int64_t kRasterPixelsPerFrame = 1920 * 1080;
    static constexpr std::int64_t kIdleFrames = 120;
    static constexpr int kLargestSide = 4096;
    /// A sprite drawn at two or more sizes within this many frames counts as being resized.
    static constexpr std::int64_t kResizingFrames = 30;

    SpriteTextureCache() = default;
    ~SpriteTextureCache() { Clear(); }
    SpriteTextureCache(const SpriteTextureCache&) = delete;
    SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

    /// Textures are made for this renderer from now on; the old ones are freed.
    void Attach(SDL_Renderer* renderer);
    void Clear();
    /// The sprite's texture for drawing it at about width x height pixels; nullptr if none can be made.
    const CachedTexture* Get(const Sprite& sprite, int width, int height);
    /// Counts frames for the budget and for releasing idle sizes.
    void BeginFrame(std::int64_t frame);
    void EndFrame();
    int size() const;

    /// A texture of the surface (which it frees), noting whether it is fully opaque, or else its opaque core.
    static CachedTexture MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

private:
    struct Entry {
        /// The size asked for (the raster may come out a pixel different).
        int width = 0, height = 0;
        CachedTexture texture;
        std::int64_t lastUsedFrame = 0;
    };
    Entry* Nearest(std::vector<Entry>& sizes, int width, int height);
    /// Sizes of one sprite drawn within the last kResizingFrames frames.
    int RecentSizes(const std::vector<Entry>& sizes) const;
    /// Grows a size so its longer side is the next quarter-octave step (..., 64, 76, 91, 108, 128, ...).
    static void SnapUpToStep(int& width, int& height);

    SDL_Renderer* m_renderer = nullptr;
    std::unordered_map<std::uint64_t, std::vector<Entry>> m_bySprite;
    std::int64_t m_frame = 0;
    std::int64_t m_rasterisedThisFrame = 0;
};

}  // namespace engine

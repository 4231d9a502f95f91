#include "engine/render/SpriteTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

bool FullyOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0) return true;
    if (format->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return opaque;
}

/// Art smaller than this on either side is not worth drawing in pieces.
constexpr int kSmallestCoreSide = 48;

/// The opaque run of row y that contains column x, as [left, right); empty when (x, y) is see-through.
void OpaqueRun(const SDL_Surface* surface, int x, int y, int& left, int& right) {
    const Uint32 amask = surface->format->Amask;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    left = right = x;
    if ((row[x] & amask) != amask) return;
    while (left > 0 && (row[left - 1] & amask) == amask) --left;
    while (right < surface->w && (row[right] & amask) == amask) ++right;
}

/// The largest rectangle of opaque pixels among those spanning the middle row and column: for each
/// row of the middle column's opaque run, the run of that row through the middle column; the best
/// band of rows is where the narrowest of those runs times the band's height is greatest.
SDL_Rect OpaqueCore(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0 || format->BytesPerPixel != 4 || surface->w < kSmallestCoreSide || surface->h < kSmallestCoreSide) {
        return {0, 0, 0, 0};
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const int cx = surface->w / 2, cy = surface->h / 2;
    std::vector<int> lefts(surface->h), rights(surface->h);
    int top = cy, bottom = cy;  // rows [top, bottom) whose run through cx is not empty
    for (int y = cy; y < surface->h; ++y, bottom = y) {
        OpaqueRun(surface, cx, y, lefts[y], rights[y]);
        if (lefts[y] == rights[y]) break;
    }
    for (int y = cy - 1; y >= 0; --y) {
        OpaqueRun(surface, cx, y, lefts[y], rights[y]);
        if (lefts[y] == rights[y]) break;
        top = y;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_Rect best{0, 0, 0, 0};
    std::int64_t bestArea = 0;
    // Rows y0..cy-1 narrow the band to [upperLeft, upperRight).
    int upperLeft = 0, upperRight = surface->w;
    for (int y0 = cy; y0 >= top; --y0) {
        if (y0 < cy) {
            upperLeft = std::max(upperLeft, lefts[y0]);
            upperRight = std::min(upperRight, rights[y0]);
        }
        int left = upperLeft, right = upperRight;
        for (int y1 = cy; y1 < bottom; ++y1) {
            left = std::max(left, lefts[y1]);
            right = std::min(right, rights[y1]);
            const std::int64_t area = std::int64_t(right - left) * (y1 + 1 - y0);
            if (area > bestArea) {
                bestArea = area;
                best = {left, y0, right - left, y1 + 1 - y0};
            }
        }
    }
    if (best.w < kSmallestCoreSide || best.h < kSmallestCoreSide) return {0, 0, 0, 0};
    return best;
}

void Destroy(CachedTexture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = nullptr;
}

}  // namespace

CachedTexture SpriteTextureCache::MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    CachedTexture made;
    if (!renderer || !surface) {
        if (surface) SDL_FreeSurface(surface);
        return made;
    }
    made.width = surface->w;
    made.height = surface->h;
    made.opaque = FullyOpaque(surface);
    if (!made.opaque) made.opaqueCore = OpaqueCore(surface);
    made.texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    return made;
}

void SpriteTextureCache::Attach(SDL_Renderer* renderer) {
    Clear();
    m_renderer = renderer;
}

void SpriteTextureCache::Clear() {
    for (auto& [id, sizes] : m_bySprite) {
        for (Entry& e : sizes) Destroy(e.texture);
    }
    m_bySprite.clear();
}

int SpriteTextureCache::size() const {
    size_t n = 0;
    for (const auto& [id, sizes] : m_bySprite) n += sizes.size();
    return int(n);
}

void SpriteTextureCache::BeginFrame(std::int64_t frame) {
    m_frame = frame;
    m_rasterisedThisFrame = 0;
}

void SpriteTextureCache::EndFrame() {
    if (m_frame % 30 != 0) return;
    for (auto it = m_bySprite.begin(); it != m_bySprite.end();) {
        std::erase_if(it->second, [this](Entry& e) {
            if (m_frame - e.lastUsedFrame <= kIdleFrames) return false;
            Destroy(e.texture);
            return true;
        });
        it = it->second.empty() ? m_bySprite.erase(it) : std::next(it);
    }
}

int SpriteTextureCache::RecentSizes(const std::vector<Entry>& sizes) const {
    return int(std::count_if(sizes.begin(), sizes.end(),
                             [this](const Entry& e) { return m_frame - e.lastUsedFrame <= kResizingFrames; }));
}

void SpriteTextureCache::SnapUpToStep(int& width, int& height) {
    const float longer = float(std::max(width, height));
    const float step = std::exp2(std::ceil(std::log2(longer) * 4.0f) / 4.0f);
    const float scale = step / longer;
    width = std::clamp(int(std::lround(float(width) * scale)), 1, kLargestSide);
    height = std::clamp(int(std::lround(float(height) * scale)), 1, kLargestSide);
}

SpriteTextureCache::Entry* SpriteTextureCache::Nearest(std::vector<Entry>& sizes, int width, int height) {
    Entry* best = nullptr;
    int bestDistance = 0;
    for (Entry& e : sizes) {
        if (!e.texture.texture) continue;
        const int distance = std::abs(e.texture.width - width) + std::abs(e.texture.height - height);
        if (!best || distance < bestDistance) {
            best = &e;
            bestDistance = distance;
        }
    }
    return best;
}

const CachedTexture* SpriteTextureCache::Get(const Sprite& sprite, int width, int height) {
    if (!m_renderer) return nullptr;
    if (!sprite.isVector()) {
        width = sprite.pixelWidth();
        height = sprite.pixelHeight();
    } else if (!sprite.stretches()) {
        // Art that keeps its proportions when rasterised: drawn stretched, it is rasterised at its
        // own shape, large enough for the longer stretch, and scaled; drawn in proportion (to within
        // the rounding of a pixel or two), at exactly the drawn size.
        const float scale = std::max(float(width) / float(sprite.pixelWidth()), float(height) / float(sprite.pixelHeight()));
        const int proportionalWidth = int(std::lround(float(sprite.pixelWidth()) * scale));
        const int proportionalHeight = int(std::lround(float(sprite.pixelHeight()) * scale));
        if (std::abs(proportionalWidth - width) > 2 || std::abs(proportionalHeight - height) > 2) {
            width = proportionalWidth;
            height = proportionalHeight;
        }
    }
    width = std::clamp(width, 1, kLargestSide);
    height = std::clamp(height, 1, kLargestSide);
    std::vector<Entry>& sizes = m_bySprite[sprite.id()];
    for (Entry& e : sizes) {
        // A failed raster stays in the list as an empty texture, so it is reported once, not every frame.
        if (e.width == width && e.height == height) {
            e.lastUsedFrame = m_frame;
            return e.texture.texture ? &e.texture : nullptr;
        }
    }
    if (sprite.isVector() && RecentSizes(sizes) >= 2) {
        // Art that keeps changing size (an effect growing as it fades, a popup popping in) would be
        // rasterised anew every frame. Once a sprite is seen at several sizes, new sizes snap up to
        // quarter-octave steps: an animation then makes a handful of rasters, scaled down a little.
        SnapUpToStep(width, height);
        for (Entry& e : sizes) {
            if (e.width == width && e.height == height) {
                e.lastUsedFrame = m_frame;
                return e.texture.texture ? &e.texture : nullptr;
            }
        }
    }
    const std::int64_t pixels = std::int64_t(width) * height;
    if (m_rasterisedThisFrame + pixels > kRasterPixelsPerFrame) {
        if (Entry* nearest = Nearest(sizes, width, height)) {
            nearest->lastUsedFrame = m_frame;
            return &nearest->texture;
        }
    }
    m_rasterisedThisFrame += pixels;
    Entry made{width, height, MakeTexture(m_renderer, sprite.Rasterize(width, height)), m_frame};
    if (!made.texture.texture) Log::Error("sprite: cannot make the image of " + sprite.name() + ": " + SDL_GetError());
    sizes.push_back(made);
    return made.texture.texture ? &sizes.back().texture : nullptr;
}

}  // namespace engine

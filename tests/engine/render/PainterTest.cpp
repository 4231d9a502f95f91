/*
 * Checks that Painter's shortcut for framed art over a dim gives the same pixels as plain
 * blending. MakeTexture finds the opaque middle of the art, and the first test checks which art
 * has one. The second draws a dim and the art through Painter on one surface and the same two
 * layers through bare SDL calls on another, starting from identical patterns, then compares the
 * surfaces byte for byte.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/render/Painter.h"

using engine::CachedTexture;
using engine::Color;
using engine::Painter;
using engine::SpriteTextureCache;

namespace {

// With a frame of 6 the opaque middle starts at (6, 6) and measures 108 x 78.
constexpr int kArtWidth = 120, kArtHeight = 90, kFrame = 6;

/// A framed panel: see-through rounded corners, a half see-through frame, an opaque middle.
SDL_Surface* FramedArt() {
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kArtWidth, kArtHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kArtHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(art->pixels) + y * art->pitch);
        for (int x = 0; x < kArtWidth; ++x) {
            // Distances to the nearest side edge and to the nearest top or bottom edge, so one
            // test covers all four sides and corners. At x 118, for example, dx is 1.
            const int dx = std::min(x, kArtWidth - 1 - x), dy = std::min(y, kArtHeight - 1 - y);
            const bool corner = dx + dy < 4;
            const bool frame = dx < kFrame || dy < kFrame;
            // Corner is tested before frame because the corner pixels also lie within the frame's
            // width. (1, 2) is clear since 1 + 2 is below 4, while (2, 2) already belongs to the
            // frame.
            row[x] = corner ? 0u : frame ? SDL_MapRGBA(art->format, 200, 100, 50, 128) : SDL_MapRGBA(art->format, 240, 230, 200, 255);
        }
    }
    return art;
}

/// A target with a different colour at every pixel, so any pixel drawn twice or skipped shows.
SDL_Surface* PatternedTarget() {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        // The casts wrap at 256, so column 256 repeats the colours of column 0, but neighbouring
        // pixels still differ.
        for (int x = 0; x < target->w; ++x) row[x] = SDL_MapRGBA(target->format, Uint8(x), Uint8(y), Uint8(x ^ y), 255);
    }
    return target;
}

// Both surfaces must have the same size and four bytes per pixel. Only the visible bytes of each
// row are compared, as the padding up to the pitch may hold anything.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                        size_t(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(PainterCore, FramedArtKnowsItsOpaqueMiddleAndOtherArtHasNone) {
    SDL_Surface* target = PatternedTarget();
    // The software renderer draws straight into this surface, so the surface has to outlive it and
    // is freed last.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);

    CachedTexture framed = SpriteTextureCache::MakeTexture(renderer, FramedArt());
    // This flag speaks for the art as a whole, and the clear corners rule it out; the core below
    // describes only the middle.
    EXPECT_FALSE(framed.opaque);
    const SDL_Rect middle{kFrame, kFrame, kArtWidth - 2 * kFrame, kArtHeight - 2 * kFrame};
    EXPECT_TRUE(SDL_RectEquals(&framed.opaqueCore, &middle))
        << framed.opaqueCore.x << "," << framed.opaqueCore.y << " " << framed.opaqueCore.w << "x" << framed.opaqueCore.h;

    SDL_Surface* solid = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(solid, nullptr, SDL_MapRGBA(solid->format, 10, 20, 30, 255));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(small, nullptr, SDL_MapRGBA(small->format, 10, 20, 30, 255));
    const SDL_Rect seeThroughTexel{0, 0, 1, 1};
    SDL_FillRect(small, &seeThroughTexel, 0);
    SDL_Surface* hollow = FramedArt();
    SDL_Rect hole{kArtWidth / 2 - 2, kArtHeight / 2 - 2, 4, 4};
    SDL_FillRect(hollow, &hole, 0);
    // None of these gets a core: art that is opaque throughout, a 20 x 20 square with one clear
    // texel, and the framed panel with a 4 x 4 hole at (58, 43).
    for (SDL_Surface* art : {solid, small, hollow}) {
        CachedTexture made = SpriteTextureCache::MakeTexture(renderer, art);
        // The product is 0 as soon as either side is, so the test does not depend on how an empty
        // core is written.
        EXPECT_EQ(made.opaqueCore.w * made.opaqueCore.h, 0);
        SDL_DestroyTexture(made.texture);
    }
    SDL_DestroyTexture(framed.texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Only x and y of the rectangle are used; the size comes from the art, which is why the cases give
// it as 0 x 0.
struct OverDimCase {
    const char* name;
    SDL_Rect at;
    bool clipped;
};

class PainterOverDim : public ::testing::TestWithParam<OverDimCase> {};

// The dim under the art's middle is left out and the middle copied without blending: the frame must
// come out exactly as the dim blended everywhere and the whole art blended over it.
TEST_P(PainterOverDim, FramedArtOverADimLooksAsIfAllWereBlended) {
    const OverDimCase& c = GetParam();
    const Color dim{0.1f, 0.05f, 0.2f, 0.6f};
    const SDL_Rect clip{40, 30, 200, 150};
    SDL_Surface* drawn = PatternedTarget();
    SDL_Surface* expected = PatternedTarget();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(drawn);
    SDL_Renderer* reference = SDL_CreateSoftwareRenderer(expected);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(reference, nullptr);

    {
        Painter painter;
        painter.Attach(renderer);
        const CachedTexture art = SpriteTextureCache::MakeTexture(renderer, FramedArt());
        // Without a core there would be no shortcut to test, and the comparison would pass while
        // proving nothing.
        ASSERT_GT(art.opaqueCore.w, 0);
        painter.BeginFrame();
        if (c.clipped) painter.SetClip(&clip);
        // The dim covers the whole target and comes directly before the art, so the art's middle
        // hides part of it.
        painter.FillRect({0, 0, 320, 240}, dim);
        const float x0 = float(c.at.x), y0 = float(c.at.y), x1 = x0 + kArtWidth, y1 = y0 + kArtHeight;
        // Corners run from bottom left to bottom right, top right and top left; y grows downwards
        // here, so y1 is the bottom.
        painter.DrawTexture(art, {{{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}}, Color{1, 1, 1, 1});
        painter.EndFrame();
        // SDL may queue draw calls, and the flush makes them reach the surface before it is
        // compared.
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(art.texture);
    }

    if (c.clipped) SDL_RenderSetClipRect(reference, &clip);
    // The reference dim is a flat opaque texture whose alpha comes from the alpha modulation
    // below. It is blended over the whole target, the area under the art included.
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(flat, nullptr, SDL_MapRGB(flat->format, Color::ToByte(dim.r), Color::ToByte(dim.g), Color::ToByte(dim.b)));
    SDL_Texture* flatTexture = SDL_CreateTextureFromSurface(reference, flat);
    // The texture holds its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(flat);
    SDL_SetTextureBlendMode(flatTexture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(flatTexture, Color::ToByte(dim.a));
    SDL_RenderCopy(reference, flatTexture, nullptr, nullptr);
    SDL_Surface* art = FramedArt();
    SDL_Texture* artTexture = SDL_CreateTextureFromSurface(reference, art);
    SDL_FreeSurface(art);
    SDL_SetTextureBlendMode(artTexture, SDL_BLENDMODE_BLEND);
    const SDL_Rect at{c.at.x, c.at.y, kArtWidth, kArtHeight};
    SDL_RenderCopy(reference, artTexture, nullptr, &at);
    SDL_RenderFlush(reference);

    EXPECT_TRUE(SamePixels(drawn, expected));
    SDL_DestroyTexture(flatTexture);
    SDL_DestroyTexture(artTexture);
    SDL_DestroyRenderer(reference);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(drawn);
}

// At (180, 20) the art reaches from 180 to 300 across and 20 to 110 down, so the clip cuts its
// right side and top. At (250, -30) only 70 x 60 of its pixels fall on the target.
INSTANTIATE_TEST_SUITE_P(Cases, PainterOverDim,
                         ::testing::Values(OverDimCase{"Inside", {100, 70, 0, 0}, false},
                                           OverDimCase{"CutByTheClip", {180, 20, 0, 0}, true},
                                           OverDimCase{"PartlyOffTheTarget", {250, -30, 0, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

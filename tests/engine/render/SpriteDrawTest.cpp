/*
 * Draws small scenes off-screen and reads single pixels back, so sprite order, transforms, tint
 * and raster caching are judged by what reaches the frame. A test places SpriteRenderer
 * components, draws, changes a field or the transform and draws again, so its later steps build on
 * the state the earlier ones left. The last suite needs no frame: it compares a sprite's raster
 * byte for byte with one made directly by SDL_image.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "DrawnScene.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

using engine::GameObject;
using engine::SpriteRenderer;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Every call makes a new object, so the order of calls is also the creation order that settles
// ties. The returned renderer lets a test change the sprite between draws.
SpriteRenderer& PlaceSprite(DrawnScene& drawn, Rgb colour, engine::Vec3 position, int order, float size = 4.0f) {
    GameObject& object = drawn.host.scene().CreateObject("sprite");
    object.transform.SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>(FlatSprite(colour, size));
    renderer.sortingOrder = order;
    return renderer;
}

/// Left half red, right half blue, 100 x 50 pixels: 1 x 0.5 units at 100 pixels per unit.
const char* kHalvesSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'>"
    "<rect x='0' y='0' width='50' height='50' fill='#ff0000'/>"
    "<rect x='50' y='0' width='50' height='50' fill='#0000ff'/></svg>";

}  // namespace

// The first sprite is red and centred, the second blue and half a unit to its right. A lower z is
// nearer to the camera.
struct OverlapCase {
    const char* name;
    int firstOrder;
    float firstZ;
    int secondOrder;
    float secondZ;
    bool firstOnTop;
};

class SpriteOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SpriteOverlap, SortingOrderThenDistanceThenCreationDecideWhatIsOnTop) {
    const OverlapCase& c = GetParam();
    DrawnScene drawn(160, 90);
    // Red has to be made before blue: at equal order and z the later sprite wins, which the last
    // case relies on.
    PlaceSprite(drawn, kRed, {0, 0, c.firstZ}, c.firstOrder);
    PlaceSprite(drawn, kBlue, {0.5f, 0, c.secondZ}, c.secondOrder);
    drawn.Draw();
    // At 6.67 pixels per unit the centres lie at columns 80 and about 83, so column 82 is between
    // them, where the sprites overlap.
    EXPECT_EQ(drawn.At(82, 45), c.firstOnTop ? kRed : kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteOverlap,
                         ::testing::Values(OverlapCase{"HigherOrderWins", 1, 0, 0, 0, true},
                                           OverlapCase{"LowerOrderLoses", 0, 0, 1, 0, false},
                                           OverlapCase{"OrderBeatsDistance", 1, 5, 0, -5, true},
                                           OverlapCase{"NearerWinsAtEqualOrder", 0, -1, 0, 0, true},
                                           OverlapCase{"FartherLosesAtEqualOrder", 0, 2, 0, 1, false},
                                           OverlapCase{"LaterMadeWinsWhenAllElseIsEqual", 0, 0, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteDraw, RotationScaleAndFlipComeFromTheTransformAndTheFlags) {
    DrawnScene drawn(160, 90);  // 6.67 pixels per unit
    GameObject& object = drawn.host.scene().CreateObject("halves");
    auto& renderer = object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 8, 1});  // 8 x 4 units: 53 x 27 pixels around the centre
    drawn.Draw();
    // The drawing spans columns 53 to 107, so 65 falls in its left half and 95 in its right.
    EXPECT_EQ(drawn.At(65, 45), kRed);
    EXPECT_EQ(drawn.At(95, 45), kBlue);

    renderer.flipX = true;
    drawn.Draw();
    EXPECT_EQ(drawn.At(65, 45), kBlue);

    // Cleared first, since a flip and a half turn together would cancel out and show red at column
    // 65 again.
    renderer.flipX = false;
    object.transform.SetLocalEulerAngles({0, 180, 0});  // turning round mirrors a side view
    drawn.Draw();
    EXPECT_EQ(drawn.At(65, 45), kBlue);

    // The quarter turn is anticlockwise and takes the left side to the bottom. The drawing now
    // spans columns 67 to 93 and rows 18 to 72, which leaves column 65 black.
    object.transform.SetLocalEulerAngles({0, 0, 90});  // red half now below the centre
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 60), kRed);
    EXPECT_EQ(drawn.At(80, 30), kBlue);
    EXPECT_EQ(drawn.At(65, 45), (Rgb{0, 0, 0}));
}

TEST(SpriteDraw, VectorArtIsRasterisedOncePerPixelSize) {
    DrawnScene drawn(160, 90);
    GameObject& object = drawn.host.scene().CreateObject("halves");
    object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 8, 1});
    drawn.Draw();
    drawn.Draw();
    EXPECT_EQ(drawn.renderer.painter().cachedTextureCount(), 1);
    // 2 x 1 units come to about 13 x 7 pixels, a new size and so a second texture. The count of 2
    // also shows that the larger one stays cached.
    object.transform.SetLocalScale({2, 2, 1});
    drawn.Draw();
    EXPECT_EQ(drawn.renderer.painter().cachedTextureCount(), 2);
}

TEST(SpriteDraw, StretchedVectorArtStillFillsItsWholeArea) {
    DrawnScene drawn(160, 90);
    GameObject& object = drawn.host.scene().CreateObject("halves");
    object.AddComponent<SpriteRenderer>(engine::Sprite::FromSvg("halves", kHalvesSvg));
    object.transform.SetLocalScale({8, 16, 1});  // 8 x 8 units: the 2:1 drawing squashed to a square
    drawn.Draw();
    // The square spans columns 53 to 107 and rows 18 to 72. An image that kept its 2:1 shape would
    // fill only rows 32 to 58 and miss both points.
    EXPECT_EQ(drawn.At(56, 22), kRed);   // near the top-left corner
    EXPECT_EQ(drawn.At(104, 68), kBlue);  // near the bottom-right corner
}

TEST(SpriteDraw, TintAlphaAndDeactivationHideTheSprite) {
    DrawnScene drawn(160, 90);
    SpriteRenderer& sprite = PlaceSprite(drawn, {255, 255, 255}, {0, 0, 0}, 0);
    sprite.color = engine::Color{1, 0, 0, 1};
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 45), kRed);
    sprite.color = engine::Color{1, 1, 1, 0.5f};
    drawn.Draw();
    // Half-transparent white over black gives 255 x 0.5 = 127.5, and the tolerance leaves room for
    // rounding in the blend.
    EXPECT_NEAR(drawn.At(80, 45).g, 128, 2);
    sprite.gameObject().SetActive(false);
    drawn.Draw();
    EXPECT_EQ(drawn.At(80, 45), (Rgb{0, 0, 0}));
    EXPECT_EQ(drawn.renderer.rendererCount(), 0);
}

TEST(SpriteDraw, UnreadableArtIsReportedAndGivesNoSprite) {
    TestHost host;
    EXPECT_EQ(engine::Sprite::Load("/nonexistent/arrow.svg"), nullptr);
    EXPECT_TRUE(host.LogContains("/nonexistent/arrow.svg"));
    EXPECT_EQ(engine::Sprite::FromSvg("broken", "this is not svg"), nullptr);
    EXPECT_TRUE(host.LogContains("broken"));
}

namespace {

/// The rasteriser's own image of the text at that size, with no sprite in between.
SDL_Surface* RasteriserImage(const std::string& svg, int width, int height) {
    // The stream reads the string's memory without copying it, so the text must outlive the
    // stream. The loader leaves the stream open, hence the close below; the surface passes to the
    // caller.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return surface;
}

// A null image never matches, so two failed rasterisations do not count as equal. Size and format
// are compared first because the byte comparison relies on both being the same.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        // Goes row by row to leave out padding that the pitch may add: at 4 bytes per pixel, a row
        // of 60 pixels compares 240 bytes.
        if (std::memcmp(rowA, rowB, size_t(a->w) * a->format->BytesPerPixel) != 0) return false;
    }
    return true;
}

struct LazyArtCase {
    const char* name;
    const char* svg;
    int width, height;  // the size the sprite knows before it is ever rasterised
};

const char* kCircleSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='60px' height='40px' viewBox='0 0 60 40'>"
    "<circle cx='30' cy='20' r='17' fill='#3a7' stroke='#241a2b' stroke-width='3'/></svg>";
// With no width or height attribute, the size has to come from the viewBox: 30 x 20.
const char* kUnsizedSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 20'><ellipse cx='15' cy='10' rx='12' ry='7' fill='#e8452c'/></svg>";

}  // namespace

class LazyVectorArt : public ::testing::TestWithParam<LazyArtCase> {};

// Vector art is rasterised only when drawn; what it is drawn with must still be exactly the
// rasteriser's image, at its own size and at sizes it is drawn larger or smaller.
TEST_P(LazyVectorArt, KnowsItsSizeAtLoadAndRastersExactlyAsTheRasteriserDoes) {
    const LazyArtCase& c = GetParam();
    TestHost host;
    const engine::SpritePtr sprite = engine::Sprite::FromSvg(c.name, c.svg, 100.0f, {0.25f, 0.75f});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelWidth(), c.width);
    EXPECT_EQ(sprite->pixelHeight(), c.height);
    EXPECT_FLOAT_EQ(sprite->pivot().x, 0.25f);
    EXPECT_FLOAT_EQ(sprite->pivot().y, 0.75f);
    for (const float scale : {1.0f, 2.5f, 0.5f}) {
        // The scales give whole pixels for the listed sizes, so the cast drops nothing: 60 x 40
        // becomes 150 x 100 and then 30 x 20.
        const int w = int(float(c.width) * scale), h = int(float(c.height) * scale);
        SDL_Surface* drawn = sprite->Rasterize(w, h);
        SDL_Surface* direct = RasteriserImage(c.svg, w, h);
        // EXPECT lets the loop go on after a mismatch, so both surfaces are still freed.
        EXPECT_TRUE(SamePixels(drawn, direct)) << c.name << " at " << w << " x " << h;
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(direct);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LazyVectorArt,
                         ::testing::Values(LazyArtCase{"Halves", kHalvesSvg, 100, 50}, LazyArtCase{"SizedInPx", kCircleSvg, 60, 40},
                                           LazyArtCase{"SizedOnlyByItsViewBox", kUnsizedSvg, 30, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

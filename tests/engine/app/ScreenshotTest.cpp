/*
 * Runs the whole program without a window for three frames, lets it save the last one as a PNG and
 * compares single pixels with positions worked out by hand. BuildKnownScene supplies the geometry,
 * RunHeadless gathers the exit code and the logged errors, and the fixture gives each test a
 * folder of its own. Frame count, sprite size, camera and sample points depend on one another, so
 * changing one means working out the rest again.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "../render/DrawnScene.h"
#include "engine/app/Program.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

/// Moves its object one unit right every frame: the picture shows where the last frame left it.
class Walker : public engine::Component {
public:
    // A fixed step with no frame time in it, so the position depends only on how many frames ran.
    void Update() override { transform().Translate({1, 0, 0}); }
};

/// A camera on green, a red square walking in from x = -9 (at x = -6 after three frames), and a
/// blue HUD panel in the top-right corner.
bool BuildKnownScene(engine::Scene& scene, const engine::ProgramOptions&, std::string*) {
    engine::GameObject& eye = scene.CreateObject("camera");
    eye.transform.SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::FromBytes(0, 160, 0);
    // The same shape as the 1280 x 720 picture, so no bars cover the corner where the panel is
    // sampled.
    camera.SetLetterboxAspect(16.0f / 9.0f);

    engine::GameObject& square = scene.CreateObject("square");
    square.transform.SetPosition({-9, 0, 0});
    square.AddComponent<engine::SpriteRenderer>(FlatSprite({255, 0, 0}, 2.0f));
    square.AddComponent<Walker>();

    engine::GameObject& hud = scene.CreateObject("hud");
    hud.AddComponent<engine::Canvas>().worldCamera = &camera;
    engine::GameObject& panel = scene.CreateObject("panel", &hud);
    engine::RectTransform::Of(panel).PinTo({1, 1}, {0, 0}, {192, 108});
    panel.AddComponent<engine::Image>().color = engine::Color::FromBytes(0, 0, 255);
    return true;
}

struct ProgramResult {
    int exitCode = 0;
    std::vector<std::string> errors;
};

ProgramResult RunHeadless(const std::string& dataDir, const std::string& screenshot) {
    engine::ProgramOptions options;
    options.headless = true;
    options.frames = 3;
    options.dataDir = dataDir;
    options.seed = 1;
    options.screenshot = screenshot;
    ProgramResult result;
    // The sink writes into the local result, so it has to be removed before this function returns.
    const int sink = engine::Log::AddSink([&result](engine::LogLevel level, std::string_view, std::string_view text) {
        if (level == engine::LogLevel::Error) result.errors.emplace_back(text);
    });
    engine::Log::SetStandardErrorEnabled(false);
    result.exitCode = engine::RunProgram(options, BuildKnownScene);
    engine::Log::SetStandardErrorEnabled(true);
    engine::Log::RemoveSink(sink);
    return result;
}

class HeadlessScreenshot : public ::testing::Test {
protected:
    HeadlessScreenshot() {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/arcfall-shot-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    ~HeadlessScreenshot() override {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, which in a destructor
        // would end the test program.
        std::filesystem::remove_all(dir, ec);
        // The override is shared by the whole process; left set, it would point later tests at the
        // deleted folder.
        engine::Paths::SetDataDirOverride({});
    }
    std::string dir;
};

}  // namespace

TEST_F(HeadlessScreenshot, TheLastFrameIsWrittenAsAPngWithTheSceneWhereItShouldBe) {
    const std::string path = dir + "/last.png";
    const ProgramResult result = RunHeadless(dir, path);
    ASSERT_EQ(result.exitCode, 0) << (result.errors.empty() ? "" : result.errors.front());

    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> png(IMG_Load(path.c_str()), &SDL_FreeSurface);
    ASSERT_TRUE(png) << IMG_GetError();
    // Converted to one known 32-bit layout, because a loaded PNG may come in another.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
    ASSERT_EQ(picture->w, 1280);
    ASSERT_EQ(picture->h, 720);
    // 53.3 pixels per unit: the square (2 units) spans 267..373 across at x = -6 after three frames.
    EXPECT_EQ(PixelOf(picture.get(), 320, 360), (Rgb{255, 0, 0}));
    // This point and the next catch a wrong frame count: after two frames the square would span
    // 213..320 and cover 250, after four 320..427 and cover 400.
    EXPECT_EQ(PixelOf(picture.get(), 250, 360), (Rgb{0, 160, 0}));
    EXPECT_EQ(PixelOf(picture.get(), 400, 360), (Rgb{0, 160, 0}));
    // The 192 x 108 panel in the 1920 x 1080 canvas: the top-right 128 x 72 pixels.
    EXPECT_EQ(PixelOf(picture.get(), 1270, 10), (Rgb{0, 0, 255}));
    // The panel starts at x = 1152 and ends at y = 72, so these two points lie just outside its
    // left and lower edges.
    EXPECT_EQ(PixelOf(picture.get(), 1140, 10), (Rgb{0, 160, 0}));
    EXPECT_EQ(PixelOf(picture.get(), 1270, 80), (Rgb{0, 160, 0}));
}

TEST_F(HeadlessScreenshot, AnUnwritablePathFailsTheRunWithAMessageNamingIt) {
    // The parent folders do not exist, and the run is expected to fail without creating them.
    const std::string path = dir + "/no/such/folder/shot.png";
    const ProgramResult result = RunHeadless(dir, path);
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors.back().find("cannot write the screenshot " + path), std::string::npos) << result.errors.back();
    EXPECT_FALSE(std::filesystem::exists(path));
}

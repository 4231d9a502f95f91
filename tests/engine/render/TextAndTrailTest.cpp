/*
 * Draws text and trails into small scenes and judges them by lit pixels, kept points and log
 * lines. The default font list and the time scale are static state shared by the whole program, so
 * a test that changes one of them also puts it back. Trail points age with game time, which the
 * tests advance by running frames at 60 a second.
 */
#include <gtest/gtest.h>

#include "DrawnScene.h"
#include "engine/core/Time.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using engine::Fonts;
using engine::GameObject;

namespace {

/// Puts the standard font list back however a test ends.
struct FontFamiliesGuard {
    ~FontFamiliesGuard() { Fonts::SetDefaultFamilies(Fonts::StandardFamilies()); }
};

// The scene is built anew for each call, so one text's pixels cannot be counted with the next
// one's.
int LitPixelsOfText(const std::string& text) {
    DrawnScene drawn(320, 180);
    auto& mesh = drawn.host.scene().CreateObject("label").AddComponent<engine::TextMesh>();
    mesh.text = text;
    mesh.fontSize = 40;
    mesh.characterSize = 1.0f;  // 4 units tall: about 53 pixels
    drawn.Draw();
    return drawn.LitPixels();
}

}  // namespace

TEST(Fonts, FamiliesAreFoundByNameAndANearMatchDoesNotCount) {
    EXPECT_NE(Fonts::FindFamily("DejaVu Sans").find("DejaVuSans"), std::string::npos);
    EXPECT_EQ(Fonts::FindFamily("Arcfall Missing Family"), "");
    EXPECT_EQ(Fonts::FindFirst({"Arcfall Missing Family", "DejaVu Sans"}), Fonts::FindFamily("DejaVu Sans"));
    EXPECT_EQ(Fonts::FindFirst({"Arcfall Missing Family"}), "");
}

TEST(Fonts, TextStillDrawsInTheFallbackFamilyWhenTheFirstIsMissing) {
    FontFamiliesGuard guard;
    Fonts::SetDefaultFamilies({"Arcfall Missing Family", "DejaVu Sans"});
    EXPECT_EQ(Fonts::DefaultFile(), Fonts::FindFamily("DejaVu Sans"));
    EXPECT_GT(LitPixelsOfText("Headshot!"), 200);
    EXPECT_EQ(LitPixelsOfText(""), 0);
}

TEST(Fonts, WithNoInstalledFamilyTextIsSkippedWithOneLogLine) {
    // Declared before the scene, so it is destroyed after it and the scene lives its whole life
    // with the missing family.
    FontFamiliesGuard guard;
    Fonts::SetDefaultFamilies({"Arcfall Missing Family"});
    DrawnScene drawn(64, 36);
    auto& mesh = drawn.host.scene().CreateObject("label").AddComponent<engine::TextMesh>();
    mesh.text = std::string("Game over");
    drawn.Draw();
    // The second draw meets the same missing font and must add no second log line.
    drawn.Draw();
    EXPECT_EQ(drawn.LitPixels(), 0);
    EXPECT_EQ(drawn.host.LogCount("none of the text fonts is installed"), 1);
}

TEST(TrailRenderer, KeepsThePathOfItsTimeInGameTimeAndFreezesWithIt) {
    DrawnScene drawn(160, 90);
    GameObject& arrow = drawn.host.scene().CreateObject("arrow");
    auto& trail = arrow.AddComponent<engine::TrailRenderer>();
    trail.time = 0.25f;
    trail.startWidth = 1.0f;
    // The arrow goes a quarter unit a frame, from x = -8 to 6.75, so the path lasts four times as
    // long as the trail's 0.25 s.
    for (int frame = 0; frame < 60; ++frame) {
        arrow.transform.SetPosition({-8.0f + frame * 0.25f, 0, 0});
        drawn.host.Frames(1);
    }
    // 0.25 s at 60 frames a second: the last 15 or 16 positions.
    EXPECT_GE(trail.positionCount(), 15);
    EXPECT_LE(trail.positionCount(), 16);
    // Points run from oldest to newest, so the last one is where the arrow is now.
    EXPECT_NEAR(trail.GetPosition(trail.positionCount() - 1).x, -8.0f + 59 * 0.25f, 1e-4f);

    // With the scale at 0 game time stands still, so no point grows old in the 30 frames that
    // follow.
    engine::Time::timeScale = 0.0f;
    const int frozen = trail.positionCount();
    drawn.host.Frames(30);
    EXPECT_EQ(trail.positionCount(), frozen);
    engine::Time::timeScale = 1.0f;
    // 30 frames are 0.5 s, twice the trail's time, so the old path runs out.
    drawn.host.Frames(30);
    // Standing still, only the point where it stands is left.
    EXPECT_EQ(trail.positionCount(), 1);
}

TEST(TrailRenderer, DrawsARibbonAndStartsAfreshWhenReEnabled) {
    DrawnScene drawn(160, 90);
    GameObject& arrow = drawn.host.scene().CreateObject("arrow");
    auto& trail = arrow.AddComponent<engine::TrailRenderer>();
    // 20 frames take a third of a second, so with a full second to live the whole path is still
    // there to probe.
    trail.time = 1.0f;
    trail.startWidth = trail.endWidth = 1.0f;
    trail.endColor = engine::Color::white();
    for (int frame = 0; frame < 20; ++frame) {
        arrow.transform.SetPosition({-5.0f + frame * 0.5f, 0, 0});
        drawn.host.Frames(1);
    }
    drawn.Draw();
    // 13.5 units fill the 90 rows, so a unit is 6.67 pixels and x = -3 falls on column 80 - 20 =
    // 60. Row 30 is 2.25 units above the path, and the ribbon reaches half a unit.
    EXPECT_EQ(drawn.At(60, 45), (Rgb{255, 255, 255}));  // x = -3 units, on the path
    EXPECT_EQ(drawn.At(60, 30), (Rgb{0, 0, 0}));        // beside it

    trail.SetEnabled(false);
    // Moved while switched off: points kept from before would join up into a ribbon all the way to
    // the new place.
    arrow.transform.SetPosition({1000, 1000, 0});
    trail.SetEnabled(true);
    EXPECT_EQ(trail.positionCount(), 0);
}

TEST(TextMesh, ChangingNumbersDoNotPileUpTextures) {
    DrawnScene drawn(160, 90);
    auto& damage = drawn.host.scene().CreateObject("damage").AddComponent<engine::TextMesh>();
    // 600 different texts in ten seconds; the limit of 160 is about 2.7 seconds' worth.
    for (int frame = 0; frame < 600; ++frame) {
        damage.text = std::to_string(frame);
        drawn.renderer.RequestFrame();
        drawn.host.Frames(1);
    }
    // Only the texts drawn in the last couple of seconds are kept.
    EXPECT_LE(drawn.renderer.painter().cachedTextCount(), 160);
}

/*
 * Checks that animation keys can swap sprites by their library path, and that the library loads
 * files from its root folder once and refuses paths that lead out of it. An animator controller
 * feeds string keys to a sprite property, which looks the path up and sets the sprite of a
 * renderer or an image. The library is static, so each test holds a guard that empties it at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestHost.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteProperty.h"

using engine::SpriteLibrary;

namespace {

// 20 x 20 pixels, a size the loading test checks. The registered sprites all use this one drawing,
// so they are told apart by pointer and not by looks.
const char* kDotSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><circle cx='10' cy='10' r='9'/></svg>";

/// A library with two registered arm sprites, cleared afterwards.
struct Library {
    Library() {
        SpriteLibrary::Register("parts/arm_idle", engine::Sprite::FromSvg("arm_idle", kDotSvg));
        SpriteLibrary::Register("parts/arm_throw", engine::Sprite::FromSvg("arm_throw", kDotSvg));
    }
    // Also takes back the root folder, which would otherwise still point into a finished test's
    // data directory.
    ~Library() {
        SpriteLibrary::Clear();
        SpriteLibrary::SetRoot({});
    }
};

std::shared_ptr<const engine::AnimatorController> SwingController() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "throw";
    clip->length = 1.0f;
    clip->loop = true;
    // A curve names a child object, a property and its keys as time and value. Both curves switch
    // at 0.5 s, halfway through the one-second loop.
    clip->stringCurves = {{"arm", "sprite", {{0.0f, "parts/arm_throw"}, {0.5f, "parts/arm_idle"}}},
                          {"icon", "sprite", {{0.0f, "parts/arm_idle"}, {0.5f, ""}}}};
    engine::AnimatorControllerDef def;
    def.name = "swing";
    def.states = {{"throw", clip}};
    return engine::AnimatorController::Create(def);
}

}  // namespace

TEST(SpriteSwap, AnimationKeysSwitchTheSpritesOfRenderersAndImages) {
    Library library;
    TestHost host;
    // Done before the animator is added, so the "sprite" property its curves name is already known
    // to the scene.
    engine::SpriteProperty::Register(host.scene());
    engine::GameObject& body = host.scene().CreateObject("thrower");
    // The names have to match the curves' "arm" and "icon", and both objects have to be below the
    // one with the animator.
    auto& arm = host.scene().CreateObject("arm", &body).AddComponent<engine::SpriteRenderer>();
    auto& icon = host.scene().CreateObject("icon", &body).AddComponent<engine::Image>();
    body.AddComponent<engine::Animator>(SwingController());
    host.Frames(2);
    EXPECT_EQ(arm.sprite, SpriteLibrary::Get("parts/arm_throw"));
    EXPECT_EQ(icon.sprite, SpriteLibrary::Get("parts/arm_idle"));
    // Two frames and half a second make about 0.53 s: past the second keys but well before the
    // loop starts over at 1 s.
    host.Seconds(0.5);
    EXPECT_EQ(arm.sprite, SpriteLibrary::Get("parts/arm_idle"));
    EXPECT_EQ(icon.sprite, nullptr);
    // The way back from a sprite to its path works too.
    EXPECT_EQ(SpriteLibrary::PathOf(arm.sprite.get()), "parts/arm_idle");
}

TEST(SpriteSwap, PathsLoadFromTheAssetsFolderOnceAndMayNotLeaveIt) {
    Library library;
    TestHost host;
    std::filesystem::create_directories(host.dataDir() + "/sprites/hats");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(host.dataDir() + "/sprites/hats/hat_3.svg") << kDotSvg;
    SpriteLibrary::SetRoot(host.dataDir());

    const engine::SpritePtr hat = SpriteLibrary::Get("sprites/hats/hat_3");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->pixelWidth(), 20);
    // The same pointer as before, so the second request was not loaded again.
    EXPECT_EQ(SpriteLibrary::Get("sprites/hats/hat_3"), hat);

    EXPECT_EQ(SpriteLibrary::Get("sprites/hats/hat_99"), nullptr);
    // A miss is remembered as well: two requests for the same path leave one log line.
    EXPECT_EQ(SpriteLibrary::Get("sprites/hats/hat_99"), nullptr);
    EXPECT_EQ(host.LogCount("no art for 'sprites/hats/hat_99'"), 1);
    // This one climbs out with "..", the next is absolute. Both are refused with a line each,
    // whether or not such a file exists.
    EXPECT_EQ(SpriteLibrary::Get("../sprites/hats/hat_3"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("/etc/hostname"), nullptr);
    EXPECT_EQ(host.LogCount("refused asset path"), 2);
}

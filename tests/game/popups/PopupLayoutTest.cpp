/*
 * Measures popup layout in canvas units. CanvasBox turns an element's local rectangle into canvas
 * corners, and both Gap and the tests work from such boxes, so elements with different parents can
 * be compared. The tests look at the close crosses against the frame's corner, at the spacing of
 * the result buttons and their video icons, and at which window is active while popups are
 * stacked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "PopupGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AboutUs.h"
#include "ui/Gameover.h"
#include "ui/Note.h"
#include "ui/Setting.h"
#include "ui/Shop.h"
#include "ui/Victory.h"
#include "ui/VideoReward.h"

using POP_UP = TheUiManager::POP_UP;
using engine::Vec2;

namespace {

/// The element's rectangle in its canvas, as lowest and highest corners.
std::pair<Vec2, Vec2> CanvasBox(const engine::GameObject& object) {
    engine::RectTransform& rect = engine::RectTransform::Of(const_cast<engine::GameObject&>(object));
    const engine::Affine2 toCanvas = rect.localToCanvas();
    const Vec2 a = toCanvas.Apply(rect.rect().min()), b = toCanvas.Apply(rect.rect().max());
    // A mirroring transform can swap the two corners, so the lowest and highest are picked per
    // axis. Two opposite corners are enough only while the element is not turned at an angle.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

/// Canvas units between two boxes: negative when they overlap.
float Gap(const engine::GameObject& one, const engine::GameObject& other) {
    const auto [aMin, aMax] = CanvasBox(one);
    const auto [bMin, bMax] = CanvasBox(other);
    // On each axis the larger difference is the free space, and the larger of the two axes wins.
    // Boxes spanning x 0 to 10 and 25 to 40 at the same height give max(15, -40) = 15 in x and a
    // negative number in y, so the gap is 15.
    return std::max(std::max(bMin.x - aMax.x, aMin.x - bMax.x), std::max(bMin.y - aMax.y, aMin.y - bMax.y));
}

engine::GameObject& WindowOf(POP_UP popup) {
    for (engine::Transform* child : TheUiManager::Instance->LIST_POP_UP[size_t(popup)].objPopup->transform.children()) {
        if (child->gameObject().name == TheUiManager::kWindowName) return child->gameObject();
    }
    // A reference cannot say "not found", so a popup without a window ends the test with an
    // exception.
    throw std::runtime_error("no window");
}

}  // namespace

TEST(PopupLayout, EveryCloseCrossStandsClearOfTheFramesCornerStud) {
    PopupGame game;
    struct Case {
        POP_UP popup;
        engine::Button* close;
    };
    // The buttons are fetched before any of these popups has been shown, so the references must
    // already be set after the install.
    const Case cases[] = {
        {POP_UP::note, game.popup<Note>(POP_UP::note).buBack.get()},
        {POP_UP::setting, game.popup<Setting>(POP_UP::setting).buBack.get()},
        {POP_UP::about_us, game.popup<AboutUs>(POP_UP::about_us).buBack.get()},
        {POP_UP::shop, game.popup<Shop>(POP_UP::shop).buClose.get()},
        {POP_UP::video_reward, game.popup<VideoReward>(POP_UP::video_reward).buClose.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TheUiManager::NameOf(c.popup));
        game.Show(c.popup);
        const auto [windowMin, windowMax] = CanvasBox(WindowOf(c.popup));
        const Vec2 size = windowMax - windowMin;
        // The panel art's studs sit a twentieth of the width and a fifteenth of the height in.
        const Vec2 stud{windowMax.x - size.x / 20.0f, windowMax.y - size.y / 15.0f};
        const auto [crossMin, crossMax] = CanvasBox(c.close->gameObject());
        constexpr float kStudRadius = 14.0f;
        // For a window of 800 by 600 with its top right corner at (400, 300) the stud lies at
        // (360, 260), and the cross has to end below x = 360 - 14 = 346.
        EXPECT_LT(crossMax.x + kStudRadius, stud.x) << "the cross ends left of the stud";
        EXPECT_LE(crossMax.y, windowMax.y) << "inside the frame";
        // Leaves the next popup alone on screen, so its window is measured while it is in front.
        game.ui().HideAll();
    }
}

TEST(PopupLayout, TheResultPopupsButtonsStandApartAndTheVideoMarkClearOfItsCaption) {
    PopupGame game;
    // The result popups are never shown in this test; they are measured as they stand after the
    // install.
    Gameover& gameover = game.popup<Gameover>(POP_UP::gameover);
    const engine::GameObject& revive = gameover.buWatched->gameObject();
    EXPECT_GE(Gap(revive, gameover.buMenu->gameObject()), 20.0f);
    EXPECT_GE(Gap(revive, gameover.buReplay->gameObject()), 20.0f);

    for (engine::Button* video : {gameover.buWatched.get(), game.popup<Victory>(POP_UP::victory).buWatchAds.get()}) {
        engine::GameObject* icon = nullptr;
        engine::Text* caption = nullptr;
        // Only direct children are searched: the icon is known by its name, the caption by its
        // Text component.
        for (engine::Transform* child : video->gameObject().transform.children()) {
            if (child->gameObject().name == "Icon") icon = &child->gameObject();
            if (auto* text = child->gameObject().GetComponent<engine::Text>()) caption = text;
        }
        ASSERT_TRUE(icon && caption);
        SCOPED_TRACE(caption->text);
        // The caption's text is centred in its box: its left end lies half the spare room in.
        const auto [boxMin, boxMax] = CanvasBox(caption->gameObject());
        // A box from 100 to 300 holding a text 120 wide has its centre at 200, so the text starts
        // at 140 and the icon must end before that. The measured width counts as canvas units,
        // which holds while the caption is not scaled.
        const float textLeft = (boxMin.x + boxMax.x) / 2 - caption->MeasureWidth(caption->text) / 2;
        EXPECT_GT(textLeft, CanvasBox(*icon).second.x);
    }
}

TEST(PopupLayout, APopupBehindAnotherShowsOnlyItsBackdropUntilItIsInFrontAgain) {
    PopupGame game;
    game.Show(POP_UP::pause);
    EXPECT_TRUE(WindowOf(POP_UP::pause).activeSelf());
    game.Show(POP_UP::setting);
    EXPECT_FALSE(WindowOf(POP_UP::pause).activeSelf()) << "its taller window would stand out round the settings";
    EXPECT_TRUE(WindowOf(POP_UP::setting).activeSelf());
    game.ui().HidePopup(POP_UP::setting);
    EXPECT_TRUE(WindowOf(POP_UP::pause).activeSelf());
    // Closing the front popup must not take the one beneath it along.
    EXPECT_TRUE(game.ui().isShowing(POP_UP::pause));
}

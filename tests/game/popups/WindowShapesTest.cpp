/*
 * Checks the user interface in three window shapes, where the camera's picture can leave bars at
 * the sides or above and below. The screen size is set before each game starts, and the test then
 * walks through menu, battle and popups. Two checks share the camera's pixel rectangle: one holds
 * the pressable part of the buttons against it, the other taps points outside it and expects no
 * reaction. A separate test watches popups grow to full size while the game's time stands still.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../flow/BattleHost.h"
#include "data/TheDataManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/Loading.h"
#include "ui/TheUiManager.h"

using engine::ScreenRect;
using engine::Vec2;
using POP_UP = TheUiManager::POP_UP;

namespace {

struct Shape {
    const char* name;
    int width, height;
};
// With a 16:9 picture, 1024 by 768 shows 1024 by 576 with bars 96 high above and below, and 1680
// by 720 shows 1280 by 720 with bars 200 wide at the sides.
const Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 1680, 720}};

/// The part of an element a press can reach, in screen pixels (origin bottom-left).
ScreenRect PressableArea(const engine::Canvas& canvas, const engine::UiElement& element) {
    const engine::RectTransform& area = element.graphic->rectTransform();
    const engine::UiRect r = area.rect();
    // The box starts inside out, so that the first corner sets all four bounds.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // All four corners are mapped, so the box covers an element that is turned or mirrored too.
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
        const Vec2 screen = canvas.CanvasToScreen(area.localToCanvas().Apply(corner));
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
    }
    if (element.clip) {
        // Masks are in SDL pixels, y down.
        const float height = float(engine::Screen::height());
        minX = std::max(minX, float(element.clip->x));
        maxX = std::min(maxX, float(element.clip->x + element.clip->w));
        // Flipping the axis swaps the mask's edges. In a window 720 high, a mask at y 100 with
        // height 200 has its lower edge at 720 - 300 = 420 and its upper edge at 620.
        minY = std::max(minY, height - float(element.clip->y + element.clip->h));
        maxY = std::min(maxY, height - float(element.clip->y));
    }
    // When the mask leaves nothing of the element, a difference turns negative; clamped to zero it
    // tells the caller that there is nothing to press.
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}

/// Every button a press could reach lies inside the camera's picture, none in the bars.
void ExpectButtonsInsideThePicture(const char* where) {
    SCOPED_TRACE(where);
    const ScreenRect picture = engine::Camera::main()->pixelRect();
    int buttons = 0;
    for (const engine::Canvas* canvas : engine::Canvas::allCanvases()) {
        for (const engine::UiElement& element : canvas->Elements()) {
            // The button may sit on a parent of the graphic, so the search goes upward. One button
            // with several graphics is checked and counted once for each.
            const auto* button = element.graphic->gameObject().GetComponentInParent<engine::Button>();
            // A graphic that takes no raycasts cannot pass a press on, so it may reach into the
            // bars.
            if (!button || !element.graphic->raycastTarget || !element.blocksRaycasts) continue;
            const ScreenRect area = PressableArea(*canvas, element);
            if (area.width <= 0.0f || area.height <= 0.0f) continue;
            ++buttons;
            // Half a pixel of room for rounding in the conversion from canvas to screen.
            const float slack = 0.5f;
            EXPECT_TRUE(area.x >= picture.x - slack && area.y >= picture.y - slack &&
                        area.x + area.width <= picture.x + picture.width + slack &&
                        area.y + area.height <= picture.y + picture.height + slack)
                << button->gameObject().name << " at " << area.x << "," << area.y << " " << area.width << "x" << area.height;
        }
    }
    // A screen with no pressable button at all would otherwise pass.
    EXPECT_GT(buttons, 0);
}

/// Points spread over the bars beside or above and below the picture (none at 16:9).
std::vector<Vec2> PointsInTheBars() {
    const ScreenRect picture = engine::Camera::main()->pixelRect();
    const float width = float(engine::Screen::width()), height = float(engine::Screen::height());
    std::vector<Vec2> points;
    // Runs along the length of the bars, from close to one end to close to the other.
    for (const float f : {0.02f, 0.2f, 0.5f, 0.8f, 0.98f}) {
        // Anything thinner than two pixels is taken for rounding and not for a bar. A bar 200 wide
        // in a window of 1680 gets its points at x = 100 and x = 1580, the middle of either side,
        // which takes both bars to be equally wide. With no bars the list stays empty.
        if (picture.x >= 2.0f) {
            points.push_back({picture.x * 0.5f, height * f});
            points.push_back({width - picture.x * 0.5f, height * f});
        }
        if (picture.y >= 2.0f) {
            points.push_back({width * f, picture.y * 0.5f});
            points.push_back({width * f, height - picture.y * 0.5f});
        }
    }
    return points;
}

/// Taps every point in the bars; nothing there may be pressable, and the one popup open stays the
/// only one, with no scene change started.
void ExpectBarsDead(GameInstall& game, POP_UP open) {
    engine::ScriptedPointer pointer(game.host.scene());
    const auto& ui = game.host.scene().GetService<engine::UiSystem>();
    for (const Vec2 point : PointsInTheBars()) {
        SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
        // Asks for a hit directly first; the tap then goes through the input and shows whether
        // anything reacts.
        EXPECT_EQ(ui.Raycast(point), nullptr);
        pointer.Tap(point);
        game.host.Frames(2);
        EXPECT_TRUE(TheUiManager::Instance->isShowing(open));
        for (int p = 0; p < TheUiManager::kPopupCount; ++p) {
            if (POP_UP(p) == open) continue;
            EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP(p))) << TheUiManager::NameOf(POP_UP(p));
        }
        EXPECT_TRUE(Loading::bDone) << "a scene change began";
    }
}

// Holds a window size for as long as it lives and then returns to the default, even when a failed
// assertion leaves the test early. The size is global, so later tests would otherwise run in this
// shape.
struct ScreenSize {
    explicit ScreenSize(const Shape& shape) { engine::Screen::SetSize(shape.width, shape.height); }
    ~ScreenSize() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }
};

}  // namespace

TEST(WindowShapes, EveryButtonOfMenuHudAndPopupsLiesInThePictureAndTheBarsTakeNoPress) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Declared before the game, so that the game starts in this size and is gone before the
        // default returns.
        ScreenSize size(shape);
        GameInstall game;
        game.host.scene().LoadScene("Menu");
        game.host.Seconds(0.5);
        ExpectButtonsInsideThePicture("menu");
        TheUiManager::Instance->ShowPopup(POP_UP::setting);
        game.host.Seconds(0.5);
        ExpectButtonsInsideThePicture("menu under the settings");
        ExpectBarsDead(game, POP_UP::setting);
        TheUiManager::Instance->HidePopup(POP_UP::setting);

        TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(2);
        game.EnterBattle();
        game.host.Seconds(0.5);
        ExpectButtonsInsideThePicture("battle");
        TheUiManager::Instance->ShowPopup(POP_UP::pause);
        game.host.Seconds(0.5);
        ExpectButtonsInsideThePicture("battle under the pause");
        ExpectBarsDead(game, POP_UP::pause);
    }
}

TEST(WindowShapes, APopupOverAStoppedBattlePopsInToItsFullSize) {
    for (const POP_UP popup : {POP_UP::pause, POP_UP::gameover}) {
        SCOPED_TRACE(TheUiManager::NameOf(popup));
        GameInstall game;
        TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(2);
        game.EnterBattle();
        TheUiManager::Instance->ShowPopup(popup);
        // One frame only, to catch the window while it is still growing; after a longer wait it
        // would already be at full size.
        game.host.Frames(1);
        const engine::GameObject* window = nullptr;
        for (const engine::Transform* child : TheUiManager::Instance->LIST_POP_UP[size_t(popup)].objPopup->transform.children()) {
            if (child->gameObject().name == "Window") window = &child->gameObject();
        }
        ASSERT_NE(window, nullptr);
        EXPECT_LT(window->transform.localScale().x, 1.0f) << "it pops in from smaller";
        // The time scale is zero here, so a window that grows with game time would stay small.
        // Reaching full size shows that the animation does not depend on it.
        game.host.Seconds(0.5);
        EXPECT_EQ(engine::Time::timeScale, 0.0f) << "the battle stays stopped under the popup";
        EXPECT_FLOAT_EQ(window->transform.localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(window->transform.localScale().y, 1.0f);
    }
}

/*
 * Sends scripted presses through the UI and checks which element takes them, by click counts, the
 * UiSystem's pressTakenByUi flag and drawn pixels. Positions are canvas units, which UiScene
 * converts to screen pixels. A press, move or release takes effect when a frame is run or drawn,
 * so where the frames fall between pointer calls is part of each test. The last test compares
 * Raycast with a search over the canvas's drawing list.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using engine::Vec2;

TEST(Button, AReleaseOverTheButtonClicksItOnce) {
    UiScene ui;
    int clicks = 0;
    ui.MakeButton("play", {960, 540}, {400, 200}, clicks);
    ui.Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.ui->pressTakenByUi());
    ui.Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    // The flag follows the latest press: this tap missed the button, so the earlier true must not
    // linger.
    EXPECT_FALSE(ui.ui->pressTakenByUi());
}

TEST(Button, DraggingOffCancelsAndComingBackBeforeTheReleaseStillClicks) {
    UiScene ui;
    int clicks = 0;
    engine::Button& button = ui.MakeButton("play", {960, 540}, {400, 200}, clicks);
    ui.pointer.Press(ui.ScreenOf({960, 540}));
    ui.drawn.host.Frames(1);
    EXPECT_TRUE(button.isPressed());
    ui.pointer.MoveTo(ui.ScreenOf({100, 100}));
    // Move and release fall in the same frame, so the release position alone has to cancel the
    // click.
    ui.pointer.Release();
    ui.drawn.host.Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());

    ui.pointer.Press(ui.ScreenOf({960, 540}));
    ui.drawn.host.Frames(1);
    ui.pointer.MoveTo(ui.ScreenOf({100, 100}));
    // This frame sees the pointer held outside the button. The press must survive it, so that
    // returning to another point of the button still clicks.
    ui.drawn.host.Frames(1);
    ui.pointer.MoveTo(ui.ScreenOf({1000, 560}));
    ui.pointer.Release();
    ui.drawn.host.Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, WhileHeldItShowsThePressedTintAndSwitchedOffItTakesPressesWithoutClicking) {
    UiScene ui;
    int clicks = 0;
    engine::Button& button = ui.MakeButton("play", {960, 540}, {400, 200}, clicks);
    button.pressedColor = engine::Color::FromBytes(255, 0, 0);
    ui.pointer.Press(ui.ScreenOf({960, 540}));
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{255, 0, 0}));
    ui.pointer.Release();
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{255, 255, 255}));

    button.SetInteractable(false);
    ui.Tap({960, 540});
    // The one click comes from the release above, while the button was still interactable; the tap
    // after switching it off adds none.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui.ui->pressTakenByUi());
}

TEST(Button, TheLastSiblingIsOnTopForPressesAndDrawing) {
    UiScene ui;
    int under = 0, over = 0;
    engine::Button& first = ui.MakeButton("first", {900, 540}, {400, 400}, under);
    engine::Button& second = ui.MakeButton("second", {1100, 540}, {400, 400}, over);
    first.GetComponent<engine::Image>()->color = engine::Color::FromBytes(255, 0, 0);
    second.GetComponent<engine::Image>()->color = engine::Color::FromBytes(0, 0, 255);
    // The buttons span x 700 to 1100 and 900 to 1300, so 1000 lies in the strip they share.
    ui.Tap({1000, 540});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({1000, 540}), (Rgb{0, 0, 255}));

    first.transform().SetAsLastSibling();
    ui.Tap({1000, 540});
    EXPECT_EQ(under, 1);
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({1000, 540}), (Rgb{255, 0, 0}));
}

TEST(PressRouting, AnOpenPopupPanelTakesPressesAndAClosedOneDoesNot) {
    UiScene ui;
    int clicks = 0;
    ui.MakeButton("pause", {960, 540}, {200, 200}, clicks);
    // The panel carries only an image and no button, yet it covers the canvas and is made after
    // the pause button, so it must stop the press.
    engine::GameObject& popup = ui.Panel("popup", {960, 540}, {1920, 1080}, {0, 0, 0});
    ui.Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.ui->pressTakenByUi());
    popup.SetActive(false);
    ui.Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST(PressRouting, LabelsAndGroupsThatLetPressesThroughDoNotTakeThem) {
    UiScene ui;
    engine::GameObject& label = ui.scene().CreateObject("score", &ui.canvas->gameObject());
    PlaceElement(label, {960, 540}, {800, 200});
    label.AddComponent<engine::Text>().text = "SCORE 120";
    engine::GameObject& fading = ui.Panel("fading", {960, 540}, {400, 400}, {9, 9, 9});
    // The panel still lies under the tap; only this flag on its group lets the press through.
    fading.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    ui.Tap({960, 540});
    EXPECT_FALSE(ui.ui->pressTakenByUi());
}

TEST(PressRouting, AHigherSortingOrderCanvasIsAskedFirst) {
    UiScene ui;
    int hud = 0, popup = 0;
    ui.MakeButton("hud", {960, 540}, {200, 200}, hud);
    engine::GameObject& popups = ui.scene().CreateObject("Popups");
    popups.AddComponent<engine::Canvas>().sortingOrder = 20000;
    // The button goes under the second canvas at the same place as the first button, so one tap
    // has two candidates and the separate counters show which was chosen.
    ui.MakeButton("ok", {960, 540}, {200, 200}, popup, &popups);
    ui.canvas->sortingOrder = 10;
    ui.Tap({960, 540});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);
}

TEST(PressRouting, ThePressedElementIsTheLastDrawnOneUnderThePointer) {
    // Nested and overlapping panels, one clipped by its parent's mask: at every point the press goes
    // to the last element in drawing order that is under it, as the eye sees it.
    UiScene ui;
    engine::GameObject& back = ui.Panel("back", {800, 540}, {900, 700}, {10, 10, 10});
    // Child positions count from the parent's bottom-left corner. The back panel starts at (350,
    // 190), so this one is centred on (650, 490) of the canvas.
    engine::GameObject& inner = ui.Panel("inner", {300, 300}, {300, 300}, {20, 20, 20}, &back);
    ui.Panel("innermost", {150, 150}, {200, 200}, {30, 30, 30}, &inner);
    engine::GameObject& masked = ui.Panel("masked", {1300, 540}, {400, 400}, {40, 40, 40});
    masked.AddComponent<engine::RectMask2D>();
    // Spans x 800 to 1400, but its parent's mask starts at 1100, so the part to the left of that
    // is neither seen nor pressed.
    ui.Panel("spills", {0, 200}, {600, 200}, {50, 50, 50}, &masked);
    ui.Panel("front", {1000, 700}, {300, 300}, {60, 60, 60});
    // Runs one frame before the list of elements is read and any point is cast.
    ui.drawn.host.Frames(1);
    for (float x = 100; x < 1900; x += 150) {
        for (float y = 100; y < 1000; y += 150) {
            const engine::Vec2 screen = ui.ScreenOf({x, y});
            const engine::Vec2 point = ui.canvas->ScreenToCanvas(screen);
            const engine::Graphic* expected = nullptr;
            for (const engine::UiElement& e : ui.canvas->Elements()) {
                // Clip rectangles are in SDL pixels with y pointing down, while screen points have
                // y pointing up, hence the subtraction from the height.
                const SDL_Point pixel{int(screen.x), engine::Screen::height() - int(screen.y)};
                const bool clipped = e.clip && !SDL_PointInRect(&pixel, &*e.clip);
                // Each later match replaces the earlier one, so the loop ends with the topmost
                // element. Where nothing matches it stays null, and Raycast must return null too.
                if (!clipped && e.graphic->HitTest(point)) expected = e.graphic;
            }
            EXPECT_EQ(ui.ui->Raycast(screen), expected) << "at " << x << ", " << y;
        }
    }
}

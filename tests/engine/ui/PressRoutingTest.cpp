/*
 * Sends pointer presses at overlapping buttons, panels, labels and canvases and checks who gets
 * them. A press goes to the topmost element that accepts it, which is the later sibling within a
 * canvas and the higher sorting order between canvases; a click follows if the release is over the
 * same button. pressTakenByUi tells about the latest press whether the interface used it up, even
 * when nothing was clicked.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/CanvasGroup.h"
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
    // Still 1: the press beside the button adds no click, and the flag has gone back to false for
    // it.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.ui->pressTakenByUi());
}

TEST(Button, DraggingOffCancelsAndComingBackBeforeTheReleaseStillClicks) {
    UiScene ui;
    int clicks = 0;
    engine::Button& button = ui.MakeButton("play", {960, 540}, {400, 200}, clicks);
    ui.pointer.Press(ui.ScreenOf({960, 540}));
    ui.drawn.host.Frames(1);
    EXPECT_TRUE(button.isPressed());
    // Move and release arrive in the same frame, so the release has to be judged by the new
    // position, not by the one of the frame before.
    ui.pointer.MoveTo(ui.ScreenOf({100, 100}));
    ui.pointer.Release();
    ui.drawn.host.Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.isPressed());

    ui.pointer.Press(ui.ScreenOf({960, 540}));
    ui.drawn.host.Frames(1);
    // A whole frame is spent outside this time, so the button has noticed that the pointer left.
    ui.pointer.MoveTo(ui.ScreenOf({100, 100}));
    ui.drawn.host.Frames(1);
    // The button spans 760..1160 across and 440..640 up, so this is inside it again, though not
    // where the press began.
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
    // Drawn while the pointer is still down; the white checked after the release is the button's
    // normal colour.
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{255, 0, 0}));
    ui.pointer.Release();
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({960, 540}), (Rgb{255, 255, 255}));

    button.SetInteractable(false);
    ui.Tap({960, 540});
    // The one click is from the release above. The switched-off button adds none but still keeps
    // the press from whatever is behind it.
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
    // The buttons share the strip from 900 to 1100, so x = 1000 hits both and their order decides.
    ui.Tap({1000, 540});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    ui.drawn.Draw();
    EXPECT_EQ(ui.PixelAt({1000, 540}), (Rgb{0, 0, 255}));

    // Changing the sibling order has to turn round both the press and the picture, or a player
    // would click something other than what is seen.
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
    // Made after the button and as large as the canvas, so it lies over it. It has no click
    // handler of its own and takes the press all the same.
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
    // The label and the panel both cover the pressed point, so the press must pass through the two
    // of them to count as not taken.
    engine::GameObject& label = ui.scene().CreateObject("score", &ui.canvas->gameObject());
    PlaceElement(label, {960, 540}, {800, 200});
    label.AddComponent<engine::Text>().text = "SCORE 120";
    engine::GameObject& fading = ui.Panel("fading", {960, 540}, {400, 400}, {9, 9, 9});
    // The group's setting has to reach the image on the same object, since a plain panel would
    // take the press.
    fading.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    ui.Tap({960, 540});
    EXPECT_FALSE(ui.ui->pressTakenByUi());
}

TEST(PressRouting, AHigherSortingOrderCanvasIsAskedFirst) {
    UiScene ui;
    int hud = 0, popup = 0;
    ui.MakeButton("hud", {960, 540}, {200, 200}, hud);
    engine::GameObject& popups = ui.scene().CreateObject("Popups");
    // Both buttons are in the middle of the screen at the same size, so the sorting orders, 20000
    // against 10, decide between them.
    popups.AddComponent<engine::Canvas>().sortingOrder = 20000;
    ui.MakeButton("ok", {960, 540}, {200, 200}, popup, &popups);
    // Set after both buttons exist, so the order has to be read at the press and not fixed when a
    // canvas is made.
    ui.canvas->sortingOrder = 10;
    ui.Tap({960, 540});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(hud, 0);
}

/*
 * Drives keyboard, d-pad and stick input through a grid of six buttons and checks which one has
 * the focus and which get clicked. Input is queued first and takes effect when a frame runs, so
 * the helpers queue an event, run the frame and leave the result to be read. The focus itself
 * belongs to a navigator service of the scene, which looks for a reachable button by itself when
 * the focused one is switched off or covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;
using engine::Vec2;

namespace {

/// A grid of buttons, two rows of three, plus a navigator and a way to tap keys and pad buttons.
///   a b c      (y 800)
///   d e f      (y 300)
struct FocusGrid {
    UiScene ui;
    // Taken from the scene, so ui has to be declared, and with that built, before it.
    engine::FocusNavigator& nav = ui.scene().GetService<engine::FocusNavigator>();
    int clicks[6] = {};
    engine::Button* buttons[6] = {};

    FocusGrid() {
        const char* names = "abcdef";
        for (int i = 0; i < 6; ++i) {
            // Columns are at x = 480, 960 and 1440. The counter is handed over by button, so
            // clicks[i] tells which one was clicked.
            buttons[i] = &ui.MakeButton(std::string(1, names[i]), {480.0f + 480.0f * float(i % 3), i < 3 ? 800.0f : 300.0f},
                                        {300, 150}, clicks[i]);
        }
        ui.drawn.host.Frames(1);
    }
    // Press and release go into the same frame, so a tap shorter than a frame has to count as
    // well.
    void Key(KeyCode key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        ui.drawn.host.Frames(1);
    }
    // Here the press and the release get a frame of their own, unlike in Key.
    void Pad(GamepadButton button) {
        Input::QueueGamepadButton(button, true);
        ui.drawn.host.Frames(1);
        Input::QueueGamepadButton(button, false);
        ui.drawn.host.Frames(1);
    }
    // Gives the button's name, or "-" while nothing has the focus, so a failed check reads as a
    // place in the grid.
    std::string Focused() const { return nav.focused() ? nav.focused()->gameObject().name : "-"; }
};

}  // namespace

TEST(FocusNavigation, TheFirstKeyShowsTheFocusAndArrowsAndTheDpadMoveItToTheNearestButtonThatWay) {
    FocusGrid grid;
    EXPECT_EQ(grid.Focused(), "-") << "no focus before a navigation key";
    grid.Key(KeyCode::DownArrow);
    EXPECT_EQ(grid.Focused(), "a") << "the first key only shows the focus, on the first button in reading order";
    struct Move {
        KeyCode key;
        GamepadButton pad;
        const char* to;
    };
    // One path for both devices, starting at a. The second move right from f stays on f:
    // directions stop at the edge, while Tab wraps round.
    const Move moves[] = {
        {KeyCode::RightArrow, GamepadButton::DpadRight, "b"}, {KeyCode::DownArrow, GamepadButton::DpadDown, "e"},
        {KeyCode::RightArrow, GamepadButton::DpadRight, "f"}, {KeyCode::RightArrow, GamepadButton::DpadRight, "f"},
        {KeyCode::UpArrow, GamepadButton::DpadUp, "c"},       {KeyCode::LeftArrow, GamepadButton::DpadLeft, "b"},
    };
    for (const Move& m : moves) {
        grid.Key(m.key);
        EXPECT_EQ(grid.Focused(), m.to);
    }
    // The same path on the d-pad, from the start again.
    grid.nav.Focus(grid.buttons[0]);
    for (const Move& m : moves) {
        grid.Pad(m.pad);
        EXPECT_EQ(grid.Focused(), m.to);
    }
    grid.Key(KeyCode::Tab);
    EXPECT_EQ(grid.Focused(), "c");
    // Shift stays down over the three Tabs that follow, going from c to b, to a, and round to f.
    // It is released at the end so that it is no longer held.
    Input::QueueKey(KeyCode::LeftShift, true);
    grid.Key(KeyCode::Tab);
    grid.Key(KeyCode::Tab);
    EXPECT_EQ(grid.Focused(), "a");
    grid.Key(KeyCode::Tab);
    EXPECT_EQ(grid.Focused(), "f") << "Shift+Tab from the first wraps round to the last";
    Input::QueueKey(KeyCode::LeftShift, false);
}

TEST(FocusNavigation, ReturnSpaceAndTheAButtonClickTheFocusedButtonOnly) {
    FocusGrid grid;
    grid.nav.Focus(grid.buttons[4]);
    grid.Key(KeyCode::Return);
    grid.Key(KeyCode::Space);
    grid.Pad(GamepadButton::A);
    EXPECT_EQ(grid.clicks[4], 3);
    grid.buttons[4]->SetInteractable(false);
    // In this press the focus leaves the switched-off button for a. The key must not click the new
    // button too, which the last check on clicks[0] makes sure of.
    grid.Key(KeyCode::Return);
    EXPECT_EQ(grid.clicks[4], 3);
    EXPECT_EQ(grid.Focused(), "a") << "a switched-off button loses the focus";
    EXPECT_EQ(grid.clicks[0], 0);
}

TEST(FocusNavigation, APopupOverTheButtonsTakesTheFocusAndThePointerHidesIt) {
    FocusGrid grid;
    grid.nav.Focus(grid.buttons[5]);
    // A panel over the whole canvas with two buttons of its own: only those can be reached.
    engine::GameObject& panel = grid.ui.Panel("popup", {960, 540}, {1920, 1080}, {40, 40, 40});
    int yes = 0, no = 0;
    // The panel is as large as the canvas, so positions inside it are the same as canvas
    // positions.
    grid.ui.MakeButton("yes", {700, 540}, {300, 150}, yes, &panel);
    grid.ui.MakeButton("no", {1220, 540}, {300, 150}, no, &panel);
    grid.ui.drawn.host.Frames(1);
    EXPECT_EQ(grid.Focused(), "yes");
    grid.Key(KeyCode::RightArrow);
    // The upper row of the grid lies in this direction but behind the panel, so the focus has to
    // stay on "no".
    grid.Key(KeyCode::UpArrow);
    EXPECT_EQ(grid.Focused(), "no") << "nothing behind the panel is reachable";
    grid.Key(KeyCode::Return);
    EXPECT_EQ(no, 1);
    // Closing the popup does not bring back f, which had the focus before; it starts again at the
    // first button.
    panel.SetActive(false);
    grid.ui.drawn.host.Frames(1);
    EXPECT_EQ(grid.Focused(), "a");

    // (100, 100) is outside every button, so it is the pointer press itself that hides the focus,
    // not a click.
    grid.ui.Tap({100, 100});
    EXPECT_EQ(grid.Focused(), "-");
    grid.nav.Focus(grid.buttons[1]);
    grid.nav.SetEnabled(false);
    grid.Key(KeyCode::Return);
    EXPECT_EQ(grid.clicks[1], 0) << "switched off, the keys are the game's";
    EXPECT_EQ(grid.Focused(), "-");
}

TEST(FocusNavigation, AFrameIsDrawnRoundTheFocusedButton) {
    FocusGrid grid;
    grid.nav.frameColor = engine::Color::FromBytes(255, 0, 255);
    grid.ui.drawn.Draw();
    // Read before anything has the focus, to compare with the neighbour's surroundings later. The
    // button's top edge is at 800 + 75, and 8 units more is just outside it.
    const Rgb background = grid.ui.PixelAt({480, 800 + 75 + 8});
    grid.nav.Focus(grid.buttons[0]);
    grid.ui.drawn.Draw();
    // Just above the button's top edge, within the frame's width.
    EXPECT_EQ(grid.ui.PixelAt({480, 800 + 75 + 8}), (Rgb{255, 0, 255}));
    EXPECT_EQ(grid.ui.PixelAt({480 + 480, 800 + 75 + 8}), background) << "no frame round the others";
    EXPECT_EQ(grid.ui.PixelAt({480, 800}), (Rgb{255, 255, 255})) << "the button itself is not covered";
}

TEST(FocusNavigation, ALeftStickPushMovesTheFocusOncePerPush) {
    FocusGrid grid;
    grid.nav.Focus(grid.buttons[0]);
    // An axis keeps its value until the next one is queued, so the stick stays tilted for all the
    // frames run here.
    const auto tilt = [&](float x, float y, int frames) {
        Input::QueueGamepadAxis(engine::GamepadAxis::LeftX, x);
        Input::QueueGamepadAxis(engine::GamepadAxis::LeftY, y);
        grid.ui.drawn.host.Frames(frames);
    };
    // Mostly to the right with a little upward drift: the stronger axis decides, and ten frames
    // must not carry the focus on to c.
    tilt(0.9f, 0.2f, 10);
    EXPECT_EQ(grid.Focused(), "b") << "held for ten frames, pushed once";
    tilt(0.3f, 0.0f, 1);
    EXPECT_EQ(grid.Focused(), "b") << "a small tilt is no push";
    // Back to the centre before the next push, so that it counts as a new one.
    tilt(0.0f, 0.0f, 1);
    // Negative y is down, which leads from b to e.
    tilt(0.2f, -0.8f, 1);
    EXPECT_EQ(grid.Focused(), "e");
}

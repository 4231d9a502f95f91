#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/physics/BoxCollider2D.h"

namespace {

/// Counts OnMouseDown calls on its object.
class PressCounter : public engine::Component {
public:
    explicit PressCounter(int& presses) : m_presses(presses) {}
    void OnMouseDown() override { ++m_presses; }

private:
    int& m_presses;
};

/// A letterboxed camera, and a 4 x 4 m touch area at the world's centre with two counting components.
class TouchArea : public ::testing::Test {
protected:
    TouchArea() : ui(468, 216) {  // 19.5:9: bars of 42 pixels left and right
        ui.drawn.camera->SetLetterboxAspect(16.0f / 9.0f);
        ui.canvas->worldCamera = ui.drawn.camera;
        engine::GameObject& area = ui.scene().CreateObject("touch area");
        area.AddComponent<engine::BoxCollider2D>(engine::Vec2{4, 4});
        area.AddComponent<PressCounter>(first);
        area.AddComponent<PressCounter>(second);
    }
    ~TouchArea() override { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    /// Taps at a world point, through the camera.
    void TapWorld(engine::Vec2 world) {
        ui.pointer.Tap(ui.drawn.camera->WorldToScreenPoint({world, 0}).xy());
        ui.drawn.host.Frames(1);
    }

    UiScene ui;
    int first = 0, second = 0;
};

}  // namespace

TEST_F(TouchArea, APressOnTheColliderReachesEveryComponentOfItsObjectOnce) {
    TapWorld({1, -1});
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    TapWorld({5, 0});
    EXPECT_EQ(first, 1);
}

TEST_F(TouchArea, AButtonOverTheColliderTakesThePressAndTheColliderGetsNone) {
    int clicks = 0;
    ui.MakeButton("pause", {960, 540}, {200, 200}, clicks);  // the canvas centre is the world's centre
    TapWorld({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // Beside the button but still on the collider, the world gets the press.
    TapWorld({1.5f, 1.5f});
    EXPECT_EQ(first, 1);
}

TEST_F(TouchArea, AnOpenPopupPanelShieldsTheWorldAndAPressOnALetterboxBarHitsNothing) {
    engine::GameObject& popup = ui.Panel("popup", {960, 540}, {1920, 1080}, {0, 0, 0});
    TapWorld({0, 0});
    EXPECT_EQ(first, 0);
    popup.SetActive(false);
    // Zoomed in, the 4 m area covers the whole view and the world behind the bars: a press on a bar
    // would land on it if the bars were part of the view.
    ui.drawn.camera->orthographicSize = 1.0f;
    ui.pointer.Tap({10, 108});
    ui.drawn.host.Frames(1);
    EXPECT_EQ(first, 0);
    TapWorld({0, 0});
    EXPECT_EQ(first, 1);
}

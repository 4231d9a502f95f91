#pragma once
// A canvas over the whole screen with helpers to build elements and press on them.
#include <gtest/gtest.h>

#include <string>

#include "../render/DrawnScene.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

/// An element pinned by its centre to a canvas point (canvas units), of the given size.
inline engine::RectTransform& PlaceElement(engine::GameObject& object, engine::Vec2 centre, engine::Vec2 size) {
    engine::RectTransform& rt = engine::RectTransform::Of(object);
    rt.PinTo({0, 0}, centre, size);
    rt.pivot = {0.5f, 0.5f};
    return rt;
}

class UiScene {
public:
    /// Drawn off-screen at this size; the canvas fills it (1920 x 1080 units at 16:9).
    explicit UiScene(int width = 384, int height = 216) : drawn(width, height), pointer(drawn.host.scene()) {
        ui = &drawn.host.scene().GetService<engine::UiSystem>();
        engine::GameObject& root = scene().CreateObject("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
    }

    engine::Scene& scene() { return drawn.host.scene(); }

    engine::GameObject& Panel(const std::string& name, engine::Vec2 centre, engine::Vec2 size, Rgb colour,
                              engine::GameObject* parent = nullptr) {
        engine::GameObject& object = scene().CreateObject(name, parent ? parent : &canvas->gameObject());
        PlaceElement(object, centre, size);
        object.AddComponent<engine::Image>().color = engine::Color::FromBytes(colour.r, colour.g, colour.b);
        return object;
    }
    engine::Button& MakeButton(const std::string& name, engine::Vec2 centre, engine::Vec2 size, int& clicks,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Panel(name, centre, size, {255, 255, 255}, parent);
        auto& button = object.AddComponent<engine::Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    /// The screen point (pixels, origin bottom-left) of a canvas point.
    engine::Vec2 ScreenOf(engine::Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    /// SDL pixel of a canvas point in the drawn frame.
    Rgb PixelAt(engine::Vec2 canvasPoint) const {
        const engine::Vec2 s = ScreenOf(canvasPoint);
        return drawn.At(int(s.x), engine::Screen::height() - 1 - int(s.y));
    }
    void Tap(engine::Vec2 canvasPoint) {
        pointer.Tap(ScreenOf(canvasPoint));
        drawn.host.Frames(1);
    }

    DrawnScene drawn;
    engine::ScriptedPointer pointer;
    engine::UiSystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace engine

/// Small builders for the game's UI trees, so every screen lays itself out the same way: an element
/// is pinned at an anchor of its parent with a size, in 1920 x 1080 reference units.
namespace UiFactory {

struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{0, 0};
    engine::Vec2 size{100, 100};
};

/// An empty element pinned in its parent.
engine::GameObject& Element(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place);
/// An element that fills its parent.
engine::GameObject& Filling(engine::Scene& scene, engine::GameObject& parent, std::string name);
/// An image of a sprite (or a flat colour when the path is empty).
engine::Image& Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                       std::string_view spritePath, engine::Color color = engine::Color::white());
engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                    std::string text, int fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::white());
/// A button with its picture and an optional caption.
engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                       std::string_view spritePath, std::string caption = {}, int fontSize = 40);
/// The close cross of a framed window of this size, in its top-right corner and clear of the corner
/// stud: the panel art stretches with the window, its studs a twentieth of its width and a fifteenth
/// of its height in from the corners, so a fixed offset would sit on the stud of larger windows.
engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& window, engine::Vec2 windowSize, std::string name = "Close");

}  // namespace UiFactory

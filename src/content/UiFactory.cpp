/*
 * Small building blocks for interface objects, each made from the one before: Element places an
 * empty object, Picture and Label add a component to it, and Button puts a clickable component on
 * a picture with a label inside. The functions return references to what they add, so callers can
 * adjust it further; the objects themselves are created through the scene.
 */
#include "content/UiFactory.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace UiFactory {

engine::GameObject& Element(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    engine::RectTransform::Of(object).PinTo(place.anchor, place.position, place.size);
    return object;
}

// Follows the parent's size instead of having one of its own, which suits backdrops and covers.
engine::GameObject& Filling(engine::Scene& scene, engine::GameObject& parent, std::string name) {
    engine::GameObject& object = scene.CreateObject(std::move(name), &parent);
    engine::RectTransform::Of(object).StretchToParent();
    return object;
}

engine::Image& Picture(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                       std::string_view spritePath, engine::Color color) {
    auto& image = Element(scene, parent, std::move(name), place).AddComponent<engine::Image>();
    // With an empty path no sprite is looked up and the image keeps its default one.
    if (!spritePath.empty()) image.sprite = engine::SpriteLibrary::Get(spritePath);
    image.color = color;
    return image;
}

engine::Text& Label(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                    std::string text, int fontSize, engine::TextAnchor alignment, engine::Color color) {
    auto& label = Element(scene, parent, std::move(name), place).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = color;
    return label;
}

engine::Button& Button(engine::Scene& scene, engine::GameObject& parent, std::string name, const Place& place,
                       std::string_view spritePath, std::string caption, int fontSize) {
    engine::Image& picture = Picture(scene, parent, std::move(name), place, spritePath);
    engine::GameObject& object = picture.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    if (!caption.empty()) {
        // The caption is a child with the button's own size, centred on it, so its text is aligned
        // within the whole button. An empty caption creates no child.
        Label(scene, object, "Caption", {{0.5f, 0.5f}, {0, 0}, place.size}, std::move(caption), fontSize);
    }
    return button;
}

engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& window, engine::Vec2 windowSize, std::string name) {
    constexpr engine::Vec2 kSize{84, 84};
    // Beyond the stud by its radius and a gap, inwards along both edges.
    constexpr float kStudClearance = 26.0f;
    // The stud's place scales with the window: for 1300 by 760 it is 65 and about 50.7 in from the
    // top right corner, which puts the button at -91 and about -38.7.
    const engine::Vec2 stud{windowSize.x / 20.0f, windowSize.y / 15.0f};
    return Button(scene, window, std::move(name), {{1, 1}, {-stud.x - kStudClearance, -stud.y + 12}, kSize}, "sprites/ui/icon_close.svg");
}

}  // namespace UiFactory

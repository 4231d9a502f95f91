#include "engine/ui/SpriteProperty.h"

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

/// The sprite slot of an object: its SpriteRenderer's, else its Image's; nullptr when it has neither.
SpritePtr* SpriteSlot(GameObject& object) {
    if (auto* renderer = object.GetComponent<SpriteRenderer>()) return &renderer->sprite;
    if (auto* image = object.GetComponent<Image>()) return &image->sprite;
    return nullptr;
}

}  // namespace

void SpriteProperty::Register(Scene& scene) {
    scene.GetService<AnimatorSystem>().RegisterStringProperty(
        kName, {[](GameObject& object) {
                    const SpritePtr* slot = SpriteSlot(object);
                    return slot ? SpriteLibrary::PathOf(slot->get()) : std::string();
                },
                [](GameObject& object, std::string_view path) {
                    // An empty key clears the sprite (a part that disappears in a pose).
                    if (SpritePtr* slot = SpriteSlot(object)) *slot = path.empty() ? nullptr : SpriteLibrary::Get(path);
                }});
}

}  // namespace engine

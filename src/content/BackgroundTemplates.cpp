/*
 * Registers one builder per background under its resource name. Nothing is created at
 * registration: a builder runs when its template is built, and then makes a root with the scenery
 * sprite and a child for each entry of kClouds.
 */
#include "content/BackgroundTemplates.h"

#include <string>

#include "battle/flow/Cloud.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

using engine::SpriteLibrary;

namespace {

// Indices run from 0 to 9, and each needs its own bg_<index>.svg.
constexpr int kBackgrounds = 10;
/// Behind everything else in the battle.
constexpr int kBackgroundOrder = -100;
// Above the scenery's -100, so the clouds are drawn over it, yet still below order 0.
constexpr int kCloudOrder = -90;

struct CloudPlace {
    float x, y;
    int sprite;
};
// Positions are relative to the background's root; the last number picks the cloud_<n>.svg image.
constexpr CloudPlace kClouds[] = {{-7.0f, 4.6f, 1}, {2.5f, 5.4f, 2}, {8.0f, 3.8f, 3}};

engine::GameObject& BuildBackground(engine::Scene& scene, int index) {
    engine::GameObject& root = scene.CreateObject("bg_" + std::to_string(index));
    auto& scenery = root.AddComponent<engine::SpriteRenderer>(SpriteLibrary::Get("sprites/bgs/bg_" + std::to_string(index) + ".svg"));
    scenery.sortingOrder = kBackgroundOrder;
    for (const CloudPlace& place : kClouds) {
        engine::GameObject& cloud = scene.CreateObject("cloud", &root);
        cloud.transform.SetLocalPosition({place.x, place.y, 0});
        auto& sprite = cloud.AddComponent<engine::SpriteRenderer>(SpriteLibrary::Get("sprites/bgs/cloud_" + std::to_string(place.sprite) + ".svg"));
        sprite.sortingOrder = kCloudOrder;
        sprite.color.a = 0.9f;
        cloud.AddComponent<Cloud>();
    }
    return root;
}

}  // namespace

void RegisterBackgroundTemplates() {
    for (int i = 0; i < kBackgrounds; ++i) {
        // The index is captured by value because the builder runs after this loop has ended.
        engine::Resources::Register("Bgs/bg_" + std::to_string(i), [i](engine::Scene& scene) -> engine::GameObject& {
            return BuildBackground(scene, i);
        });
    }
}

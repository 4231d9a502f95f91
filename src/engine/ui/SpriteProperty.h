#pragma once

namespace engine {

class Scene;

/// Lets animation clips switch sprites: registers the keyed property "sprite" (a sprite's asset
/// path, see SpriteLibrary) with the scene's animators. It sets the SpriteRenderer of the keyed
/// child, or its UI Image when it has no SpriteRenderer. Register before animated objects are made;
/// the program does so at start-up.
class SpriteProperty {
public:
    static constexpr const char* kName = "sprite";
    static void Register(Scene& scene);
};

}  // namespace engine

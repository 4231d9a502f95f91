#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"

namespace engine {

class Animator;
class GameObject;

/// How animators read and write a keyed text property of a child. The animation library knows no
/// sprites: whoever draws them registers "sprite" once per scene, for example
///     scene.GetService<AnimatorSystem>().RegisterStringProperty("sprite", {
///         [](GameObject& o) { return current sprite path of o's SpriteRenderer; },
///         [](GameObject& o, std::string_view path) { load path into o's SpriteRenderer; }});
/// `set` runs only when the keyed value changes; `get` (optional) reads the value a child had before
/// any animation, which states that do not key it put back.
struct StringPropertyAccessor {
    std::function<std::string(GameObject&)> get;
    std::function<void(GameObject&, std::string_view)> set;
};

/// Advances every active, enabled Animator of the scene once per frame, at the end of frame step 6,
/// by the frame's scaled time (time scale 0 freezes them), or by real time for animators in
/// UnscaledTime mode. Reached with scene.GetService<AnimatorSystem>().
class AnimatorSystem : public SceneService {
public:
    explicit AnimatorSystem(Scene& scene) : SceneService(scene) {}

    void OnAnimate() override;

    /// Replaces any accessor registered under that name. Animators bind accessors when they are
    /// enabled, so register before the animated objects are made.
    void RegisterStringProperty(std::string name, StringPropertyAccessor accessor);
    /// The accessor of that name, or nullptr; it stays valid for the life of the system.
    const StringPropertyAccessor* FindStringProperty(std::string_view name) const;

private:
    friend class Animator;

    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Ref<Animator>> m_animators;
    std::map<std::string, StringPropertyAccessor, std::less<>> m_stringProperties;
};

}  // namespace engine

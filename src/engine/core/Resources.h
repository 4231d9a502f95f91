#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

/// Builds a fresh object tree in the scene and returns its root. Templates are code plus data: the
/// builder reads what it needs from assets, there is no cloning of live objects.
using TemplateBuilder = std::function<GameObject&(Scene&)>;

struct Template {
    std::string path;
    TemplateBuilder build;
};

/// The named templates of the game ("Levels/Level_7", "Bgs/bg_2", "Prefabs/Arrow/weapon_3").
class Resources {
public:
    /// Registers (or replaces) the template under this asset path.
    static void Register(std::string path, TemplateBuilder build);
    /// The template under this path, or nullptr when none is registered.
    static const Template* Load(std::string_view path);
    static void Unregister(std::string_view path);
    static void Clear();
    static std::vector<std::string> Paths();
};

}  // namespace engine

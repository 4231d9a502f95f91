#pragma once
#include <string>

namespace engine {

class Scene;

/// Writes the scene as it stands to a PNG: the picture the last frame's drawing step makes. Works
/// with a window and headless (where it draws once, off-screen, at the screen's size).
class Screenshot {
public:
    /// False with error naming the path and the reason when the picture cannot be made or written.
    static bool Write(Scene& scene, const std::string& path, std::string* error);
};

}  // namespace engine

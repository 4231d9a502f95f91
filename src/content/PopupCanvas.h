#pragma once

namespace engine {
class Scene;
}

/// Creates the long-lived popup manager with its canvas and one popup object per popup, each a
/// full-screen panel that takes every press while it shows. Popups fill in their own content.
void CreatePopupManager(engine::Scene& scene);

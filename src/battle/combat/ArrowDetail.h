#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

/// The sprite a projectile leaves stuck in the body part it struck (the pool `arrow_detail`). It
/// rides along with that part, ragdoll fall included, until its own timer puts it back in the pool.
class ArrowDetail : public engine::Component {
public:
    /// The renderer that shows the stuck sprite; set by the template.
    engine::Ref<engine::SpriteRenderer> _thisSpriteRenderder;

    void SetSprite(engine::SpritePtr _sprite);
    /// Sorting order of the renderer; the projectile puts the stuck sprite behind the body (-20).
    void SetOrderLayer(int _order);
};

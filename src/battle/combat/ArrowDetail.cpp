/*
 * Both setters forward to the renderer and do nothing while none is set.
 */
#include "battle/combat/ArrowDetail.h"

#include "engine/render/SpriteRenderer.h"

void ArrowDetail::SetSprite(engine::SpritePtr _sprite) {
    if (_thisSpriteRenderder) _thisSpriteRenderder->sprite = std::move(_sprite);
}

void ArrowDetail::SetOrderLayer(int _order) {
    if (_thisSpriteRenderder) _thisSpriteRenderder->sortingOrder = _order;
}

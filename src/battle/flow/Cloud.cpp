/*
 * Start draws a speed and size and fixes both ends of the path at the cloud's starting height;
 * Update then advances vCurrentPos and writes it to the transform, overwriting any position set
 * elsewhere.
 */
#include "battle/flow/Cloud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
/// Moves from toward to by at most maxStep, landing on it exactly when it is within reach.
engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
    const engine::Vec2 delta = to - from;
    const float distance = delta.Length();
    if (distance <= maxStep || distance == 0.0f) return to;
    return from + delta / distance * maxStep;
}
}  // namespace

void Cloud::Start() {
    fSpeed = engine::Random::Range(0.1f, 0.5f);
    const float scale = engine::Random::Range(0.5f, 2.5f);
    transform().SetLocalScale({scale, scale, scale});
    vCurrentPos = transform().position();
    vTargetPos = {-12.0f, vCurrentPos.y, 0.0f};
    vOriginalPos = {12.0f, vCurrentPos.y, 0.0f};
}

void Cloud::Update() {
    vCurrentPos = engine::Vec3(MoveTowards(vCurrentPos.xy(), vTargetPos.xy(), fSpeed * engine::Time::deltaTime), 0.0f);
    // The exact comparison can succeed because MoveTowards returns the target itself on the last
    // step, and both z values are 0.
    if (vCurrentPos == vTargetPos) vCurrentPos = vOriginalPos;
    transform().SetPosition(vCurrentPos);
}

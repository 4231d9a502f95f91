#pragma once

namespace engine {
class FrameLoop;
class Scene;
}  // namespace engine

/// The menu with the shop open ("shop"), the sandbox store asking to confirm a coin pack
/// ("purchase"), or the house rewarded card counting down over the gifts ("rewarded").
void StageStore(engine::Scene& scene, engine::FrameLoop& loop, const char* what);

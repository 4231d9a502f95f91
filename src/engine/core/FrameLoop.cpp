#include "engine/core/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

void FrameLoop::RunFrame(double realSeconds) {
    Scene& scene = m_scene;
    scene.ApplyPendingLoad();
    Time::BeginFrame(realSeconds);
    // Services are looked up per step: one may be created by a handler halfway through the frame.
    for (size_t i = 0; i < scene.services().size(); ++i) scene.services()[i]->OnInput();
    scene.RunStarts();
    for (size_t i = 0; i < scene.services().size(); ++i) scene.services()[i]->OnPhysics();
    for (size_t i = 0; i < scene.services().size(); ++i) scene.services()[i]->OnPointerPress();
    scene.RunUpdates();
    scene.RunScheduledCalls();
    scene.RunSequences();
    scene.RunStarts();
    for (size_t i = 0; i < scene.services().size(); ++i) scene.services()[i]->OnAnimate();
    scene.FlushDestroys();
    for (size_t i = 0; i < scene.services().size(); ++i) scene.services()[i]->OnRender();
}

}  // namespace engine

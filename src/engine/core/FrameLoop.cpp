#include "engine/core/FrameLoop.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
FrameLoop::Pacer* g_pacer = nullptr;
}

void FrameLoop::SetPacer(Pacer* pacer) { g_pacer = pacer; }

void FrameLoop::RunFrame(double realSeconds) {
    const int frames = g_pacer ? g_pacer->FramesThisTick() : 1;
    for (int i = 0; i < frames; ++i) Simulate(realSeconds);
    for (size_t i = 0; i < m_scene.services().size(); ++i) m_scene.services()[i]->OnRender();
}

void FrameLoop::Simulate(double runnerSeconds) {
    Scene& scene = m_scene;
    scene.ApplyPendingLoad();
    // Asked after the load: a pacer may start or stop with the scene just built.
    Time::BeginFrame(g_pacer ? g_pacer->Step(runnerSeconds) : runnerSeconds);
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
}

}  // namespace engine

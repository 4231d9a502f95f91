#include "engine/core/FrameLoop.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
FrameLoop::Pacer* g_pacer = nullptr;

/// Calls one hook of every service that may do something in it, by ascending Order(). Services are
/// looked up per step: one may be created by a handler halfway through the frame.
template <ServiceHook hook, void (SceneService::*call)()>
void RunHook(const Scene& scene) {
    const std::vector<SceneService*>& services = scene.services();
    for (size_t i = 0; i < services.size(); ++i) {
        if (!services[i]->IsIdle(hook)) (services[i]->*call)();
    }
}
}  // namespace

void FrameLoop::SetPacer(Pacer* pacer) { g_pacer = pacer; }

void FrameLoop::RunFrame(double realSeconds) {
    const int frames = g_pacer ? g_pacer->FramesThisTick() : 1;
    for (int i = 0; i < frames; ++i) Simulate(realSeconds);
    RunHook<ServiceHook::Render, &SceneService::OnRender>(m_scene);
}

void FrameLoop::Simulate(double runnerSeconds) {
    Scene& scene = m_scene;
    scene.ApplyPendingLoad();
    // Asked after the load: a pacer may start or stop with the scene just built.
    Time::BeginFrame(g_pacer ? g_pacer->Step(runnerSeconds) : runnerSeconds);
    RunHook<ServiceHook::Input, &SceneService::OnInput>(scene);
    scene.RunStarts();
    RunHook<ServiceHook::Physics, &SceneService::OnPhysics>(scene);
    RunHook<ServiceHook::PointerPress, &SceneService::OnPointerPress>(scene);
    scene.RunUpdates();
    scene.RunScheduledCalls();
    scene.RunSequences();
    scene.RunStarts();
    RunHook<ServiceHook::Animate, &SceneService::OnAnimate>(scene);
    scene.FlushDestroys();
}

}  // namespace engine

#include "engine/app/HeadlessRunner.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

std::int64_t HeadlessRunner::Run(std::optional<std::int64_t> maxFrames) {
    std::int64_t frames = 0;
    while (!Application::IsQuitRequested() && (!maxFrames || frames < *maxFrames)) {
        // Virtual frames outrun the network: while an exchange is in flight each frame waits for it
        // up to one frame of wall clock, so game time cannot race past a reply's time-outs.
        if (Http* http = m_loop.scene().FindService<Http>()) http->Wait(kFrameSeconds);
        m_loop.RunFrame(kFrameSeconds);
        PlayerPrefs::SaveIfChanged();
        ++frames;
    }
    return frames;
}

}  // namespace engine

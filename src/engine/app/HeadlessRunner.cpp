#include "engine/app/HeadlessRunner.h"

#include "engine/core/FrameLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

std::int64_t HeadlessRunner::Run(std::optional<std::int64_t> maxFrames) {
    std::int64_t frames = 0;
    while (!Application::IsQuitRequested() && (!maxFrames || frames < *maxFrames)) {
        m_loop.RunFrame(kFrameSeconds);
        PlayerPrefs::SaveIfChanged();
        ++frames;
    }
    return frames;
}

}  // namespace engine

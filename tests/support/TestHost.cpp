#include "TestHost.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"

TestHost::TestHost() {
    // Unless the caller chose otherwise: tests need neither a display nor a sound card.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/arcfall-test-XXXXXX";
    m_dataDir = ::mkdtemp(pattern);
    engine::Paths::SetDataDirOverride(m_dataDir);
    engine::PlayerPrefs::Unload();
    engine::SaveProblem::Reset();
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Application::ClearQuitRequest();
    engine::Log::SetStandardErrorEnabled(false);
    engine::Log::DisableAllChannels();
    m_sink = engine::Log::AddSink([this](engine::LogLevel, std::string_view, std::string_view text) {
        m_log.emplace_back(text);
    });
    m_scene = std::make_unique<engine::Scene>();
    m_loop = std::make_unique<engine::FrameLoop>(*m_scene);
}

TestHost::~TestHost() {
    m_loop.reset();
    m_scene.reset();
    engine::Log::RemoveSink(m_sink);
    engine::Log::SetStandardErrorEnabled(true);
    engine::PlayerPrefs::Unload();
    engine::Paths::SetDataDirOverride({});
    engine::Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

void TestHost::Frames(int n, double realSeconds) {
    for (int i = 0; i < n; ++i) m_loop->RunFrame(realSeconds);
}

void TestHost::Seconds(double realSeconds) { Frames(int(std::llround(realSeconds / kFrame))); }

bool TestHost::LogContains(std::string_view text) const { return LogCount(text) > 0; }

int TestHost::LogCount(std::string_view text) const {
    int n = 0;
    for (const auto& line : m_log) {
        if (line.find(text) != std::string::npos) ++n;
    }
    return n;
}

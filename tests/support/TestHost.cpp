#include "TestHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Config.h"
#include "engine/platform/Http.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/SaveProblem.h"
#include "engine/render/SpriteLibrary.h"

TestHost::TestHost() {
    // Unless the caller chose otherwise: tests need neither a display nor a sound card.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    char pattern[] = "/tmp/arcfall-test-XXXXXX";
    m_dataDir = ::mkdtemp(pattern);
    engine::Paths::SetDataDirOverride(m_dataDir);
    engine::SpriteLibrary::SetRoot(engine::Paths::AssetsDir());
    // A test that would reach the network fails at once, with the host it tried in its log.
    engine::Http::SetLoopbackOnly(true);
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

std::string TestHost::ClosedLoopbackUrl(std::string_view path) {
    // Bound for the life of the process and never listened on, so no other program can take the
    // port and the kernel refuses every connection to it.
    static const int port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "no loopback port could be held closed";
            return 1;
        }
        return int(ntohs(address.sin_port));
    }();
    return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

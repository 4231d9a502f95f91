#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

/// A headless program for tests: a fresh scene and frame loop, a clock at zero, a seeded random
/// generator, a private data folder, and the log captured instead of printed.
class TestHost {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    TestHost();
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    engine::Scene& scene() { return *m_scene; }
    engine::FrameLoop& loop() { return *m_loop; }

    /// Runs n frames of realSeconds each.
    void Frames(int n, double realSeconds = kFrame);
    /// Runs 1/60 s frames until this much real time has passed (game time too at time scale 1).
    void Seconds(double realSeconds);

    const std::vector<std::string>& logLines() const { return m_log; }
    bool LogContains(std::string_view text) const;
    int LogCount(std::string_view text) const;
    void ClearLog() { m_log.clear(); }
    const std::string& dataDir() const { return m_dataDir; }

    /// http://127.0.0.1:PORT followed by path, on a port this process holds bound and never listens
    /// on: every connection to it is refused at once, so it stands for a service that is down.
    static std::string ClosedLoopbackUrl(std::string_view path = {});

private:
    std::string m_dataDir;
    int m_sink = 0;
    std::vector<std::string> m_log;
    std::unique_ptr<engine::Scene> m_scene;
    std::unique_ptr<engine::FrameLoop> m_loop;
};

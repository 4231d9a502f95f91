#pragma once
// The installed game for a benchmark: its own data folder under the system's temporary folder (gone
// when the game is), the shipped assets and configuration, the game installed into a fresh scene, and
// optionally drawing on SDL's software renderer at 1280 x 720.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/Game.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Config.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"

class BenchGame {
public:
    /// On failure the benchmark is skipped with the reason and ready() is false.
    BenchGame(benchmark::State& state, const std::string& folder, bool draw) : m_data(folder) {
        std::string error;
        if (!engine::Config::Load(engine::Paths::AssetsDir() + "/config.json", "", &error) || !InstallGame(m_scene, &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (draw) {
            auto& renderer = m_scene.GetService<engine::Renderer>();
            renderer.UseSoftware(1280, 720);
            renderer.SetDrawPolicy(engine::Renderer::DrawPolicy::EveryFrame);
        }
        m_ready = true;
    }

    bool ready() const { return m_ready; }
    engine::Scene& scene() { return m_scene; }
    void RunFrame() { m_loop.RunFrame(1.0 / 60.0); }

private:
    /// Made before the scene and removed after it: the scene saves into it as it ends.
    struct DataFolder {
        explicit DataFolder(const std::string& name) : path(std::filesystem::temp_directory_path() / name) {
            engine::Log::SetStandardErrorEnabled(false);
            std::filesystem::create_directories(path);
            engine::Paths::SetDataDirOverride(path.string());
            engine::Paths::SetAssetsDir(ARCFALL_SOURCE_DIR "/assets");
            engine::Time::Reset();
        }
        ~DataFolder() { std::filesystem::remove_all(path); }
        std::filesystem::path path;
    };

    DataFolder m_data;
    engine::Scene m_scene;
    engine::FrameLoop m_loop{m_scene};
    bool m_ready = false;
};

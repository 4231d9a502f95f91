#pragma once
#include <chrono>
#include <functional>

#include "../flow/BattleHost.h"
#include "AccountSimProcess.h"
#include "data/TheDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "online/ApiManager.h"

/// The game as the program starts it, configured for a local account service started for the test,
/// with short time-outs so a silent service fails the exchange in a second.
struct OnlineGame : GameInstall {
    AccountSimProcess sim;

    explicit OnlineGame(const nlohmann::json& fixture = AccountFixture()) : sim(fixture) {
        EXPECT_TRUE(sim.running());
        engine::Config::Override("accountServiceUrl", sim.BaseUrl());
        engine::Config::Override("accountConnectTimeoutSeconds", "1");
        engine::Config::Override("accountTimeoutSeconds", "1");
    }

    engine::Http& http() { return host.scene().GetService<engine::Http>(); }
    ApiManager& api() { return *ApiManager::Instance; }
    ThePlayerData& player() { return TheDataManager::Instance->THE_DATA_PLAYER; }

    /// Runs frames as the headless program does (each waits on the network up to a frame) until the
    /// condition holds; false if it still does not after wallSeconds of real time.
    bool RunUntil(const std::function<bool()>& condition, double wallSeconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            http().Wait(TestHost::kFrame);
            host.Frames(1);
        }
        return true;
    }
    /// Runs frames until every exchange in flight has ended and their sequences have resumed.
    bool Settle() {
        const bool ended = RunUntil([&] { return http().inFlight() == 0; });
        host.Frames(1);
        return ended;
    }
    /// The game's first frames: the marketplace query at start has ended.
    void Start() {
        host.Frames(1);
        EXPECT_TRUE(Settle());
    }
    void Link(const std::string& account) {
        engine::PlayerPrefs::SetString("Wallet", account);
    }
};

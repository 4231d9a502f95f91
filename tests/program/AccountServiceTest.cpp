#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "AccountSimProcess.h"
#include "ProgramRun.h"

namespace {

nlohmann::json SettingsIn(const std::string& dataDir) {
    std::ifstream file(dataDir + "/settings.json");
    std::stringstream text;
    text << file.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(ProgramAccountService, AccountUrlFlagReachesTheLocalServiceAndStoresItsMarketplaceLink) {
    AccountSimProcess sim(AccountFixture());
    ASSERT_TRUE(sim.running());
    const std::string data = FreshDataDir();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "240", "--data-dir", data, "--account-url", sim.BaseUrl()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SettingsIn(data).value("MarketplaceLink", ""), "https://market.example/arcfall");
    EXPECT_EQ(sim.CountRequests("/api/v1/getMarketplaceLink"), 1);
    std::filesystem::remove_all(data);
}

TEST(ProgramAccountService, PlainHttpToAnotherHostIsRefusedAndTheGameRunsOn) {
    const std::string data = FreshDataDir();
    const ProgramRun run =
        RunArcfall({"--headless", "--frames", "60", "--data-dir", data, "--account-url", "http://account.example/api/v1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("is refused"), std::string::npos) << run.err;
    EXPECT_FALSE(SettingsIn(data).contains("MarketplaceLink"));
    std::filesystem::remove_all(data);
}

}  // namespace

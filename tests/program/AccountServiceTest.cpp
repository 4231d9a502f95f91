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
    // With exceptions turned off, a missing or damaged file gives a discarded value. Calling
    // value() on that throws, so the test fails instead of quietly reading the default.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST(ProgramAccountService, AccountUrlFlagReachesTheLocalServiceAndStoresItsMarketplaceLink) {
    AccountSimProcess sim(AccountFixture());
    ASSERT_TRUE(sim.running());
    const std::string data = FreshDataDir();
    // Naming the service here keeps Offline from putting its closed port in front.
    const ProgramRun run = RunArcfall({"--headless", "--frames", "240", "--data-dir", data, "--account-url", sim.BaseUrl()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(SettingsIn(data).value("MarketplaceLink", ""), "https://market.example/arcfall");
    EXPECT_EQ(sim.CountRequests("/api/v1/getMarketplaceLink"), 1);
    std::filesystem::remove_all(data);
}

TEST(ProgramAccountService, AnUnusableAccountUrlIsRefusedAtStartWithTheUsage) {
    // The second address begins with the loopback digits but is an ordinary host name, so a check
    // of the prefix alone would let it through. The last one has a loopback host but the wrong
    // scheme.
    for (const char* url : {"http://account.example/api/v1", "http://127.0.0.1.example.com/api/v1", "nonsense", "ftp://127.0.0.1/api/v1"}) {
        const std::string data = FreshDataDir();
        const ProgramRun run = RunArcfall({"--headless", "--frames", "60", "--data-dir", data, "--account-url", url});
        EXPECT_EQ(run.exitCode, 2) << url;
        EXPECT_NE(run.err.find(std::string("bad value '") + url + "' for --account-url"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Usage: arcfall"), std::string::npos);
        std::filesystem::remove_all(data);
    }
}

TEST(ProgramAccountService, AnAbsurdExchangeSettingIsRefusedAtStartNamingIt) {
    const struct {
        const char* setting;
        // Held as JSON so that one table can mix numbers and strings. 1e300 is a finite number and
        // 0.05 a positive one, yet both lie outside what is accepted.
        nlohmann::json value;
    } cases[] = {
        {"accountTimeoutSeconds", 1e300},        {"accountTimeoutSeconds", -1},    {"accountTimeoutSeconds", 0.05},
        {"accountConnectTimeoutSeconds", "inf"}, {"accountConnectTimeoutSeconds", "soon"}, {"accountReplyLimitBytes", 0},
    };
    for (const auto& c : cases) {
        const std::string data = FreshDataDir();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the program starts.
        std::ofstream(data + "/config.json") << nlohmann::json{{c.setting, c.value}}.dump();
        const ProgramRun run = RunArcfall({"--headless", "--frames", "10", "--data-dir", data});
        EXPECT_EQ(run.exitCode, 1) << c.setting << " " << c.value;
        EXPECT_NE(run.err.find(std::string("config.json: ") + c.setting + " is "), std::string::npos) << run.err;
        std::filesystem::remove_all(data);
    }
}

TEST(ProgramAccountService, AStoredAccountIdOfSixtyThousandCharactersStillReachesTheMenuAndIsSentWhole) {
    AccountSimProcess sim(AccountFixture());
    const std::string data = FreshDataDir();
    const std::string longId(60000, 'a');
    std::ofstream(data + "/settings.json") << nlohmann::json{{"Wallet", longId}}.dump();
    const ProgramRun run = RunArcfall({"--headless", "--frames", "240", "--data-dir", data, "--account-url", sim.BaseUrl()});
    // The error text is cut short because it might repeat the very long id.
    EXPECT_EQ(run.exitCode, 0) << run.err.substr(0, 2000);
    // The menu's panels ask for a sync as they show, which sends the stored id.
    ASSERT_GE(sim.CountRequests("/api/v1/getAccountInfo"), 1);
    // The count above must come first: with no such request this loop would check nothing and
    // still pass.
    for (const auto& request : sim.Requests()) {
        const std::string sent = nlohmann::json{{"accountId", longId}}.dump();
        if (request["path"] == "/api/v1/getAccountInfo") {
            EXPECT_EQ(request["body"], sent);
        }
    }
    EXPECT_EQ(SettingsIn(data).value("Wallet", ""), longId);
    std::filesystem::remove_all(data);
}

}  // namespace

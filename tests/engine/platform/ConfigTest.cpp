/*
 * Settings are built in layers: a shipped JSON file, a user's overlay on top of it, and single
 * overrides above both. The tests write small files into the host's data folder, load them and
 * read values back, or check the message of a failed load.
 */
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"

using engine::Config;

TEST(Config, UserFileOverlaysTheShippedOneAndFlagsWinOverBoth) {
    TestHost host;
    const std::string shipped = host.dataDir() + "/shipped.json";
    const std::string overlay = host.dataDir() + "/overlay.json";
    engine::WriteFileAtomically(shipped, R"({"buildMode": "Release", "url": "https://a.invalid", "retries": 3})");
    // The overlay names only url, so buildMode and retries must still come from the shipped file.
    engine::WriteFileAtomically(overlay, R"({"url": "https://b.invalid"})");
    std::string error;
    ASSERT_TRUE(Config::Load(shipped, overlay, &error)) << error;
    EXPECT_EQ(Config::GetString("buildMode"), "Release");
    EXPECT_EQ(Config::GetString("url"), "https://b.invalid");
    EXPECT_EQ(Config::GetInt("retries"), 3);
    Config::Override("url", "http://127.0.0.1:9/api/v1");
    EXPECT_EQ(Config::GetString("url"), "http://127.0.0.1:9/api/v1");
    EXPECT_EQ(Config::GetString("missing", "fallback"), "fallback");
    // A missing overlay is no error. Loading also starts afresh: both the earlier overlay's url
    // and the override are gone, and the shipped value shows again.
    ASSERT_TRUE(Config::Load(shipped, host.dataDir() + "/absent.json", &error));
    EXPECT_EQ(Config::GetString("url"), "https://a.invalid");
}

TEST(Config, BadFilesNameTheFileAndWhatIsWrong) {
    TestHost host;
    const std::string good = host.dataDir() + "/good.json";
    const std::string bad = host.dataDir() + "/bad.json";
    const std::string list = host.dataDir() + "/list.json";
    engine::WriteFileAtomically(good, "{}");
    engine::WriteFileAtomically(bad, "{\"a\": ");
    engine::WriteFileAtomically(list, "[]");
    std::string error;
    // The shipped file is required, unlike the overlay, so its absence fails the load.
    EXPECT_FALSE(Config::Load(host.dataDir() + "/none.json", "", &error));
    EXPECT_NE(error.find("none.json: cannot be read"), std::string::npos);
    // The first file is valid here, so the error must name the second.
    EXPECT_FALSE(Config::Load(good, bad, &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos);
    EXPECT_FALSE(Config::Load(list, "", &error));
    EXPECT_NE(error.find("list.json: the top level must be an object"), std::string::npos);
}

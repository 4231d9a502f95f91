#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

using engine::ParseCommandLine;
using engine::ProgramOptions;

namespace {
bool Parse(std::vector<const char*> args, ProgramOptions& options, std::string& error) {
    args.insert(args.begin(), "arcfall");
    return ParseCommandLine(int(args.size()), args.data(), options, error);
}
}  // namespace

TEST(CommandLine, ReadsEveryFlagInBothSpellings) {
    ProgramOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--data-dir=/tmp/d", "--seed", "7", "--log", "level,popup",
                       "--log=net"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.logChannels, (std::vector<std::string>{"level", "popup", "net"}));
}

TEST(CommandLine, UnknownFlagsAndBadValuesAreNamed) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--windowed"}, "unknown option '--windowed'"},
        {{"frames"}, "unknown option 'frames'"},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "0"}, "bad value '0' for --frames"},
        {{"--frames", "12x"}, "bad value '12x' for --frames"},
        {{"--seed", "-1"}, "bad value '-1' for --seed"},
        {{"--log", ","}, "bad value ',' for --log"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--data-dir="}, "bad value '' for --data-dir"},
    };
    for (const auto& [args, expected] : cases) {
        ProgramOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

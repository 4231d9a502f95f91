// Every seed and every input a fuzzer once found, replayed through its target in the ordinary test
// build (and in the sanitizer build, where a memory fault fails the run). A target that breaks one
// of its properties stops the process, so a failure here names the target and the file first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzFolder = fs::path(ARCFALL_SOURCE_DIR) / "tests" / "fuzz";

std::vector<fs::path> InputsOf(const fuzz::Target& target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = kFuzzFolder / kind / target.name;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        }
    }
    return inputs;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzInputs : public ::testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzInputs, EveryKeptInputKeepsTheTargetsProperties) {
    const auto inputs = InputsOf(GetParam());
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name << " under " << kFuzzFolder;
    for (const fs::path& path : inputs) {
        SCOPED_TRACE(path.string());
        std::fprintf(stderr, "%s: %s\n", GetParam().name, path.filename().c_str());
        const auto bytes = Bytes(path);
        GetParam().run(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

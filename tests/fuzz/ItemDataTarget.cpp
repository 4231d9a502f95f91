#include "FuzzTargets.h"

#include <array>

#include "data/GameDataLoader.h"
#include "engine/platform/Files.h"

namespace fuzz {
namespace {

constexpr std::size_t kFileCount = std::size(GameDataLoader::kFiles);

/// For each data file, the records of the other shipped files, so the check of records against
/// each other runs as deep as a real start-up's. Read once: parsing them is most of a run's cost.
const std::array<GameData, kFileCount>& ShippedDataWithout() {
    static const std::array<GameData, kFileCount> without = [] {
        std::array<GameData, kFileCount> data;
        for (std::size_t i = 0; i < kFileCount; ++i) {
            const std::string fileName(GameDataLoader::kFiles[i]);
            const auto text = engine::ReadWholeFile(ARCFALL_SOURCE_DIR "/assets/" + fileName);
            Require(text.has_value(), "the shipped data files can be read");
            std::string error;
            for (std::size_t j = 0; j < kFileCount; ++j) {
                if (j != i) Require(GameDataLoader::ReadText(fileName, *text, data[j], &error), "the shipped data files read");
            }
        }
        return data;
    }();
    return without;
}

}  // namespace

void ItemData(Input input) {
    QuietLog();
    if (input.empty()) return;
    const std::size_t fuzzed = input[0] % kFileCount;
    GameData data = ShippedDataWithout()[fuzzed];
    std::string error;
    const std::string_view fileName = GameDataLoader::kFiles[fuzzed];
    if (!GameDataLoader::ReadText(fileName, TextOf(input.subspan(1)), data, &error)) {
        Require(error.rfind(fileName, 0) == 0, "a refused data file names itself first");
        return;
    }
    if (!GameDataLoader::Check(data, &error)) Require(!error.empty(), "a refused set of records says why");
}

}  // namespace fuzz

#include "FuzzTargets.h"

#include "content/Game.h"
#include "content/LevelTemplates.h"
#include "data/GameDataLoader.h"

namespace fuzz {
namespace {

/// The enemy templates of the shipped data: the ones a level may name.
const std::set<std::string>& ShippedEnemyTemplates() {
    static const std::set<std::string> templates = [] {
        GameData data;
        std::string error;
        Require(GameDataLoader::Load(ARCFALL_SOURCE_DIR "/assets", data, &error), "the shipped data files load");
        return EnemyTemplates(data.catalog);
    }();
    return templates;
}

}  // namespace

void LevelFile(Input input) {
    QuietLog();
    std::string error;
    if (!ReadLevelText(TextOf(input), "levels/Level_1.json", ShippedEnemyTemplates(), &error)) {
        Require(error.rfind("levels/Level_1.json:", 0) == 0, "a refused level names its file");
    }
}

}  // namespace fuzz

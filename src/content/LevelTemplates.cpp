/*
 * Turns the level files into templates in two passes. The first parses and checks each matching
 * file into a plain definition, and the second registers one builder per definition, so an
 * unusable file stops the work before anything is registered. A builder runs later, with the scene
 * it is given, and creates the level object with its waiting enemies. The text check shares the
 * parser with registration, so both accept the same content. Parsing reports trouble by exception,
 * which the two public functions turn into false and a message.
 */
#include "content/LevelTemplates.h"

#include <filesystem>
#include <map>
#include <regex>
#include <vector>

#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheLevel.h"
#include "data/CheckedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"

namespace {

struct LevelDef {
    std::string strName;
    bool isDefaul = false;
    /// Enemy template paths in arrival order.
    std::vector<std::string> enemies;
};

// Checks one level's text and returns its definition. A level marked isDefaul skips the enemy list
// and keeps enemies empty; a level without that field counts as fixed.
LevelDef ParseLevel(std::string_view text, const std::string& fileName, const std::set<std::string>& enemyTemplates) {
    const nlohmann::json document = CheckedJson::ParseDocument(text, fileName);
    CheckedJson root(document, fileName + ":");
    LevelDef level;
    level.strName = root.Text("strName");
    if (document.contains("isDefaul")) level.isDefaul = root.Bool("isDefaul");
    if (!level.isDefaul) {
        for (CheckedJson& enemy : root.Objects("LIST_ENEMY")) {
            std::string templatePath = enemy.Text("template");
            // Compares the exact path text, so a template that exists but is missing from the
            // given set is still refused.
            if (!enemyTemplates.count(templatePath)) {
                enemy.Fail("template", "\"" + templatePath + "\" is not an enemy template of characters.json");
            }
            enemy.Done();
            level.enemies.push_back(std::move(templatePath));
        }
        if (level.enemies.empty()) root.Fail("LIST_ENEMY", "a fixed level needs at least one enemy");
    }
    root.Done();
    return level;
}

LevelDef ReadLevel(const std::string& path, const std::string& fileName, const std::set<std::string>& enemyTemplates) {
    const auto text = engine::ReadWholeFile(path);
    if (!text) throw DataError(fileName + ": cannot be read");
    return ParseLevel(*text, fileName, enemyTemplates);
}

// Builds a level from its definition. Enemies become children of the root in list order, and
// LIST_ENEMY keeps that order for those that have a CharacterBase.
engine::GameObject& BuildLevel(engine::Scene& scene, const std::string& name, const LevelDef& def) {
    engine::GameObject& root = scene.CreateObject(name);
    auto& level = root.AddComponent<TheLevel>();
    level.isDefaul = def.isDefaul;
    level.strName = def.strName;
    for (const std::string& path : def.enemies) {
        const engine::Template* prefab = engine::Resources::Load(path);
        // A template that cannot be loaded costs the level that one enemy, with a warning; the
        // rest are still built.
        if (!prefab) {
            engine::Log::Warning("LEVEL: " + name + ": no template " + path);
            continue;
        }
        engine::GameObject& enemy = scene.Instantiate(*prefab, &root);
        // Waiting enemies stay out of play, and out of sight, until the spawner brings them in.
        enemy.transform.SetPosition(engine::Vec3(TheLevel::HIDE_POS, 0.0f));
        enemy.SetActive(false);
        if (auto* character = enemy.GetComponent<CharacterBase>()) level.LIST_ENEMY.emplace_back(character);
    }
    return root;
}

}  // namespace

bool RegisterLevelTemplates(const std::string& assetsDir, const std::set<std::string>& enemyTemplates, std::string* error) {
    // The whole name must match, so Level_3.json is read while Level_3.json.bak is passed over.
    static const std::regex kLevelFile(R"(Level_([0-9]+|Defaul)\.json)");
    const std::filesystem::path folder = std::filesystem::path(assetsDir) / "levels";
    std::map<std::string, LevelDef> levels;
    try {
        std::error_code ec;
        // With the error code given, a folder that cannot be opened yields no entries instead of
        // throwing, and the check for the random level below then reports the failure.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            const std::string fileName = entry.path().filename().string();
            std::smatch match;
            if (!std::regex_match(fileName, match, kLevelFile)) continue;
            // For example, Level_12.json is stored under "Levels/Level_12", while its error
            // messages say "levels/Level_12.json".
            levels["Levels/Level_" + match[1].str()] = ReadLevel(entry.path().string(), "levels/" + fileName, enemyTemplates);
        }
        if (!levels.count("Levels/Level_Defaul")) throw DataError("levels/Level_Defaul.json: missing: the random level is required");
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    for (auto& [path, def] : levels) {
        const std::string name = path.substr(path.find('/') + 1);
        // The builder owns its name and definition, because the map is gone by the time it runs.
        // The name is the part after the slash, such as "Level_12".
        engine::Resources::Register(path, [name, def = std::move(def)](engine::Scene& scene) -> engine::GameObject& {
            return BuildLevel(scene, name, def);
        });
    }
    return true;
}

bool ReadLevelText(std::string_view text, const std::string& fileName, const std::set<std::string>& enemyTemplates, std::string* error) {
    try {
        // The parsed level is dropped; only whether parsing threw matters here.
        ParseLevel(text, fileName, enemyTemplates);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

#pragma once
#include <string>
#include <string_view>

#include "data/CheckedJson.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"

/// Everything the game reads from its data files at start-up: the data root's asset part and the
/// catalog's lists.
struct GameData {
    TheDataManager::Def dataRoot;
    TheWeaponManager::Def catalog;
};

/// The one checked path from the data files in assets/ to the records: items.json (weapons, hats,
/// shields, armours, supports), characters.json (one record per combatant kind), info.json (game
/// information and the data root's own values) and iap.json (coin packs), plus the build mode
/// setting. Every failure names the file and the field.
class GameDataLoader {
public:
    static constexpr std::string_view kFiles[] = {"items.json", "characters.json", "info.json", "iap.json"};

    /// Reads every data file of the assets folder and the build mode setting, then Check.
    static bool Load(const std::string& assetsDir, GameData& data, std::string* error);
    /// Reads one data file's text into data; fileName (one of kFiles) picks the reader and names the
    /// file in messages.
    static bool ReadText(std::string_view fileName, std::string_view text, GameData& data, std::string* error);
    /// Checks the records against each other: unique keys, one record per support and per combatant
    /// kind, the starting weapon, configured items that exist, and the templates each kind needs.
    static bool Check(const GameData& data, std::string* error);
    /// "Release" or "Debug".
    static bool ReadBuildMode(std::string_view text, TheDataManager::MODE& mode, std::string* error);

private:
    static void ReadItems(CheckedJson& file, TheWeaponManager::Def& catalog);
    static void ReadCharacters(CheckedJson& file, TheWeaponManager::Def& catalog);
    static void ReadInfo(CheckedJson& file, TheDataManager::Def& dataRoot);
    static void ReadIap(CheckedJson& file, TheDataManager::Def& dataRoot);
    static WeaponData ReadWeapon(CheckedJson& json);
    static HatData ReadHat(CheckedJson& json);
    static ShieldData ReadShield(CheckedJson& json);
    static ArmorData ReadArmor(CheckedJson& json);
    static SupportData ReadSupport(CheckedJson& json);
    static CharacterData ReadCharacter(CheckedJson& json);
    static void CheckItems(const TheWeaponManager::Def& catalog);
    static void CheckCharacters(const TheWeaponManager::Def& catalog);
};

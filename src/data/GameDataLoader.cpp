/*
 * Loads the game's data files into one GameData and stops at the first error. Load settles the
 * build mode, passes each file in kFiles to ReadText, and runs Check once all are in, because
 * character records refer to item records. Inside, problems travel as DataError exceptions;
 * ReadText and Check turn them into a false result and a message. Each record reader asks for the
 * fields it knows and then calls Done, so the fields in the JSON must match those in the code
 * exactly. The error pointer may be null.
 */
#include "data/GameDataLoader.h"

#include <algorithm>
#include <set>

#include "data/StoredNames.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"

namespace {

using E = TheEnumManager;

// Bounds that catch typing slips in the data; the game itself works with any value inside them.
constexpr std::int32_t kMaxLevel = 1000000;
constexpr std::int32_t kMaxProficiency = 1000;
constexpr std::int32_t kMaxStat = 100000;
constexpr std::int32_t kMaxPercent = 1000;
constexpr std::int32_t kMaxCoins = 1000000000;
constexpr float kMaxSupportSeconds = 600.0f;
constexpr float kMaxDollars = 10000.0f;

template <class Key>
std::string NameOf(Key key) {
    return std::string(E::ToName(key));
}

// none is a real enum member, so Enum accepts its name; this turns it away for the kinds where it
// stands for nothing equipped.
template <class Key>
void RefuseEmptySlot(CheckedJson& json, std::string_view field, Key key) {
    if (key == Key::none) json.Fail(field, "none is the empty slot and cannot have a record");
}

// The member pointer tells which field holds the key, so one check serves several record types.
// insert gives false in second when the key is already in the set, so the second record with a key
// raises the error.
template <class Record, class Key>
void CheckUnique(const std::vector<Record>& records, Key Record::*key, const std::string& where) {
    std::set<Key> seen;
    for (const Record& record : records) {
        if (!seen.insert(record.*key).second) throw DataError(where + ": " + NameOf(record.*key) + " has more than one record");
    }
}

template <class Record, class Key>
bool HasRecord(const std::vector<Record>& records, Key Record::*key, Key wanted) {
    return std::any_of(records.begin(), records.end(), [&](const Record& record) { return record.*key == wanted; });
}

// Walks the enum rather than the records, so a member added to the enum without data stops the
// load. It does not notice duplicates; together with CheckUnique it gives exactly one record per
// member.
template <class Record, class Key>
void CheckEveryMember(const std::vector<Record>& records, Key Record::*key, const std::string& where) {
    for (const auto& member : E::InfoOf<Key>().members) {
        if (!HasRecord(records, key, member.value)) throw DataError(where + ": no record for " + std::string(member.name));
    }
}

// An entry of none also fails here for hats, shields and armours, since RefuseEmptySlot keeps such
// a record out of the catalog. An empty list passes.
template <class Record, class Key>
void CheckConfigured(const std::vector<Key>& configured, const std::vector<Record>& records, Key Record::*key, const std::string& where) {
    for (Key item : configured) {
        if (!HasRecord(records, key, item)) throw DataError(where + ": " + NameOf(item) + " has no record in items.json");
    }
}

}  // namespace

bool GameDataLoader::Load(const std::string& assetsDir, GameData& data, std::string* error) {
    // Reading appends to the lists, so a fresh GameData keeps a second Load from doubling the
    // records and failing the uniqueness check. After a failure data may be partly filled and
    // should not be used.
    data = GameData();
    if (assetsDir.empty()) {
        if (error) *error = "cannot find the game's assets folder";
        return false;
    }
    // Release is the fallback when the setting is absent. An unknown mode stops the load before a
    // data file is opened.
    if (!ReadBuildMode(engine::Config::GetString(StoredNames::kBuildMode, "Release"), data.dataRoot.eMode, error)) return false;
    for (std::string_view file : kFiles) {
        const std::string path = assetsDir + "/" + std::string(file);
        const auto text = engine::ReadWholeFile(path);
        if (!text) {
            if (error) *error = std::string(file) + ": cannot be read (" + path + ")";
            return false;
        }
        if (!ReadText(file, *text, data, error)) return false;
    }
    // As the cross-checks wait for the last file, the order of kFiles does not matter.
    return Check(data, error);
}

bool GameDataLoader::ReadBuildMode(std::string_view text, TheDataManager::MODE& mode, std::string* error) {
    // The match is exact, so "debug" in small letters is refused, and mode then keeps its earlier
    // value.
    if (text == "Release" || text == "Debug") {
        mode = text == "Debug" ? TheDataManager::MODE::Debug : TheDataManager::MODE::Release;
        return true;
    }
    if (error) {
        *error = "the setting \"" + std::string(StoredNames::kBuildMode) + "\" must be \"Release\" or \"Debug\", not \"" +
                 std::string(text) + "\"";
    }
    return false;
}

bool GameDataLoader::ReadText(std::string_view fileName, std::string_view text, GameData& data, std::string* error) {
    const std::string name(fileName);
    try {
        const nlohmann::json document = CheckedJson::ParseDocument(text, name);
        // The colon marks the top level for CheckedJson::Where. file points into document, so
        // document has to stay in scope until Done has run.
        CheckedJson file(document, name + ":");
        if (fileName == "items.json") {
            ReadItems(file, data.catalog);
        } else if (fileName == "characters.json") {
            ReadCharacters(file, data.catalog);
        } else if (fileName == "info.json") {
            ReadInfo(file, data.dataRoot);
        } else if (fileName == "iap.json") {
            ReadIap(file, data.dataRoot);
        } else {
            throw DataError(name + ": not a data file of the game");
        }
        // Refuses unknown names at the top level, for instance a stray LIST_HATS beside LIST_HAT;
        // the records have been through their own Done by now.
        file.Done();
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

bool GameDataLoader::Check(const GameData& data, std::string* error) {
    try {
        // Items go first, so a faulty item list is reported before the character lists that depend
        // on it.
        CheckItems(data.catalog);
        CheckCharacters(data.catalog);
    } catch (const DataError& e) {
        if (error) *error = e.what();
        return false;
    }
    return true;
}

// All five lists must be present, though each may be empty at this stage; CheckItems later demands
// the records that are required. The loop variable is not const because reading a field notes its
// name in the reader.
void GameDataLoader::ReadItems(CheckedJson& file, TheWeaponManager::Def& catalog) {
    for (CheckedJson& json : file.Objects("LIST_WEAPON")) catalog.LIST_WEAPON.push_back(ReadWeapon(json));
    for (CheckedJson& json : file.Objects("LIST_HAT")) catalog.LIST_HAT.push_back(ReadHat(json));
    for (CheckedJson& json : file.Objects("LIST_SHIELD")) catalog.LIST_SHIELD.push_back(ReadShield(json));
    for (CheckedJson& json : file.Objects("LIST_ARRMO")) catalog.LIST_ARRMO.push_back(ReadArmor(json));
    for (CheckedJson& json : file.Objects("LIST_SUPPORT")) catalog.supports.push_back(ReadSupport(json));
}

// The order of the reads decides only which error is reported first. The sprite and prefab must be
// non-empty text; whether they exist is not checked here.
WeaponData GameDataLoader::ReadWeapon(CheckedJson& json) {
    WeaponData r;
    r.strName = json.Text("strName");
    r.eWeapon = json.Enum<E::WEAPON>("eWeapon");
    r.eKindOfArrow = json.Enum<E::KIND_OF_ARROW>("eKindOfArrow");
    r.eStrong = json.Enum<E::KIND_OF_ITEM_STRONG>("eStrong");
    r.sprWeapon = json.Text("sprWeapon");
    r.objPrefab = json.Text("objPrefab");
    r.iBaseDamage = json.Int("iBaseDamage", 0, kMaxStat);
    r.unlockLevel = json.Int("unlockLevel", 0, kMaxLevel);
    r.proficiencyLevel = json.Int("proficiencyLevel", 0, kMaxProficiency);
    r.isNFT = json.Bool("isNFT");
    json.Done();
    return r;
}

HatData GameDataLoader::ReadHat(CheckedJson& json) {
    HatData r;
    r.strName = json.Text("strName");
    r.eHat = json.Enum<E::HAT>("eHat");
    RefuseEmptySlot(json, "eHat", r.eHat);
    r.eStrong = json.Enum<E::KIND_OF_ITEM_STRONG>("eStrong");
    r.sprIcon = json.Text("sprIcon");
    r.unlockLevel = json.Int("unlockLevel", 0, kMaxLevel);
    r.isNFT = json.Bool("isNFT");
    r.proficiencyLevel = json.Int("proficiencyLevel", 0, kMaxProficiency);
    r.iConfig_Headshot = json.Int("iConfig_Headshot", 0, kMaxStat);
    // Percentages over 100 are valid: 250 passes and 1001 is refused.
    r.iConfig_HpExtral = json.Int("iConfig_HpExtral", 0, kMaxPercent);
    json.Done();
    return r;
}

ShieldData GameDataLoader::ReadShield(CheckedJson& json) {
    ShieldData r;
    r.strName = json.Text("strName");
    r.eShield = json.Enum<E::SHIELD>("eShield");
    RefuseEmptySlot(json, "eShield", r.eShield);
    r.eStrong = json.Enum<E::KIND_OF_ITEM_STRONG>("eStrong");
    r.sprIcon = json.Text("sprIcon");
    r.unlockLevel = json.Int("unlockLevel", 0, kMaxLevel);
    r.isNFT = json.Bool("isNFT");
    r.proficiencyLevel = json.Int("proficiencyLevel", 0, kMaxProficiency);
    r.iConfig_BaseDefense = json.Int("iConfig_BaseDefense", 0, kMaxStat);
    r.iConfig_HpArmorExtral = json.Int("iConfig_HpArmorExtral", 0, kMaxPercent);
    json.Done();
    return r;
}

ArmorData GameDataLoader::ReadArmor(CheckedJson& json) {
    ArmorData r;
    r.strName = json.Text("strName");
    r.eArmor = json.Enum<E::ARMOR>("eArmor");
    RefuseEmptySlot(json, "eArmor", r.eArmor);
    r.eStrong = json.Enum<E::KIND_OF_ITEM_STRONG>("eStrong");
    r.sprIcon = json.Text("sprIcon");
    r.sprArmor = json.Text("sprArmor");
    r.sprCloak = json.Text("sprCloak");
    // unlockLevel is private in ArmorData; this class can set it because it is declared a friend
    // there.
    r.unlockLevel = json.Int("unlockLevel", 0, kMaxLevel);
    r.isNFT = json.Bool("isNFT");
    // Only the starting value; the account sync can replace it at run time.
    r.proficiencyLevel = json.Int("proficiencyLevel", 0, kMaxProficiency);
    r.iConfig_HP = json.Int("iConfig_HP", 0, kMaxStat);
    r.iConfig_DamageExtral = json.Int("iConfig_DamageExtral", 0, kMaxPercent);
    json.Done();
    return r;
}

SupportData GameDataLoader::ReadSupport(CheckedJson& json) {
    SupportData r;
    r.eSupport = json.Enum<E::SUPPORT>("eSupport");
    r.sprIcon = json.Text("sprIcon");
    r.strName = json.Text("strName");
    r.strContent = json.Text("strContent");
    r.iDefaultValue = json.Int("iDefaultValue", 0, kMaxStat);
    r.fProccessTime = json.Float("fProccessTime", 0.0f, kMaxSupportSeconds);
    r.iPrice = json.Int("iPrice", 0, kMaxCoins);
    json.Done();
    return r;
}

void GameDataLoader::ReadCharacters(CheckedJson& file, TheWeaponManager::Def& catalog) {
    for (CheckedJson& json : file.Objects("LIST_CHARACTER_DATA")) catalog.LIST_CHARACTER_DATA.push_back(ReadCharacter(json));
}

CharacterData GameDataLoader::ReadCharacter(CheckedJson& json) {
    CharacterData r;
    r.eKindOfCharacter = json.Enum<E::KIND_OF_CHARACTER>("eKindOfCharacter");
    // Here a name only has to belong to its enum, and the lists may be empty. Whether each item
    // has a record is left to CheckCharacters, when the items are certain to be loaded.
    r._LIST_CONFIG_WEAPON = json.EnumList<E::WEAPON>("_LIST_CONFIG_WEAPON");
    r.LIST_CONFIG_HAT = json.EnumList<E::HAT>("LIST_CONFIG_HAT");
    r.LIST_CONFIG_SHIELD = json.EnumList<E::SHIELD>("LIST_CONFIG_SHIELD");
    r.LIST_CONFIG_ARMOR = json.EnumList<E::ARMOR>("LIST_CONFIG_ARMOR");
    r.LIST_PREFAB = json.TextList("LIST_PREFAB");
    // Starts at 1, so no character can be defined without hit points.
    r.iBaseHp = json.Int("iBaseHp", 1, kMaxStat);
    json.Done();
    return r;
}

// The caller's Done sees only the two object names at the top level, so each nested reader needs
// its own Done to catch stray fields inside it.
void GameDataLoader::ReadInfo(CheckedJson& file, TheDataManager::Def& dataRoot) {
    CheckedJson info = file.Object("InfoGame");
    InfoGame& r = dataRoot.GAME_INFO;
    r.NAME_GAME = info.Text("NAME_GAME");
    r.strLinkMoreGame = info.Text("strLinkMoreGame");
    r.strLinkLike = info.Text("strLinkLike");
    r.strFacebook = info.Text("strFacebook");
    r.strPolicy = info.Text("strPolicy");
    r.sprLogoPNG = info.Text("sprLogoPNG");
    r.strAddress = info.Text("strAddress");
    r.strEmailReport = info.Text("strEmailReport");
    r.strEmailContact = info.Text("strEmailContact");
    // From here on the text may be empty, but the field itself must still be present.
    r.strNetwork_IdPublisher = info.Text("strNetwork_IdPublisher", true);
    r.strNetwork_Id_Banner = info.Text("strNetwork_Id_Banner", true);
    r.strNetwork_Id_Interstitial = info.Text("strNetwork_Id_Interstitial", true);
    r.strNetwork_Id_VideoReward = info.Text("strNetwork_Id_VideoReward", true);
    r.strTestDevicesId = info.Text("strTestDevicesId", true);
    r.strVideoServiceId = info.Text("strVideoServiceId", true);
    info.Done();

    CheckedJson root = file.Object("TheDataManager");
    dataRoot.TOTAL_LEVEL_IN_GAME = root.Int("TOTAL_LEVEL_IN_GAME", 0, kMaxLevel);
    dataRoot.prefabTUTORIAL_SYSTEM = root.Text("prefabTUTORIAL_SYSTEM");
    root.Done();
}

void GameDataLoader::ReadIap(CheckedJson& file, TheDataManager::Def& dataRoot) {
    for (CheckedJson& json : file.Objects("LIST_IAP_IN_GAME")) {
        IAPdata r;
        r.eIapPackage = json.Enum<E::IAP_PACKAGE>("eIapPackage");
        r.strName = json.Text("strName");
        r.strContent = json.Text("strContent");
        r.strIdKeyStore = json.Text("strIdKeyStore", true);
        r.fDollarPrice = json.Float("fDollarPrice", 0.0f, kMaxDollars);
        r.iSellOff = json.Int("iSellOff", 0, 100);
        r.iCoinToAdd = json.Int("iCoinToAdd", 0, kMaxCoins);
        json.Done();
        // Added only after Done has passed, so a record with an unknown field never reaches the
        // list.
        dataRoot.m_IapMananger.LIST_IAP_IN_GAME.push_back(std::move(r));
    }
}

void GameDataLoader::CheckItems(const TheWeaponManager::Def& catalog) {
    CheckUnique(catalog.LIST_WEAPON, &WeaponData::eWeapon, "items.json: LIST_WEAPON");
    CheckUnique(catalog.LIST_HAT, &HatData::eHat, "items.json: LIST_HAT");
    CheckUnique(catalog.LIST_SHIELD, &ShieldData::eShield, "items.json: LIST_SHIELD");
    CheckUnique(catalog.LIST_ARRMO, &ArmorData::eArmor, "items.json: LIST_ARRMO");
    CheckUnique(catalog.supports, &SupportData::eSupport, "items.json: LIST_SUPPORT");
    // Supports must be complete, while hats, shields and armours may leave members out.
    CheckEveryMember(catalog.supports, &SupportData::eSupport, "items.json: LIST_SUPPORT");
    if (!HasRecord(catalog.LIST_WEAPON, &WeaponData::eWeapon, E::WEAPON::weapon_defaul)) {
        throw DataError("items.json: LIST_WEAPON: no record for weapon_defaul, the weapon every player starts with");
    }
}

void GameDataLoader::CheckCharacters(const TheWeaponManager::Def& catalog) {
    const auto& characters = catalog.LIST_CHARACTER_DATA;
    CheckUnique(characters, &CharacterData::eKindOfCharacter, "characters.json: LIST_CHARACTER_DATA");
    CheckEveryMember(characters, &CharacterData::eKindOfCharacter, "characters.json: LIST_CHARACTER_DATA");
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        const std::string where = "characters.json: LIST_CHARACTER_DATA[" + std::to_string(i) + "]";
        CheckConfigured(c._LIST_CONFIG_WEAPON, catalog.LIST_WEAPON, &WeaponData::eWeapon, where + "._LIST_CONFIG_WEAPON");
        CheckConfigured(c.LIST_CONFIG_HAT, catalog.LIST_HAT, &HatData::eHat, where + ".LIST_CONFIG_HAT");
        CheckConfigured(c.LIST_CONFIG_SHIELD, catalog.LIST_SHIELD, &ShieldData::eShield, where + ".LIST_CONFIG_SHIELD");
        CheckConfigured(c.LIST_CONFIG_ARMOR, catalog.LIST_ARRMO, &ArmorData::eArmor, where + ".LIST_CONFIG_ARMOR");
        // Every kind but character counts as an enemy, including kinds added to the enum later.
        // Only character may have an empty weapon list.
        const bool enemy = c.eKindOfCharacter != E::KIND_OF_CHARACTER::character;
        if (enemy && c._LIST_CONFIG_WEAPON.empty()) {
            throw DataError(where + "._LIST_CONFIG_WEAPON: an enemy kind needs at least one weapon");
        }
        const bool thrower = c.eKindOfCharacter == E::KIND_OF_CHARACTER::enemy_archer;
        // An archer passes with one template or more, so 3 is fine and 0 is not. Any other kind
        // must have exactly one, so 0 and 2 both fail.
        if (thrower ? c.LIST_PREFAB.empty() : c.LIST_PREFAB.size() != 1) {
            throw DataError(where + ".LIST_PREFAB: " + NameOf(c.eKindOfCharacter) +
                            (thrower ? " needs at least one template" : " needs exactly one template"));
        }
    }
}

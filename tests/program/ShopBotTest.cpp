/*
 * Checks the bot's shopping from outside the program. Each test plants a level and a number of
 * coins in a save file, runs the game headless with --bot, and then reads back the save and the
 * printed battle lines. A short run without the bot comes first, because the test needs an
 * existing save to edit. The helpers pull values out of the save's XML with regular expressions,
 * and kKinds links the names used there to the records in items.json. Spending is not read
 * anywhere: it is worked out from what the save owns and has to balance with the coins left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace {

/// What one kind of item is called in the save file and the item data, and how its price and
/// strength are read from its record.
struct ItemKind {
    const char* list;      // in items.json
    const char* key;       // the record's item field, and the save's ownership entry
    const char* worn;      // the save's equipped slot
    const char* priceStat;
    // Coins for one point of priceStat: a hat with an iConfig_Headshot of 2 costs 2 * 130 = 260.
    int unitPrice;
    // The same stat as priceStat in every row of kKinds, so within a kind the dearer item is also
    // the stronger one.
    const char* strengthStat;
};

// The shop's unit prices, coins per point of the stat.
const ItemKind kKinds[] = {
    {"LIST_WEAPON", "weapon", "WEAPON_IN_USE", "iBaseDamage", 12, "iBaseDamage"},
    {"LIST_HAT", "hat", "HAT_N_USE", "iConfig_Headshot", 130, "iConfig_Headshot"},
    {"LIST_SHIELD", "shield", "SHIELD_IN_USE", "iConfig_BaseDefense", 150, "iConfig_BaseDefense"},
    {"LIST_ARRMO", "armor", "CURRENT_ARMOR", "iConfig_HP", 3, "iConfig_HP"},
};

// Text of the first element with this name. An absent element and an empty one both give an empty
// string, and the pattern matches neither attributes nor child elements.
std::string Element(const std::string& xml, const std::string& name) {
    std::smatch m;
    const std::regex element("<" + name + ">([^<]*)</" + name + ">");
    return std::regex_search(xml, m, element) ? m[1].str() : std::string();
}

// Changes every element with this name and leaves xml as it was when there is none. The value is
// used as a regex replacement format, in which '$' is special; the callers pass plain digits.
void SetElement(std::string& xml, const std::string& name, const std::string& value) {
    xml = std::regex_replace(xml, std::regex("<" + name + ">[^<]*</" + name + ">"), "<" + name + ">" + value + "</" + name + ">");
}

/// The items of one kind the save records as owned.
std::set<std::string> OwnedIn(const std::string& xml, const std::string& key) {
    std::set<std::string> owned;
    // The flag must follow the name with nothing but white space between them, so an entry whose
    // IsActived is false is not counted as owned.
    const std::regex entry("<_" + key + ">(\\w+)</_" + key + ">\\s*<IsActived>true</IsActived>");
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), entry); it != std::sregex_iterator(); ++it) {
        owned.insert((*it)[1].str());
    }
    return owned;
}

nlohmann::json ItemData() {
    std::ifstream in(ARCFALL_SOURCE_DIR "/assets/items.json");
    return nlohmann::json::parse(in);
}

// The reference points into items, so the caller has to keep that object alive while it uses the
// record. An unknown name fails the test and gives a null record, which is static so that the
// reference stays valid.
const nlohmann::json& RecordOf(const nlohmann::json& items, const ItemKind& kind, const std::string& name) {
    // Raises the first letter of the key and puts an "e" before it: "weapon" gives "eWeapon".
    const std::string field = std::string("e") + char(std::toupper(kind.key[0])) + (kind.key + 1);
    for (const nlohmann::json& record : items.at(kind.list)) {
        if (record.at(field) == name) return record;
    }
    static const nlohmann::json kNone;
    ADD_FAILURE() << "no " << kind.key << " record " << name;
    return kNone;
}

/// The charges of one support the save holds.
int StockIn(const std::string& xml, const std::string& support) {
    std::smatch m;
    const std::regex entry("<_support>" + support + "</_support>\\s*<iValue>(\\d+)</iValue>");
    // -1 stands for a support without an entry, which keeps it apart from a stock of 0.
    return std::regex_search(xml, m, entry) ? std::stoi(m[1].str()) : -1;
}

/// Times the log says a support was used.
int UsesIn(const std::string& log, const std::string& support) {
    int uses = 0;
    // The line break at the end keeps a name that begins a longer name from matching the longer
    // one's lines.
    const std::string line = "POST SUPPORT: " + support + "\n";
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++uses;
    return uses;
}

// The coins one battle gave and the four items worn in it, joined by commas as they were printed.
struct BattleLine {
    int gift = 0;
    std::string equip;
};

std::vector<BattleLine> BattlesIn(const std::string& out) {
    // A line in any other form is skipped without notice, which is why the tests check the number
    // of battles found. Group 2 is the coins and group 3 the equipment: "coins=+35" gives a gift
    // of 35.
    static const std::regex kLine(R"(battle mode=campain level=\d+ result=(victory|gameover) score=\d+ coins=\+(\d+) shots=\d+ frames=\d+ equip=(\w+,\w+,\w+,\w+))");
    std::vector<BattleLine> battles;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), kLine); it != std::sregex_iterator(); ++it) {
        battles.push_back({std::stoi((*it)[2].str()), (*it)[3].str()});
    }
    return battles;
}

}  // namespace

// The books must balance: with 1200 coins spent on gear, 300 on supports and 90 received as gifts,
// the save has to hold 5000 - 1500 + 90 = 3590.
TEST(Bot, SpendsItsCoinsInTheShopBetweenBattlesAndWearsTheStrongestItOwns) {
    const std::string data = FreshDataDir();
    const std::string savePath = data + "/PlayerData.xml";
    // A returning player twelve levels into the campaign with 5000 coins and nothing bought yet.
    ASSERT_EQ(RunArcfall({"--headless", "--frames", "2", "--data-dir", data}).exitCode, 0);
    std::string xml = ReadSaveXml(savePath);
    SetElement(xml, "iCampaint_CurrentLevel", "12");
    SetElement(xml, "CURRENT_LEVEL", "12");
    SetElement(xml, "iCoin", "5000");
    ASSERT_TRUE(WriteSaveXml(savePath, xml));

    const ProgramRun run = RunArcfall({"--headless", "--bot", "--battles", "6", "--seed", "7", "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<BattleLine> battles = BattlesIn(run.out);
    ASSERT_EQ(battles.size(), 6u) << run.out;
    EXPECT_NE(battles.front().equip, "weapon_defaul,none,none,none") << "it shops before the first battle";

    const std::string save = ReadSaveXml(savePath);
    const nlohmann::json items = ItemData();
    int spent = 0;
    std::string worn;
    for (const ItemKind& kind : kKinds) {
        SCOPED_TRACE(kind.key);
        const std::set<std::string> owned = OwnedIn(save, kind.key);
        EXPECT_FALSE(owned.empty()) << "something of every kind is unlocked by level 12";
        int strongest = 0;
        for (const std::string& name : owned) {
            const nlohmann::json& record = RecordOf(items, kind, name);
            EXPECT_FALSE(record.value("isNFT", false)) << name << " is not for coins";
            // A record without the stat counts as price 0 and strength 0.
            spent += record.value(kind.priceStat, 0) * kind.unitPrice;
            strongest = std::max(strongest, record.value(kind.strengthStat, 0));
        }
        const std::string wearing = Element(save, kind.worn);
        EXPECT_TRUE(owned.count(wearing)) << wearing << " is worn but was not bought";
        // Compares strengths and not names, so either of two equally strong items may be worn.
        EXPECT_EQ(RecordOf(items, kind, wearing).value(kind.strengthStat, 0), strongest) << "it wears the strongest it owns";
        worn += (worn.empty() ? "" : ",") + wearing;
    }
    // The line's order is weapon, hat, shield, armour: the order of kKinds.
    EXPECT_EQ(battles.back().equip, worn);
    // What the stock holds beyond the first charges and what was used came from the support shop.
    int supportsBought = 0;
    const std::string log = LogText(data);
    for (const nlohmann::json& record : items.at("LIST_SUPPORT")) {
        const std::string name = record.at("eSupport");
        SCOPED_TRACE(name);
        // The stock is the first charges plus those bought minus those used, solved here for those
        // bought: 4 left, 2 at first and 3 used give 4 - 2 + 3 = 5.
        const int bought = StockIn(save, name) - record.value("iDefaultValue", 0) + UsesIn(log, name);
        EXPECT_GE(bought, 0);
        spent += bought * record.value("iPrice", 0);
        supportsBought += bought;
    }
    EXPECT_GT(supportsBought, 0) << "spare coins buy supports";
    int gifts = 0;
    for (const BattleLine& b : battles) gifts += b.gift;
    EXPECT_EQ(Element(save, "iCoin"), std::to_string(5000 - spent + gifts)) << run.out;
    std::filesystem::remove_all(data);
}

// At 12 coins a point, 228 coins are 19 points, and 227 leaves the player one coin short. As
// nothing may be bought, the balance afterwards must be exactly 227 plus the battle's gift.
TEST(Bot, SavesForAStrongerWeaponBeyondItsCoinsInsteadOfBuyingOtherGear) {
    const std::string data = FreshDataDir();
    const std::string savePath = data + "/PlayerData.xml";
    // Level 13 has weapon_4 (228 coins) unlocked; the player owns weapon_2 and has coins for a hat or an
    // armour, but not for the weapon.
    ASSERT_EQ(RunArcfall({"--headless", "--frames", "2", "--data-dir", data}).exitCode, 0);
    std::string xml = ReadSaveXml(savePath);
    SetElement(xml, "iCampaint_CurrentLevel", "13");
    SetElement(xml, "CURRENT_LEVEL", "13");
    SetElement(xml, "iCoin", "227");
    const std::string end = "</ThePlayerData>";
    // The last closing tag is the root's, and the new list goes in just before it to stay inside
    // the root. The check has to precede the insert, which would throw on npos.
    const std::size_t close = xml.rfind(end);
    ASSERT_NE(close, std::string::npos) << xml;
    xml.insert(close,
               "<LIST_WEAPON_ACTIVED><WeaponActived><_weapon>weapon_2</_weapon><IsActived>true</IsActived>"
               "</WeaponActived></LIST_WEAPON_ACTIVED>");
    ASSERT_TRUE(WriteSaveXml(savePath, xml));

    const ProgramRun run = RunArcfall({"--headless", "--bot", "--battles", "1", "--seed", "7", "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<BattleLine> battles = BattlesIn(run.out);
    ASSERT_EQ(battles.size(), 1u) << run.out;
    EXPECT_EQ(battles.front().equip, "weapon_2,none,none,none") << "it wears what it has and keeps its coins";
    const std::string save = ReadSaveXml(savePath);
    EXPECT_EQ(Element(save, "iCoin"), std::to_string(227 + battles.front().gift)) << "no support bought either";
    std::filesystem::remove_all(data);
}

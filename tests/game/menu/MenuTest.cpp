/*
 * Opens the menu scene without a window and compares the texts, colours and active flags of its
 * widgets with the player, catalog and character records behind them. The lists are built while
 * the scene opens, so a test sets the configured lists before OpenMenu; a record changed later
 * reaches the widgets through a posted event. Buttons are pressed by invoking onClick, and keys
 * are queued and then given a frame to be read. Three tests also cross between the menu and a
 * battle or work inside one. Loops over modes or cases make a new install for each pass, so no
 * record carries over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuInstall.h"
#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/combat/CharacterOutfit.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/flow/MainCode_Gameplay.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "battle/flow/TheEventManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CharacterInMenu.h"
#include "ui/MainCode_Menu.h"
#include "ui/ShopTrackArmor.h"
#include "ui/ShopTrackHat.h"
#include "ui/ShopTrackShield.h"
#include "ui/ShopTrackWeapon.h"
#include "ui/Victory.h"

using E = TheEnumManager;

namespace {

/// What a row must show for its record's state.
template <class Record>
void ExpectRowShows(const ShopTrack& row, const Record& record, const std::string& label) {
    // Ownership wins over the NFT mark: an NFT the player owns reads EQUIP or EQUIPED, and "NFT"
    // stands in for the price only while it is not owned.
    std::string price = record.isNFT ? "NFT" : std::to_string(record.PRICE());
    if (record.ACTIVED()) price = record.IS_CURRENT() ? "EQUIPED" : "EQUIP";
    EXPECT_EQ(row.txtPrice->text, price) << label;
    // The level text is emptied, not hidden, once the record is unlocked; a locked record with
    // LEVEL_UNLOCK 15 reads "LVL 15".
    EXPECT_EQ(row.txtRequestLevel->text, record.UNLOCK() ? "" : "LVL " + std::to_string(record.LEVEL_UNLOCK())) << label;
    // The lock is shown and hidden by its alpha, so its object's active flag would tell nothing
    // here. The comparisons are exact: the row has to hold these very values.
    EXPECT_EQ(row.imaLock->color.a, record.UNLOCK() ? 0.0f : 1.0f) << label;
    EXPECT_EQ(row.imaIcon->color.a, record.UNLOCK() ? 1.0f : 0.4f) << label;
    // The glow is built when first shown, so an absent one is not showing.
    EXPECT_EQ(row.objRay && row.objRay->activeSelf(), record.ACTIVED() && record.IS_CURRENT()) << label;
    // The mark depends on isNFT alone, so it stays when the NFT is owned and the price text has
    // changed to EQUIP.
    EXPECT_EQ(row.imaNFTBadge->gameObject().activeSelf(), record.isNFT) << label;
    EXPECT_EQ(row.txtName->text, record.strName) << label;
}

}  // namespace

// The weapons are configured as 5, default, 3, 2, so rows laid out by item number, or by what the
// player owns, would fail at their index.
TEST(Menu, ListsShowExactlyTheConfiguredItemsInOrderWithEachRecordsState) {
    MenuInstall game;
    CharacterData& character = game.character();
    // A configuration of its own order, with the states a row can show: owned and worn, owned,
    // for sale, an NFT, locked and unlocked, and a proficiency badge on an item not owned.
    character._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_5, E::WEAPON::weapon_defaul, E::WEAPON::weapon_3, E::WEAPON::weapon_2};
    character.LIST_CONFIG_HAT = {E::HAT::hat_3, E::HAT::hat_1};
    character.LIST_CONFIG_SHIELD = {E::SHIELD::shield_2};
    character.LIST_CONFIG_ARMOR = {E::ARMOR::armor_2, E::ARMOR::armor_1, E::ARMOR::armor_4};
    game.player().SetCURRENT_LEVEL(30);
    game.catalog().GetWeapon(E::WEAPON::weapon_2)->SetACTIVED(true);
    // Wearing weapon_2 takes the place of the starting weapon, which is why row 3 reads EQUIPED
    // below and row 1 just EQUIP.
    game.catalog().GetWeapon(E::WEAPON::weapon_2)->SetIS_CURRENT(true);
    game.catalog().GetWeapon(E::WEAPON::weapon_3)->proficiencyLevel = 2;
    game.catalog().GetHat(E::HAT::hat_1)->SetACTIVED(true);
    game.catalog().GetArmor(E::ARMOR::armor_1)->SetACTIVED(true);
    game.catalog().GetArmor(E::ARMOR::armor_1)->SetIS_CURRENT(true);
    MainCode_Menu& menu = game.OpenMenu();

    const auto weapons = RowsOf<ShopTrackWeapon>(ListOf(menu, E::KIND_OF_ITEM::weapon));
    // This has to stop the test on a mismatch, because the loop uses the row index to read the
    // configured list and extra rows would read past its end.
    ASSERT_EQ(weapons.size(), character._LIST_CONFIG_WEAPON.size());
    for (size_t i = 0; i < weapons.size(); ++i) {
        EXPECT_EQ(weapons[i]->eWeapon, character._LIST_CONFIG_WEAPON[i]);
        ExpectRowShows(*weapons[i], *weapons[i]->WEAPON_DATA, "weapon row " + std::to_string(i));
        EXPECT_EQ(weapons[i]->txtValue->text, std::to_string(weapons[i]->WEAPON_DATA->DAMAGE_FOR_CHARACTER()));
        // The badge follows the proficiency level and not ownership: weapon_3 is not owned, has
        // level 2 and must show it.
        EXPECT_EQ(weapons[i]->imaBadge->gameObject().activeSelf(), weapons[i]->WEAPON_DATA->proficiencyLevel > 0);
    }
    EXPECT_EQ(weapons[1]->txtPrice->text, "EQUIP") << "the starting weapon is always owned";
    EXPECT_EQ(weapons[3]->txtPrice->text, "EQUIPED");

    const auto hats = RowsOf<ShopTrackHat>(ListOf(menu, E::KIND_OF_ITEM::hat));
    ASSERT_EQ(hats.size(), character.LIST_CONFIG_HAT.size());
    for (size_t i = 0; i < hats.size(); ++i) {
        EXPECT_EQ(hats[i]->eHat, character.LIST_CONFIG_HAT[i]);
        ExpectRowShows(*hats[i], *hats[i]->HAT_DATA, "hat row " + std::to_string(i));
        // A hat's bonus is a percentage of the base hit points, so a value of 15 reads "+15%".
        EXPECT_EQ(hats[i]->txtHpExtral->text, "+" + std::to_string(hats[i]->HAT_DATA->iConfig_HpExtral) + "%");
    }
    const auto shields = RowsOf<ShopTrackShield>(ListOf(menu, E::KIND_OF_ITEM::shield));
    ASSERT_EQ(shields.size(), 1u);
    EXPECT_EQ(shields[0]->eShield, E::SHIELD::shield_2);
    ExpectRowShows(*shields[0], *shields[0]->SHIELD_DATA, "shield row");
    const auto armours = RowsOf<ShopTrackArmor>(ListOf(menu, E::KIND_OF_ITEM::outfit));
    ASSERT_EQ(armours.size(), character.LIST_CONFIG_ARMOR.size());
    for (size_t i = 0; i < armours.size(); ++i) {
        EXPECT_EQ(armours[i]->eArmor, character.LIST_CONFIG_ARMOR[i]);
        ExpectRowShows(*armours[i], *armours[i]->ARMOR_DATA, "armour row " + std::to_string(i));
        // Armour adds a plain number of hit points, so no percent sign follows: 50 reads "+50".
        EXPECT_EQ(armours[i]->txtValue->text, "+" + std::to_string(armours[i]->ARMOR_DATA->iConfig_HP));
    }
}

// Follows one weapon row through two record changes, one made while its tab is hidden and one
// while it shows, then looks at the row of a hat list configured with none.
TEST(Menu, RowsRedrawOnUpdateInfoAndAHatSetUpWithNoneKeepsItsTemplateLook) {
    MenuInstall game;
    game.character()._LIST_CONFIG_WEAPON = {E::WEAPON::weapon_2};
    game.character().LIST_CONFIG_HAT = {E::HAT::none};
    MainCode_Menu& menu = game.OpenMenu();
    ShopTrackWeapon& row = *RowsOf<ShopTrackWeapon>(ListOf(menu, E::KIND_OF_ITEM::weapon)).at(0);
    // This is the record the row itself points to, so the changes below are what the row reads at
    // its next redraw.
    WeaponData& weapon = *row.WEAPON_DATA;
    EXPECT_EQ(row.txtPrice->text, std::to_string(weapon.PRICE()));
    // Changed while its tab is hidden: the row shows the change when the tab opens.
    weapon.proficiencyLevel = 3;
    // Nothing is checked between this post and the opening of the tab, so the row may redraw at
    // either moment as long as it is right once visible.
    TheEventManager::PostGameEvent_OnUpdateInfo();
    menu.m_PanelManager.Show(PanelManager::PanelTyle::weapon);
    EXPECT_TRUE(row.imaBadge->gameObject().activeSelf());
    EXPECT_EQ(row.imaBadge->sprite, row.spriBadge3);
    // Changed while it shows: the next post redraws it.
    weapon.SetACTIVED(true);
    TheEventManager::PostGameEvent_OnUpdateInfo();
    EXPECT_EQ(row.txtPrice->text, "EQUIP");

    ShopTrackHat& none = *RowsOf<ShopTrackHat>(ListOf(menu, E::KIND_OF_ITEM::hat)).at(0);
    // The value none still gets a row, but one without a record. Both posts above were made while
    // this row existed, so a refresh has to cope with the null pointer.
    EXPECT_EQ(none.HAT_DATA, nullptr);
    EXPECT_EQ(none.txtName->text, "");
    EXPECT_EQ(none.txtPrice->text, "");
}

TEST(Menu, ProgressOfBothModesIsReadFromTheRecord) {
    struct Case {
        std::int32_t campaignLevel, campaignBest, nightmareLevel, nightmareBest;
    };
    // The second case uses four different numbers, so a label that read the other mode's field, or
    // the level for the score, would show a wrong value.
    for (const Case c : {Case{1, 0, 1, 0}, Case{13, 18450, 4, 5200}}) {
        MenuInstall game;
        ThePlayerData& player = game.player();
        player.iCampaint_CurrentLevel = c.campaignLevel;
        player.iCampaint_HighScore = c.campaignBest;
        player.iNightmare_CurrentLevel = c.nightmareLevel;
        player.iNightmare_HighScore = c.nightmareBest;
        MainCode_Menu& menu = game.OpenMenu();
        // The label shows one less than the stored level: 13 in the record reads "LEVEL 12", and 1
        // reads "LEVEL 0".
        EXPECT_EQ(menu.txtCampaint_CurrentLevel->text, "LEVEL " + std::to_string(c.campaignLevel - 1));
        EXPECT_EQ(menu.txtCampaint_HighScore->text, "BEST " + std::to_string(c.campaignBest));
        EXPECT_EQ(menu.txtNightmare_CurrentLevel->text, "LEVEL " + std::to_string(c.nightmareLevel - 1));
        EXPECT_EQ(menu.txtNightmare_HighScore->text, "BEST " + std::to_string(c.nightmareBest));
        // Shown from the record as it is now, not from a copy taken when the menu opened.
        player.iNightmare_HighScore = c.nightmareBest + 7;
        // The changed field does not announce itself, so the post is what makes the label follow:
        // in the second case from "BEST 5200" to "BEST 5207".
        TheEventManager::PostGameEvent_OnUpdateInfo();
        EXPECT_EQ(menu.txtNightmare_HighScore->text, "BEST " + std::to_string(c.nightmareBest + 7));
    }
}

TEST(Menu, EachPlayButtonLoadsTheBattleInItsMode) {
    for (const auto mode : {E::GAME_MODE::campain, E::GAME_MODE::nightmare}) {
        MenuInstall game;
        // The record starts in the opposite mode, so the check after the press can pass only if
        // the button wrote its own mode.
        game.player().eGAME_MODE = mode == E::GAME_MODE::campain ? E::GAME_MODE::nightmare : E::GAME_MODE::campain;
        MainCode_Menu& menu = game.OpenMenu();
        engine::Button& play = mode == E::GAME_MODE::campain ? *menu.buPlayMode_Campain : *menu.buPlayMode_Nightmare;
        play.onClick.Invoke();
        EXPECT_EQ(game.player().eGAME_MODE, mode);
        // The change of scene needs simulated time. Afterwards the menu's Instance has to be null
        // again, or other code would take the menu for still open.
        game.host.Seconds(2.0);
        EXPECT_EQ(MainCode_Menu::Instance, nullptr);
        EXPECT_NE(MainCode_Gameplay::Instance, nullptr);
    }
}

TEST(Menu, EquippedStrengthSumsTheWornItems) {
    MenuInstall game;
    TheWeaponManager& catalog = game.catalog();
    ThePlayerData& player = game.player();
    // The base values are read from the loaded data instead of being written here, so the sums
    // below still hold when the game's numbers are tuned.
    const std::int32_t baseHp = game.character().BASE_HP();
    const std::int32_t damage = catalog.GetWeapon(E::WEAPON::weapon_defaul)->DAMAGE_FOR_CHARACTER();
    MainCode_Menu& menu = game.OpenMenu();
    EXPECT_EQ(menu.txtPlayer_Hp->text, std::to_string(baseHp));
    EXPECT_EQ(menu.txtPlayer_Shield->text, "0");
    EXPECT_EQ(menu.txtPlayer_Hat->text, "0");
    EXPECT_EQ(menu.txtPlayer_Damage->text, std::to_string(damage));

    ArmorData& armor = *catalog.GetArmor(E::ARMOR::armor_1);
    armor.iConfig_HP = 50;
    armor.iConfig_DamageExtral = 20;
    ShieldData& shield = *catalog.GetShield(E::SHIELD::shield_1);
    shield.iConfig_HpArmorExtral = 10;
    shield.iConfig_BaseDefense = 4;
    HatData& hat = *catalog.GetHat(E::HAT::hat_1);
    hat.iConfig_HpExtral = 15;
    hat.iConfig_Headshot = 3;
    // The items are worn by setting the record's fields and are never marked as owned: the
    // strength counts what is worn and does not ask about ownership.
    player.CURRENT_ARMOR = E::ARMOR::armor_1;
    player.SHIELD_IN_USE = E::SHIELD::shield_1;
    player.HAT_N_USE = E::HAT::hat_1;
    const MainCode_Menu::Strength strength = MainCode_Menu::EquippedStrength(player);
    // Hat: +15 % of the base; armour 50 grown 10 % by the shield; damage +20 % of the weapon's.
    EXPECT_EQ(strength.hp, baseHp + baseHp * 15 / 100 + 55);
    // Integer division drops the fraction of each bonus on its own: 20 % of a damage of 12 is 240
    // / 100 = 2, giving 14.
    EXPECT_EQ(strength.damage, damage + damage * 20 / 100);
    EXPECT_EQ(strength.shield, 4);
    EXPECT_EQ(strength.hat, 3);
    // With the base values 100 and 10 the sums can be written out: 100 + 15 + 55 = 170 hit points
    // and 10 + 2 = 12 damage. Other base values skip this and rely on the formulas above.
    if (baseHp == 100 && damage == 10) {
        EXPECT_EQ(strength.hp, 170);
        EXPECT_EQ(strength.damage, 12);
    }
}

TEST(Menu, OpensOnTheBattleTabAndTheTabsSwitchPanels) {
    MenuInstall game;
    MainCode_Menu& menu = game.OpenMenu();
    for (const PanelManager::UnitPanel& panel : menu.m_PanelManager.LIST_PANEL) {
        EXPECT_EQ(panel.objPanel->activeSelf(), panel.ePanelTyle == PanelManager::PanelTyle::battle);
    }
    for (PanelManager::UnitPanel& tab : menu.m_PanelManager.LIST_PANEL) {
        tab.buButton->onClick.Invoke();
        for (const PanelManager::UnitPanel& panel : menu.m_PanelManager.LIST_PANEL) {
            // A panel is recognised by its address, so both loops must go by reference; a copy
            // would never equal its tab.
            EXPECT_EQ(panel.objPanel->activeSelf(), &panel == &tab);
        }
    }
    // Within the equipment tab the weapon list opens first; a selector shows its own list only.
    const auto& lists = menu.m_ItemPanelManager.LIST_ITEMS_PANEL;
    EXPECT_TRUE(lists[0].objPanel->activeSelf());
    lists[2].buCallPanel->onClick.Invoke();
    for (const ItemPanel& list : lists) EXPECT_EQ(list.objPanel->activeSelf(), &list == &lists[2]);
}

TEST(Menu, TheTestLabelShowsOnlyInDebugMode) {
    for (const auto mode : {TheDataManager::MODE::Release, TheDataManager::MODE::Debug}) {
        MenuInstall game;
        // The mode is set before the menu opens, because the label is checked right after that
        // with no event posted in between.
        TheDataManager::Instance->eMode = mode;
        MainCode_Menu& menu = game.OpenMenu();
        EXPECT_EQ(menu.objTextTest->activeSelf(), mode == TheDataManager::MODE::Debug);
    }
}

TEST(Menu, EscAsksBeforeQuittingAndStayCloses) {
    MenuInstall game;
    MainCode_Menu& menu = game.OpenMenu();
    EXPECT_FALSE(menu.objQuitQuestion->activeSelf());
    // Press and release get a frame each, so the menu sees the key go down and the key does not
    // stay held for what follows.
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    game.host.Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    game.host.Frames(1);
    EXPECT_TRUE(menu.objQuitQuestion->activeSelf());
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    menu.buQuitNo->onClick.Invoke();
    EXPECT_FALSE(menu.objQuitQuestion->activeSelf());
    // Invoking onClick does not need the button to be visible, so Yes can be tested although No
    // has just closed the question.
    menu.buQuitYes->onClick.Invoke();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    // The quit request is static and outlives this install; left set, it would still be there for
    // the next test in the same process.
    engine::Application::ClearQuitRequest();
}

TEST(Menu, EscInABattleOpensThePausePopup) {
    MenuInstall game;
    game.EnterBattle();
    // Without this the last check would prove nothing, as a popup already open would pass it too.
    ASSERT_FALSE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
    engine::Input::QueueKey(engine::KeyCode::Escape, true);
    game.host.Frames(1);
    engine::Input::QueueKey(engine::KeyCode::Escape, false);
    game.host.Frames(1);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(TheUiManager::POP_UP::pause));
}

TEST(Menu, TheVictoryPopupsMenuButtonReturnsToAMenuWithItsListsBuilt) {
    MenuInstall game;
    game.EnterBattle();
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::victory);
    // The victory buttons do not take clicks at once; this wait brings the popup to where
    // canClickButton is true, which the assertion below confirms before the press.
    game.host.Seconds(6.0);
    // The list is indexed by the enum's value, so its entries must stand in the order of POP_UP.
    auto* victory = TheUiManager::Instance->LIST_POP_UP[size_t(TheUiManager::POP_UP::victory)].objPopup->GetComponent<Victory>();
    ASSERT_TRUE(victory && victory->canClickButton());
    victory->buMenu->onClick.Invoke();
    game.host.Seconds(2.0);
    ASSERT_NE(MainCode_Menu::Instance, nullptr);
    // The time scale is static and survives the change of scene, so a battle that slowed or
    // stopped time would leave the menu's animations slowed too.
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(RowsOf<ShopTrackWeapon>(ListOf(*MainCode_Menu::Instance, E::KIND_OF_ITEM::weapon)).size(),
              game.character()._LIST_CONFIG_WEAPON.size());
}

TEST(Menu, TheCharacterOnDisplayWearsTheEquippedItemsAndFollowsChanges) {
    MenuInstall game;
    game.player().HAT_N_USE = E::HAT::hat_2;
    game.player().CURRENT_ARMOR = E::ARMOR::armor_1;
    MainCode_Menu& menu = game.OpenMenu();
    ASSERT_TRUE(menu.m_MainCharacter);
    EXPECT_EQ(Character::Instance, nullptr) << "the body on display fights no battle";
    CharacterOutfit& outfit = *menu.m_MainCharacter->m_Outfit;
    EXPECT_NE(outfit._hat->sprite, nullptr);
    EXPECT_NE(outfit._armor->sprite, nullptr);
    EXPECT_NE(outfit._weapon->sprite, nullptr);
    EXPECT_EQ(outfit._shield->sprite, nullptr);
    game.player().HAT_N_USE = E::HAT::none;
    game.player().SHIELD_IN_USE = E::SHIELD::shield_1;
    // Writing the player's fields changes no sprite; this event does. No frame runs before the
    // checks, so the outfit has to be redrawn within the call.
    TheEventManager::PostGameEvent_OnChangeOutfit();
    EXPECT_EQ(outfit._hat->sprite, nullptr);
    EXPECT_NE(outfit._shield->sprite, nullptr);
}

/*
 * Brings the menu into a chosen state for a picture: a tab, a popup or the hat shop. StageMenuTab
 * is the base of the other two; it fills the player's record and catalog, loads the Menu scene and
 * opens the tab. The popup and shop functions then act on the live menu through its singletons and
 * button handlers, running frames in between so that the interface can react. The data and weapon
 * managers must exist before the first call.
 */
#include "MenuShowcases.h"

#include <string>

#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "ui/MainCode_Menu.h"
#include "ui/Note.h"
#include "ui/Setting.h"
#include "ui/TheUiManager.h"
#include "ui/ShopTrackHat.h"

namespace {

void RunFrames(engine::FrameLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) loop.RunFrame(1.0 / 60.0);
}

/// A player twelve levels into the campaign with some coins, items bought and worn, and NFT items
/// at each proficiency level.
void DressPlayer() {
    using E = TheEnumManager;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    player.iCampaint_CurrentLevel = 13;
    player.iCampaint_HighScore = 18450;
    player.iNightmare_CurrentLevel = 4;
    player.iNightmare_HighScore = 5200;
    player.iCoin = 2750;
    TheWeaponManager& catalog = *TheWeaponManager::Instance;
    // Weapon 2 is owned but not in use, while weapon 3 is both, so the list has a row in each
    // state.
    catalog.GetWeapon(E::WEAPON::weapon_2)->SetACTIVED(true);
    catalog.GetWeapon(E::WEAPON::weapon_3)->SetACTIVED(true);
    catalog.GetWeapon(E::WEAPON::weapon_3)->SetIS_CURRENT(true);
    // Weapons 6, 9 and 12 get levels 1, 2 and 3 directly, one item for each level.
    catalog.GetWeapon(E::WEAPON::weapon_6)->proficiencyLevel = 1;
    catalog.GetWeapon(E::WEAPON::weapon_9)->proficiencyLevel = 2;
    catalog.GetWeapon(E::WEAPON::weapon_12)->proficiencyLevel = 3;
    catalog.GetHat(E::HAT::hat_2)->SetACTIVED(true);
    catalog.GetHat(E::HAT::hat_2)->SetIS_CURRENT(true);
    catalog.GetShield(E::SHIELD::shield_1)->SetACTIVED(true);
    catalog.GetShield(E::SHIELD::shield_1)->SetIS_CURRENT(true);
    catalog.GetArmor(E::ARMOR::armor_1)->SetACTIVED(true);
    catalog.GetArmor(E::ARMOR::armor_1)->SetIS_CURRENT(true);
}

}  // namespace

void StageMenuTab(engine::Scene& scene, engine::FrameLoop& loop, const char* tab) {
    // The record is filled before the scene loads, so the menu is built from these values.
    // MainCode_Menu::Instance is read only after the load and half a second of frames.
    DressPlayer();
    scene.LoadScene("Menu");
    RunFrames(loop, 30);
    MainCode_Menu& menu = *MainCode_Menu::Instance;
    using TYPE = PanelManager::PanelTyle;
    const std::string name = tab;
    // Any name other than "weapon" or "outfit" opens the battle tab.
    const TYPE type = name == "weapon" ? TYPE::weapon : name == "outfit" ? TYPE::outfit : TYPE::battle;
    for (PanelManager::UnitPanel& panel : menu.m_PanelManager.LIST_PANEL) {
        if (panel.ePanelTyle == type) panel.ClickButton();
    }
    RunFrames(loop, 10);
}

void StageMenuPopup(engine::Scene& scene, engine::FrameLoop& loop, const char* popup) {
    using POP_UP = TheUiManager::POP_UP;
    StageMenuTab(scene, loop, "battle");
    TheUiManager& ui = *TheUiManager::Instance;
    const std::string name = popup;
    if (name == "note") {
        // The note's content is chosen before its window is shown.
        Note::SetNote("gift_2");
        ui.ShowPopup(POP_UP::note);
    } else if (name == "setting" || name == "reset") {
        ui.ShowPopup(POP_UP::setting);
        // The popup gets two frames to start before its switches are pressed.
        RunFrames(loop, 2);
        // The popup list is indexed by the enum's value, so its order has to match POP_UP.
        Setting& setting = *ui.LIST_POP_UP[size_t(POP_UP::setting)].objPopup->GetComponent<Setting>();
        // One switch off, so the picture shows both looks.
        setting.SetButton(*setting.buSound);
        // The "reset" picture is the settings window with the reset button pressed as well, on top
        // of the sound switch.
        if (name == "reset") setting.SetButton(*setting.buReset);
    } else if (name == "connect_wallet") {
        ui.ShowPopup(POP_UP::connect_wallet);
    } else {
        // Any name not handled above falls through to the about window.
        ui.ShowPopup(name == "rate" ? POP_UP::rate : POP_UP::about_us);
    }
    // Past the window's pop-in.
    RunFrames(loop, 40);
}

void StageHatShop(engine::Scene& scene, engine::FrameLoop& loop) {
    StageMenuTab(scene, loop, "weapon");
    ItemPanelManager& lists = MainCode_Menu::Instance->m_ItemPanelManager;
    // Invoking the handlers directly takes the same path as a click without needing a pointer
    // position. The hat list is opened first, then the row inside it is chosen.
    lists.buCallPanel_Hat->onClick.Invoke();
    // The Leather Cap is for sale and affordable: choosing it asks to confirm the purchase.
    for (ItemPanel& list : lists.LIST_ITEMS_PANEL) {
        if (list.eKindOfItem != TheEnumManager::KIND_OF_ITEM::hat) continue;
        for (engine::Transform* child : list.mTranParent->transform.children()) {
            // A child without a ShopTrackHat gives null and is passed over, so the list may hold
            // other objects beside its rows.
            auto* row = child->gameObject().GetComponent<ShopTrackHat>();
            if (row && row->eHat == TheEnumManager::HAT::hat_1) row->buChoose->onClick.Invoke();
        }
    }
    RunFrames(loop, 10);
}

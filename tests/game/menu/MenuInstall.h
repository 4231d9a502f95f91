#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "../flow/BattleHost.h"
#include "battle/combat/CharacterData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "ui/MainCode_Menu.h"

/// The game as the program starts it, with the menu scene one step away.
struct MenuInstall : GameInstall {
    ThePlayerData& player() { return TheDataManager::Instance->THE_DATA_PLAYER; }
    TheWeaponManager& catalog() { return *TheWeaponManager::Instance; }
    CharacterData& character() { return *catalog().GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character); }

    /// The menu after its lists are built.
    MainCode_Menu& OpenMenu() {
        host.scene().LoadScene("Menu");
        host.Seconds(0.2);
        return *MainCode_Menu::Instance;
    }
};

/// The rows of a list, in their order.
template <class Track>
std::vector<Track*> RowsOf(const ItemPanel& panel) {
    std::vector<Track*> rows;
    for (engine::Transform* child : panel.mTranParent->transform.children()) {
        if (auto* track = child->gameObject().GetComponent<Track>()) rows.push_back(track);
    }
    return rows;
}

inline const ItemPanel& ListOf(MainCode_Menu& menu, TheEnumManager::KIND_OF_ITEM kind) {
    if (kind == TheEnumManager::KIND_OF_ITEM::outfit) return menu.m_OutfitPanel;
    for (const ItemPanel& panel : menu.m_ItemPanelManager.LIST_ITEMS_PANEL) {
        if (panel.eKindOfItem == kind) return panel;
    }
    ADD_FAILURE() << "no list of that kind";
    return menu.m_OutfitPanel;
}

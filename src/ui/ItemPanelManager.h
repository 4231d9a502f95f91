#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/ItemPanel.h"

namespace engine {
class Button;
}

/// The selector row of the equipment tab: one list of weapons, shields or hats shows at a time.
struct ItemPanelManager {
    engine::Ref<engine::Button> buCallPanel_Weapon;
    engine::Ref<engine::Button> buCallPanel_Shield;
    engine::Ref<engine::Button> buCallPanel_Hat;
    std::vector<ItemPanel> LIST_ITEMS_PANEL;

    /// Wires the selectors, builds every list and opens the weapon list.
    void Init();
    /// Shows the list whose selector this is and hides the others.
    void SetButton(engine::Button* _bu);
    /// Asks the account manager for an NFT sync (dropped within half a second of the last one).
    void getAccountInfo();
};

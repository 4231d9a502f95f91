#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
}
class MainCode_Menu;

/// The menu's tab row: one panel shows at a time, its tab button coloured as selected.
struct PanelManager {
    enum class PanelTyle : std::int32_t { weapon = 0, outfit = 1, battle = 2, support = 3, video_reward = 4 };

    struct UnitPanel {
        PanelTyle ePanelTyle = PanelTyle::battle;
        engine::Ref<engine::Button> buButton;
        /// May be absent.
        engine::Ref<engine::GameObject> objPanel;

        /// Remembers the owner and wires the tab button.
        void Init(PanelManager* _panelManager);
        void ClickButton();
        void Acive(bool _active);

    private:
        PanelManager* m_PanelManager = nullptr;
    };

    engine::Color coActive = engine::Color::white();
    engine::Color coUnactive{0.7f, 0.7f, 0.7f, 1.0f};
    std::vector<UnitPanel> LIST_PANEL;
    /// The menu whose character and summary follow the tabs; set by the menu.
    MainCode_Menu* m_Menu = nullptr;

    /// Wires every tab and opens the battle tab.
    void Init();
    void Show(PanelTyle _panel);
    /// Asks the account manager for an NFT sync (dropped within half a second of the last one).
    void getAccountInfo();
};

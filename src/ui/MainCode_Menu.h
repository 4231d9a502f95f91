#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "ui/ItemPanel.h"
#include "ui/ItemPanelManager.h"
#include "ui/PanelManager.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CharacterInMenu;
class ThePlayerData;

/// The menu scene's root: each mode's progress and its play button, the equipped-strength summary,
/// the tabs and the equipment lists. Esc asks before quitting the game.
class MainCode_Menu : public engine::Component {
public:
    static inline MainCode_Menu* Instance = nullptr;

    /// The equipped-strength figures the summary shows.
    struct Strength {
        std::int32_t hp = 0;
        std::int32_t shield = 0;
        std::int32_t hat = 0;
        std::int32_t damage = 0;
    };

    engine::Ref<engine::GameObject> objTextTest;
    engine::Ref<engine::Button> buPlayMode_Campain;
    engine::Ref<engine::Button> buPlayMode_Nightmare;
    /// Opens the rewarded-video gifts.
    engine::Ref<engine::Button> buVideoReward;
    engine::Ref<engine::Text> txtCampaint_CurrentLevel;
    engine::Ref<engine::Text> txtCampaint_HighScore;
    engine::Ref<engine::Text> txtNightmare_CurrentLevel;
    engine::Ref<engine::Text> txtNightmare_HighScore;
    engine::Ref<engine::Text> txtPlayer_Hp;
    engine::Ref<engine::Text> txtPlayer_Shield;
    engine::Ref<engine::Text> txtPlayer_Hat;
    engine::Ref<engine::Text> txtPlayer_Damage;
    engine::Ref<CharacterInMenu> m_MainCharacter;
    PanelManager m_PanelManager;
    ItemPanelManager m_ItemPanelManager;
    ItemPanel m_OutfitPanel;
    /// The question asked before quitting, with its answers.
    engine::Ref<engine::GameObject> objQuitQuestion;
    engine::Ref<engine::Button> buQuitYes;
    engine::Ref<engine::Button> buQuitNo;
    /// Opens the settings popup.
    engine::Ref<engine::Button> buSetting;
    /// Opens the wallet link; its child "Note" marks that no account is linked yet.
    engine::Ref<engine::Button> buConnectWallet;

    void SetButton(engine::Button& _bu);
    void ShowPlayerInfo(bool _active);
    void HandleOnUpdateInfo();
    /// Shows the wallet button's "Note" exactly while no account is linked.
    void handleIsWalletConnected();
    /// Builds the weapon, shield and hat lists (scheduled shortly after start) and starts the music.
    void Init();

    /// The summary of what the player has equipped, from the record and the catalog.
    static Strength EquippedStrength(const ThePlayerData& player);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ShowProgress();
    void AskToQuit(bool ask);
};

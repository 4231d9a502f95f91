/*
 * Runs the main menu: it sets up the panels, shows progress and the equipped strength, and turns
 * button presses into popups or a battle. Start prepares what has to be there at once and leaves
 * the item lists and the music to a delayed Init. While the component is enabled, each update
 * event redraws the numbers through HandleOnUpdateInfo. The player data is only read here, except
 * for the game mode, which is set before a battle loads.
 */
#include "ui/MainCode_Menu.h"

#include <string>

#include "battle/combat/CharacterData.h"
#include "battle/combat/GameMath.h"
#include "battle/flow/MusicManager.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/ArmorData.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "data/WeaponData.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

namespace {

/// Long enough for the first frame to show before the lists are built.
constexpr float kInitDelay = 0.05f;

// A label that is not set is skipped, so callers need no checks of their own.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// The first menu keeps the shared pointer. A second one does not replace it, and OnDestroy clears
// it only for its holder, so destroying the second leaves the first reachable.
void MainCode_Menu::Awake() {
    if (!Instance) Instance = this;
}

void MainCode_Menu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainCode_Menu::Start() {
    engine::GameObject* cameraObject = scene().Find("Main Camera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (camera && TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(*camera);
    // The back pointer is set before Init runs, so it is in place for whatever Init sets up.
    m_PanelManager.m_Menu = this;
    m_PanelManager.Init();
    m_OutfitPanel.Init();
    Invoke("Init", kInitDelay, [this] { Init(); });
    WireButtons(*this, {buPlayMode_Campain, buPlayMode_Nightmare, buVideoReward, buQuitYes, buQuitNo, buSetting, buConnectWallet});
    AskToQuit(false);
    ShowProgress();
    handleIsWalletConnected();
    // Posted last, once the panels and buttons are set up. This component subscribed in OnEnable,
    // so the post also fills its own strength labels for the first time.
    TheEventManager::PostGameEvent_OnUpdateInfo();
    const TheDataManager* data = TheDataManager::Instance;
    // The test label stays only if a data manager exists and its mode is not Release. A missing
    // manager counts as Release.
    if (objTextTest && (!data || data->eMode == TheDataManager::MODE::Release)) objTextTest->SetActive(false);
}

void MainCode_Menu::Init() {
    // This opens the weapon list, so its click sound and account sync request also come after the
    // delay.
    m_ItemPanelManager.Init();
    if (MusicManager::Instance) MusicManager::Instance->Play();
}

void MainCode_Menu::OnEnable() { TheEventManager::OnUpdateInfo.Subscribe<&MainCode_Menu::HandleOnUpdateInfo>(this); }

void MainCode_Menu::OnDisable() { TheEventManager::OnUpdateInfo.Unsubscribe<&MainCode_Menu::HandleOnUpdateInfo>(this); }

void MainCode_Menu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // Esc answers an open popup's question first; only a bare menu asks about quitting.
    if (TheUiManager::Instance && TheUiManager::Instance->isShowing()) return;
    // Esc toggles the question: a second press closes it again.
    AskToQuit(!(objQuitQuestion && objQuitQuestion->activeSelf()));
}

void MainCode_Menu::SetButton(engine::Button& _bu) {
    using MODE = TheEnumManager::GAME_MODE;
    if (&_bu == buPlayMode_Campain.get() || &_bu == buPlayMode_Nightmare.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_start_battle);
        // Saved with the next save, not here.
        if (TheDataManager::Instance) {
            // Set before the scene change is requested, so the chosen mode is already in the
            // player data when the battle loads.
            TheDataManager::Instance->THE_DATA_PLAYER.eGAME_MODE =
                &_bu == buPlayMode_Campain.get() ? MODE::campain : MODE::nightmare;
        }
        if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::Gameplay);
    } else if (&_bu == buVideoReward.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::video_reward);
    } else if (&_bu == buQuitYes.get()) {
        engine::Application::Quit();
    } else if (&_bu == buQuitNo.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_back);
        AskToQuit(false);
    } else if (&_bu == buSetting.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::setting);
    } else if (&_bu == buConnectWallet.get()) {
        TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::connect_wallet);
    }
}

// The "Note" child is visible only while the stored wallet string is empty. The string is read at
// the call, so a later change shows only after another call.
void MainCode_Menu::handleIsWalletConnected() {
    if (!buConnectWallet) return;
    if (engine::Transform* note = buConnectWallet->transform().Find("Note")) {
        note->gameObject().SetActive(engine::PlayerPrefs::GetString(StoredNames::kWallet).empty());
    }
}

void MainCode_Menu::AskToQuit(bool ask) {
    if (objQuitQuestion) objQuitQuestion->SetActive(ask);
}

// A counter of 1, with the first level still being played, shows as "LEVEL 0". The best scores are
// printed as stored.
void MainCode_Menu::ShowProgress() {
    const TheDataManager* data = TheDataManager::Instance;
    if (!data) return;
    const ThePlayerData& player = data->THE_DATA_PLAYER;
    // The counters hold the level being played; the menu shows the levels completed.
    SetText(txtCampaint_CurrentLevel, "LEVEL " + std::to_string(player.iCampaint_CurrentLevel - 1));
    SetText(txtCampaint_HighScore, "BEST " + std::to_string(player.iCampaint_HighScore));
    SetText(txtNightmare_CurrentLevel, "LEVEL " + std::to_string(player.iNightmare_CurrentLevel - 1));
    SetText(txtNightmare_HighScore, "BEST " + std::to_string(player.iNightmare_HighScore));
}

// Works out the menu's figures from the selected items' catalog records. An item without a record
// adds nothing. The order of the health steps matters: the hat's percentage applies to the base
// health alone, and the armour is added afterwards.
MainCode_Menu::Strength MainCode_Menu::EquippedStrength(const ThePlayerData& player) {
    Strength strength;
    TheWeaponManager* catalog = TheWeaponManager::Instance;
    if (!catalog) return strength;
    const WeaponData* weapon = catalog->GetWeapon(player.WEAPON_IN_USE);
    const ShieldData* shield = catalog->GetShield(player.SHIELD_IN_USE);
    const HatData* hat = catalog->GetHat(player.HAT_N_USE);
    const ArmorData* armor = catalog->GetArmor(player.CURRENT_ARMOR);
    if (weapon) strength.damage = weapon->DAMAGE_FOR_CHARACTER();
    if (shield) strength.shield = shield->iConfig_BaseDefense;
    const CharacterData* record = catalog->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character);
    // Without a character record health starts at 0, so the hat's percentage adds nothing and only
    // the armour counts.
    std::int32_t hp = record ? record->BASE_HP() : 0;
    if (hat) {
        strength.hat = hat->iConfig_Headshot;
        // A base of 200 with a hat bonus of 25 gains 50 and becomes 250.
        hp += GameMath::Truncate(float(hat->iConfig_HpExtral) / 100.0f * float(hp));
    }
    if (armor) {
        std::int32_t armorHp = armor->iConfig_HP;
        // The shield's bonus raises only the armour's own health: armour of 50 with a bonus of 20
        // gives 60, which takes the 250 from the hat step to 310.
        if (shield) armorHp += GameMath::Truncate(float(armorHp * shield->iConfig_HpArmorExtral) / 100.0f);
        hp += armorHp;
        // The equipped weapon always has a record; without one the armour's bonus has nothing to add to.
        if (weapon) {
            const std::int32_t base = weapon->DAMAGE_FOR_CHARACTER();
            // The armour's bonus is a percentage of the weapon's damage: 40 with a bonus of 15
            // gives 46. It replaces the plain weapon damage set earlier.
            strength.damage = base + GameMath::Truncate(float(armor->iConfig_DamageExtral * base) / 100.0f);
        }
    }
    strength.hp = hp;
    return strength;
}

// The handler is not told what changed, so it redraws the progress and all four strength figures
// each time.
void MainCode_Menu::HandleOnUpdateInfo() {
    ShowProgress();
    const TheDataManager* data = TheDataManager::Instance;
    if (!data) return;
    const Strength strength = EquippedStrength(data->THE_DATA_PLAYER);
    SetText(txtPlayer_Hp, std::to_string(strength.hp));
    SetText(txtPlayer_Shield, std::to_string(strength.shield));
    SetText(txtPlayer_Hat, std::to_string(strength.hat));
    SetText(txtPlayer_Damage, std::to_string(strength.damage));
}

// Only the visibility changes here. HandleOnUpdateInfo goes on writing to hidden labels, so they
// are up to date when shown again. The loop copies the references, not the labels.
void MainCode_Menu::ShowPlayerInfo(bool _active) {
    for (const auto& text : {txtPlayer_Hp, txtPlayer_Shield, txtPlayer_Hat, txtPlayer_Damage}) {
        if (text) text->gameObject().SetActive(_active);
    }
}

#include "battle/flow/MainCode_Gameplay.h"

#include "battle/combat/Character.h"
#include "battle/combat/CharacterData.h"
#include "battle/flow/LevelBanner.h"
#include "battle/flow/MusicManager.h"
#include "battle/flow/TextScore.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"
#include "battle/flow/TheObjectPoolingManager.h"
#include "battle/flow/TheSoundManager.h"
#include "battle/flow/TheSupportManager.h"
#include "data/HatData.h"
#include "data/ShieldData.h"
#include "data/TheDataManager.h"
#include "data/TheWeaponManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/Pause.h"
#include "ui/TheUiManager.h"

void MainCode_Gameplay::Awake() {
    if (!Instance) Instance = this;
    if (MusicManager::Instance) MusicManager::Instance->Play();
    engine::GameObject* cameraObject = scene().Find("Main Camera");
    engine::Camera* camera = cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    if (camera && TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(*camera);
}

void MainCode_Gameplay::Start() {
    CreatePlayerCharacter();
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::loading);
    m_PlayerInput.Init();
    LoadBackground();
    LoadLevel();
    WireButtons(*this, {buPause});
    if (txtScore) txtScore->text = "SCORE: 0";
    TheEventManager::PostGameEvent_OnUpdateInfo();
}

void MainCode_Gameplay::CreatePlayerCharacter() {
    CharacterData* record = TheWeaponManager::Instance
                                ? TheWeaponManager::Instance->GetCharacterData(TheEnumManager::KIND_OF_CHARACTER::character)
                                : nullptr;
    const engine::Template* prefab = record ? record->GetPrefab() : nullptr;
    if (!prefab) {
        engine::Log::Error("BATTLE: no template for the player's character");
        return;
    }
    scene().Instantiate(*prefab);
}

std::int32_t MainCode_Gameplay::BackgroundIndexFor(std::int32_t level) {
    if (level <= 10) return 0;
    const std::string digits = std::to_string(level);
    return digits[digits.size() - 2] - '0';
}

void MainCode_Gameplay::LoadBackground() {
    const std::int32_t level = TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER.CURRENT_LEVEL() : 1;
    _indexOfBg = BackgroundIndexFor(level);
    if (level > 10) engine::Log::Info("BG: " + std::to_string(level).substr(0, 1));
    const std::string index = std::to_string(_indexOfBg);
    objCURRENG_BG = engine::Resources::Load("Bgs/bg_" + index);
    if (!objCURRENG_BG) objCURRENG_BG = engine::Resources::Load("Bgs/bg_0" + index);
    // Neither form exists: the first background rather than none, and no background at all only
    // when even that is missing.
    if (!objCURRENG_BG) objCURRENG_BG = engine::Resources::Load("Bgs/bg_0");
    if (!objCURRENG_BG) {
        engine::Log::Warning("BG: no background template for index " + index + ", nor Bgs/bg_0");
        return;
    }
    scene().Instantiate(*objCURRENG_BG);
}

void MainCode_Gameplay::LoadLevel() {
    const ThePlayerData* player = TheDataManager::Instance ? &TheDataManager::Instance->THE_DATA_PLAYER : nullptr;
    const engine::Template* level = nullptr;
    if (player && player->eGAME_MODE == TheEnumManager::GAME_MODE::campain) {
        level = engine::Resources::Load("Levels/Level_" + std::to_string(player->CURRENT_LEVEL()));
    }
    if (!level) level = engine::Resources::Load("Levels/Level_Defaul");
    if (!level) {
        engine::Log::Error("LEVEL: no level template, not even Levels/Level_Defaul");
        return;
    }
    scene().Instantiate(*level);
}

void MainCode_Gameplay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainCode_Gameplay::OnEnable() {
    TheEventManager::OnGameWin.Subscribe<&MainCode_Gameplay::HandleGameWin>(this);
    TheEventManager::OnGameOver.Subscribe<&MainCode_Gameplay::HandleGameOver>(this);
    TheEventManager::OnShowPopup.Subscribe<&MainCode_Gameplay::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Subscribe<&MainCode_Gameplay::HandleHidePopup>(this);
    TheEventManager::OnUpdateInfo.Subscribe<&MainCode_Gameplay::HandleUpdateInfo>(this);
    TheEventManager::OnUpdatePlayerHealth.Subscribe<&MainCode_Gameplay::HandlePlayerHealth>(this);
    TheEventManager::OnLoadLevelDone.Subscribe<&MainCode_Gameplay::HandleLevelLoadDone>(this);
    m_PlayerInput.OnEnable();
}

void MainCode_Gameplay::Update() {
    const auto popupShowing = [] { return TheUiManager::Instance && TheUiManager::Instance->isShowing(); };
    // Esc (the back key) or the pad's Start pauses like the pause button, only while no popup is up.
    // While the scene changes no pause may open: popups outlive the scene, so one opened by a battle
    // being left would stand, time stopped, over the scene that follows.
    const bool sceneChanging = TheUiManager::Instance && TheUiManager::Instance->isLoadingScene();
    const bool pauseAsked = engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
                            engine::Input::GetButtonDown(engine::GamepadButton::Start);
    // The same key resumes from the pause: a press the pause has just spent does not pause again.
    if (pauseAsked && !popupShowing() && !Pause::ResumedThisFrame() && !sceneChanging && buPause) SetButton(*buPause);
    // A window left for another mid-battle pauses the battle, as a phone game does when it is left;
    // left during a scene change, the battle it leads to pauses once the change is over.
    const bool focused = engine::Window::hasFocus();
    if (!sceneChanging) {
        if (m_hadFocus && !focused && !popupShowing() && TheUiManager::Instance) {
            TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::pause);
        }
        m_hadFocus = focused;
    }
    // The arrows, Space and the pad aim while no popup shows; over a popup they work its buttons.
    scene().GetService<engine::FocusNavigator>().SetEnabled(popupShowing());
    m_PlayerInput.Update();
    ActivateSupportsAsked();
}

void MainCode_Gameplay::ActivateSupportsAsked() {
    // Entry k of the support row answers key k + 1 and these pad buttons, in the row's order.
    static constexpr engine::GamepadButton kPadButtons[] = {engine::GamepadButton::X, engine::GamepadButton::Y,
                                                             engine::GamepadButton::LeftShoulder,
                                                             engine::GamepadButton::RightShoulder};
    if (!TheSupportManager::Instance) return;
    for (std::size_t k = 0; k < std::size(kPadButtons); ++k) {
        const engine::KeyCode key = engine::KeyForCharacter(char('1' + k));
        // The entry itself ignores a use while a popup holds the battle, as it ignores a tap.
        if (engine::Input::GetKeyDown(key) || engine::Input::GetButtonDown(kPadButtons[k])) {
            TheSupportManager::Instance->Activate(k);
        }
    }
}

void MainCode_Gameplay::OnDisable() {
    TheEventManager::OnGameWin.Unsubscribe<&MainCode_Gameplay::HandleGameWin>(this);
    TheEventManager::OnGameOver.Unsubscribe<&MainCode_Gameplay::HandleGameOver>(this);
    TheEventManager::OnShowPopup.Unsubscribe<&MainCode_Gameplay::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Unsubscribe<&MainCode_Gameplay::HandleHidePopup>(this);
    TheEventManager::OnUpdateInfo.Unsubscribe<&MainCode_Gameplay::HandleUpdateInfo>(this);
    TheEventManager::OnUpdatePlayerHealth.Unsubscribe<&MainCode_Gameplay::HandlePlayerHealth>(this);
    TheEventManager::OnLoadLevelDone.Unsubscribe<&MainCode_Gameplay::HandleLevelLoadDone>(this);
    m_PlayerInput.OnDisable();
    // Outside the battle the keys work the menus again, and the title names no level.
    scene().GetService<engine::FocusNavigator>().SetEnabled(true);
    engine::Window::SetTitle(engine::Application::productName());
    // Leaving the battle scene always saves.
    if (TheDataManager::Instance) TheDataManager::Instance->SaveDataPlayer();
}

void MainCode_Gameplay::OnMouseDown() { IsShotTouching = true; }

void MainCode_Gameplay::SetButton(engine::Button& _bu) {
    if (&_bu != buPause.get()) return;
    TheSoundManager::Play(TheSoundManager::SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::pause);
}

void MainCode_Gameplay::Replay(engine::GameObject& object) {
    object.SetActive(false);
    object.SetActive(true);
}

void MainCode_Gameplay::SetScore(TheEnumManager::SCORE _score) {
    if (!TheLevel::Instance) return;
    std::int32_t& score = TheLevel::Instance->iPlayerScore;
    // Saturating: an edited save or an endless battle must not wrap the score round to negative.
    const std::int64_t sum = std::int64_t(score) + std::int64_t(_score);
    score = std::int32_t(std::min<std::int64_t>(sum, INT32_MAX));
    if (!txtScore) return;
    txtScore->text = "SCORE: " + std::to_string(score);
    Replay(txtScore->gameObject());
}

void MainCode_Gameplay::SetTextDamage(int _damage, engine::Vec2 _posOfEffect) {
    const engine::Vec2 offset = engine::Random::insideUnitCircle();
    if (!TheObjectPoolingManager::Instance) return;
    auto* pool = TheObjectPoolingManager::Instance->GetObjectPooling(TheEnumManager::POOL::effect_text_score);
    engine::GameObject* text = pool ? pool->GetObject() : nullptr;
    if (!text) return;
    text->transform.SetPosition(engine::Vec3(_posOfEffect + offset, 0.0f));
    text->SetActive(true);
    if (auto* score = text->GetComponent<TextScore>()) score->ShowText("-" + std::to_string(_damage));
}

void MainCode_Gameplay::ShowHeadshotLable() {
    if (objHeadshot) Replay(*objHeadshot);
}

void MainCode_Gameplay::HandleShowPopup() {
    engine::Time::timeScale = 0.0f;
    CancelInvoke("HandleBug1");
    InvokeRepeating("HandleBug1", 0.0f, 1.0f, [this] { HandleBug1(); });
}

void MainCode_Gameplay::HandleHidePopup() {
    if (!TheUiManager::Instance || !TheUiManager::Instance->isShowing()) engine::Time::timeScale = 1.0f;
}

void MainCode_Gameplay::HandleBug1() {
    if (TheUiManager::Instance && TheUiManager::Instance->isShowing()) return;
    engine::Time::timeScale = 1.0f;
    m_PlayerInput.bAllowDraw = true;
}

void MainCode_Gameplay::HandleLevelLoadDone() {
    if (TheDataManager::Instance) {
        const ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
        if (txtLevel) txtLevel->text = "LEVEL " + std::to_string(player.CURRENT_LEVEL());
        engine::Window::SetTitle(WindowTitle(player.eGAME_MODE, player.CURRENT_LEVEL()));
        // The random level serves the campaign past its last named level: there it has no name.
        const TheLevel* level = TheLevel::Instance;
        const bool named = level && (!level->isDefaul || player.eGAME_MODE == TheEnumManager::GAME_MODE::nightmare);
        if (m_LevelBanner) m_LevelBanner->Show(player.CURRENT_LEVEL(), named ? level->strName : std::string(), player.eGAME_MODE);
    }
    m_EnemyBar.SetFillmount(0.0f);
}

std::string MainCode_Gameplay::WindowTitle(TheEnumManager::GAME_MODE mode, std::int32_t level) {
    const char* modeName = mode == TheEnumManager::GAME_MODE::nightmare ? "Nightmare" : "Campaign";
    return engine::Application::productName() + " - " + modeName + ", level " + std::to_string(level);
}

void MainCode_Gameplay::HandlePlayerHealth() {
    const Character* player = Character::Instance;
    if (!player) return;
    m_HpBar.SetFillmount(player->FACTOR_HP());
    m_HpBar.SetText(std::to_string(player->CURRENT_HP()) + "/" + std::to_string(player->ORIGINAL_HP()));
    // Bars of records whose maximum is 0 or below show empty (UiBar::Ratio), never NaN.
    if (player->SHIELD) {
        const std::int32_t most = player->SHIELD->iConfig_BaseDefense;
        m_ShieldBar.SetFillmount(UiBar::Ratio(float(player->DEFENSE_SHIELD), float(most)));
        m_ShieldBar.SetText(std::to_string(player->DEFENSE_SHIELD) + "/" + std::to_string(most));
    } else {
        m_ShieldBar.SetFillmount(0.0f);
        m_ShieldBar.SetText("0");
    }
    if (player->HAT) {
        const std::int32_t most = player->HAT->iConfig_Headshot;
        m_HatBar.SetFillmount(UiBar::Ratio(float(player->DEFENSE_HAT), float(most)));
        m_HatBar.SetText(std::to_string(player->DEFENSE_HAT) + "/" + std::to_string(most));
    } else {
        m_HatBar.SetFillmount(0.0f);
        m_HatBar.SetText("0");
    }
}

void MainCode_Gameplay::HandleGameOver() {
    using STATUS = GameManager::GAME_STATUS;
    if (GAME_MANAGER.IsCurrent(STATUS::gameover)) return;
    GAME_MANAGER.SetStatus(STATUS::gameover);
    // A win sequence that finds the player dead comes here a second time for the same death.
    if (m_gameOverShowRequested || !TheUiManager::Instance) return;
    m_gameOverShowRequested = true;
    TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::gameover, 2.0f);
}

void MainCode_Gameplay::HandleGameWin() {
    using STATUS = GameManager::GAME_STATUS;
    if (GAME_MANAGER.IsCurrent(STATUS::victory)) return;
    GAME_MANAGER.SetStatus(STATUS::victory);
    StartCoroutine(IeGameWin());
}

engine::Sequence MainCode_Gameplay::IeGameWin() {
    engine::Log::Info("Set win");
    co_await engine::WaitForSeconds(0.1f);
    // A projectile still in flight can yet kill the player.
    while (TheLevel::Instance && TheLevel::Instance->CheckArrowAlive()) {
        engine::Log::Info("Arrow alive");
        co_await engine::WaitForSeconds(0.3f);
    }
    if (Character::Instance && Character::Instance->isDie()) {
        HandleGameOver();
        co_return;
    }
    engine::Log::Info("GAME WIN");
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::victory, 1.0f);
}

void MainCode_Gameplay::ContinueGame() {
    m_gameOverShowRequested = false;
    if (Character::Instance) scene().Destroy(Character::Instance->gameObject());
    // The old character goes only at the end of the frame: the new one must not find it registered.
    Character::Instance = nullptr;
    CreatePlayerCharacter();
    GAME_MANAGER.SetStatus(GameManager::GAME_STATUS::playing);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::gameover);
}

#pragma once
#include <cstdint>
#include <string>

#include "battle/combat/PlayerInput.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/TheEnumManager.h"
#include "battle/flow/UiBar.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// The battle driver at the root of the battle scene: it owns the battle status, keeps the HUD
/// (score, level, bars, headshot label, floating damage numbers) up to date, and stops game time
/// while any popup is open. Other battle components reach it through Instance.
class LevelBanner;

class MainCode_Gameplay : public engine::Component {
public:
    static inline MainCode_Gameplay* Instance = nullptr;

    GameManager GAME_MANAGER;
    engine::Ref<engine::Button> buPause;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::GameObject> objHeadshot;
    /// Names the level as the battle starts and marks a nightmare battle.
    engine::Ref<LevelBanner> m_LevelBanner;
    /// Set by a press on the driver's own touch area; read and cleared by the aiming input.
    bool IsShotTouching = false;
    /// The aiming input, stepped every frame.
    PlayerInput m_PlayerInput{*this};
    UiBar m_HpBar;
    UiBar m_ShieldBar;
    UiBar m_HatBar;
    /// Level progress, filled by the level spawner.
    UiBar m_EnemyBar;
    /// The background template of the current battle.
    static inline const engine::Template* objCURRENG_BG = nullptr;
    std::int32_t _indexOfBg = 0;

    /// The background of a level: the tens digit above level 10, else 0.
    static std::int32_t BackgroundIndexFor(std::int32_t level);
    /// What the window's title says during a battle: "Arcfall - Campaign, level 7".
    static std::string WindowTitle(TheEnumManager::GAME_MODE mode, std::int32_t level);

    /// Adds the points of the scored event to the battle score and shows it.
    void SetScore(TheEnumManager::SCORE _score);
    /// Shows a floating "-<damage>" near the position.
    void SetTextDamage(int _damage, engine::Vec2 _posOfEffect);
    /// Replays the headshot label.
    void ShowHeadshotLable();
    void SetButton(engine::Button& _bu);

    /// On OnGameWin: once the last projectiles have landed, the victory popup (or the game over, if
    /// one of them killed the player).
    void HandleGameWin();
    /// On OnGameOver: the game-over popup 2 s of game time later, asked for once per character life.
    void HandleGameOver();
    void HandleShowPopup();
    void HandleHidePopup();
    /// The pause watchdog: puts time back to normal once no popup shows.
    void HandleBug1();
    void HandleUpdateInfo() {}
    /// Shows the player's hit points and what is left of its shield and hat.
    void HandlePlayerHealth();
    void HandleLevelLoadDone();
    /// Revives the player: a fresh character in place of the dead one, and the battle goes on.
    void ContinueGame();

    void Awake() override;
    void Start() override;
    /// Pauses on Esc or the pad's Start and when the window loses the focus, lends the keys to the
    /// popups' buttons while one shows, runs the aiming input's step, and uses the supports asked
    /// for on keys 1 to 4 or the pad's X, Y, LB and RB.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A press on the touch area.
    void OnMouseDown() override;

private:
    /// The player's character from its combatant record's template; it registers itself.
    void CreatePlayerCharacter();
    void ActivateSupportsAsked();
    void LoadBackground();
    /// Creates the level: the campaign's own level template, or the random level.
    void LoadLevel();
    engine::Sequence IeGameWin();
    /// Deactivates and reactivates the object, which replays its appearance animation.
    static void Replay(engine::GameObject& object);

    /// The delayed game-over popup was asked for during this character's life.
    bool m_gameOverShowRequested = false;
    /// The window had the focus last frame.
    bool m_hadFocus = true;
};

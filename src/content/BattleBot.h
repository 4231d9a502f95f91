#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "content/BotShopper.h"
#include "content/BotTally.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/input/ScriptedPointer.h"

/// The built-in player. It plays battles through the real pointer only — presses, drags and
/// releases on the battlefield, taps on popup buttons — exactly as a person would, reading the scene
/// to decide but never calling the game. It aims at the nearest enemy's head by solving the throw's
/// arc, leading an enemy on the move to where it will be when the throw arrives, with a little
/// seeded noise of its own, and after each battle the replay desk prints one line on standard output:
///   battle mode=<campain|nightmare> level=<n> result=<victory|gameover> score=<n> coins=<+n> shots=<n>
///   frames=<n> equip=<weapon>,<hat>,<shield>,<armor>
/// (one line; equip names what it wore, as the save file names items), and on the "bot" debug
/// channel a tally of what its throws did. In battle it taps a ready support's button as the fight
/// calls for it: heal and guard for wounds, the guard and freeze against a boss that can strike,
/// the super throw once the boss is out; against a crowd that wounds it, freeze and the
/// super throw too — but on a boss level those two wait for the boss.
/// At the menu it first spends its coins through the shop rows and the support shop (BotShopper),
/// then taps the play button of the chosen mode; after each battle but the last it goes back
/// through the result popup's menu button and shops again.
/// After the asked number of battles it quits the program.
class Character;
class CharacterBase;
class MainCode_Gameplay;
class MainCode_Menu;
namespace engine {
class Button;
}

class BattleBot : public engine::SceneService {
public:
    /// Before the devices are read, so what it queues is seen in the same frame.
    static constexpr int kOrder = -2000;

    /// What the player faces at the moment, as far as the supports are concerned.
    struct Plight {
        bool wounded = false;
        /// A boss, or several enemies, on the field.
        bool outnumbered = false;
        /// The boss is on the field.
        bool bossOut = false;
        /// The boss can strike from where it is: a thrower or caster anywhere, a soldier once it
        /// has walked up.
        bool bossStrikes = false;
        /// A boss level whose boss has not come yet: the strong supports wait for it.
        bool bossToCome = false;
    };

    explicit BattleBot(engine::Scene& scene);
    int Order() const override { return kOrder; }

    /// Plays this many battles, then quits.
    void SetBattles(int battles) { m_battlesWanted = battles; }
    int battlesPlayed() const { return m_battlesPlayed; }

    void OnInput() override;

private:
    enum class Hand { Idle, Pressed, Dragging };

    /// Taps the chosen mode's play button once the menu is up.
    void PlayFromMenu(MainCode_Menu& menu);
    void PlayBattle();
    /// Taps a popup's button once the popup takes presses; true when something was tapped.
    bool AnswerPopups();
    /// Declines the rating question and closes a notice, the popups that come up over the others;
    /// true when it tapped.
    bool DismissAsides();
    /// Counts the battle that just ended (the replay desk prints its line) and quits after the last.
    void ReportBattle();
    /// Aiming noise, from the bot's own generator: the battle's draws must not depend on whether the
    /// bot or a replay of its pointer plays it.
    float Noise(float lo, float hi);
    /// Taps a ready support's button when the player is wounded or outnumbered; true when it tapped.
    bool UseSupport();
    /// Reads the field for the supports' choice; notes the boss once it has come.
    Plight ReadPlight(const Character& player);
    void BeginAim();
    /// Follows the nearest enemy with the eye, frame by frame, to judge how fast it moves.
    void WatchNearest();
    engine::Vec2 ToScreen(engine::Vec2 world) const;
    /// A tap on the middle of a button, as a finger would.
    void TapButton(const engine::Button& button);

    engine::ScriptedPointer m_pointer;
    std::mt19937_64 m_noise;
    BotShopper m_shopper;
    BotTally m_tally;
    /// The battle driver of the battle being played; a new one means a new battle.
    engine::Ref<MainCode_Gameplay> m_driver;
    /// The menu last seen; a new one waits a moment before its play button is tapped.
    engine::Ref<MainCode_Menu> m_menu;
    int m_battlesWanted = 1;
    int m_battlesPlayed = 0;
    /// The level's boss has come onto the field.
    bool m_bossSeen = false;
    bool m_reported = false;
    Hand m_hand = Hand::Idle;
    int m_handFrames = 0;
    engine::Vec2 m_pressAt{};
    engine::Vec2 m_aimAt{};
    /// The enemy being watched, where it was last frame and how fast it is judged to move.
    engine::Ref<CharacterBase> m_watched;
    engine::Vec2 m_watchedAt{};
    engine::Vec2 m_watchedVelocity{};
    /// Game seconds until the next throw may begin.
    float m_rest = 0.0f;
    /// Frames left before the next tap on a popup.
    int m_tapCooldown = 0;
};

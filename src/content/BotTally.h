#pragma once
#include <cstdint>
#include <string>

class Arrow;
class CharacterBase;

/// What the built-in player's throws did in one battle, counted from the hit events every
/// combatant hears: body, hat and shield hits, headshots and the damage the bodies took, and how
/// far the level's boss was worn down. The bot writes it on the "bot" debug channel after each
/// battle, so a losing level can be told apart: throws that miss, or hits that cannot finish it.
class BotTally {
public:
    BotTally();
    ~BotTally();
    BotTally(const BotTally&) = delete;
    BotTally& operator=(const BotTally&) = delete;

    void Reset();
    /// Notes the boss's hit points while it is on the field (once dead, its object goes away).
    void WatchBoss();
    /// One line: hits=<n> body=<n> hat=<n> shield=<n> headshots=<n> damage=<n> boss=<left>/<full>
    /// (boss=- on a level without one).
    std::string Summary() const;

private:
    void HandleHitBody(CharacterBase& hit, Arrow& arrow);
    void HandleHitHat(CharacterBase& hit, Arrow& arrow);
    void HandleHitShield(CharacterBase& hit, Arrow& arrow);
    void HandleHitHeadshot(CharacterBase& hit, Arrow& arrow);
    /// Whether the hit is one of the player's throws on an enemy.
    static bool Counts(const CharacterBase& hit, const Arrow& arrow);

    int m_body = 0;
    int m_hat = 0;
    int m_shield = 0;
    int m_headshots = 0;
    std::int64_t m_damage = 0;
    /// The boss's hit points left and full, once it has been seen; full is 0 before that.
    std::int32_t m_bossLeft = 0;
    std::int32_t m_bossFull = 0;
};

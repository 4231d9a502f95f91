/*
 * Counts what the player's own throws hit since the last reset, by listening to the four static
 * weapon-hit events for as long as the object lives. Each handler applies the same filter, so
 * enemy throws and hits on the player leave the totals alone. The boss's hit points come from
 * polling the level instead, and the summary joins both into one line.
 */
#include "content/BotTally.h"

#include "battle/combat/Arrow.h"
#include "battle/combat/CharacterBase.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheLevel.h"

BotTally::BotTally() {
    TheEventManager::OnWeaponHitBody.Subscribe<&BotTally::HandleHitBody>(this);
    TheEventManager::OnWeaponHitHat.Subscribe<&BotTally::HandleHitHat>(this);
    TheEventManager::OnWeaponHitShield.Subscribe<&BotTally::HandleHitShield>(this);
    TheEventManager::OnWeaponHitHeadshot.Subscribe<&BotTally::HandleHitHeadshot>(this);
}

// The events hold this object's address, so each subscription made in the constructor needs its
// match here, or a later hit would call into a destroyed tally.
BotTally::~BotTally() {
    TheEventManager::OnWeaponHitBody.Unsubscribe<&BotTally::HandleHitBody>(this);
    TheEventManager::OnWeaponHitHat.Unsubscribe<&BotTally::HandleHitHat>(this);
    TheEventManager::OnWeaponHitShield.Unsubscribe<&BotTally::HandleHitShield>(this);
    TheEventManager::OnWeaponHitHeadshot.Unsubscribe<&BotTally::HandleHitHeadshot>(this);
}

void BotTally::Reset() {
    m_body = m_hat = m_shield = m_headshots = 0;
    m_damage = 0;
    m_bossLeft = m_bossFull = 0;
}

// Finding no boss keeps the last reading: one seen at 40 of 500 and then removed is still reported
// as 40/500. With several bosses, the last in the list wins.
void BotTally::WatchBoss() {
    if (!TheLevel::Instance) return;
    for (const auto& entry : TheLevel::Instance->LIST_ENEMY) {
        const CharacterBase* enemy = entry.get();
        if (!enemy || !enemy->IsBoss) continue;
        m_bossLeft = enemy->CURRENT_HP();
        m_bossFull = enemy->ORIGINAL_HP();
    }
}

bool BotTally::Counts(const CharacterBase& hit, const Arrow& arrow) { return arrow.IsThrownByPlayer() && !hit.IsPlayer(); }

void BotTally::HandleHitBody(CharacterBase& hit, Arrow& arrow) {
    if (!Counts(hit, arrow)) return;
    ++m_body;
    m_damage += arrow.OwnerDamage();
}

void BotTally::HandleHitHat(CharacterBase& hit, Arrow& arrow) {
    if (Counts(hit, arrow)) ++m_hat;
}

void BotTally::HandleHitShield(CharacterBase& hit, Arrow& arrow) {
    if (Counts(hit, arrow)) ++m_shield;
}

void BotTally::HandleHitHeadshot(CharacterBase& hit, Arrow& arrow) {
    if (Counts(hit, arrow)) ++m_headshots;
}

std::string BotTally::Summary() const {
    const std::string boss = m_bossFull > 0 ? std::to_string(m_bossLeft) + "/" + std::to_string(m_bossFull) : "-";
    return "hits=" + std::to_string(m_body + m_hat + m_shield + m_headshots) + " body=" + std::to_string(m_body) +
           " hat=" + std::to_string(m_hat) + " shield=" + std::to_string(m_shield) +
           " headshots=" + std::to_string(m_headshots) + " damage=" + std::to_string(m_damage) + " boss=" + boss;
}

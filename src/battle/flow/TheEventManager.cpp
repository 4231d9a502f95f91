/*
 * Raises the game's events on behalf of other code. Event keeps Post private and makes
 * TheEventManager its friend, so outside code subscribes on the event objects directly but posts
 * through these functions. Nothing is queued: a call returns after the handlers have run. A
 * handler may post again, and that inner post finishes before the outer one goes on to its next
 * handler.
 */
#include "battle/flow/TheEventManager.h"

#include <string>

#include "engine/core/Log.h"

void TheEventManager::PostGameEvent_OnPLayerShot() { OnPlayerShot.Post(); }
void TheEventManager::PostGameEvent_OnStartLevel() { OnStartLevel.Post(); }
void TheEventManager::PostGameEvent_OnGameWin() { OnGameWin.Post(); }
void TheEventManager::PostGameEvent_OnGameOver() { OnGameOver.Post(); }
void TheEventManager::PostGameEvent_OnShowPopup() { OnShowPopup.Post(); }
void TheEventManager::PostGameEvent_OnHidePopup() { OnHidePopup.Post(); }
void TheEventManager::PostGameEvent_OnSoundOnOff() { OnSoundOnOff.Post(); }
void TheEventManager::PostGameEvent_OnMusicOnOff() { OnMusicOnOff.Post(); }
void TheEventManager::PostGameEvent_OnUpdateInfo() { OnUpdateInfo.Post(); }
void TheEventManager::PostGameEvent_OnHighScore() { OnHighScore.Post(); }
void TheEventManager::PostGameEvent_OnChangeOutfit() { OnChangeOutfit.Post(); }
void TheEventManager::PostGameEvent_OnHeadshot() { OnHeadshot.Post(); }
void TheEventManager::PostGameEvent_OnUpdatePlayerHealth() { OnUpdatePlayerHealth.Post(); }
void TheEventManager::PostGameEvent_OnX2Coin() { OnX2Coin.Post(); }
void TheEventManager::PostGameEvent_OnLoadLevelDone() { OnLoadLevelDone.Post(); }
void TheEventManager::PostGameEvent_OnGetWeaponFromAds() { OnGetWeaponFromAds.Post(); }

// Handlers get a reference to the caller's own object, so it must stay alive until the post
// returns.
void TheEventManager::PostEnemy_OnCharacterDie(CharacterBase& _character) { OnCharacterDie.Post(_character); }
void TheEventManager::PostEnemy_OnCharacterBorn(CharacterBase& _character) { OnCharacterBorn.Post(_character); }
void TheEventManager::PostEnemy_OnWeaponHitHat(CharacterBase& _character, Arrow& _arrow) {
    OnWeaponHitHat.Post(_character, _arrow);
}
void TheEventManager::PostEnemy_OnWeaponHitShield(CharacterBase& _character, Arrow& _arrow) {
    OnWeaponHitShield.Post(_character, _arrow);
}
void TheEventManager::PostEnemy_OnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow) {
    OnWeaponHitHeadshot.Post(_character, _arrow);
}
void TheEventManager::PostEnemy_OnWeaponHitBody(CharacterBase& _character, Arrow& _arrow) {
    OnWeaponHitBody.Post(_character, _arrow);
}

void TheEventManager::PostEvent_OnNewArrow(Arrow& _arrow) { OnNewArrow.Post(_arrow); }
void TheEventManager::PostEvent_OnDestroyArrow(Arrow& _arrow) { OnDestroyArrow.Post(_arrow); }
void TheEventManager::PostEvent_FireballExplosion(Fireball& _arrow) { OnFireballExplosion.Post(_arrow); }

void TheEventManager::PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT _support) {
    OnActivedSupport.Post(_support);
    // ToName gives a string_view, which must become a std::string before it can be joined. A value
    // naming no member leaves the text after the colon empty; freeze gives "POST SUPPORT: freeze".
    engine::Log::Info("POST SUPPORT: " + std::string(TheEnumManager::ToName(_support)));
}

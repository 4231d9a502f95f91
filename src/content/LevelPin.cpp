/*
 * Puts the pinned level back into the player data whenever a scene unloads; levels below 1 pin
 * nothing.
 */
#include "content/LevelPin.h"

#include "data/TheDataManager.h"

void LevelPin::OnSceneUnloaded() {
    if (m_level < 1 || !TheDataManager::Instance) return;
    TheDataManager::Instance->THE_DATA_PLAYER.SetCURRENT_LEVEL(m_level);
}

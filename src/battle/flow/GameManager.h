#pragma once
#include <cstdint>

/// The battle's status, owned by the battle driver.
class GameManager {
public:
    enum class GAME_STATUS : std::int32_t {
        /// The battle is being set up.
        loading = 0,
        /// The level is running (the level spawner sets it).
        playing = 1,
        /// The player's character has died.
        gameover = 2,
        /// Every enemy of the level has died.
        victory = 3,
    };

    GAME_STATUS CURRENT_GAME_STATUS = GAME_STATUS::loading;

    void SetStatus(GAME_STATUS status) { CURRENT_GAME_STATUS = status; }
    bool IsCurrent(GAME_STATUS status) const { return CURRENT_GAME_STATUS == status; }
};

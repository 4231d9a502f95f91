#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"

/// One consumable battle support as the shop and the support buttons show it. The player's stock is
/// kept in the player record, not here.
class SupportData {
public:
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::supper_arrow;
    /// Asset path of the icon on the support button and in the shop.
    std::string sprIcon;
    std::string strName;
    std::string strContent;
    /// Stock a new player starts with.
    std::int32_t iDefaultValue = 2;
    /// How long one use runs, in seconds of game time (also the button's cool-down).
    float fProccessTime = 0.0f;
    /// Coins for one unit in the shop.
    std::int32_t iPrice = 0;

    /// The player's stock; 0 (logged once) when the player record has no entry for it yet.
    std::int32_t GetCurrentValue() const;
    /// Sets the player's stock and saves.
    void SetValue(std::int32_t _value);

private:
    mutable bool m_reportedMissingStock = false;
};

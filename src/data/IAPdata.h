#pragma once
#include <cstdint>
#include <string>

#include "battle/flow/TheEnumManager.h"

/// One coin pack of the store: which pack it is, its store product and the coins it adds.
class IAPdata {
public:
    TheEnumManager::IAP_PACKAGE eIapPackage = TheEnumManager::IAP_PACKAGE::pack_FreeCoin;
    std::string strName;
    std::string strContent;
    /// Store product id; empty for a pack that is not sold (the free-coin offer).
    std::string strIdKeyStore;
    /// Price in dollars, for display.
    float fDollarPrice = 0.0f;
    /// Discount in percent, for display.
    std::int32_t iSellOff = 0;
    /// Coins added when the pack is granted.
    std::int32_t iCoinToAdd = 0;

    /// The fixed price label every pack shows.
    std::string strLocalPrice() const;

    /// The shop's buy action: a sold pack goes to the store (or is granted at once in a Debug
    /// build); the free-coin pack asks for a rewarded video instead, whose reward grants it later.
    void Buy();
    /// Grants the pack's coins: adds them, saves, posts OnUpdateInfo. True when the save file now
    /// holds them.
    bool Get();
};

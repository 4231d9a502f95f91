#pragma once
#include <vector>

#include "data/IAPdata.h"

/// The coin packs the data root carries, in store order.
class IapManager {
public:
    std::vector<IAPdata> LIST_IAP_IN_GAME;

    /// The first pack of that kind, or nullptr.
    IAPdata* GetIapPack(TheEnumManager::IAP_PACKAGE pack);
};

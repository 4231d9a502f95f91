/*
 * Looks packs up in place, so callers receive the list's own record.
 */
#include "data/IapManager.h"

IAPdata* IapManager::GetIapPack(TheEnumManager::IAP_PACKAGE pack) {
    for (IAPdata& record : LIST_IAP_IN_GAME) {
        if (record.eIapPackage == pack) return &record;
    }
    return nullptr;
}

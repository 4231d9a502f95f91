/*
 * Works on the stock entry that the player record keeps under eSupport, with a missing entry read
 * as none left.
 */
#include "data/SupportData.h"

#include <string>

#include "data/TheDataManager.h"
#include "engine/core/Log.h"

std::int32_t SupportData::GetCurrentValue() const {
    if (const auto* entry = TheDataManager::PlayerRecord().GetSupport(eSupport)) return entry->iValue;
    if (!m_reportedMissingStock) {
        // Not reset here, so repeated reads of a missing entry log one line per object.
        m_reportedMissingStock = true;
        engine::Log::Warning("the player record has no stock of support " + std::string(TheEnumManager::ToName(eSupport)) +
                             " yet; counting it as 0");
    }
    return 0;
}

void SupportData::SetValue(std::int32_t _value) {
    TheDataManager::PlayerRecord().SetSupport(eSupport, _value);
    TheDataManager::SaveCurrent();
}

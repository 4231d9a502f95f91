#include "monetization/PurchaseLedger.h"

#include <nlohmann/json.hpp>

#include "data/StoredNames.h"
#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

/// The ids as stored: a JSON array of strings. A damaged entry is logged and read as empty, since
/// nothing better can be done with it; the next record writes a clean list.
nlohmann::json StoredIds() {
    const std::string text = engine::PlayerPrefs::GetString(StoredNames::kProcessedTransactions);
    if (text.empty()) return nlohmann::json::array();
    if (auto ids = engine::ParseJson(text, nullptr); ids && ids->is_array()) return std::move(*ids);
    engine::Log::Error(std::string("settings: ") + StoredNames::kProcessedTransactions + " is not a list of transaction ids; starting it again");
    return nlohmann::json::array();
}

}  // namespace

bool PurchaseLedger::Contains(std::string_view transactionId) {
    for (const auto& id : StoredIds()) {
        if (id.is_string() && id.get_ref<const std::string&>() == transactionId) return true;
    }
    return false;
}

bool PurchaseLedger::Record(std::string_view transactionId) {
    if (Contains(transactionId)) return true;
    nlohmann::json ids = StoredIds();
    ids.push_back(std::string(transactionId));
    engine::PlayerPrefs::SetString(StoredNames::kProcessedTransactions, ids.dump());
    return engine::PlayerPrefs::Save();
}

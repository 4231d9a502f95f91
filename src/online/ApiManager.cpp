/*
 * Runs the account service's exchanges as coroutines: each has GameApi build the request, waits
 * for the reply, has GameApi parse it and passes the record on. The marketplace link ends in the
 * stored settings, a wallet reply goes to the WalletConnect view and an account reply goes to
 * NftSync. Account queries need a stored wallet setting and an open gate, fiveSecBool, which
 * getAccountInfo closes and setBoolToTrue reopens.
 */
#include "online/ApiManager.h"

#include "data/StoredNames.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "engine/core/Scene.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "online/NftSync.h"
#include "ui/WalletConnect.h"

// The account id is what links a player to the account's NFT items and the wallet code is what
// obtains one: neither, nor the replies that carry them, is ever written to the log.

namespace {

// The problem text is a member path and a fixed phrase, such as "data.weapons[2].proficiency is
// not a 32-bit whole number", so it names the member without quoting its value.
void LogUnreadable(const char* reply, const std::string& problem) {
    engine::Log::Warning(std::string("The account service's ") + reply + " reply is not usable: " + engine::LogText(problem));
}

/// The client's error text can quote what the server sent.
void LogFailure(const engine::HttpResult& result) { engine::Log::Info(engine::LogText(result.error)); }

void LogOutcome(const engine::HttpResult& result) {
    engine::Log::Info("HTTP " + std::to_string(result.status) + ", reply of " + std::to_string(result.body.size()) + " bytes");
}

}  // namespace

void ApiManager::Awake() {
    // The first instance wins: a later one destroys its own game object and leaves Instance alone.
    // Start and OnDestroy test Instance again, so a duplicate neither fetches nor clears the
    // pointer to the one that stays.
    if (Instance && Instance != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = this;
    scene().DontDestroyOnLoad(gameObject());
}

void ApiManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ApiManager::Start() {
    if (Instance == this) StartCoroutine(fetchMarketplaceLink());
}

void ApiManager::connectWallet(const std::string& wallet) { StartCoroutine(GetWalletInfo(reqBody{wallet})); }

void ApiManager::getAccountInfo() {
    const std::string wallet = engine::PlayerPrefs::GetString(StoredNames::kWallet);
    engine::Log::Info(wallet.empty() ? "Wallet: none linked" : "Wallet: linked");
    if (wallet.empty() || !fiveSecBool) return;
    // The gate closes before the query starts and reopens on its own timer, not on the reply: when
    // a reply takes 2 seconds, a further call is accepted after 0.5.
    fiveSecBool = false;
    StartCoroutine(fetchAccountInfo(wallet));
    StartCoroutine(setBoolToTrue());
}

void ApiManager::getSuccessAccountInfo(const accountData& AccountData) { NftSync::Apply(AccountData); }

void ApiManager::getFailAccountInfo() { NftSync::TakeAll(); }

engine::Sequence ApiManager::setBoolToTrue() {
    co_await engine::WaitForSecondsRealtime(kQueryGateSeconds);
    fiveSecBool = true;
}

engine::Sequence ApiManager::fetchMarketplaceLink() {
    engine::HttpExchange exchange = scene().GetService<engine::Http>().Send(GameApi::getMarketplaceLink());
    const engine::HttpResult result = co_await exchange;
    if (!result.success) {
        LogFailure(result);
        engine::Log::Info("Fail!");
        co_return;
    }
    std::string problem;
    auto reply = GameApi::ParseMarketLinkResponse(result.body, &problem);
    if (!reply) {
        LogUnreadable("marketplace", problem);
        co_return;
    }
    // Kept in memory even when it reports no success or is too long to store. On those paths, as
    // on a failure, the link saved earlier stays in the settings.
    marketLink = *reply;
    if (!marketLink.success) co_return;
    engine::Log::Info("aaaaaaaa" + engine::LogText(marketLink.link));
    if (marketLink.link.size() > GameApi::kLongestStoredText) {
        engine::Log::Warning("The marketplace link of " + std::to_string(marketLink.link.size()) + " bytes is longer than " +
                             std::to_string(GameApi::kLongestStoredText) + "; not stored");
        co_return;
    }
    engine::PlayerPrefs::SetString(StoredNames::kMarketplaceLink, marketLink.link);
    engine::PlayerPrefs::Save();
}

engine::Sequence ApiManager::GetWalletInfo(reqBody body) {
    engine::HttpRequest request = GameApi::walletConnect(body);
    engine::Log::Info("1");
    engine::Log::Info("2");
    engine::HttpExchange exchange = scene().GetService<engine::Http>().Send(std::move(request));
    const engine::HttpResult result = co_await exchange;
    if (!result.success) {
        LogFailure(result);
        engine::Log::Info("Fail!");
        if (WalletConnect::Instance) WalletConnect::Instance->walletConnectFail();
        co_return;
    }
    LogOutcome(result);
    engine::Log::Info("Form upload complete!");
    std::string problem;
    auto reply = GameApi::ParseWalletResponse(result.body, &problem);
    if (!reply) {
        LogUnreadable("wallet link", problem);
        co_return;
    }
    WalletData = *reply;
    // This reports that a reply was read, not that the link was granted: the record carries the
    // service's own success flag.
    if (WalletConnect::Instance) WalletConnect::Instance->walletConnectSuccess(*WalletData);
}

// Taken by value so that the id asked about outlives the caller's string and can still be compared
// with the stored one after the wait.
engine::Sequence ApiManager::fetchAccountInfo(std::string x) {
    engine::HttpExchange exchange = scene().GetService<engine::Http>().Send(GameApi::getAccountInfo(reqAccBody{x}));
    const engine::HttpResult result = co_await exchange;
    if (!result.success) {
        LogFailure(result);
        engine::Log::Info("Failed geting market link from API!");
        if (WalletConnect::Instance) WalletConnect::Instance->walletConnectFail();
        // In this coroutine only a failed exchange withdraws the items outright; an unreadable
        // reply, or one without success, leaves the catalog as it was.
        getFailAccountInfo();
        co_return;
    }
    LogOutcome(result);
    std::string problem;
    auto reply = GameApi::ParseAccountResponse(result.body, &problem);
    if (!reply) {
        LogUnreadable("account", problem);
        co_return;
    }
    AccountData = *reply;
    if (!AccountData.success) {
        engine::Log::Info("No data");
        co_return;
    }
    // A reply that lands after a disconnect (or a link to another account) would re-grant items the
    // player no longer holds, and ownership is saved for good.
    if (engine::PlayerPrefs::GetString(StoredNames::kWallet) != x) {
        engine::Log::Info("Account reply for a link that has ended; not applied");
        co_return;
    }
    // A list absent from the reply is empty by now and counts as holding nothing, so its items are
    // taken away.
    getSuccessAccountInfo(AccountData.data);
}

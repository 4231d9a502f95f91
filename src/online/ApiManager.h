#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "online/GameApi.h"

/// The link to the online account: a long-lived singleton without a view. At start it fetches the
/// marketplace address; it links a wallet code to an account id (kept in the setting "Wallet"), and
/// while an account is linked it mirrors the account's NFT list onto the catalog's NFT-flagged items:
/// owned with the account's proficiency while listed, taken away when not, when the service cannot
/// be reached, or on disconnect.
class ApiManager : public engine::Component {
public:
    using GameApi = ::GameApi;
    using reqBody = GameApi::reqBody;
    using reqAccBody = GameApi::reqAccBody;
    using walletResponse = GameApi::walletResponse;
    using marketLinkResponse = GameApi::marketLinkResponse;
    using accountResponse = GameApi::accountResponse;
    using accountData = GameApi::accountData;
    using dataObj = GameApi::dataObj;

    /// The one live instance, or nullptr.
    static inline ApiManager* Instance = nullptr;
    /// Real-time seconds during which a second account query is dropped after an accepted one.
    static constexpr float kQueryGateSeconds = 0.5f;

    /// The base URL of the service, as GameApi uses it.
    static std::string ApiUrl() { return GameApi::url(); }

    /// The last parsed reply of each kind; none before the first.
    std::optional<walletResponse> WalletData;
    accountResponse AccountData;
    marketLinkResponse marketLink;

    /// Starts linking the account behind this wallet code (sent exactly as typed).
    void connectWallet(const std::string& wallet);
    /// Asks the service for the linked account's NFT items, unless no account is linked or a query
    /// started less than half a second of real time ago (then the call is dropped, not queued).
    void getAccountInfo();
    /// Applies an account's NFT list to the catalog, category by category (saves on every change).
    void getSuccessAccountInfo(const accountData& AccountData);
    /// Takes every NFT item away; equipped ones fall back to their category's default.
    void getFailAccountInfo();
    /// Forgets the last wallet reply.
    void RemoveWalletInfo() { WalletData.reset(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence GetWalletInfo(reqBody body);
    engine::Sequence fetchAccountInfo(std::string x);
    engine::Sequence setBoolToTrue();
    engine::Sequence fetchMarketplaceLink();

    /// The sync gate: true while a new account query may start.
    bool fiveSecBool = true;
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Http.h"

/// The account service's wire format: its three requests, built here and sent by the account manager,
/// and the records of its replies. Nothing here sends or keeps state.
class GameApi {
public:
    // Request bodies: written with their members in this order.
    struct reqBody {
        /// The wallet code the player typed.
        std::string code;
    };
    struct reqAccBody {
        /// The linked account id.
        std::string accountId;
    };

    // Replies: members matched by exact name; unknown members are ignored, absent ones stay at these
    // defaults.
    struct walletResponse {
        bool success = false;
        std::string accountId;
        std::string message;
    };
    struct marketLinkResponse {
        std::string link;
        bool success = false;
    };
    struct dataObj {
        std::string id;
        /// The NFT's item name, "WEAPON 13" or "HELMET 3".
        std::string name;
        /// Copied onto the matching item record.
        std::int32_t proficiency = 0;
    };
    struct accountData {
        std::vector<dataObj> weapons;
        std::vector<dataObj> armours;
        std::vector<dataObj> helmets;
        std::vector<dataObj> shields;
        std::vector<dataObj> nfts;
        std::string accountId;
        std::string username;
    };
    struct accountResponse {
        bool success = false;
        accountData data;
    };

    /// The configured base URL of the service (setting "accountServiceUrl"), ending in /api/v1.
    static std::string url();

    // Settings of the exchanges (config.json), checked at start by CheckSettings.
    static constexpr double kDefaultConnectTimeoutSeconds = 10.0;
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    /// Time-outs outside this range, in seconds, are mistakes: too short to reach any server, or so
    /// long that a silent one holds the link for good.
    static constexpr double kShortestTimeoutSeconds = 0.1;
    static constexpr double kLongestTimeoutSeconds = 120.0;
    /// The largest reply kept, in bytes; the service's replies are a few kilobytes.
    static constexpr long long kDefaultReplyLimitBytes = 1 << 20;
    static constexpr long long kSmallestReplyLimitBytes = 1 << 10;
    static constexpr long long kLargestReplyLimitBytes = 64LL << 20;
    /// The longest text from the service the game stores in its settings (the account id, the
    /// marketplace address), in bytes; a longer one is refused and nothing is stored.
    static constexpr std::size_t kLongestStoredText = 2048;

    /// False, with error naming the setting and its allowed range, when a setting above is present
    /// and unusable.
    static bool CheckSettings(std::string* error);

    /// One unsent request to url + api (joined as they are). A body, when given, is written compact
    /// and cleaned by HandlePostData. Every request carries "Content-Type: application/json", and
    /// "Authorization: Bearer <token>" whenever a token is passed, even an empty one. A URL the HTTP
    /// client refuses (Http::RefusalOf) is logged and makes a request that fails when sent.
    static engine::HttpRequest asyncRequest(const std::string& method, const std::string& url, const std::string& api,
                                            const std::optional<std::string>& token,
                                            const std::optional<nlohmann::ordered_json>& postObject);
    /// Rewrites the language placeholders and removes every member whose value is the empty text,
    /// with one comma beside it, so the service never sees an empty member.
    static std::string HandlePostData(const std::string& oldData);

    static engine::HttpRequest walletConnect(const reqBody& body);
    static engine::HttpRequest getAccountInfo(const reqAccBody& body);
    static engine::HttpRequest getMarketplaceLink();

    /// The reply record in a body, or none (with problem naming why, when given) when the body is not
    /// a JSON object or a member the game uses has the wrong type. Members the game does not use never
    /// make a reply unusable.
    static std::optional<walletResponse> ParseWalletResponse(const std::string& body, std::string* problem = nullptr);
    static std::optional<marketLinkResponse> ParseMarketLinkResponse(const std::string& body, std::string* problem = nullptr);
    static std::optional<accountResponse> ParseAccountResponse(const std::string& body, std::string* problem = nullptr);
};

#pragma once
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

    /// The reply record in a body, or none when the body is not JSON of the record's shape.
    static std::optional<walletResponse> ParseWalletResponse(const std::string& body);
    static std::optional<marketLinkResponse> ParseMarketLinkResponse(const std::string& body);
    static std::optional<accountResponse> ParseAccountResponse(const std::string& body);
};

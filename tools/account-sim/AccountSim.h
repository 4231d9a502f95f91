#pragma once
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

/// The account service as the game sees it, served from a fixture:
///
///     {
///       "marketplaceLink": "https://market.example/arcfall",
///       "wallets": { "<wallet code>": "<account id>" },
///       "accounts": { "<account id>": { "username": "...", "weapons": [{"id": "1", "name": "WEAPON 13",
///                     "proficiency": 2}], "helmets": [], "shields": [], "armours": [], "nfts": [] } },
///       "faults": { "/api/v1/getAccountInfo": "status500" },
///       "slowReplySeconds": 40
///     }
///
/// A fault mode replaces the normal answer of its path: "status500", "slow" (the normal answer after
/// slowReplySeconds), "html", "invalidJson", "huge" (the normal answer padded past 5 MB),
/// "hugeUnannounced" (the same, sent in chunks without a length), "redirect" (302 to another host) and
/// "notSuccess" (success false, empty message). POST /sim/faults replaces the fault table while it runs.
/// Every request is appended to the request log as one JSON line: method, path, headers, body.
class AccountSim {
public:
    AccountSim(nlohmann::json fixture, const std::string& requestLogPath);

    /// Registers the endpoints on the server.
    void Mount(httplib::Server& server);
    bool logOpen() const { return m_log.is_open(); }

private:
    using Answer = nlohmann::json (AccountSim::*)(const nlohmann::json& request);

    void Serve(const httplib::Request& request, httplib::Response& response, Answer answer);
    void Record(const httplib::Request& request);
    std::string FaultFor(const std::string& path);
    void SetFaults(const httplib::Request& request, httplib::Response& response);

    nlohmann::json WalletConnect(const nlohmann::json& request);
    nlohmann::json AccountInfo(const nlohmann::json& request);
    nlohmann::json MarketplaceLink(const nlohmann::json& request);

    nlohmann::json m_fixture;
    std::map<std::string, std::string> m_faults;
    std::mutex m_mutex;
    std::ofstream m_log;
};

#include "online/GameApi.h"

#include <limits>
#include <regex>

#include "data/StoredNames.h"
#include "engine/core/Log.h"
#include "engine/platform/Config.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

/// Replaces every occurrence of from by to, left to right, ordinal.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Reading a reply: an absent (or null) member keeps the record's default; a member of the wrong type
// makes the whole body unreadable, as malformed JSON does.

bool Read(const json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool Read(const json& object, const char* name, bool& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool Read(const json& object, const char* name, std::int32_t& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return false;
    using Limits = std::numeric_limits<std::int32_t>;
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() > std::uint64_t(Limits::max())) return false;
    } else if (const auto value = it->get<std::int64_t>(); value < Limits::min() || value > Limits::max()) {
        return false;
    }
    out = it->get<std::int32_t>();
    return true;
}

bool Read(const json& object, const char* name, std::vector<GameApi::dataObj>& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_array()) return false;
    for (const json& entry : *it) {
        if (!entry.is_object()) return false;
        GameApi::dataObj item;
        if (!Read(entry, "id", item.id) || !Read(entry, "name", item.name) || !Read(entry, "proficiency", item.proficiency)) {
            return false;
        }
        out.push_back(std::move(item));
    }
    return true;
}

bool Read(const json& object, const char* name, GameApi::accountData& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_object()) return false;
    const json& data = *it;
    return Read(data, "weapons", out.weapons) && Read(data, "armours", out.armours) && Read(data, "helmets", out.helmets) &&
           Read(data, "shields", out.shields) && Read(data, "nfts", out.nfts) && Read(data, "accountId", out.accountId) &&
           Read(data, "username", out.username);
}

/// The body as a JSON object, or none.
std::optional<json> ObjectOf(const std::string& body) {
    json parsed = json::parse(body, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

std::string GameApi::url() { return engine::Config::GetString(StoredNames::kAccountServiceUrl); }

engine::HttpRequest GameApi::asyncRequest(const std::string& method, const std::string& url, const std::string& api,
                                          const std::optional<std::string>& token,
                                          const std::optional<ordered_json>& postObject) {
    engine::HttpRequest request;
    request.method = method;
    request.url = url + api;
    // The account id and wallet code travel in these requests, so nothing goes to a host that is not
    // authenticated, bar a loopback service for local testing.
    const std::string refusal = engine::Http::RefusalOf(request.url);
    if (!refusal.empty()) {
        request.buildError = "account service URL refused: " + refusal;
        engine::Log::Warning("The account service URL '" + url + "' is refused (" + refusal + "); no request is sent");
    }
    if (postObject) {
        // A typed text that is not valid UTF-8 must not end the request: its bad bytes become U+FFFD.
        request.body = HandlePostData(postObject->dump(-1, ' ', false, json::error_handler_t::replace));
    }
    request.headers.emplace_back("Content-Type", "application/json");
    if (token) request.headers.emplace_back("Authorization", "Bearer " + *token);
    request.connectTimeoutSeconds = engine::Config::GetFloat(StoredNames::kAccountConnectTimeoutSeconds, 10.0f);
    request.totalTimeoutSeconds = engine::Config::GetFloat(StoredNames::kAccountTimeoutSeconds, 30.0f);
    return request;
}

std::string GameApi::HandlePostData(const std::string& oldData) {
    std::string data = ReplaceAll(oldData, "thisShouldBeENHyphenUS", "en-US");
    data = ReplaceAll(data, "thisShouldBeZHHyphenCN", "zh-CN");
    static const std::regex emptyThenComma(R"("\w+?":"",)");
    static const std::regex commaThenEmpty(R"(,"\w+?":"")");
    static const std::regex emptyAlone(R"("\w+?":"")");
    data = std::regex_replace(data, emptyThenComma, "");
    data = std::regex_replace(data, commaThenEmpty, "");
    return std::regex_replace(data, emptyAlone, "");
}

engine::HttpRequest GameApi::walletConnect(const reqBody& body) {
    return asyncRequest("POST", url(), "/walletConnectTest", "", ordered_json{{"code", body.code}});
}

engine::HttpRequest GameApi::getAccountInfo(const reqAccBody& body) {
    return asyncRequest("POST", url(), "/getAccountInfo", "", ordered_json{{"accountId", body.accountId}});
}

engine::HttpRequest GameApi::getMarketplaceLink() { return asyncRequest("GET", url(), "/getMarketplaceLink", "", std::nullopt); }

std::optional<GameApi::walletResponse> GameApi::ParseWalletResponse(const std::string& body) {
    auto object = ObjectOf(body);
    walletResponse reply;
    if (!object || !Read(*object, "success", reply.success) || !Read(*object, "accountId", reply.accountId) ||
        !Read(*object, "message", reply.message)) {
        return std::nullopt;
    }
    return reply;
}

std::optional<GameApi::marketLinkResponse> GameApi::ParseMarketLinkResponse(const std::string& body) {
    auto object = ObjectOf(body);
    marketLinkResponse reply;
    if (!object || !Read(*object, "link", reply.link) || !Read(*object, "success", reply.success)) return std::nullopt;
    return reply;
}

std::optional<GameApi::accountResponse> GameApi::ParseAccountResponse(const std::string& body) {
    auto object = ObjectOf(body);
    accountResponse reply;
    if (!object || !Read(*object, "success", reply.success) || !Read(*object, "data", reply.data)) return std::nullopt;
    return reply;
}

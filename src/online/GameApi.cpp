#include "online/GameApi.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "data/StoredNames.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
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

/// Whether c is in the word class of the body clean-up: ASCII letters, digits and underscore.
bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

/// The length of an empty text member ("name":"", with a comma before or after it as asked) that starts
/// at text[at], or 0 when none does. The name is one or more word characters: none of them can be a
/// quote, so however the name is matched it ends at the first character that is not one.
std::size_t EmptyMemberAt(std::string_view text, std::size_t at, bool commaBefore, bool commaAfter) {
    std::size_t i = at;
    if (commaBefore && (i >= text.size() || text[i++] != ',')) return 0;
    if (i >= text.size() || text[i++] != '"') return 0;
    const std::size_t nameStart = i;
    while (i < text.size() && IsWordChar(text[i])) ++i;
    if (i == nameStart) return 0;
    const std::string_view rest = commaAfter ? "\":\"\"," : "\":\"\"";
    if (text.substr(i, rest.size()) != rest) return 0;
    return i + rest.size() - at;
}

/// Removes every empty text member, scanning left to right and going on after each removal, in one
/// pass whatever the text holds (a regular expression would recurse once per name character).
std::string RemoveEmptyMembers(std::string_view text, bool commaBefore, bool commaAfter) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = EmptyMemberAt(text, at, commaBefore, commaAfter)) {
            at += length;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// Reading a reply, member by member. An absent (or null) member keeps the record's default. A member
// the game uses must have its type: one that does not makes the reply unusable, and the first such is
// named. A member it does not use is kept when it has its type and otherwise left at its default,
// whatever it holds, so a service that writes its ids as numbers still syncs.

enum class Use { Used, Unused };

struct ReplyReader {
    /// The first used member of the wrong type, as a path ("data.weapons[2].proficiency ..."); empty while none.
    std::string problem;
    /// The body held bytes that are not UTF-8 (read as U+FFFD): a used text holding U+FFFD is then refused.
    bool hadInvalidUtf8 = false;

    bool Fail(const std::string& path, const char* what) {
        if (problem.empty()) problem = path + " " + what;
        return false;
    }
    /// The member, or nullptr when it is absent or null.
    static const json* Member(const json& object, const char* name) {
        auto it = object.find(name);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }

    bool Read(const json& object, const char* name, const std::string& path, Use use, std::string& out) {
        const json* member = Member(object, name);
        if (!member) return true;
        if (!member->is_string()) return use == Use::Unused || Fail(path, "is not text");
        const auto& text = member->get_ref<const std::string&>();
        if (use == Use::Used && hadInvalidUtf8 && text.find("\xef\xbf\xbd") != std::string::npos) {
            return Fail(path, "is not valid UTF-8");
        }
        out = text;
        return true;
    }

    bool Read(const json& object, const char* name, const std::string& path, Use use, bool& out) {
        const json* member = Member(object, name);
        if (!member) return true;
        if (!member->is_boolean()) return use == Use::Unused || Fail(path, "is not true or false");
        out = member->get<bool>();
        return true;
    }

    /// A whole number in 32 bits; a number written with a fraction of zero (2.0) is one too.
    bool Read(const json& object, const char* name, const std::string& path, Use use, std::int32_t& out) {
        const json* member = Member(object, name);
        if (!member) return true;
        using Limits = std::numeric_limits<std::int32_t>;
        std::optional<std::int32_t> value;
        if (member->is_number_unsigned()) {
            if (member->get<std::uint64_t>() <= std::uint64_t(Limits::max())) value = std::int32_t(member->get<std::uint64_t>());
        } else if (member->is_number_integer()) {
            const auto whole = member->get<std::int64_t>();
            if (whole >= Limits::min() && whole <= Limits::max()) value = std::int32_t(whole);
        } else if (member->is_number_float()) {
            const double number = member->get<double>();
            if (std::isfinite(number) && number == std::trunc(number) && number >= Limits::min() && number <= Limits::max()) {
                value = std::int32_t(number);
            }
        }
        if (!value) return use == Use::Unused || Fail(path, "is not a 32-bit whole number");
        out = *value;
        return true;
    }

    bool Read(const json& object, const char* name, const std::string& path, Use use, std::vector<GameApi::dataObj>& out) {
        const json* member = Member(object, name);
        if (!member) return true;
        if (!member->is_array()) return use == Use::Unused || Fail(path, "is not an array");
        std::vector<GameApi::dataObj> entries;
        for (std::size_t i = 0; i < member->size(); ++i) {
            const json& entry = (*member)[i];
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                if (use == Use::Used) return Fail(at, "is not an object");
                continue;
            }
            GameApi::dataObj item;
            // The game matches an entry by its name and copies its proficiency; the id plays no part.
            if (!Read(entry, "id", at + ".id", Use::Unused, item.id) || !Read(entry, "name", at + ".name", use, item.name) ||
                !Read(entry, "proficiency", at + ".proficiency", use, item.proficiency)) {
                return false;
            }
            entries.push_back(std::move(item));
        }
        out = std::move(entries);
        return true;
    }

    bool Read(const json& object, const char* name, const std::string& path, GameApi::accountData& out) {
        const json* member = Member(object, name);
        if (!member) return true;
        if (!member->is_object()) return Fail(path, "is not an object");
        const json& data = *member;
        return Read(data, "weapons", path + ".weapons", Use::Used, out.weapons) &&
               Read(data, "armours", path + ".armours", Use::Used, out.armours) &&
               Read(data, "helmets", path + ".helmets", Use::Used, out.helmets) &&
               Read(data, "shields", path + ".shields", Use::Used, out.shields) &&
               Read(data, "nfts", path + ".nfts", Use::Unused, out.nfts) &&
               Read(data, "accountId", path + ".accountId", Use::Unused, out.accountId) &&
               Read(data, "username", path + ".username", Use::Unused, out.username);
    }
};

/// The body as a JSON object, or none with the reason in reader.problem. Bytes that are not UTF-8 do
/// not make the whole body unreadable: they become U+FFFD, and only a used text may not hold them.
std::optional<json> ObjectOf(const std::string& body, ReplyReader& reader) {
    json parsed = json::parse(engine::ValidUtf8(body, &reader.hadInvalidUtf8), nullptr, false);
    if (parsed.is_discarded()) {
        reader.problem = "the reply is not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        reader.problem = "the reply is not a JSON object";
        return std::nullopt;
    }
    return parsed;
}

template <class Reply>
std::optional<Reply> Finish(const ReplyReader& reader, bool read, Reply reply, std::string* problem) {
    if (read) return reply;
    if (problem) *problem = reader.problem;
    return std::nullopt;
}

/// A time-out setting in seconds, or none when it is not a number of seconds in the allowed range.
std::optional<double> SecondsSetting(const char* key) {
    const std::string text = engine::Config::GetString(key);
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    if (!(seconds >= GameApi::kShortestTimeoutSeconds && seconds <= GameApi::kLongestTimeoutSeconds)) return std::nullopt;
    return seconds;
}

/// The reply size limit in bytes, or none when it is not a whole number in the allowed range.
std::optional<long long> ReplyLimitSetting() {
    const std::string text = engine::Config::GetString(StoredNames::kAccountReplyLimitBytes);
    char* end = nullptr;
    const long long bytes = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
    if (bytes < GameApi::kSmallestReplyLimitBytes || bytes > GameApi::kLargestReplyLimitBytes) return std::nullopt;
    return bytes;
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
        engine::Log::Warning("The account service URL '" + engine::LogText(url) + "' is refused (" + refusal + "); no request is sent");
    }
    if (postObject) {
        // A typed text that is not valid UTF-8 must not end the request: its bad bytes become U+FFFD.
        request.body = HandlePostData(postObject->dump(-1, ' ', false, json::error_handler_t::replace));
    }
    request.headers.emplace_back("Content-Type", "application/json");
    if (token) request.headers.emplace_back("Authorization", "Bearer " + *token);
    request.connectTimeoutSeconds = SecondsSetting(StoredNames::kAccountConnectTimeoutSeconds).value_or(kDefaultConnectTimeoutSeconds);
    request.totalTimeoutSeconds = SecondsSetting(StoredNames::kAccountTimeoutSeconds).value_or(kDefaultTimeoutSeconds);
    request.maxReplyBytes = ReplyLimitSetting().value_or(kDefaultReplyLimitBytes);
    return request;
}

std::string GameApi::HandlePostData(const std::string& oldData) {
    std::string data = ReplaceAll(oldData, "thisShouldBeENHyphenUS", "en-US");
    data = ReplaceAll(data, "thisShouldBeZHHyphenCN", "zh-CN");
    // The member before a comma first, then the one after a comma, then a lone member: each empty
    // member leaves with exactly one comma beside it.
    data = RemoveEmptyMembers(data, false, true);
    data = RemoveEmptyMembers(data, true, false);
    return RemoveEmptyMembers(data, false, false);
}

bool GameApi::CheckSettings(std::string* error) {
    for (const char* key : {StoredNames::kAccountConnectTimeoutSeconds, StoredNames::kAccountTimeoutSeconds}) {
        if (engine::Config::Has(key) && !SecondsSetting(key)) {
            if (error) {
                char range[64];
                std::snprintf(range, sizeof range, "from %g to %g", kShortestTimeoutSeconds, kLongestTimeoutSeconds);
                *error = std::string("config.json: ") + key + " is '" + engine::LogText(engine::Config::GetString(key)) +
                         "'; it must be a number of seconds " + range;
            }
            return false;
        }
    }
    if (engine::Config::Has(StoredNames::kAccountReplyLimitBytes) && !ReplyLimitSetting()) {
        if (error) {
            *error = std::string("config.json: ") + StoredNames::kAccountReplyLimitBytes + " is '" + engine::LogText(engine::Config::GetString(StoredNames::kAccountReplyLimitBytes)) +
                     "'; it must be a whole number of bytes from " + std::to_string(kSmallestReplyLimitBytes) + " to " +
                     std::to_string(kLargestReplyLimitBytes);
        }
        return false;
    }
    return true;
}

engine::HttpRequest GameApi::walletConnect(const reqBody& body) {
    return asyncRequest("POST", url(), "/walletConnectTest", "", ordered_json{{"code", body.code}});
}

engine::HttpRequest GameApi::getAccountInfo(const reqAccBody& body) {
    return asyncRequest("POST", url(), "/getAccountInfo", "", ordered_json{{"accountId", body.accountId}});
}

engine::HttpRequest GameApi::getMarketplaceLink() { return asyncRequest("GET", url(), "/getMarketplaceLink", "", std::nullopt); }

std::optional<GameApi::walletResponse> GameApi::ParseWalletResponse(const std::string& body, std::string* problem) {
    ReplyReader reader;
    walletResponse reply;
    auto object = ObjectOf(body, reader);
    const bool read = object && reader.Read(*object, "success", "success", Use::Used, reply.success) &&
                      reader.Read(*object, "accountId", "accountId", Use::Used, reply.accountId) &&
                      reader.Read(*object, "message", "message", Use::Used, reply.message);
    return Finish(reader, read, std::move(reply), problem);
}

std::optional<GameApi::marketLinkResponse> GameApi::ParseMarketLinkResponse(const std::string& body, std::string* problem) {
    ReplyReader reader;
    marketLinkResponse reply;
    auto object = ObjectOf(body, reader);
    const bool read = object && reader.Read(*object, "link", "link", Use::Used, reply.link) &&
                      reader.Read(*object, "success", "success", Use::Used, reply.success);
    return Finish(reader, read, std::move(reply), problem);
}

std::optional<GameApi::accountResponse> GameApi::ParseAccountResponse(const std::string& body, std::string* problem) {
    ReplyReader reader;
    accountResponse reply;
    auto object = ObjectOf(body, reader);
    const bool read = object && reader.Read(*object, "success", "success", Use::Used, reply.success) &&
                      reader.Read(*object, "data", "data", reply.data);
    return Finish(reader, read, std::move(reply), problem);
}

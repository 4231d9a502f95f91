/*
 * Checks how the game talks to its account service: the clean-up of JSON bodies, the building of
 * requests, the choice of permitted addresses, the reading of replies and what finally arrives at
 * the other end. Most tests call static functions on plain text and need no running game. The
 * loopback tests at the end start an OnlineGame, let its exchanges settle and read back the
 * requests that the simulated service recorded. HandlePostData is tried on written text first, and
 * its rules are then seen again in the bodies received.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

#include "OnlineGame.h"
#include "online/GameApi.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A body as written and the text it must become. Both are owned strings because the long cases are
// put together at run time.
struct CleanUpCase {
    std::string written;
    std::string sent;
};

TEST(GameApiCleanUp, EmptyMembersLeaveWithOneCommaAndPlaceholdersBecomeLanguageCodes) {
    // Long word runs once overflowed the stack of a regular expression at every start (an account id
    // from the service is sent back with each query).
    const std::string longId(60000, 'a');
    // Member names are word runs too, so the name gets a long case beside the value.
    const std::string longName(100000, 'n');
    // The place of an empty member decides which comma goes with it: the one after it at the front
    // or in the middle, the one before it at the end, none when it stands alone. So
    // {"a":"1","b":"","c":"3"} becomes {"a":"1","c":"3"}.
    const CleanUpCase cases[] = {
        {R"({"code":""})", "{}"},
        {R"({"a":"","b":"2","c":"3"})", R"({"b":"2","c":"3"})"},
        {R"({"a":"1","b":"","c":"3"})", R"({"a":"1","c":"3"})"},
        {R"({"a":"1","b":"2","c":""})", R"({"a":"1","b":"2"})"},
        {R"({"a":"","b":"","c":"3"})", R"({"c":"3"})"},
        // A name outside the word class is no member the clean-up knows.
        {R"({"my-code":"","b":"2"})", R"({"my-code":"","b":"2"})"},
        {R"({"lang":"thisShouldBeENHyphenUS","x":""})", R"({"lang":"en-US"})"},
        {R"({"lang":"pre thisShouldBeZHHyphenCN post"})", R"({"lang":"pre zh-CN post"})"},
        {R"({"outer":{"inner":"","keep":1}})", R"({"outer":{"keep":1}})"},
        {R"({"n":0,"t":true})", R"({"n":0,"t":true})"},
        {R"({"accountId":")" + longId + R"("})", R"({"accountId":")" + longId + R"("})"},
        {R"({")" + longName + R"(":"","b":"2"})", R"({"b":"2"})"},
    };
    for (const auto& c : cases) {
        const std::string sent = GameApi::HandlePostData(c.written);
        // Cut to 80 characters, as the long cases would otherwise fill the report.
        EXPECT_EQ(sent, c.sent) << c.written.substr(0, 80);
        // With false as its third argument, parse marks a bad text as discarded instead of
        // throwing, so a comma too many or too few shows up as a plain failure.
        EXPECT_FALSE(json::parse(sent, nullptr, false).is_discarded()) << c.written.substr(0, 80);
    }
}

/// The clean-up as three regular-expression passes, safe on short texts only.
std::string CleanUpByRegex(const std::string& text) {
    // Has to run first. On {"a":"","b":"2"} it takes the member with its comma and leaves
    // {"b":"2"}; the bare pattern run first would leave {,"b":"2"}. The expressions are static so
    // that they are compiled once for thousands of calls.
    static const std::regex emptyThenComma(R"("\w+?":"",)");
    // Takes an empty member at the end together with the comma before it: {"a":"1","b":""} becomes
    // {"a":"1"}.
    static const std::regex commaThenEmpty(R"(,"\w+?":"")");
    static const std::regex emptyAlone(R"("\w+?":"")");
    // The passes run from the innermost call outwards, each on the result of the one before.
    return std::regex_replace(std::regex_replace(std::regex_replace(text, emptyThenComma, ""), commaThenEmpty, ""), emptyAlone, "");
}

TEST(GameApiCleanUp, GivesWhatTheRegularExpressionsGaveOnAnyShortText) {
    // Texts made of the characters the patterns care about, so near-misses of every kind come up.
    const char alphabet[] = {'"', '"', '"', ':', ',', ',', 'a', '_', '7', '-', ' ', '{', '}', '\xc3'};
    // The seed is fixed, so a text that fails comes up again on every run.
    std::mt19937 random(19);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 23, so the empty text is among them.
        std::string text(random() % 24, ' ');
        // Each entry is one char, so sizeof gives the number of entries, 14. Quotes fill three of
        // them and commas two, which makes them more frequent. The only letter is 'a', so no
        // language placeholder can be spelled and the expressions need no step for it.
        for (char& c : text) c = alphabet[random() % sizeof alphabet];
        ASSERT_EQ(GameApi::HandlePostData(text), CleanUpByRegex(text)) << text;
    }
}

TEST(GameApiRequests, BuiltPlainlyWithBothHeadersAndAnEmptyBearer) {
    // The base address has to be in place before a request is built, since the address becomes
    // part of it.
    engine::Config::Override("accountServiceUrl", "https://svc.example/api/v1");
    const engine::HttpRequest get = GameApi::getMarketplaceLink();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "https://svc.example/api/v1/getMarketplaceLink");
    // A GET carries no body at all, which is different from an empty one.
    EXPECT_FALSE(get.body.has_value());
    // The bearer header is present even without a token, and its value keeps the space after
    // "Bearer". Taking the type from the request allows a direct comparison.
    const decltype(get.headers) headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer "}};
    EXPECT_EQ(get.headers, headers);
    EXPECT_TRUE(get.buildError.empty());

    const engine::HttpRequest link = GameApi::walletConnect({"A B"});
    EXPECT_EQ(link.url, "https://svc.example/api/v1/walletConnectTest");
    EXPECT_EQ(link.body.value_or(""), R"({"code":"A B"})");
    // The fallback "?" would reveal a missing body. The empty id is cleaned away, but the braces
    // around it are still sent.
    EXPECT_EQ(GameApi::getAccountInfo({""}).body.value_or("?"), "{}");
    // No separator is put between base and path.
    EXPECT_EQ(GameApi::asyncRequest("GET", "https://svc.example/x", "y", std::nullopt, std::nullopt).url, "https://svc.example/xy");
    // With both optional arguments left out, one header remains instead of the two that the
    // ready-made requests carry.
    EXPECT_EQ(GameApi::asyncRequest("GET", "https://svc.example/x", "/y", std::nullopt, std::nullopt).headers.size(), 1u);
    // Drops the override, which would otherwise reach later tests in the same process.
    engine::Config::Clear();
}

TEST(GameApiRequests, OnlyHttpsOrLoopbackHttpIsUsed) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://account.arcfall.invalid/api/v1", true}, {"http://127.0.0.1:8080/api/v1", true},
        {"http://localhost/api/v1", true},                 {"http://[::1]:9/api/v1", true},
        {"HTTP://LOCALHOST/api/v1", true},                 {"http://account.example/api/v1", false},
        {"http://127.0.0.2:8080/api/v1", true},            {"http://127.255.255.254/api/v1", true},
        {"http://[0:0:0:0:0:0:0:1]/api/v1", true},         {"http://128.0.0.1/api/v1", false},
        {"http://126.255.255.255/api/v1", false},          {"http://[::2]/api/v1", false},
        {"http://127.0.0.1.example.com/api/v1", false},    {"ftp://127.0.0.1/api/v1", false},
        {"file:///etc/passwd", false},                     {"not a url", false},
        {"", false},
    };
    // RefusalOf gives the reason for a refusal, so an empty result means the address may be used.
    for (const auto& c : cases) EXPECT_EQ(engine::Http::RefusalOf(c.url).empty(), c.allowed) << c.url;
    const engine::HttpRequest refused = GameApi::asyncRequest("GET", "http://account.example/api/v1", "/getMarketplaceLink", "", std::nullopt);
    // A refused address still yields a request object; the reason travels with it in buildError.
    EXPECT_FALSE(refused.buildError.empty());
}

TEST(GameApiReplies, UnknownMembersIgnoredAbsentOnesAtDefaultsWrongShapesUnreadable) {
    auto account = GameApi::ParseAccountResponse(
        R"({"success":true,"extra":[1,2],"data":{"weapons":[{"name":"WEAPON 3","proficiency":3,"rarity":"gold"}],"username":"ann"}})");
    ASSERT_TRUE(account);
    EXPECT_TRUE(account->success);
    ASSERT_EQ(account->data.weapons.size(), 1u);
    EXPECT_EQ(account->data.weapons[0].name, "WEAPON 3");
    EXPECT_EQ(account->data.weapons[0].proficiency, 3);
    // The reply holds no id, so the field keeps its empty default.
    EXPECT_EQ(account->data.weapons[0].id, "");
    EXPECT_TRUE(account->data.helmets.empty());
    EXPECT_EQ(account->data.username, "ann");

    // An empty object is a readable reply that reports no success, which callers must tell apart
    // from a reply that could not be read.
    auto bare = GameApi::ParseAccountResponse("{}");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->success);
    EXPECT_TRUE(bare->data.weapons.empty());

    auto wallet = GameApi::ParseWalletResponse(R"({"message":"no"})");
    ASSERT_TRUE(wallet);
    EXPECT_FALSE(wallet->success);
    EXPECT_EQ(wallet->accountId, "");
    EXPECT_EQ(wallet->message, "no");

    auto market = GameApi::ParseMarketLinkResponse(R"({"link":"https://m.example","success":true})");
    ASSERT_TRUE(market);
    EXPECT_EQ(market->link, "https://m.example");

    // The bodies fail at different depths, from text that is not JSON, through an object cut short
    // and an array at the top, to single members of the wrong shape. 3000000000 is a valid JSON
    // number but lies above 2147483647, the largest 32-bit value.
    for (const char* body : {"", "<html></html>", R"({"success":true,"data":{"weapons":[)", "[1]", R"({"success":"yes"})",
                             R"({"data":{"weapons":[{"proficiency":3000000000}]}})", R"({"data":{"weapons":{}}})"}) {
        EXPECT_FALSE(GameApi::ParseAccountResponse(body)) << body;
    }
}

/// An account reply with one member's value put in place of its slot; every other slot holds a value
/// of the member's own type.
std::string AccountReplyWith(const std::string& slot, const std::string& value) {
    // Pairs each slot in the template with a value that fits it. Every slot listed here must occur
    // in the template, because replace throws when find comes back empty-handed.
    const std::pair<const char*, const char*> slots[] = {
        {"@success", "true"}, {"@accountId", R"("acc-7")"}, {"@username", R"("ann")"}, {"@nfts", "[]"},
        {"@id", R"("n-1")"},  {"@name", R"("WEAPON 13")"},  {"@proficiency", "2"},      {"@extra", "0"},
        {"@helmets", "[]"},
    };
    std::string body =
        R"({"success":@success,"extra":@extra,"data":{"accountId":@accountId,"username":@username,"nfts":@nfts,)"
        R"("helmets":@helmets,"weapons":[{"id":@id,"name":@name,"proficiency":@proficiency}]}})";
    // Find takes the first match, so no slot name may be part of another or of a value already put
    // in. With slot "@proficiency" and value "2.5" that member alone becomes 2.5, and the rest
    // stay good.
    for (const auto& [name, good] : slots) body.replace(body.find(name), std::string_view(name).size(), name == slot ? value : good);
    return body;
}

TEST(GameApiReplies, MembersTheGameDoesNotUseAreIgnoredWhateverTheyHold) {
    // Covers every kind of JSON value, then text with bytes that are not UTF-8 and an encoded
    // surrogate. The hyphen after \xfe ends the escape; a "b" directly behind it would be read as
    // another hex digit.
    const char* wrongValues[] = {"7", "-2.5", "1e300", "true", "null", "[1,{}]", R"({"a":[]})", R"("text")", "\"bad \xff\xfe-bytes\"", "\"\xed\xa0\x80\""};
    for (const char* slot : {"@accountId", "@username", "@nfts", "@id", "@extra"}) {
        for (const char* value : wrongValues) {
            const std::string body = AccountReplyWith(slot, value);
            std::string problem;
            const auto reply = GameApi::ParseAccountResponse(body, &problem);
            // Asserted rather than expected, since the reply is dereferenced right after.
            ASSERT_TRUE(reply) << body << ": " << problem;
            EXPECT_TRUE(reply->success);
            ASSERT_EQ(reply->data.weapons.size(), 1u) << body;
            EXPECT_EQ(reply->data.weapons[0].name, "WEAPON 13");
            EXPECT_EQ(reply->data.weapons[0].proficiency, 2);
        }
    }
    // What has its type is still read, though the game does not use it.
    const auto numericIds = GameApi::ParseAccountResponse(AccountReplyWith("@id", "42"));
    ASSERT_TRUE(numericIds);
    // A number in place of the id is treated as if the id were absent, while the username beside
    // it is still read.
    EXPECT_EQ(numericIds->data.weapons[0].id, "");
    EXPECT_EQ(numericIds->data.username, "ann");
}

TEST(GameApiReplies, AMemberTheGameUsesOfTheWrongTypeMakesTheReplyUnusableAndIsNamed) {
    // The expected problem gives the full path from the root of the reply, with the array index in
    // brackets, so it points at the exact member.
    const struct {
        const char* slot;
        const char* value;
        const char* problem;
    } cases[] = {
        {"@success", R"("yes")", "success is not true or false"},
        {"@success", "1", "success is not true or false"},
        {"@name", "13", "data.weapons[0].name is not text"},
        {"@name", "\"WEAPON\xff 13\"", "data.weapons[0].name is not valid UTF-8"},
        {"@proficiency", R"("2")", "data.weapons[0].proficiency is not a 32-bit whole number"},
        {"@proficiency", "2.5", "data.weapons[0].proficiency is not a 32-bit whole number"},
        {"@proficiency", "3000000000", "data.weapons[0].proficiency is not a 32-bit whole number"},
        {"@helmets", "{}", "data.helmets is not an array"},
        {"@helmets", "[3]", "data.helmets[0] is not an object"},
    };
    for (const auto& c : cases) {
        const std::string body = AccountReplyWith(c.slot, c.value);
        // A new string for each case, so a message left by the case before cannot make this one
        // pass.
        std::string problem;
        EXPECT_FALSE(GameApi::ParseAccountResponse(body, &problem)) << body;
        EXPECT_EQ(problem, c.problem) << body;
    }
    // One string serves the next three calls, so each failed parse has to replace the old message
    // and not add to it.
    std::string problem;
    EXPECT_FALSE(GameApi::ParseWalletResponse(R"({"success":true,"accountId":7})", &problem));
    EXPECT_EQ(problem, "accountId is not text");
    EXPECT_FALSE(GameApi::ParseMarketLinkResponse(R"({"success":true,"link":["x"]})", &problem));
    EXPECT_EQ(problem, "link is not text");
    EXPECT_FALSE(GameApi::ParseAccountResponse(R"({"data":[]})", &problem));
    EXPECT_EQ(problem, "data is not an object");
    // A whole number written as a float is still the number.
    const auto twoPointZero = GameApi::ParseAccountResponse(AccountReplyWith("@proficiency", "2.0"));
    ASSERT_TRUE(twoPointZero);
    EXPECT_EQ(twoPointZero->data.weapons[0].proficiency, 2);
}

/// The header values the service received for this name (cpp-httplib trims the trailing space of
/// "Bearer ", as HTTP lets a server do).
std::vector<std::string> HeaderValues(const json& request, const std::string& name) {
    // All matches are collected, so a header sent twice shows as two values and a missing one as
    // none; the callers expect exactly one.
    std::vector<std::string> values;
    for (const auto& header : request["headers"]) {
        if (header[0] == name) values.push_back(header[1]);
    }
    return values;
}

TEST(GameApiOverLoopback, EachRequestReachesTheServiceAsBuilt) {
    OnlineGame game;
    game.Start();
    game.Link("acc-7");
    game.api().getAccountInfo();
    game.api().connectWallet("CODE-7");
    EXPECT_TRUE(game.Settle());

    const json requests = game.sim.Requests();
    // Three requests for two calls: Start has already asked for the marketplace link.
    ASSERT_EQ(requests.size(), 3u) << requests.dump();
    const struct {
        const char* method;
        const char* path;
        const char* body;
    } expected[] = {
        {"GET", "/api/v1/getMarketplaceLink", ""},
        {"POST", "/api/v1/getAccountInfo", R"({"accountId":"acc-7"})"},
        {"POST", "/api/v1/walletConnectTest", R"({"code":"CODE-7"})"},
    };
    for (const auto& e : expected) {
        // Looked up by path, so the order of arrival does not matter.
        const auto request = std::find_if(requests.begin(), requests.end(), [&](const json& r) { return r["path"] == e.path; });
        ASSERT_NE(request, requests.end()) << e.path;
        EXPECT_EQ((*request)["method"], e.method);
        EXPECT_EQ((*request)["body"], e.body);
        EXPECT_EQ(HeaderValues(*request, "Content-Type"), std::vector<std::string>{"application/json"}) << e.path;
        EXPECT_EQ(HeaderValues(*request, "Authorization"), std::vector<std::string>{"Bearer"}) << e.path;
    }
}

TEST(GameApiOverLoopback, BodiesReachTheServiceCompactInMemberOrderWithEmptyMembersGone) {
    OnlineGame game;
    game.Start();
    // An ordered_json keeps members as they were written. A plain json would sort them, and the
    // case z, a, m would arrive as a, m, z. That case also shows that the number 2 and false are
    // not taken for empty values.
    const struct {
        ordered_json written;
        const char* received;
    } cases[] = {
        {{{"only", ""}}, "{}"},
        {{{"first", ""}, {"b", "2"}, {"c", "3"}}, R"({"b":"2","c":"3"})"},
        {{{"a", "1"}, {"middle", ""}, {"c", "3"}}, R"({"a":"1","c":"3"})"},
        {{{"a", "1"}, {"b", "2"}, {"last", ""}}, R"({"a":"1","b":"2"})"},
        {{{"z", "1"}, {"a", 2}, {"m", false}}, R"({"z":"1","a":2,"m":false})"},
        {{{"my-code", ""}, {"b", "2"}}, R"({"my-code":"","b":"2"})"},
        {{{"lang", "thisShouldBeENHyphenUS"}, {"alt", "x thisShouldBeZHHyphenCN"}}, R"({"lang":"en-US","alt":"x zh-CN"})"},
    };
    const std::string path = "/walletConnectTest";
    // All cases are sent before anything is waited for, so the exchanges overlap.
    for (const auto& c : cases) game.http().Send(GameApi::asyncRequest("POST", GameApi::url(), path, "", c.written));
    EXPECT_TRUE(game.Settle());

    std::vector<std::string> received;
    for (const json& request : game.sim.Requests()) {
        // Leaves out the marketplace query that Start sent.
        if (request["path"] == "/api/v1" + path) received.push_back(request["body"]);
    }
    // The expected bodies all differ, so an equal total together with one match for each proves
    // that none was lost, doubled or altered.
    ASSERT_EQ(received.size(), std::size(cases));
    // The exchanges run side by side, so they may land in any order.
    for (const auto& c : cases) EXPECT_EQ(std::count(received.begin(), received.end(), c.received), 1) << c.received;
}

TEST(GameApiOverLoopback, ARefusedBaseUrlSendsNothingAndFailsAsANetworkErrorWould) {
    OnlineGame game;
    // Set before Start, because the marketplace query sent there is the one that has to meet the
    // refusal.
    engine::Config::Override("accountServiceUrl", "http://account.example/api/v1");
    game.Start();
    EXPECT_TRUE(game.host.LogContains("is refused"));
    EXPECT_TRUE(game.host.LogContains("Fail!"));
    // The failed exchange leaves no link behind, not even an empty one.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("MarketplaceLink"));
    EXPECT_TRUE(game.sim.Requests().empty());
}

}  // namespace

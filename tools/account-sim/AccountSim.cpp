/*
 * Answers three account API calls from a JSON fixture and can spoil the replies on demand. Mount
 * ties each API path to Serve, which records the request, looks up the fault for its path, and
 * then either sends a broken reply at once or lets an answer method build the normal one, which a
 * fault may still alter. Posts to /sim/faults replace the fault table while the server runs; they
 * bypass Serve and so are not recorded. Requests may run on several threads, and m_mutex guards
 * the log and the fault table they share.
 */
#include "AccountSim.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include <httplib.h>

using nlohmann::json;

namespace {

constexpr const char* kApi = "/api/v1";
/// The "huge" fault's padding: past 5 MB, so a client that keeps only part of a body fails to parse it.
constexpr size_t kHugeBodyBytes = 5 * 1024 * 1024 + 1;

/// The request body as JSON, or an empty object when it is none.
json BodyOf(const httplib::Request& request) {
    // With exceptions switched off, bad input gives a discarded value, which is not an object
    // either.
    json body = json::parse(request.body, nullptr, false);
    return body.is_object() ? body : json::object();
}

// A missing member and one that is not a string both give an empty string, which the answer
// methods refuse like an unknown id.
std::string TextMember(const json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// The log is opened for appending, so lines already in the file are kept. The fixture's "faults"
// member, if it is an object, fills the table before the first request.
AccountSim::AccountSim(json fixture, const std::string& requestLogPath)
    : m_fixture(std::move(fixture)), m_log(requestLogPath, std::ios::app) {
    if (auto faults = m_fixture.find("faults"); faults != m_fixture.end() && faults->is_object()) {
        for (const auto& [path, mode] : faults->items()) m_faults[path] = mode.get<std::string>();
    }
}

// The handlers hold a pointer to this object, so it must outlive the server's use of them.
void AccountSim::Mount(httplib::Server& server) {
    const std::string api = kApi;
    server.Post(api + "/walletConnectTest", [this](const httplib::Request& q, httplib::Response& r) {
        Serve(q, r, &AccountSim::WalletConnect);
    });
    server.Post(api + "/getAccountInfo", [this](const httplib::Request& q, httplib::Response& r) {
        Serve(q, r, &AccountSim::AccountInfo);
    });
    server.Get(api + "/getMarketplaceLink", [this](const httplib::Request& q, httplib::Response& r) {
        Serve(q, r, &AccountSim::MarketplaceLink);
    });
    server.Post("/sim/faults", [this](const httplib::Request& q, httplib::Response& r) { SetFaults(q, r); });
}

// Recording comes first so that requests met with a fault are logged as well. The modes status500,
// html, redirect and invalidJson return before the answer method runs, while the others start from
// the normal reply. An unknown mode changes nothing.
void AccountSim::Serve(const httplib::Request& request, httplib::Response& response, Answer answer) {
    Record(request);
    const std::string fault = FaultFor(request.path);
    if (fault == "status500") {
        response.status = 500;
        response.set_content(R"({"error":"internal"})", "application/json");
        return;
    }
    if (fault == "html") {
        response.set_content("<!DOCTYPE html><html><body><h1>Maintenance</h1></body></html>", "text/html");
        return;
    }
    if (fault == "redirect") {
        response.status = 302;
        // Cuts off the API prefix and keeps the rest: "/api/v1/getAccountInfo" leaves
        // "/getAccountInfo".
        response.set_header("Location", "https://elsewhere.example/api/v1" + request.path.substr(std::string(kApi).size()));
        return;
    }
    if (fault == "invalidJson") {
        response.set_content(R"({"success": true, "data": {"weapons": [)", "application/json");
        return;
    }
    json reply;
    {
        // The lock ends with this block, so a slow reply does not hold the mutex while it sleeps.
        // Answer methods run under it and must not call Record or FaultFor, which take it
        // themselves.
        std::lock_guard lock(m_mutex);
        reply = (this->*answer)(BodyOf(request));
    }
    if (fault == "notSuccess") reply = {{"success", false}, {"message", ""}};
    // The padding is one more member, so the reply remains valid JSON and differs only in size.
    if (fault == "huge" || fault == "hugeUnannounced") reply["padding"] = std::string(kHugeBodyBytes, 'x');
    if (fault == "slow") {
        std::this_thread::sleep_for(std::chrono::duration<double>(m_fixture.value("slowReplySeconds", 40.0)));
    }
    if (fault == "hugeUnannounced") {
        // Sent in chunks with no length given beforehand, so a client learns the size only as it reads.
        auto text = std::make_shared<std::string>(reply.dump());
        // The provider runs after Serve has returned, so the lambda shares ownership of the text.
        // Each call sends at most 64 KB from the offset: 100,000 bytes go out as 65,536 and then
        // 34,464, and the second call reports the end.
        response.set_chunked_content_provider("application/json", [text](size_t offset, httplib::DataSink& sink) {
            const size_t piece = std::min<size_t>(64 * 1024, text->size() - offset);
            if (piece > 0) sink.write(text->data() + offset, piece);
            if (offset + piece == text->size()) sink.done();
            return true;
        });
        return;
    }
    response.set_content(reply.dump(), "application/json");
}

void AccountSim::Record(const httplib::Request& request) {
    json headers = json::array();
    for (const auto& [name, value] : request.headers) {
        // cpp-httplib files the connection's addresses among the headers; the client sent none of them.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        headers.push_back({name, value});
    }
    // dump() escapes line breaks inside the body, so each request takes exactly one line. The
    // flush lets another process read that line while the simulator is still running.
    const json line = {{"method", request.method}, {"path", request.path}, {"headers", headers}, {"body", request.body}};
    std::lock_guard lock(m_mutex);
    m_log << line.dump() << '\n' << std::flush;
}

// Returns a copy, because SetFaults may replace the table as soon as the lock is released.
std::string AccountSim::FaultFor(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_faults.find(path);
    return it == m_faults.end() ? std::string() : it->second;
}

// Replaces the whole table, so posting an empty object clears every fault. A body that is not an
// object gets status 400 and leaves the old table in place, and modes that are not strings are
// skipped.
void AccountSim::SetFaults(const httplib::Request& request, httplib::Response& response) {
    const json faults = json::parse(request.body, nullptr, false);
    if (!faults.is_object()) {
        response.status = 400;
        return;
    }
    std::lock_guard lock(m_mutex);
    m_faults.clear();
    for (const auto& [path, mode] : faults.items()) {
        if (mode.is_string()) m_faults[path] = mode.get<std::string>();
    }
    response.set_content("{}", "application/json");
}

json AccountSim::WalletConnect(const json& request) {
    const std::string code = TextMember(request, "code");
    // value() returns a copy, which this reference keeps alive until the function ends, so the
    // iterator below stays valid.
    const json& wallets = m_fixture.value("wallets", json::object());
    auto it = wallets.find(code);
    if (code.empty() || it == wallets.end()) return {{"success", false}, {"message", "Unknown wallet code"}};
    return {{"success", true}, {"accountId", it->get<std::string>()}, {"message", ""}};
}

json AccountSim::AccountInfo(const json& request) {
    const std::string id = TextMember(request, "accountId");
    const json& accounts = m_fixture.value("accounts", json::object());
    auto it = accounts.find(id);
    if (id.empty() || it == accounts.end()) return {{"success", false}};
    // Works on a copy, so adding the id leaves the fixture as it was.
    json data = *it;
    data["accountId"] = id;
    return {{"success", true}, {"data", data}};
}

// Success depends on the link alone: a missing or empty marketplaceLink gives false.
json AccountSim::MarketplaceLink(const json&) {
    const std::string link = m_fixture.value("marketplaceLink", std::string());
    return {{"link", link}, {"success", !link.empty()}};
}

#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/HttpRules.h"

namespace engine {

namespace {

/// Where libcurl writes a reply body: kept up to a size, refused past it.
struct ReplySink {
    std::string* body = nullptr;
    long long maxBytes = 0;
    bool tooLarge = false;
};

}  // namespace

struct Http::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    /// libcurl reads the body from here while sending, so it lives as long as the transfer.
    std::string body;
    std::shared_ptr<HttpExchangeState> state;
    char error[CURL_ERROR_SIZE] = {};
    ReplySink reply;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

void InitialiseCurlOnce() {
    // Not thread-safe in libcurl, which is why it is done by the first client on the main thread.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<ReplySink*>(user);
    if ((long long)(reply->body->size() + size * count) > reply->maxBytes) {
        // Returning less than was given makes libcurl stop the transfer with a write error.
        reply->tooLarge = true;
        return 0;
    }
    reply->body->append(data, size * count);
    return size * count;
}

long Milliseconds(double seconds) { return std::max(1L, long(std::lround(seconds * 1000.0))); }

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The named part of a URL as libcurl reads it, or empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string text(value);
    curl_free(value);
    return text;
}

void ConfigureMethod(CURL* easy, const HttpRequest& request, const std::string& body) {
    if (request.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    } else if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

/// The hosts no proxy may stand between: the machine itself. A proxy that the environment names
/// would otherwise carry loopback requests off the machine (or refuse them); the environment's own
/// exceptions are kept.
const std::string& NoProxyHosts() {
    static const std::string hosts = [] {
        std::string list = "127.0.0.1,localhost,::1";
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            if (const char* value = std::getenv(name); value && *value) return list + "," + value;
        }
        return list;
    }();
    return hosts;
}

/// The URL's scheme and host, lower-cased; both empty when curl cannot read it as a URL.
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
    CURLU* parsed = curl_url();
    const bool readable = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    std::pair<std::string, std::string> parts;
    if (readable) parts = {Lower(UrlPart(parsed, CURLUPART_SCHEME)), Lower(UrlPart(parsed, CURLUPART_HOST))};
    curl_url_cleanup(parsed);
    return parts;
}

/// The URL's host when it is not this machine (a name other than localhost, or an address outside
/// 127.0.0.0/8 and ::1); empty for a loopback host.
std::string OffMachineHost(const std::string& url) {
    const std::string host = SchemeAndHost(url).second;
    if (IsThisMachine(host)) return {};
    return host.empty() ? url : host;
}

}  // namespace

Http::Http(Scene& scene) : SceneService(scene) {
    InitialiseCurlOnce();
    m_multi = curl_multi_init();
}

Http::~Http() {
    for (auto& transfer : m_transfers) curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer->easy);
    m_transfers.clear();
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::string Http::RefusalOf(const std::string& url) {
    const auto [scheme, host] = SchemeAndHost(url);
    return RefusalOfSchemeAndHost(scheme, host);
}

void Http::SetLoopbackOnly(bool loopbackOnly) { s_loopbackOnly = loopbackOnly; }

HttpExchange Http::Send(HttpRequest request) {
    auto state = std::make_shared<HttpExchangeState>();
    HttpExchange exchange;
    exchange.state = state;
    exchange.condition = [state] { return state->done; };
    if (s_loopbackOnly && request.buildError.empty()) {
        if (const std::string host = OffMachineHost(request.url); !host.empty()) {
            request.buildError = "refused " + host + ": a test host reaches no host off this machine";
            Log::Warning("http: " + request.buildError);
        }
    }
    if (!request.buildError.empty()) {
        state->result.error = request.buildError;
        m_refused.push_back(state);
        return exchange;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->body = request.body.value_or(std::string());
    transfer->reply = {&state->result.body, std::max(1LL, request.maxReplyBytes), false};
    CURL* easy = transfer->easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyHosts().c_str());
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.totalTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->reply);
    // A reply that announces its length is refused before any of it is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer->reply.maxBytes));
    ConfigureMethod(easy, request, transfer->body);
    for (const auto& [name, value] : request.headers) {
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    }
    // Without this libcurl holds a larger body back for a "100 Continue" some servers never send.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
    m_transfers.push_back(std::move(transfer));
    return exchange;
}

void Http::Wait(double maxSeconds) {
    if (m_transfers.empty() || !m_refused.empty()) return;
    int ready = 0;
    curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, int(Milliseconds(maxSeconds)), &ready);
}

void Http::Poll() {
    for (auto& state : m_refused) state->done = true;
    m_refused.clear();
    if (m_transfers.empty()) return;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        if (transfer) Finish(*transfer, int(message->data.result));
    }
}

void Http::Finish(Transfer& transfer, int curlCode) {
    HttpResult& result = transfer.state->result;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (transfer.reply.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED) {
        result.error = FailureOfSize(transfer.reply.maxBytes);
    } else if (curlCode != CURLE_OK) {
        result.error = transfer.error[0] ? transfer.error : curl_easy_strerror(CURLcode(curlCode));
    } else {
        result.error = FailureOfStatus(result.status);
        result.success = result.error.empty();
    }
    // What arrived of a failed reply is never read, so it need not stay in memory.
    if (!result.success) std::string().swap(result.body);
    transfer.state->done = true;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer.easy);
    std::erase_if(m_transfers, [&](const auto& t) { return t.get() == &transfer; });
}

}  // namespace engine

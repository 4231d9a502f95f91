#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

// The client's libcurl handle has no use in a page.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-private-field"
#include "engine/platform/Http.h"
#pragma clang diagnostic pop
#include "engine/platform/HttpRules.h"

// In a browser the page's own fetch carries the exchanges. Its replies arrive between frames, from
// the browser's event loop; each is kept until the next poll, so a sequence that awaits an exchange
// resumes at the same point of the frame as on the desktop. The browser verifies certificates and
// applies its cross-origin rules: a reply they forbid fails as a network error does.

namespace engine {

namespace {

/// What the page answered; the exchange ends at the next poll after it arrives.
struct FetchAnswer {
    bool arrived = false;
    HttpResult reply;
};

/// Answers awaited, by the id the page knows the exchange by.
std::map<int, std::shared_ptr<FetchAnswer>>& Pending() {
    static std::map<int, std::shared_ptr<FetchAnswer>> pending;
    return pending;
}

int NextId() {
    static int next = 0;
    return ++next;
}

}  // namespace

struct Http::Transfer {
    int id = 0;
    std::shared_ptr<HttpExchangeState> state;
    std::shared_ptr<FetchAnswer> answer = std::make_shared<FetchAnswer>();
    long long maxReplyBytes = 0;
};

}  // namespace engine

namespace {

// Starts the exchange; the page calls arcfall_fetch_done with its outcome. Redirects are not
// followed, as on the desktop; the page reports them as a failure since it may not read them.
EM_JS(void, arcfall_fetch_start, (int id, const char* method, const char* url, const char* headers, const char* body,
                                  int bodyLength, int hasBody, int timeoutMs), {
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function() { timedOut = true; controller.abort(); }, timeoutMs);
    Module.arcfallFetches = Module.arcfallFetches || {};
    Module.arcfallFetches[id] = controller;
    var init = { method: UTF8ToString(method), headers: JSON.parse(UTF8ToString(headers)), redirect: "manual",
                 signal: controller.signal, cache: "no-store", credentials: "omit" };
    if (hasBody) init.body = HEAPU8.slice(body, body + bodyLength);
    function finish(status, bytes, error) {
        clearTimeout(timer);
        if (!Module.arcfallFetches[id]) return;
        delete Module.arcfallFetches[id];
        var data = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, data);
        var errorLength = lengthBytesUTF8(error) + 1;
        var errorText = _malloc(errorLength);
        stringToUTF8(error, errorText, errorLength);
        _arcfall_fetch_done(id, status, data, bytes.length, errorText);
        _free(data);
        _free(errorText);
    }
    fetch(UTF8ToString(url), init).then(function(response) {
        if (response.type === "opaqueredirect") {
            finish(0, new Uint8Array(0), "the service answered with a redirect, which is not followed");
            return;
        }
        return response.arrayBuffer().then(function(buffer) { finish(response.status, new Uint8Array(buffer), ""); });
    }).catch(function(error) {
        var why = timedOut ? "timed out after " + (timeoutMs / 1000) + " s" : "network error: " + error.message;
        finish(0, new Uint8Array(0), why);
    });
});

EM_JS(void, arcfall_fetch_abort, (int id), {
    var controller = Module.arcfallFetches && Module.arcfallFetches[id];
    if (!controller) return;
    delete Module.arcfallFetches[id];
    controller.abort();
});

// The scheme and host of a URL as the browser reads it, "scheme host" in lower case; 0 when it is
// not a URL.
EM_JS(int, arcfall_url_scheme_host, (const char* url, char* out, int capacity), {
    try {
        var parsed = new URL(UTF8ToString(url));
        stringToUTF8(parsed.protocol.replace(/:$/, "") + " " + parsed.hostname, out, capacity);
        return 1;
    } catch (error) {
        return 0;
    }
});

std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

/// The headers as a JSON list of pairs, which fetch takes as they are, repeated names included.
std::string HeaderList(const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string list = "[";
    for (const auto& [name, value] : headers) {
        if (list.size() > 1) list += ",";
        list += "[" + JsonText(name) + "," + JsonText(value) + "]";
    }
    return list + "]";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void arcfall_fetch_done(int id, int status, const char* body, int bodyLength,
                                                        const char* error) {
    auto& pending = engine::Pending();
    const auto it = pending.find(id);
    if (it == pending.end()) return;
    engine::HttpResult& reply = it->second->reply;
    reply.status = status;
    reply.body.assign(body, size_t(bodyLength));
    reply.error = error;
    it->second->arrived = true;
}

namespace engine {

Http::Http(Scene& scene) : SceneService(scene) {}

Http::~Http() {
    for (auto& transfer : m_transfers) {
        Pending().erase(transfer->id);
        arcfall_fetch_abort(transfer->id);
    }
}

std::string Http::RefusalOf(const std::string& url) {
    char parts[512] = {};
    if (!arcfall_url_scheme_host(url.c_str(), parts, int(sizeof parts))) return "not a URL with a host";
    const std::string text(parts);
    const auto space = text.find(' ');
    const std::string scheme = text.substr(0, space);
    const std::string host = space == std::string::npos ? std::string() : text.substr(space + 1);
    return RefusalOfSchemeAndHost(scheme, host);
}

HttpExchange Http::Send(HttpRequest request) {
    auto state = std::make_shared<HttpExchangeState>();
    HttpExchange exchange;
    exchange.state = state;
    exchange.condition = [state] { return state->done; };
    if (!request.buildError.empty()) {
        state->result.error = request.buildError;
        m_refused.push_back(state);
        return exchange;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->id = NextId();
    transfer->state = state;
    transfer->maxReplyBytes = request.maxReplyBytes;
    Pending()[transfer->id] = transfer->answer;
    // A page cannot tell the connection from the rest of the exchange: the whole of it is bounded.
    const int timeoutMs = std::max(1, int(std::lround(request.totalTimeoutSeconds * 1000.0)));
    const std::string body = request.body.value_or(std::string());
    arcfall_fetch_start(transfer->id, request.method.c_str(), request.url.c_str(), HeaderList(request.headers).c_str(),
                        body.data(), int(body.size()), request.body ? 1 : 0, timeoutMs);
    m_transfers.push_back(std::move(transfer));
    return exchange;
}

// A page may not block: replies arrive between frames, whatever the runner waits for.
void Http::Wait(double) {}

void Http::Poll() {
    for (auto& state : m_refused) state->done = true;
    m_refused.clear();
    std::vector<Transfer*> answered;
    for (auto& transfer : m_transfers) {
        if (transfer->answer->arrived) answered.push_back(transfer.get());
    }
    for (Transfer* transfer : answered) Finish(*transfer, 0);
}

void Http::Finish(Transfer& transfer, int) {
    HttpResult& result = transfer.state->result;
    HttpResult& reply = transfer.answer->reply;
    result.status = reply.status;
    result.body = std::move(reply.body);
    if (!reply.error.empty()) {
        result.error = reply.error;
    } else if (result.body.size() > std::size_t(std::max(1LL, transfer.maxReplyBytes))) {
        // The page has read it all by now; what matters is that nothing of it is kept or used.
        result.error = FailureOfSize(transfer.maxReplyBytes);
    } else {
        result.error = FailureOfStatus(result.status);
        result.success = result.error.empty();
    }
    if (!result.success) std::string().swap(result.body);
    transfer.state->done = true;
    Pending().erase(transfer.id);
    std::erase_if(m_transfers, [&](const auto& t) { return t.get() == &transfer; });
}

}  // namespace engine

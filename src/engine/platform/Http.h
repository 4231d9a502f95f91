#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/core/Sequence.h"

namespace engine {

/// One HTTP request, built by the caller and sent once.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    /// Sent in this order; a later header of the same name is sent too (the server decides).
    std::vector<std::pair<std::string, std::string>> headers;
    /// The raw request body; none sends no body at all.
    std::optional<std::string> body;
    /// Longest wait for the connection (name look-up, TCP and TLS handshakes), in seconds (> 0).
    double connectTimeoutSeconds = 10.0;
    /// Longest the whole exchange may take, reply included, in seconds (> 0). Past it the exchange fails.
    double totalTimeoutSeconds = 30.0;
    /// The largest reply body kept, in bytes (> 0). A longer reply ends the exchange as a failure
    /// as soon as it is known to be longer, so a hostile server cannot fill the memory.
    long long maxReplyBytes = 1 << 20;
    /// Set when the request could not be built; sending it then fails with this text and nothing goes
    /// on the wire.
    std::string buildError;
};

/// How one exchange ended.
struct HttpResult {
    /// The transfer completed with no connection error and a status of 200 to 299. A redirection
    /// (3xx) is a failure too: redirects are never followed, and its body is not the reply asked for.
    bool success = false;
    /// The HTTP status, 0 when no reply arrived.
    long status = 0;
    /// The whole reply body, as received.
    std::string body;
    /// Why the exchange failed; empty on success.
    std::string error;
};

/// One exchange as its carrier (libcurl on the desktop, fetch in a page) fills it in.
struct HttpExchangeState {
    bool done = false;
    HttpResult result;
};

/// Awaited by a sequence: resumes it once the exchange has ended and yields the result.
struct HttpExchange : WaitCondition {
    std::shared_ptr<HttpExchangeState> state;
    HttpResult await_resume() const { return state ? state->result : HttpResult{}; }
    bool done() const { return state && state->done; }
};

/// The scene's HTTP client over libcurl's multi interface: exchanges run inside libcurl and are polled
/// once per frame on the main thread (frame step 1), so a sequence that awaits one resumes in the same
/// frame's sequence pass. Certificates and host names are always verified; only http and https are
/// spoken and redirects are not followed.
class Http : public SceneService {
public:
    explicit Http(Scene& scene);
    ~Http() override;

    /// Starts the exchange; nothing of it runs until the next poll. Awaiting the result:
    ///     HttpExchange exchange = http.Send(std::move(request));
    ///     HttpResult reply = co_await exchange;
    /// Keep the exchange in a local: GCC 12 can free temporaries of a co_await operand twice.
    HttpExchange Send(HttpRequest request);
    /// Exchanges started and not ended yet.
    int inFlight() const { return int(m_transfers.size() + m_refused.size()); }
    /// Blocks until some exchange has news or maxSeconds have passed, whichever is first; returns at
    /// once when none is in flight. The headless runner calls it so the network keeps pace with its
    /// virtual frames.
    void Wait(double maxSeconds);
    /// Moves every exchange along and ends those that finished.
    void Poll();

    /// Why the URL may not be used by a game that sends secrets to it: it must be https, or http to a
    /// loopback host (127.0.0.0/8, localhost, [::1]) for local testing. Empty when acceptable.
    static std::string RefusalOf(const std::string& url);
    /// Test hosts set this: an exchange with any host off this machine is then refused, with a log
    /// line, before it starts, so a test that would reach the network fails at once instead of
    /// waiting on a name look-up.
    static void SetLoopbackOnly(bool loopbackOnly);

    void OnInput() override { Poll(); }

private:
    struct Transfer;
    void Finish(Transfer& transfer, int curlCode);
    static inline bool s_loopbackOnly = false;

    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    /// Requests that failed before sending; they end at the next poll, as a real failure would.
    std::vector<std::shared_ptr<HttpExchangeState>> m_refused;
};

}  // namespace engine

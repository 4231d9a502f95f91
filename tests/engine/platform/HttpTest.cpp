/*
 * Drives the Http client against real sockets on the loopback interface and checks how exchanges
 * end. Exchange stands in for the frame loop: it sends a request, then waits and polls until the
 * result is there. The other side is a simulated account service with switchable faults, a port
 * that never answers, or a TLS server with a certificate made on the spot. Failures come back as
 * an HttpResult with an error text, and with status 0 when no reply arrived. The last test checks
 * that a TestHost keeps requests on this machine.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "AccountSimProcess.h"
#include "TestHost.h"
#include "engine/platform/Http.h"

using engine::Http;
using engine::HttpRequest;
using engine::HttpResult;

namespace {

/// Runs the client as the frame loop would until the exchange ends.
HttpResult Exchange(Http& http, HttpRequest request) {
    engine::HttpExchange exchange = http.Send(std::move(request));
    // Ends the loop if the client never finishes, so a hang becomes a failed expectation. Requests
    // that are meant to time out must therefore do so well within 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!exchange.done() && std::chrono::steady_clock::now() < deadline) {
        // Wait sleeps for at most about a frame and Poll moves the exchange on; without Poll it
        // would never be done.
        http.Wait(1.0 / 60.0);
        http.Poll();
    }
    EXPECT_TRUE(exchange.done());
    // The exchange can be awaited by a coroutine; outside one, the result is taken directly by the
    // call that co_await would make.
    return exchange.await_resume();
}

HttpRequest Get(const AccountSimProcess& sim, double totalTimeoutSeconds = 5.0) {
    HttpRequest request;
    request.url = sim.BaseUrl() + "/getMarketplaceLink";
    request.totalTimeoutSeconds = totalTimeoutSeconds;
    return request;
}

TEST(Http, KeepsAWholeReplyAndReportsErrorStatusesAndRedirectsAsFailures) {
    AccountSimProcess sim(AccountFixture());
    TestHost host;
    Http& http = host.scene().GetService<Http>();

    const HttpResult ok = Exchange(http, Get(sim));
    EXPECT_TRUE(ok.success) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"link":"https://market.example/arcfall","success":true})");

    const struct {
        const char* fault;
        long status;
    } failures[] = {{"status500", 500}, {"redirect", 302}};
    for (const auto& failure : failures) {
        sim.SetFaults({{"/api/v1/getMarketplaceLink", failure.fault}});
        const HttpResult failed = Exchange(http, Get(sim));
        EXPECT_FALSE(failed.success) << failure.fault;
        EXPECT_EQ(failed.status, failure.status);
        EXPECT_FALSE(failed.error.empty());
    }
    // Failed exchanges must be let go just like good ones, or the count would stay above 0.
    EXPECT_EQ(http.inFlight(), 0);
}

TEST(Http, AReplyPastItsSizeLimitFailsWhetherItsLengthIsAnnouncedOrNot) {
    AccountSimProcess sim(AccountFixture());
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    // With an announced length the client can refuse early; without one it has to count the bytes
    // as they come in. Both ways must end in the same error.
    for (const char* fault : {"huge", "hugeUnannounced"}) {
        SCOPED_TRACE(fault);
        sim.SetFaults({{"/api/v1/getMarketplaceLink", fault}});
        const HttpResult refused = Exchange(http, Get(sim));
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.error, "reply larger than 1048576 bytes");
        // The part received before the limit was hit is not handed out, so no caller can mistake
        // it for a whole reply.
        EXPECT_TRUE(refused.body.empty());

        HttpRequest roomy = Get(sim);
        // The same reply, over 5 MiB, fits under 8 MiB. Its closing brace shows that the end
        // arrived as well.
        roomy.maxReplyBytes = 8 << 20;
        const HttpResult kept = Exchange(http, roomy);
        EXPECT_TRUE(kept.success) << kept.error;
        EXPECT_GT(kept.body.size(), 5u << 20);
        EXPECT_EQ(kept.body.back(), '}');
    }
}

TEST(Http, ASilentServiceFailsAtTheTotalTimeOutAndAClosedPortAtOnce) {
    nlohmann::json fixture = AccountFixture();
    // The fault is part of the fixture, so the service is slow from its first request on.
    fixture["faults"] = {{"/api/v1/getMarketplaceLink", "slow"}};
    AccountSimProcess sim(fixture);
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    const auto start = std::chrono::steady_clock::now();
    // A limit of 0.3 seconds against the allowed 3.0 leaves room for a slow machine, yet stays
    // below the 5 seconds that Get uses by default.
    const HttpResult late = Exchange(http, Get(sim, 0.3));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(late.success);
    EXPECT_EQ(late.status, 0);
    EXPECT_LT(waited, 3.0);

    // Built while the service still runs, because Get asks it for its address. After Stop nobody
    // listens on that port.
    const HttpRequest closed = Get(sim);
    sim.Stop();
    EXPECT_FALSE(Exchange(http, closed).success);
}

TEST(Http, ARequestThatCouldNotBeBuiltFailsWithItsReasonAndSendsNothing) {
    AccountSimProcess sim(AccountFixture());
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    HttpRequest request = Get(sim);
    // The address is valid and the service is up, so an empty request list can only mean that the
    // client stopped at the build error.
    request.buildError = "refused";
    const HttpResult result = Exchange(http, request);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, "refused");
    EXPECT_TRUE(sim.Requests().empty());
}

/// A loopback TCP port whose listening socket never accepts. Connections the kernel completes wait in
/// its queue, where a request is never read; with fill set, the queue is filled first, so the kernel
/// drops any further handshake and a client never gets connected at all.
class SilentPort {
public:
    explicit SilentPort(bool fill) {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port was left at 0, so the kernel picks a free one, and getsockname below reads it
        // back into the same address that the fillers then use.
        EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(listen(m_listener, 0), 0);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // A backlog of 0 holds one connection; the rest of the fillers wait unanswered.
        for (int i = 0; fill && i < 3; ++i) {
            // Non-blocking, since the connects that find the queue full would otherwise hold up
            // the constructor until they time out.
            const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), length);
            m_fillers.push_back(filler);
        }
        // Gives the handshakes time to reach the queue before a client tries to connect.
        if (fill) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~SilentPort() {
        for (int filler : m_fillers) close(filler);
        close(m_listener);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api/v1/getMarketplaceLink"; }

private:
    int m_listener = -1;
    int m_port = 0;
    // Kept open until the destructor, so the queue stays full as long as the port is in use.
    std::vector<int> m_fillers;
};

TEST(Http, AServerThatNeverAnswersHitsTheTotalTimeOutAndOneThatNeverConnectsTheConnectTimeOut) {
    // In each row one time-out is 0.3 seconds and the other 20, so the time waited tells which of
    // them fired. Without the filled queue the kernel completes the connection, and only the total
    // time-out can end the wait.
    const struct {
        bool fillBacklog;
        double connectSeconds;
        double totalSeconds;
        /// libcurl words a connect time-out either way, depending on where in the handshake it fell.
        std::vector<std::string> errors;
    } cases[] = {
        {false, 20.0, 0.3, {"Operation timed out"}},
        {true, 0.3, 20.0, {"Failed to connect", "Connection timeout"}},
    };
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.errors.front());
        SilentPort port(c.fillBacklog);
        HttpRequest request;
        request.url = port.Url();
        request.connectTimeoutSeconds = c.connectSeconds;
        request.totalTimeoutSeconds = c.totalSeconds;
        const auto start = std::chrono::steady_clock::now();
        const HttpResult result = Exchange(http, request);
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(std::any_of(c.errors.begin(), c.errors.end(),
                                [&](const std::string& error) { return result.error.find(error) != std::string::npos; }))
            << result.error;
        // Far below the other time-out, with room for a loaded machine.
        EXPECT_LT(waited, 8.0);
    }
}

/// A throwaway key and self-signed certificate for 127.0.0.1, written as PEM files into a fresh
/// folder and removed with it.
class SelfSignedFiles {
public:
    // The process id in the folder name keeps test processes that run side by side apart.
    SelfSignedFiles() : m_dir(std::filesystem::temp_directory_path() / ("arcfall-tls-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(m_dir);
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        // Versions count from 0, so 2 means X.509 v3, which extensions require.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        // Valid from a minute ago, so a small clock difference doesn't matter, until an hour from
        // now.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        // The name belongs to the certificate and must not be freed here. Using it as the issuer
        // too is what makes the certificate self-signed.
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        // The name matches the host, so the certificate's only fault is that nobody trusted signed it.
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1")) {
            // The certificate stores a copy of the extension, so the one made here must still be
            // freed.
            X509_add_ext(cert.get(), san, -1);
            X509_EXTENSION_free(san);
        }
        // Signing comes last because the signature covers the fields and extensions set above;
        // changing one afterwards would break it. The call returns the signature's size, or 0 on
        // failure.
        EXPECT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);
        std::FILE* keyFile = std::fopen(keyPath().c_str(), "w");
        // No cipher is given, so the key is written unencrypted and the server can load it without
        // a password.
        PEM_write_PrivateKey(keyFile, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(keyFile);
        std::FILE* certFile = std::fopen(certPath().c_str(), "w");
        PEM_write_X509(certFile, cert.get());
        std::fclose(certFile);
    }
    ~SelfSignedFiles() { std::filesystem::remove_all(m_dir); }
    std::string keyPath() const { return (m_dir / "key.pem").string(); }
    std::string certPath() const { return (m_dir / "cert.pem").string(); }

private:
    std::filesystem::path m_dir;
};

TEST(Http, AnHttpsServerWithASelfSignedCertificateIsRefused) {
    // Declared before the server, so the files outlive it.
    SelfSignedFiles files;
    httplib::SSLServer server(files.certPath().c_str(), files.keyPath().c_str());
    ASSERT_TRUE(server.is_valid());
    bool served = false;
    server.Get("/api/v1/getMarketplaceLink", [&](const httplib::Request&, httplib::Response& response) {
        served = true;
        response.set_content(R"({"link":"https://market.example","success":true})", "application/json");
    });
    // Binding comes before the thread starts, so the port is known when the request is built.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });

    TestHost host;
    Http& http = host.scene().GetService<Http>();
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(port) + "/api/v1/getMarketplaceLink";
    const HttpResult result = Exchange(http, request);
    // The serving thread stays in its accept loop until stop is called, so joining first would
    // never return.
    server.stop();
    serving.join();
    EXPECT_FALSE(result.success);
    EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
    // Read only after the join, so the two threads don't race on the flag. It shows that the
    // client gave up in the handshake, before it sent a request.
    EXPECT_FALSE(served);
}

TEST(Http, UnderATestHostAHostOffThisMachineIsRefusedBeforeAnyLookUpAndLoopbackIsNot) {
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    // One host merely starts with a loopback address but is an ordinary name, and another is an
    // IPv6 literal. A guard that compared prefixes would let the former through.
    const std::vector<std::string> offMachine = {"https://account.arcfall.invalid/api/v1/getMarketplaceLink",
                                                 "http://10.0.0.1/api/v1", "https://127.0.0.1.example/", "https://[2001:db8::1]/"};
    for (const auto& url : offMachine) {
        HttpRequest request;
        request.url = url;
        const HttpResult result = Exchange(http, request);
        EXPECT_FALSE(result.success) << url;
        EXPECT_NE(result.error.find("a test host reaches no host off this machine"), std::string::npos) << url << ": " << result.error;
    }
    // One log line per refused address, four in total.
    EXPECT_EQ(host.LogCount("http: refused"), int(offMachine.size()));

    // A loopback host passes the guard: the closed port then refuses the connection itself.
    for (const std::string& url : {TestHost::ClosedLoopbackUrl("/api/v1"), std::string("http://localhost:1/api/v1"),
                                   std::string("http://127.1.2.3:1/api/v1")}) {
        HttpRequest request;
        request.url = url;
        const HttpResult result = Exchange(http, request);
        EXPECT_FALSE(result.success) << url;
        EXPECT_EQ(result.error.find("off this machine"), std::string::npos) << url << ": " << result.error;
    }
    // The count is still four, so none of the loopback requests was stopped by the guard.
    EXPECT_EQ(host.LogCount("http: refused"), int(offMachine.size()));
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!exchange.done() && std::chrono::steady_clock::now() < deadline) {
        http.Wait(1.0 / 60.0);
        http.Poll();
    }
    EXPECT_TRUE(exchange.done());
    return exchange.await_resume();
}

HttpRequest Get(const AccountSimProcess& sim, double totalTimeoutSeconds = 5.0) {
    HttpRequest request;
    request.url = sim.BaseUrl() + "/getMarketplaceLink";
    request.totalTimeoutSeconds = totalTimeoutSeconds;
    return request;
}

TEST(Http, KeepsAWholeReplyAndReportsErrorStatusesAsFailures) {
    AccountSimProcess sim(AccountFixture());
    TestHost host;
    Http& http = host.scene().GetService<Http>();

    const HttpResult ok = Exchange(http, Get(sim));
    EXPECT_TRUE(ok.success) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, R"({"link":"https://market.example/arcfall","success":true})");

    sim.SetFaults({{"/api/v1/getMarketplaceLink", "huge"}});
    const HttpResult huge = Exchange(http, Get(sim));
    EXPECT_TRUE(huge.success);
    EXPECT_GT(huge.body.size(), 5u * 1024 * 1024);
    EXPECT_EQ(huge.body.back(), '}');

    sim.SetFaults({{"/api/v1/getMarketplaceLink", "status500"}});
    const HttpResult failed = Exchange(http, Get(sim));
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.error.empty());
    EXPECT_EQ(http.inFlight(), 0);
}

TEST(Http, ASilentServiceFailsAtTheTotalTimeOutAndAClosedPortAtOnce) {
    nlohmann::json fixture = AccountFixture();
    fixture["faults"] = {{"/api/v1/getMarketplaceLink", "slow"}};
    AccountSimProcess sim(fixture);
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    const auto start = std::chrono::steady_clock::now();
    const HttpResult late = Exchange(http, Get(sim, 0.3));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(late.success);
    EXPECT_EQ(late.status, 0);
    EXPECT_LT(waited, 3.0);

    const HttpRequest closed = Get(sim);
    sim.Stop();
    EXPECT_FALSE(Exchange(http, closed).success);
}

TEST(Http, ARequestThatCouldNotBeBuiltFailsWithItsReasonAndSendsNothing) {
    AccountSimProcess sim(AccountFixture());
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    HttpRequest request = Get(sim);
    request.buildError = "refused";
    const HttpResult result = Exchange(http, request);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.error, "refused");
    EXPECT_TRUE(sim.Requests().empty());
}

TEST(Http, UnderATestHostAHostOffThisMachineIsRefusedBeforeAnyLookUpAndLoopbackIsNot) {
    TestHost host;
    Http& http = host.scene().GetService<Http>();
    const std::vector<std::string> offMachine = {"https://account.arcfall.invalid/api/v1/getMarketplaceLink",
                                                 "http://10.0.0.1/api/v1", "https://127.0.0.1.example/", "https://[2001:db8::1]/"};
    for (const auto& url : offMachine) {
        HttpRequest request;
        request.url = url;
        const HttpResult result = Exchange(http, request);
        EXPECT_FALSE(result.success) << url;
        EXPECT_NE(result.error.find("a test host reaches no host off this machine"), std::string::npos) << url << ": " << result.error;
    }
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
    EXPECT_EQ(host.LogCount("http: refused"), int(offMachine.size()));
}

}  // namespace

#include <gtest/gtest.h>

#include "AccountSimProcess.h"
#include "TestHost.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/platform/Http.h"

namespace {

TEST(HeadlessRunner, FramesWaitOnAnExchangeInFlightSoAReplyDueInGameTimeHasArrived) {
    nlohmann::json fixture = AccountFixture();
    fixture["faults"] = {{"/api/v1/getMarketplaceLink", "slow"}};
    fixture["slowReplySeconds"] = 0.25;
    AccountSimProcess sim(fixture);
    TestHost host;
    engine::HttpRequest request;
    request.url = sim.BaseUrl() + "/getMarketplaceLink";
    engine::HttpExchange exchange = host.scene().GetService<engine::Http>().Send(request);
    // One second of headless frames: without the wait they would be over long before the reply.
    engine::HeadlessRunner(host.loop()).Run(60);
    ASSERT_TRUE(exchange.done());
    EXPECT_TRUE(exchange.await_resume().success);
}

}  // namespace

/*
 * Checks the faults that can be set on the sandbox's servers: what the client receives, whether
 * the request still took effect, which request a rule hits and how held requests end. Faults are
 * set with switch lines, requests go through the real HTTP client, and the outcome is compared
 * with the ledger or the clock.
 */
#include "engine/settings.h"
#include "sandbox/wire.h"

namespace sw::Sandbox {
namespace {

using testing::HasSubstr;

TEST(Faults, EachKindFailsInItsOwnWayAndActsOrNot) {
    using enum HttpFailure;
    struct Case {
        const char* line;
        HttpFailure failure;
        int status;
        const char* body;
        // True when the server carries the request out whatever the client gets to see, so that
        // the balance grows by 3.
        bool acts;
    };
    // The cases drop-before and drop-after look the same to the client, an interruption with
    // status 0, yet only the second has paid. A status of 200 together with a failure means that
    // the answer began but did not arrive whole.
    const Case cases[] = {
        {"fail refuse", None, 200, "\"success\":false", false},
        {"fail status 500", Status, 500, "\"error\"", false},
        {"fail status 200 body {\"data\": 7}", None, 200, "{\"data\": 7}", false},
        {"fail hang", Timeout, 0, "", false},
        {"fail drop-before", Interrupted, 0, "", false},
        {"fail drop-after", Interrupted, 0, "", true},
        {"fail garbage", None, 200, "<html>", true},
        {"fail cut", Interrupted, 200, "{\"success\"", true},
        {"fail stall", Timeout, 200, "", true},
        {"fail delay 60", Timeout, 0, "", true},
        {"offline on", Interrupted, 0, "", false},
    };
    Client client;
    const std::string account = client.LoginAsPaymentGuest();
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.line);
        const double before = test::TheServers().ledger.Balance(account);
        test::SetSwitch(expected.line);
        const HttpResponse response = client.Reward(account, 3);
        test::SetSwitch("fail off");

        EXPECT_EQ(response.failure, expected.failure);
        EXPECT_EQ(response.status, expected.status);
        EXPECT_THAT(response.body, HasSubstr(expected.body));
        // The difference is compared because earlier cases that act have already added their 3
        // sats to the same account.
        EXPECT_EQ(test::TheServers().ledger.Balance(account) - before, expected.acts ? 3 : 0);
        // A request that a fault held back must be let go once the client has given up on it.
        EXPECT_EQ(test::StartSandbox().HeldRequests(), 0u);
    }
}

TEST(Faults, ARuleHitsOnlyTheNthRequestOfItsPathEvenInABurst) {
    const Client client{test::NewUserToken()};
    // Only requests whose path matches are counted. The tasks requests sent in between do not
    // matter, so the 13th authenticate request, index 12, gets the 503.
    test::SetSwitch("fail status 503 path /authenticate nth 13");
    std::vector<Task<HttpResponse>> burst;
    for (int i = 0; i < 20; ++i) {
        Http::Send(client.Prepare("/api/web3/onboarding/tasks"));
        burst.push_back(Http::Send(client.Prepare("/api/web3/authenticate")));
    }
    EXPECT_TRUE(test::StartSandbox().faults.Pending());

    for (int i = 0; i < 20; ++i) EXPECT_EQ(test::Await(burst[i]).status, i == 12 ? 503 : 200) << i;
    // The rule was pending until it struck and is used up by its one hit.
    EXPECT_FALSE(test::StartSandbox().faults.Pending());
}

TEST(Faults, ADelayRunsOnTheSimulatedClockAndHoldsUpNobodyElse) {
    const Client client{test::NewUserToken()};
    test::SetSwitch("fail delay 5 path /authenticate");
    const Task<HttpResponse> slow = Http::Send(client.Prepare("/api/web3/authenticate"));

    EXPECT_EQ(client.Balance(), 0);
    // The balance request came back while the slow one was still held, and hardly any time passed
    // on the clock.
    EXPECT_LT(Clock::RealTime(), 0.1);
    EXPECT_EQ(test::Await(slow).status, 200);
    EXPECT_NEAR(Clock::RealTime(), 5, 3 * test::frameSeconds);
}

TEST(Faults, StoppingDropsTheRequestsThatAreHeld) {
    test::StartEngine();
    // Owned by the test so that it can be destroyed while a request is still open.
    auto sandbox = std::make_unique<Sandbox>();
    sandbox->Start();
    sandbox->switches.Set("fail hang");
    const Task<HttpResponse> held = Http::Send({.url = Settings::Get("files.url") + "a", .timeout = 0});
    // Waits until the server really holds the request. Otherwise the reset could come before it
    // has arrived.
    ASSERT_TRUE(Http::WaitForTransfers([&] { return sandbox->HeldRequests(); }));

    sandbox.reset();
    ASSERT_TRUE(Http::WaitForTransfers());
    EXPECT_EQ(test::Await(held).failure, HttpFailure::Interrupted);
    EXPECT_EQ(Platform::FindSdk<Platform::WalletService>(), nullptr);
}

}  // namespace
}  // namespace sw::Sandbox

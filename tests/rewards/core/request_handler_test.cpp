/*
 * Sends requests through the handler to the test servers and counts in the journal which ones
 * really left the client. Most tests go through GetMe, which reads the signed-in user and so shows
 * whose answer came back. The cache is driven by the clock and by token changes, the failure paths
 * by fault switches. The last tests cover the queue's counting, the order in which queued calls
 * start, and what the debug log may show.
 */
#include "rewards/core/network/request_handler.h"

#include <nlohmann/json.hpp>

#include "rewards/core/api/user_api.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/envelopes.h"
#include "support/rewards/core/rewards_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;

struct Requests : testing::Test {
    Requests() { FakeLogin().SignIn(); }

    static std::string Url(const std::string& path) { return TindraWeb3Settings::BaseUrl() + "api/web3/" + path; }
    // A forced call is left out of the queue's count but can still be answered from the cache.
    static Task<ServerWebResponse<User>> GetMe(bool force = false) {
        return RequestHandler::DoGet<User>(Url("authenticate"), LoginHeaders(), force);
    }
    static std::size_t Sent() { return TheJournal().Requests().size(); }
};

TEST_F(Requests, AnAnswerServesItsUrlForThreeSeconds) {
    const auto first = Await(GetMe());
    Time().Advance(2.9);
    // Result is read without running a frame, so the answer must already be there.
    const auto second = GetMe(true).Result();
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(ToJsonText(second), ToJsonText(first));
    EXPECT_EQ(second.data->id, FakeLogin().user->id);

    // 2.9 + 0.101 is 3.001 seconds, just past the limit.
    Time().Advance(0.101);
    Await(GetMe());
    EXPECT_EQ(Sent(), 2u);

    // The entry is now dated an hour ahead of the clock. It must count as stale, or it would go on
    // serving until the clock caught up.
    Time().SetWall(Clock::Wall() - std::chrono::hours(1));
    Await(GetMe());
    EXPECT_EQ(Sent(), 3u);

    RequestHandler::RemoveFromCache(Url("authenticate"));
    Await(GetMe());
    EXPECT_EQ(Sent(), 4u);
}

TEST_F(Requests, ANewTokenNeverSeesTheAnswersForTheOldOne) {
    Await(GetMe());
    // Signing in again brings another user and token at the same address, so the old answer must
    // go although its three seconds are not over.
    FakeLogin().SignIn();
    EXPECT_EQ(Await(GetMe()).data->id, FakeLogin().user->id);

    // Lets the kept answer expire, so that the next call is really under way when the token
    // changes. Its late answer must not be kept for the new user.
    Time().Advance(3);
    const auto underWay = GetMe();
    FakeLogin().SignIn();
    Await(underWay);
    EXPECT_EQ(Await(GetMe()).data->id, FakeLogin().user->id);

    // Setting the token it already has leaves the cache as it is, so the call is done at once.
    UserAPI::SetAccessToken(UserAPI::AccessToken());
    EXPECT_TRUE(GetMe().IsDone());
}

TEST_F(Requests, APostFillsTheCacheAndAnUnreadableEntryIsDropped) {
    Await(RequestHandler::DoPost<ApiRequest<User>>(Url("username"), Json{{"username", "Ada"}}, LoginHeaders()));
    const auto sent = TheJournal().Requests().at(0);
    EXPECT_EQ(sent.body, R"({"username":"Ada"})");
    EXPECT_EQ(sent.headers.at("content-type"), "application/json");
    EXPECT_EQ(RequestHandler::DoGet<ApiRequest<User>>(Url("username")).Result().data->data->username, "Ada");

    // The entry holds a user and cannot be read as an int. It is dropped and the call goes to the
    // server, which makes the second request.
    EXPECT_FALSE(Await(RequestHandler::DoGet<ApiRequest<int>>(Url("username"))).success);
    EXPECT_EQ(CountLogged("Failed to parse cached response"), 1);
    EXPECT_EQ(Sent(), 2u);
}

TEST_F(Requests, EveryBadAnswerIsAFailedResponseAndIsNotCached) {
    const struct {
        std::string fault;
        int status;
        // Counts the errors logged for a body that arrived whole but cannot be read as a user.
        // Failed transfers and error statuses log none of these, and a cut body keeps its 200 yet
        // still counts as failed.
        int readErrors;
    } cases[] = {
        {"drop-before", 0, 0},
        {"status 401", 401, 0},
        {"status 500", 500, 0},
        {"hang", 0, 0},
        {"drop-after", 0, 0},
        {"cut", 200, 0},
        {"garbage", 200, 1},
        {R"(status 200 body {"id": 5})", 200, 1},
        {"status 200 body " + std::string(100'000, '['), 200, 1},
    };
    for (const auto& [fault, status, readErrors] : cases) {
        SCOPED_TRACE(fault.substr(0, 30));
        SetSwitch("fail " + fault);
        // The wait of 31 seconds leaves the hanging request time to give up by itself.
        const auto response = Await(GetMe(), 31);
        EXPECT_FALSE(response.success || response.data);
        EXPECT_EQ(response.statusCode, status);
        EXPECT_EQ(TakeErrors("[RequestHandler] GET"), readErrors);
        SetSwitch("fail off");
    }
    // An unusable address throws instead of giving a failed response, and even then the count of
    // active calls must return to zero.
    EXPECT_THROW(Await(RequestHandler::DoGet<User>("no address")), ArgumentError);
    EXPECT_EQ(RequestHandler::GetQueueStats().active, 0);

    SetSwitch("fail status 204");
    const auto empty = Await(GetMe());
    EXPECT_TRUE(empty.success && !empty.data);
}

TEST_F(Requests, TheQueueCountsButDoesNotHoldBack) {
    StartRewards().debugMode = true;
    std::vector<AnyTask> all;
    for (int i = 0; i < 5; ++i) all.push_back(GetMe());
    all.push_back(GetMe(true));
    EXPECT_EQ(Http::PendingCount(), 6u);
    EXPECT_EQ(RequestHandler::GetQueueStats().active, 5);
    // All six leave at once. The fourth and fifth pass the limit of three and are logged; the
    // forced sixth is neither counted nor logged.
    EXPECT_EQ(CountLogged("max concurrent limit"), 2);
    EXPECT_EQ(CountLogged("limit (4/3)"), 1);
    Await(WhenAll(all));
    EXPECT_EQ(RequestHandler::GetQueueStats().active, 0);
}

TEST_F(Requests, OneRunStartsNestedCallsInOrderWhateverThrows) {
    std::vector<std::string> steps;
    ApiRequestQueue::onStartProcessingRequests.Subscribe([] { throw Error("subscriber"); });
    ApiRequestQueue::onFinishProcessingRequests.Subscribe([&] { steps.emplace_back("finish"); });
    ApiRequestQueue::Enqueue([&] {
        ApiRequestQueue::Enqueue([] -> Task<> { throw Error("broken"); });
        // The captured text is read after the suspension, so the queue must keep the lambda alive
        // until its task ends.
        ApiRequestQueue::Enqueue([&steps, kept = std::string(40, 'x')] -> Task<> {
            steps.emplace_back("second");
            co_await NextFrame();
            steps.push_back(kept.substr(39));
        });
        steps.emplace_back("first");
        return CompletedTask();
    });
    Frames();
    // The run finishes once every call has started, not ended: "x" comes a frame after "finish".
    // Neither the throwing subscriber nor the broken call stops the rest.
    EXPECT_THAT(steps, ElementsAre("first", "second", "finish", "x"));
    EXPECT_EQ(TakeErrors("[ApiRequestQueue] API call failed: broken"), 1);
    EXPECT_EQ(TakeErrors("subscriber"), 1);
}

TEST_F(Requests, TheDebugLogHoldsNoCredential) {
    StartRewards().debugMode = true;
    // The access token stands inside an error sentence, where no key marks it, so it has to be
    // found by its value.
    SetSwitch(R"(fail status 400 body {"data":{"token":"s3cret-b"},"error":"bad )" + UserAPI::AccessToken() + "\"}");
    Await(RequestHandler::DoPost<User>(Url("login?code=s3cret-c"), Json{{"authCode", "s3cret-a"}}, LoginHeaders()));
    EXPECT_EQ(TakeErrors(R"(Response: {"data":{"token":"***"},"error":"bad ***"})"), 1);
    EXPECT_EQ(CountLogged(R"(login?code=*** Payload: {"authCode":"***"})"), 1);
    EXPECT_EQ(CountLogged("s3cret"), 0);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

/*
 * Checks how the connector builds routes, sends GET requests and lets code wait for them. A Route
 * fills its placeholders and is joined to the server's address by the request, which reports
 * success through HasSucceeded and a record that stays at its defaults on failure. Most requests
 * go to the sandbox server; the awaiter tests also use a bare task source, so that they can end
 * the operation themselves.
 */
#include "cross_promo/waterfall/api_connector.h"

#include <gmock/gmock.h>

#include "engine/net/http.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo::WaterfallSource::ApiConnector::Networking;
using namespace Halvex::CrossPromo::WaterfallSource::ApiConnector::Async;
using namespace ::testing;

struct Answer {
    static void Describe(TypeBuilder<Answer>& type) { type.Field("word", &Answer::word); }
    std::string word;
};

TEST(RouteTest, FillsItsPlaceholdersAndRefusesAMissingOne) {
    EXPECT_EQ(Route("api/get-skad-signature").Build(), "api/get-skad-signature");
    EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "abc"}}).Build(), "api/Whitelists/abc");
    // The key has to include the braces. Without them the placeholder stays unfilled, and Build
    // throws.
    EXPECT_THROW(Route("api/Whitelists/{productId}", {{"productId", "abc"}}).Build(), ArgumentError);
}

// Values are percent-encoded, so a slash, question mark or hash in one cannot start a new segment,
// query or fragment.
TEST(RouteTest, KeepsAValueInsideItsSegment) {
    EXPECT_EQ(Route("api/Whitelists/{productId}", {{"{productId}", "../admin?all=1#x y"}}).Build(),
              "api/Whitelists/..%2Fadmin%3Fall%3D1%23x%20y");
    // The percent sign is encoded as well: %2F becomes %252F and decodes back to the text %2F, not
    // to a slash.
    EXPECT_EQ(Route("api/{a}/{b}", {{"{a}", "com.game-1_x~"}, {"{b}", "%2F"}}).Build(), "api/com.game-1_x~/%252F");
}

TEST(ApiGetRequestTest, ReadsARecordOnceAndLeavesAFailureAtItsDefault) {
    StartCrossPromo();
    ServeFile("answer.json", R"({"word": "spark"})");
    const std::string files = TheServers().Url() + "/files";
    JsonApiGetRequest<Answer> request(files, Route("{name}", {{"{name}", "answer.json"}}));
    EXPECT_EQ(Await(request.SendAsync()).word, "spark");
    EXPECT_TRUE(request.HasSucceeded);
    // Sending a finished request again must leave its success as it was.
    Await(request.SendAsync());
    EXPECT_TRUE(request.HasSucceeded);

    JsonApiGetRequest<Answer> missing(files, Route("absent.json"));
    missing.BlockThread = true;
    // The caller gets a default Answer rather than an exception, so HasSucceeded is what tells a
    // failure from an empty word.
    EXPECT_EQ(Await(missing.SendAsync()).word, "");
    EXPECT_FALSE(missing.HasSucceeded);
    EXPECT_EQ(TakeErrors("received an error defined by connection protocol"), 1);
    EXPECT_THROW(missing.SetTimeout(-1), ArgumentError);
}

TEST(ApiGetRequestTest, CallsBackOnceWaitsInTheCallWhenToldAndTellsAConnectionError) {
    ShowInfoLines();
    StartCrossPromo();
    ServeFile("answer.json", R"({"word": "spark"})");
    std::vector<std::string> words;
    JsonApiGetRequest<Answer> request(TheServers().Url() + "/files", Route("answer.json"));
    request.Send([&](Answer answer) { words.push_back(answer.word); });
    EXPECT_TRUE(request.IsSent());
    EXPECT_FALSE(request.IsDone());
    // This callback is dropped, not queued: the request is still running, and the log says that it
    // has already been sent.
    request.Send([&](Answer) { words.emplace_back("second, while the first runs"); });
    EXPECT_TRUE(RunUntil([&] { return request.IsDone(); }));
    // Gives a wrongly kept second callback time to show itself.
    Frames(2);
    EXPECT_THAT(words, ElementsAre("spark"));
    EXPECT_EQ(request.Progress(), 1);
    EXPECT_EQ(request.ResponseCode(), 200);
    // Once it has finished, a second send answers at once.
    request.Send([&](Answer answer) { words.push_back(answer.word + " again"); });
    EXPECT_THAT(words, ElementsAre("spark", "spark again"));
    // One line for the send during the run and one for the send after it.
    EXPECT_EQ(CountLogged("Request has already been sent"), 2);

    ApiGetRequest blocked(TheServers().Url() + "/files", Route("answer.json"));
    blocked.BlockThread = true;
    // No frame runs between this call and the check, so the answer must have arrived inside
    // SendAsync.
    const Task<> sending = blocked.SendAsync();
    EXPECT_TRUE(sending.IsDone()) << "a blocking send waits in the call";
    EXPECT_TRUE(blocked.HasSucceeded);
    EXPECT_EQ(CountLogged("[ApiConnector] Api get request succeeded with code 200. Full Url: "), 1);

    // Nothing listens on the first port.
    ApiGetRequest unreachable("http://127.0.0.1:1", Route("api/get-skad-signature"));
    // With no HTTP answer at all, Error is set and the log names a connection error, unlike the
    // missing file above, which the server did answer.
    Await(unreachable.SendAsync());
    EXPECT_FALSE(unreachable.HasSucceeded);
    EXPECT_TRUE(unreachable.Error().has_value());
    EXPECT_EQ(TakeErrors("[ApiConnector] A connection error occured during a network call. Error: "), 1);
}

TEST(AwaitersTest, GoOnWhenTheOperationEndsInAnyWay) {
    StartCrossPromo();
    const TaskSource<int> operation;
    const AsyncOperationAwaiter awaiter(operation.GetTask());
    EXPECT_FALSE(awaiter.IsCompleted());
    std::vector<std::string> steps;
    awaiter.OnCompleted([&] { steps.emplace_back("continued"); });
    const Task<> waiting = Spawn([&]() -> Task<> {
        co_await AsyncOperationAwaiter(operation.GetTask());
        steps.emplace_back("resumed");
    });
    EXPECT_TRUE(steps.empty());
    // A cancelled operation yields nothing, and its waiter goes on as after any other end.
    operation.SetCancelled();
    // No frame runs in between: SetCancelled itself calls the waiters, in the order in which they
    // were added.
    EXPECT_THAT(steps, ElementsAre("continued", "resumed"));
    EXPECT_TRUE(waiting.IsSucceeded());
    EXPECT_TRUE(awaiter.IsCompleted());

    ServeFile("answer.json", R"({"word": "spark"})");
    HttpRequest request;
    request.url = TheServers().Url() + "/files/answer.json";
    const WebRequestAwaiter sending = AsyncExtensionMethods::GetAwaiter(Http::Send(request));
    // The request is still under way, and GetResult refuses instead of waiting.
    EXPECT_THROW(sending.GetResult(), InvalidOperationError);
    const std::string body = Await(Spawn([&]() -> Task<std::string> { co_return (co_await sending).body; }));
    EXPECT_EQ(body, R"({"word": "spark"})");
    // Awaiting does not use the result up; it can be read again afterwards.
    EXPECT_EQ(sending.GetResult().status, 200);
}

}  // namespace
}  // namespace sw::test

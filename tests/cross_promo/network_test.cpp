/*
 * Tests how the network handler decides between answering, retrying, cooling off and giving up,
 * for gets and for posts. Faults are set per route and per attempt, and the sandbox's clock
 * measures the waits, so the schedule of delays can be checked to a fraction of a second. Delays
 * begin at half a second and double. The last tests cover the store of unsent addresses and the
 * building of a request address without any server.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/waterfall/queue_records.h"
#include "engine/settings.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

class NetworkHandlerTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        StartCrossPromo();
        url = ServeFile("pixel", "1");
    }
    // Counts each request for the file in the journal, including those that were answered with a
    // failure.
    static int Hits() { return static_cast<int>(TheJournal().Requests("/files/pixel").size()); }

    std::shared_ptr<NetworkHandler> handler = std::make_shared<NetworkHandler>();
    std::string url;
};

TEST_F(NetworkHandlerTest, TellsTrackingAnswersApartByStatus) {
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    // A missing file is a final answer: the get ends as false after one request, without a retry.
    EXPECT_FALSE(Await(handler->SendGetAsync(CreativeUrl("absent"), "[CP]")));
    EXPECT_EQ(TheJournal().Requests("/files/absent").size(), 1u);

    // The count for nth starts when the switch is set, so the successful request above does not
    // use up the first fault.
    SetSwitch("fail status 503 path /files/pixel nth 1");
    SetSwitch("fail status 500 path /files/pixel nth 2");
    const double start = Clock::RealTime();
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    // Two failures cost the first two delays, 0.5 + 1 = 1.5 seconds.
    EXPECT_NEAR(Clock::RealTime() - start, 1.5, 0.1);
    // One request from the first get, then two failed attempts and one good one.
    EXPECT_EQ(Hits(), 4);
}

TEST_F(NetworkHandlerTest, GoesOfflineWithoutAConnectionAndSendsAFailedAddressOnlyOnce) {
    SetSwitch("fail drop-before path /files/pixel nth 1");
    SetSwitch("fail drop-before path /files/pixel nth 2");
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    // Leaves time for a stray second sending of the address, which the count of three below would
    // reveal.
    Seconds(2);
    EXPECT_FALSE(NetworkHandler::Offline());
    EXPECT_EQ(CountLogged("[CP] No connection to the server."), 2);
    // Two attempts that got no answer and the one that did: none is repeated.
    EXPECT_EQ(TheJournal().Requests("/files/pixel").size(), 3u);
    EXPECT_EQ(handler->Cached().Count(), 0);

    SetSwitch("offline on");
    // The task is kept and not awaited, so the state can be looked at while the get is still
    // trying.
    const Task<bool> sending = handler->SendGetAsync(url, "[CP]");
    Frames(2);
    EXPECT_TRUE(NetworkHandler::Offline());
    // The address is put aside while its own get is still running. The same task then finishes
    // with success once the connection is back.
    EXPECT_TRUE(handler->Cached().Contains(url));
    SetSwitch("offline off");
    EXPECT_TRUE(Await(sending));
    EXPECT_FALSE(NetworkHandler::Offline());
}

TEST_F(NetworkHandlerTest, SendsTheAddressesThatAnotherGetLeftBehind) {
    // Placed by hand, as if another get had failed to deliver it. The next get that succeeds sends
    // it too and empties the store.
    handler->Cached().AddRequest(url + "?again=1");
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    EXPECT_TRUE(RunUntil([] { return TheJournal().Requests("again=1").size() == 1; }, 2));
    EXPECT_EQ(handler->Cached().Count(), 0);
}

// Posts and gets share one retry machine; what each does with an answer is its own.
TEST_F(NetworkHandlerTest, APostIsRetriedOrEndedByItsAnswer) {
    const std::string route = "api/runtime/MoreGamesQueue";
    // Waits up to 120 seconds, well above the longest case in the table.
    const auto post = [&](bool returnEarly = false) {
        return Await(handler->SendJsonPostAsync(Settings::Get("servers.url"), route,
                                                WaterfallSource::CrossPromoWaterfallQuery{}, "[MG]", returnEarly),
                     120);
    };
    // One fault for each attempt, in order; attempts beyond the list succeed. For a retried case
    // the number of requests is therefore the number of faults plus one.
    struct Case {
        std::vector<std::string> faults;
        bool answered;
        double seconds;
        int requests;
        std::string logged;
    };
    // The seconds are sums of the doubling delays: three failures take 0.5 + 1 + 2 = 3.5, two take
    // 1.5 and one takes 0.5. A 404 and a 204 both end the post at once without a body, whereas a
    // 302 is retried.
    const std::vector<Case> cases{
        {{"status 503", "status 502", "status 500"}, true, 3.5, 4, "eligible for retry attempts"},
        {{"status 404"}, false, 0, 1, "No retry attempts will be made. Request sent:{"},
        {{"status 204"}, false, 0, 1, "but no content has been received"},
        {{"drop-before", "drop-before"}, true, 1.5, 3, "[MG] Querying http://127.0.0.1"},
        {{"status 302"},
         true,
         0.5,
         2,
         "[MG] Could not fetch data from server on attempt 1. Http return code: 302. Waiting 0.5 seconds to retry."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.faults.front());
        // Clears what is left of the previous case, so that its faults cannot hit this one.
        SetSwitch("fail off");
        for (std::size_t i = 0; i < each.faults.size(); ++i) {
            SetSwitch(Format("fail {0} path /{1} nth {2}", each.faults[i], route, i + 1));
        }
        // The journal and the log keep growing over the cases, so both are compared with their
        // counts from before the post.
        const std::size_t before = TheJournal().Requests(route).size();
        const int logged = CountLogged(each.logged);
        const double start = Clock::RealTime();
        const std::optional<std::string> body = post();
        EXPECT_EQ(body.has_value(), each.answered);
        EXPECT_NEAR(Clock::RealTime() - start, each.seconds, 0.2);
        EXPECT_EQ(TheJournal().Requests(route).size() - before, static_cast<std::size_t>(each.requests));
        EXPECT_GT(CountLogged(each.logged), logged);
        TakeErrors("[MG] Request failed with status code");
        EXPECT_FALSE(NetworkHandler::Offline());
    }

    // Without a connection an early post ends after its first attempt, offline.
    SetSwitch("fail off");
    SetSwitch("offline on");
    const int lost = CountLogged("[MG] No connection to the server.");
    EXPECT_EQ(post(true), std::nullopt);
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_EQ(CountLogged("[MG] No connection to the server."), lost + 1);
}

// Each pass of attempts has its own window: after a cool-off the attempts start over from the first delay.
TEST_F(NetworkHandlerTest, AGetWithoutAConnectionKeepsTryingInWindowsWithCoolOffs) {
    // Attempts start at 0, 0.5, 1.5, 3.5, 7.5 and 15.5 seconds, six in all. The seventh would fall
    // at 31.5, past the window, so a cool-off of 30 seconds begins there instead.
    SetSwitch("offline on");
    const Task<bool> sending = handler->SendGetAsync(url, "[CP]");
    Seconds(31.6);
    EXPECT_EQ(CountLogged("Waiting 30 seconds to try again."), 1);
    const int firstPass = CountLogged("[CP] No connection to the server.");
    EXPECT_EQ(firstPass, 6);
    // Brings the clock to 63.2 seconds. The cool-off ends at 61.5, and the new pass tries at 61.5,
    // 62 and 63, which makes the three extra attempts.
    Seconds(30 + 1.6);
    EXPECT_EQ(CountLogged("[CP] No connection to the server."), firstPass + 3);
    EXPECT_FALSE(sending.IsDone());
    SetSwitch("offline off");
    EXPECT_TRUE(Await(sending, 120));
}

// Once the server has failed, the pass's window is the long one, measured from its start; then it gives up.
TEST_F(NetworkHandlerTest, APostThatTheServerKeepsFailingGivesUpAfterTheLongWindow) {
    const std::string route = "api/runtime/queue";
    // Without nth the fault applies to every attempt.
    SetSwitch("fail status 502 path /" + route);
    const double start = Clock::RealTime();
    const Task<std::optional<std::string>> posting = handler->SendJsonPostAsync(
        Settings::Get("servers.url"), route, WaterfallSource::CrossPromoWaterfallQuery{}, "[CP]");
    // Every delay is a multiple of half a second, so half-second frames keep to the schedule.
    while (!posting.IsDone() && Clock::RealTime() - start < 2200) {
        // One frame of the usual length follows, so each turn of the loop moves the clock by
        // exactly 0.5 seconds.
        Time().Advance(0.5 - frameSeconds);
        Frames();
    }
    ASSERT_TRUE(posting.IsDone());
    EXPECT_EQ(posting.Result(), std::nullopt);
    // Attempts at about 0, 0.5, 1.5, 3.5 ... 1023.5 s; the next would begin past 1800 s.
    EXPECT_GT(Clock::RealTime() - start, 1800);
    // The thirteenth attempt would begin at 2047.5 seconds, so the post must have ended by about
    // then.
    EXPECT_LT(Clock::RealTime() - start, 2100);
    EXPECT_EQ(TheJournal().Requests(route).size(), 12u);
    EXPECT_EQ(TakeErrors("[CP] Could not retrieve data from the server after 12 attempts. No further attempts will be "
                         "made."),
              1);
    EXPECT_EQ(TakeErrors("[CP] Request failed with status code 502. This failure is eligible for retry attempts."), 12);
    // A server that fails gets no cool-off; that is kept for a missing connection.
    EXPECT_EQ(CountLogged("Waiting 30 seconds to try again."), 0);
}

TEST(CachedRequestsTest, HoldsFifteenDistinctAddresses) {
    CachedRequests cached;
    // Twenty additions with 17 different values, as u0, u1 and u2 come round again. Both the limit
    // of 15 and the refusal of duplicates are put to use.
    for (int i = 0; i < 20; ++i) cached.AddRequest("u" + std::to_string(i % 17));
    EXPECT_EQ(cached.Count(), CachedRequests::Size);
    std::set<std::string> taken;
    while (const auto url = cached.ConsumeRequest()) taken.insert(*url);
    // Fifteen different values came out, so no place was taken by a repeated address.
    EXPECT_EQ(taken.size(), 15u);
    EXPECT_EQ(cached.ConsumeRequest(), std::nullopt);
}

TEST(NetworkHandlerAddressTest, PutsTheRouteInPlaceOfThePath) {
    // Host, port and query are kept and only the path is replaced. The route may come with or
    // without a leading slash, as the next case shows.
    EXPECT_EQ(NetworkHandler::RequestAddress("https://cp.example:8443/old/path?env=dev", "api/runtime/queue"),
              "https://cp.example:8443/api/runtime/queue?env=dev");
    EXPECT_EQ(NetworkHandler::RequestAddress("http://127.0.0.1:9", "/api/runtime/MoreGamesQueue"),
              "http://127.0.0.1:9/api/runtime/MoreGamesQueue");
    EXPECT_THROW(NetworkHandler::RequestAddress("not an address", "api"), FormatError);
}

}  // namespace
}  // namespace sw::test

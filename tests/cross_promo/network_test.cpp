#include <gmock/gmock.h>

#include "cross_promo/network/network_handler.h"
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
    static int Hits() { return static_cast<int>(TheJournal().Requests("/files/pixel").size()); }

    std::shared_ptr<NetworkHandler> handler = std::make_shared<NetworkHandler>();
    std::string url;
};

TEST_F(NetworkHandlerTest, TellsTrackingAnswersApartByStatus) {
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    EXPECT_FALSE(Await(handler->SendGetAsync(CreativeUrl("absent"), "[CP]")));
    EXPECT_EQ(TheJournal().Requests("/files/absent").size(), 1u);

    SetSwitch("fail status 503 path /files/pixel nth 1");
    SetSwitch("fail status 500 path /files/pixel nth 2");
    const double start = Clock::RealTime();
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    EXPECT_NEAR(Clock::RealTime() - start, 1.5, 0.1);
    EXPECT_EQ(Hits(), 4);
}

TEST_F(NetworkHandlerTest, GoesOfflineWithoutAConnectionAndSendsAFailedAddressOnlyOnce) {
    SetSwitch("fail drop-before path /files/pixel nth 1");
    SetSwitch("fail drop-before path /files/pixel nth 2");
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    Seconds(2);
    EXPECT_FALSE(NetworkHandler::Offline());
    EXPECT_EQ(CountLogged("[CP] No connection to the server."), 2);
    // Two attempts that got no answer and the one that did: none is repeated.
    EXPECT_EQ(TheJournal().Requests("/files/pixel").size(), 3u);
    EXPECT_EQ(handler->Cached().Count(), 0);

    SetSwitch("offline on");
    const Task<bool> sending = handler->SendGetAsync(url, "[CP]");
    Frames(2);
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_TRUE(handler->Cached().Contains(url));
    SetSwitch("offline off");
    EXPECT_TRUE(Await(sending));
    EXPECT_FALSE(NetworkHandler::Offline());
}

TEST_F(NetworkHandlerTest, SendsTheAddressesThatAnotherGetLeftBehind) {
    handler->Cached().AddRequest(url + "?again=1");
    EXPECT_TRUE(Await(handler->SendGetAsync(url, "[CP]")));
    EXPECT_TRUE(RunUntil([] { return TheJournal().Requests("again=1").size() == 1; }, 2));
    EXPECT_EQ(handler->Cached().Count(), 0);
}

TEST(CachedRequestsTest, HoldsFifteenDistinctAddresses) {
    CachedRequests cached;
    for (int i = 0; i < 20; ++i) cached.AddRequest("u" + std::to_string(i % 17));
    EXPECT_EQ(cached.Count(), CachedRequests::Size);
    std::set<std::string> taken;
    while (const auto url = cached.ConsumeRequest()) taken.insert(*url);
    EXPECT_EQ(taken.size(), 15u);
    EXPECT_EQ(cached.ConsumeRequest(), std::nullopt);
}

TEST(NetworkHandlerAddressTest, PutsTheRouteInPlaceOfThePath) {
    EXPECT_EQ(NetworkHandler::RequestAddress("https://cp.example:8443/old/path?env=dev", "api/runtime/queue"),
              "https://cp.example:8443/api/runtime/queue?env=dev");
    EXPECT_EQ(NetworkHandler::RequestAddress("http://127.0.0.1:9", "/api/runtime/MoreGamesQueue"),
              "http://127.0.0.1:9/api/runtime/MoreGamesQueue");
    EXPECT_THROW(NetworkHandler::RequestAddress("not an address", "api"), FormatError);
}

}  // namespace
}  // namespace sw::test

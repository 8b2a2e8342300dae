/*
 * Checks the offerwall's requests without the manager: the two lists, the query that describes the
 * device, and the claim with its repeats. Faults are armed on the sandbox server, and the journal
 * then tells how many requests went out and when. RequestHandler keeps answers, so its cache is
 * cleared where a list request must reach the server again. The log is never cleared here, which
 * is why the claim test compares counts from before and after.
 */
#include "rewards/features/offerwall/offerwall_api.h"

#include <gmock/gmock.h>

#include "engine/system/device.h"
#include "rewards/core/network/request_handler.h"
#include "sandbox/core/journal.h"
#include "support/rewards/features/features_run.h"
#include "support/sandbox/sandbox_run.h"

namespace sw::TindraWeb3SDK::Offerwall {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::SizeIs;

std::vector<Sandbox::RequestEntry> Claims() {
    return TheJournal().Requests("/api/offerwall/claim");
}

TEST(OfferwallApi, ASecondListRequestWhileOneIsUnderWayGetsNothingWithoutARequest) {
    StartEarning();
    // Lets the requests of the start-up finish, so that the journal cleared next holds only those
    // of this test.
    Seconds(1);
    TheJournal().Clear();
    RequestHandler::ClearCache();
    SetSwitch("fail status 500 path /api/offerwall/data nth 1");
    Task<std::optional<OfferwallData>> failing = OfferwallAPI::GetOffersAsync();
    // The first task has already run to its wait for the server, so this one finds a request under
    // way. It ends at once with no value, without waiting for the first one's answer.
    Task<std::optional<OfferwallData>> meanwhile = OfferwallAPI::GetOffersAsync();
    ASSERT_TRUE(meanwhile.IsDone());
    EXPECT_FALSE(meanwhile.Result());
    EXPECT_FALSE(Await(std::move(failing)));
    EXPECT_EQ(TakeErrors("[Offerwall.GetOffersAsync] Failed to get offers from server. 500"), 1);

    // Neither a failure nor a success leaves the list request under way.
    for (int request = 0; request < 2; ++request) {
        RequestHandler::ClearCache();
        const std::optional<OfferwallData> data = Await(OfferwallAPI::GetOffersAsync());
        ASSERT_TRUE(data && data->offers);
        EXPECT_THAT(*data->offers, SizeIs(4));
    }
    // One failed request and two good ones. The call made in the meantime sent none.
    EXPECT_THAT(TheJournal().Requests("/api/offerwall/data"), SizeIs(3));
}

TEST(OfferwallApi, TheFeaturedOffersAreTheirOwnList) {
    StartEarning();
    const std::optional<OfferwallData> featured = Await(OfferwallAPI::GetFeaturedOffersAsync());
    ASSERT_TRUE(featured && featured->offers);
    ASSERT_THAT(*featured->offers, SizeIs(2));
    EXPECT_EQ((*featured->offers)[0].id, 101);
    EXPECT_EQ((*featured->offers)[1].id, 102);

    // Without this the list fetched just above could be answered from the cache and the fault
    // would not be met.
    RequestHandler::ClearCache();
    SetSwitch("fail status 500 path /api/offerwall/featured");
    EXPECT_FALSE(Await(OfferwallAPI::GetFeaturedOffersAsync()));
    EXPECT_EQ(TakeErrors("[Offerwall.GetFeaturedOffersAsync] Failed to get offers from server. 500"), 1);
}

TEST(OfferwallApi, TheQueryNamesTheLanguageNotTheRegionAndAVersionlessSystemAs13) {
    StartEarning();
    // The country argument carries the language "de" and not the region "AT". "Sandbox OS" holds
    // no digits, so the version falls back to 13.0.
    Device::Facts().locale.language = "de";
    Device::Facts().locale.region = "AT";
    Device::Facts().operatingSystem = "Sandbox OS";
    EXPECT_THAT(OfferwallAPI::Arguments(), HasSubstr("&platform=android&country=de&os_version=13.0&device_make="));
    EXPECT_TRUE(OfferwallAPI::Arguments().starts_with("gameId="));
}

// One fault and what a claim makes of it. Attempts are requests sent, retries are the log lines
// that announce another one, and givesUp means that the last attempt timed out too.
struct ClaimCase {
    const char* fault;
    bool claimed;
    /// Apart by the time-out and the pause, when the claim is sent again.
    int attempts;
    int retries;
    bool givesUp;
};

TEST(OfferwallApi, AClaimIsSentAgainOnlyAfterATimeOutAndAtMostThreeTimes) {
    // An attempt times out after 5 seconds: an answer after 4.9 still counts, one after 6 does
    // not. A status 500 or a refused connection is an answer of its own kind and ends the claim at
    // the first attempt.
    const ClaimCase cases[] = {
        {"fail delay 4.9 path /api/offerwall/claim nth 1", true, 1, 0, false},
        {"fail delay 6 path /api/offerwall/claim nth 1", true, 2, 1, false},
        {"fail status 500 path /api/offerwall/claim", false, 1, 0, false},
        {"fail refuse path /api/offerwall/claim", false, 1, 0, false},
        {"fail delay 6 path /api/offerwall/claim", false, 3, 2, true},
    };
    StartEarning();
    // Completed once for the whole table. The second case claims an offer that the first has
    // already claimed and still succeeds, so the server accepts a repeated claim.
    SetSwitch("offer_complete 101");
    for (const ClaimCase& each : cases) {
        SCOPED_TRACE(each.fault);
        TheJournal().Clear();
        const int retriesBefore = CountLogged("Retrying... (");
        const int timeoutsBefore = CountLogged("[Offerwall.ClaimOfferAsync] Request timed out.");
        SetSwitch(each.fault);
        EXPECT_EQ(Await(OfferwallAPI::ClaimOfferAsync(101)), each.claimed);
        SetSwitch("fail off");
        const auto claims = Claims();
        ASSERT_THAT(claims, SizeIs(each.attempts));
        // Attempts start 6 seconds apart: 5 until the time-out and a pause of 1.
        for (std::size_t i = 1; i < claims.size(); ++i) EXPECT_NEAR(claims[i].time - claims[i - 1].time, 6, 0.1);
        EXPECT_THAT(claims.front().body, HasSubstr(R"("offerId":101)"));
        EXPECT_EQ(CountLogged("Retrying... (") - retriesBefore, each.retries);
        // Each repeat stands for one time-out, and giving up adds the last: 2 - 1 + 0 = 1 in the
        // second case, 3 - 1 + 1 = 3 in the final one.
        EXPECT_EQ(CountLogged("[Offerwall.ClaimOfferAsync] Request timed out.") - timeoutsBefore,
                  each.attempts - 1 + each.givesUp);
        EXPECT_EQ(TakeErrors("[Offerwall.ClaimOfferAsync] Max retries reached, giving up."), each.givesUp ? 1 : 0);
        TakeErrors("[Offerwall.ClaimOfferAsync]");
        // The late answers of the attempts given up.
        Seconds(2);
    }
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::Offerwall

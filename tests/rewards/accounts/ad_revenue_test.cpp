/*
 * Follows an ad from the mediation service to the reward in the player's balance. An ad event
 * first asks the server for a token and then sends the revenue for verification, and the tests
 * read both requests from the journal. The fixture signs in a guest and starts the mediation,
 * after which the tracker already listens to ad events. Videos are loaded, then shown, and the
 * task returned by showing one tells whether it was watched to the end.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "ads/ad_result.h"
#include "base/json_record.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "sandbox/mediation/mediation_stand_in.h"
#include "support/ads/ads_run.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

class AdRevenue : public testing::Test {
protected:
    AdRevenue() {
        // The provider is chosen before the sign-in and before the mediation starts.
        StartAccounts().iAdTracker.lastSelectedScriptName = "LevelPlayAdvertisementsProvider";
        user = SignInGuest();
        Mediation().SetSdkKey("key");
        Mediation().Initialize();
        Seconds(2);
    }

    static IAdTracker& Tracker() { return TindraWeb3Settings::AdTracker(); }
    static void LoadVideo() {
        Mediation().LoadAd(Platform::FullscreenAdFormat::Rewarded, "rv");
        // A failed ASSERT leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(RunUntil([] { return Tracker().IsRewardedVideoAvailable(); }));
    }
    /// That member of each request to the endpoint, as JSON.
    static std::vector<std::string> Sent(const std::string& endpoint, const char* member) {
        // Reports are sent in the background, so they get a moment to arrive. The values are JSON
        // text: a string keeps its quotes, a number has none.
        Seconds(0.2);
        std::vector<std::string> values;
        for (const auto& request : TheJournal().Requests("advertisements/" + endpoint)) {
            values.push_back(JsonText(ParseJson(request.body).at(member)));
        }
        return values;
    }

    User user;
};

TEST_F(AdRevenue, AWatchedVideoIsReportedOnceAndPaysOrv) {
    EXPECT_EQ(Mediation().userId, user.id);
    // The events are already hooked by the time the fixture is done, as the format test below
    // relies on. Hooking them again must not report the video twice.
    Tracker().HookAdEvents();
    LoadVideo();
    const Task<bool> rewarded = Tracker().ShowRewardedVideo("rv_placement");
    WatchAd();

    EXPECT_TRUE(Await(rewarded));
    EXPECT_THAT(Sent("token", "adType"), ElementsAre(R"("rewarded")"));
    EXPECT_THAT(Sent("verify", "revenue"), ElementsAre("0.02"));
    EXPECT_EQ(TheServers().ledger.Balance(user.id, Sandbox::Currency::Orv), 2);
    // Also when the balances were read a moment before the credit, in their cool-down.
    Seconds(3.5);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency(CurrencyId::ORV), 2);
}

TEST_F(AdRevenue, AVideoThatIsMissingSkippedBrokenOrReplacedEndsWithFalse) {
    // Nothing is loaded, so the task is finished at once and needs no waiting.
    EXPECT_FALSE(Tracker().ShowRewardedVideo("rv").Result());

    LoadVideo();
    const Task<bool> skipped = Tracker().ShowRewardedVideo("rv");
    SkipAd();
    EXPECT_FALSE(Await(skipped));

    SetSwitch("ad_display fail");
    LoadVideo();
    EXPECT_FALSE(Await(Tracker().ShowRewardedVideo("rv")));

    SetSwitch("ad_display silent");
    LoadVideo();
    const Task<bool> replaced = Tracker().ShowRewardedVideo("rv");
    // The first video gives no sign of its end. Showing another one has to finish the first task,
    // or its caller would wait forever.
    Tracker().ShowRewardedVideo("rv");
    EXPECT_FALSE(replaced.Result());
}

TEST_F(AdRevenue, TheFormatsTextDecidesTheType) {
    // A format that names both kinds, such as REWARDED_INTERSTITIAL, counts as an interstitial.
    const std::pair<const char*, const char*> cases[] = {{"REWARDED_INTERSTITIAL", R"("interstitial")"},
                                                         {"APPOPEN", R"("interstitial")"},
                                                         {"MREC", R"("banner")"},
                                                         {"AdView", R"("banner")"}};
    for (const auto& [format, type] : cases) {
        TheJournal().Clear();
        // The event is raised on the same ad kind for all four formats, so the type can only come
        // from the text.
        Mediation().mrec.revenuePaid.Raise("unit", {.adFormat = format});
        EXPECT_THAT(Sent("token", "adType"), ElementsAre(type)) << format;
    }
}

TEST_F(AdRevenue, AResultWithoutAnImpressionCountsOneCentAndNoTokenEndsTheReport) {
    struct BareResult : Halvex::Advertisements::IAdResult {
        std::string ToString() const override { return {}; }
    };
    // The first token request is refused, so no revenue follows. The second event gets its token
    // and reports the default of 0.01.
    SetSwitch("fail refuse path advertisements/token nth 1");
    Tracker().SendAdEvent(AdType::Banner, std::make_shared<BareResult>());
    EXPECT_THAT(Sent("verify", "revenue"), IsEmpty());
    Tracker().SendAdEvent(AdType::Banner, std::make_shared<BareResult>());
    EXPECT_THAT(Sent("verify", "revenue"), ElementsAre("0.01"));
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

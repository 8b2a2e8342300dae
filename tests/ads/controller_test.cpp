/*
 * Tests the ad controllers with scripted providers, whose answers to a prepare and a show are set
 * by the test. Start comes first and stops before the first prepare, which leaves room to
 * subscribe and to choose the answers; running frames or seconds then moves the controller on. The
 * test plays the provider's part by finishing a load, setting a state or closing the ad, and
 * compares the events and results that come out. Results gather in the fixture in the order in
 * which the callbacks were called.
 */
#include <gmock/gmock.h>

#include "ads/advertisements_config.h"
#include "ads/advertisements_service.h"
#include "ads/controllers/ad_unit_controller.h"
#include "ads/register_types.h"
#include "framework/core/component_host.h"
#include "support/ads/ads_run.h"
#include "support/ads/scripted_provider.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex::Advertisements {
namespace {

using namespace sw::test;
using namespace ::testing;

using RewardedSource = ScriptedProvider<IRewardedAdResult, RewardedAdResult>;
using BannerSource = ScriptedProvider<IBannerAdResult, BannerAdResult>;
using RewardedResult = std::shared_ptr<IRewardedAdResult>;

class AdControllerTest : public Test {
protected:
    /// Stops short of the frame with the first prepare.
    static void Start(std::string_view config = {}) {
        // The registry has to know the mediation types before the framework starts and builds its
        // services from it.
        RegisterMediationTypes(TypeRegistry::Global());
        StartFramework<RewardedSource, BannerSource>(config);
    }
    static RewardedSource& Source() { return ProviderOf<RewardedSource>(RewardedAds()); }
    static BannerSource& Banner() { return ProviderOf<BannerSource>(BannerAds()); }

    void Show(std::string placement = "RV") {
        // A refused or failed show calls back too, so the size of results tells how many shows
        // have ended.
        RewardedAds().Show([this](RewardedResult result) { results.push_back(result); }, std::move(placement));
    }

    std::vector<RewardedResult> results;
};

TEST_F(AdControllerTest, NotifiesInOrder) {
    Start();
    std::vector<std::string> heard;
    // The inner lambda copies what, a parameter that is gone when the event fires, and refers to
    // heard, which outlives the subscriptions' use.
    const auto note = [&](const char* what) { return [&heard, what] { heard.push_back(what); }; };
    IRewardedController& ads = RewardedAds();
    ads.stateChanged.Subscribe([&](AdState state) { heard.push_back(EnumName(state)); });
    ads.availabilityChanged.Subscribe(note("available"));
    ads.ready.Subscribe(note("ready"));
    ads.willShow.Subscribe(note("willShow"));
    ads.showing.Subscribe(note("showing"));
    ads.finished.Subscribe(note("finished"));
    AdService().fullscreenAdShown.Subscribe([&](bool isUp) { heard.push_back(isUp ? "covered" : "uncovered"); });

    Frames(2);
    ads.Show([&](RewardedResult) { heard.push_back("callback"); });
    Source().Close();

    // Capitalised entries are states and the others are events. The cover is announced before
    // willShow and lifted before finished, and the caller's callback comes after both. Finished is
    // reported a second time after the callback, yet the state reads Default by the end.
    EXPECT_THAT(heard, ElementsAre("Preparing", "Ready", "available", "ready", "covered", "willShow", "WillShow",
                                   "Showing", "showing", "Finished", "uncovered", "finished", "callback", "Finished"));
    EXPECT_THAT(Source().shownPlacements, ElementsAre("default"));
    EXPECT_EQ(ads.State(), AdState::Default);
}

TEST_F(AdControllerTest, BacksOffUpTo128SecondsAndStartsOverOnceReady) {
    Start();
    // Set before the first frame, so even the first load fails.
    Source().onPrepare = Answer::Fail;
    const std::vector<double>& times = Source().loadTimes;
    // Eleven loads give ten delays: 0.5, 1, 2 and so on up to 128, then 128 again instead of 256.
    // They add up to 383.5 seconds, just within the limit of 400.
    ASSERT_TRUE(RunUntil([&] { return times.size() == 11; }, 400));
    for (std::size_t retry = 0; retry < 10; ++retry) {
        EXPECT_NEAR(times[retry + 1] - times[retry], std::min(0.5 * (1 << retry), 128.0), 0.05);
    }

    Source().onPrepare = Answer::Succeed;
    // The next retry can be a full 128 seconds away, hence the 130.
    ASSERT_TRUE(RunUntil([] { return RewardedAds().IsReady(); }, 130));
    Show();
    Source().Close();
    const double closedAt = Clock::RealTime();
    Seconds(1);
    // The load after a successful show comes after 0.5 seconds, not 128, so the success has reset
    // the delay.
    EXPECT_NEAR(times.back() - closedAt, 0.5, 0.1);
}

TEST_F(AdControllerTest, EveryFailedShowEndsOnceWithoutTheLastReward) {
    // The first three cases get an ad that then fails to show, and the last three never get one.
    // An exception from the show passes on its own message, without the provider's name.
    const struct {
        Answer onPrepare;
        Answer onShow;
        const char* error;
    } cases[] = {
        {Answer::Succeed, Answer::Fail, "Show Failed Provider was: ScriptedProvider"},
        {Answer::Succeed, Answer::Silence, "Show timed out Provider was: ScriptedProvider"},
        {Answer::Succeed, Answer::Throw, "Scripted failure"},
        {Answer::Fail, Answer::Succeed, "No provider available"},
        {Answer::Silence, Answer::Succeed, "No provider available"},
        {Answer::Throw, Answer::Succeed, "No provider available"},
    };
    Start();
    bool isCovered = false;
    AdService().fullscreenAdShown.Subscribe([&](bool isUp) { isCovered = isUp; });
    for (const auto& [onPrepare, onShow, error] : cases) {
        // Every case begins with a complete, rewarded show, so that a reward left over from it
        // would turn up in the failed result below.
        Source().onPrepare = Source().onShow = Answer::Succeed;
        Source().FinishLoading();
        Show();
        ASSERT_TRUE(RunUntil([] { return Source().isUp; }));
        Source().result->wasRewarded = true;
        Source().Close();
        results.clear();

        Source().onPrepare = onPrepare;
        Source().onShow = onShow;
        Show("RV_FAIL");
        // Long enough for a silent prepare or show to time out, and for a second result to turn up
        // if there were one.
        Seconds(12);

        ASSERT_EQ(results.size(), 1u) << error;
        EXPECT_EQ(results[0]->errorDescription, error);
        EXPECT_EQ(results[0]->placement, "RV_FAIL");
        EXPECT_FALSE(results[0]->wasSuccess || results[0]->wasRewarded || isCovered) << error;
    }
    EXPECT_GT(TakeErrors("Scripted failure"), 1);
}

TEST_F(AdControllerTest, AListenerThatThrowsCostsNoCallerItsResult) {
    Start();
    Frames(2);
    // This listener stays subscribed for both shows. The first show logs one error; the second
    // logs two, one from willShow and one from finished, which makes three.
    RewardedAds().finished.Subscribe([] { throw Error("Faulty listener"); });
    Show();
    Source().Close();
    RewardedAds().willShow.Subscribe([] { throw Error("Faulty listener"); });
    Show();

    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0]->wasSuccess);
    // An exception before the ad is up fails that show, whereas one after the ad has closed leaves
    // the success as it is.
    EXPECT_FALSE(results[1]->wasSuccess);
    EXPECT_EQ(TakeErrors("Faulty listener"), 3);
}

TEST_F(AdControllerTest, ShowsJoinWhileSelectingAndAreRefusedOnceTheAdIsOnItsWay) {
    Start();
    Source().onPrepare = Source().onShow = Answer::Silence;
    Frames(2);
    Show();
    Show();
    // Both shows were waiting for the same selection, so the provider is asked to show once.
    Source().FinishLoading();
    ASSERT_EQ(Source().shownPlacements.size(), 1u);

    // The ad is already on its way, so this show is refused at once with its own placement, and
    // the prepare has no effect.
    Show("RV_LATE");
    RewardedAds().Prepare();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->placement, "RV_LATE");

    // Once the provider reports Showing, the time-out for a silent show no longer applies, however
    // long the ad stays up.
    Source().SetState(AdState::Showing);
    Seconds(30);
    EXPECT_EQ(results.size(), 1u);
    Source().Close();
    // The two joined callers receive the very same result object; the refusal came in before them.
    EXPECT_THAT(results, ElementsAre(_, Source().result, Source().result));
}

TEST_F(AdControllerTest, ACallbackAddedWhileAShowEndsGetsTheNextShow) {
    Start();
    Source().onPrepare = Answer::Silence;
    Frames(2);
    // The callback asks for another show while the failed one is still handing out its result. The
    // new request must start a show of its own.
    RewardedAds().Show([this](RewardedResult) {
        Source().onPrepare = Answer::Succeed;
        Show("RV_AGAIN");
    });
    Source().SetState(AdState::PrepareFailed);
    ASSERT_TRUE(RunUntil([] { return Source().isUp; }));

    bool isFirst = true;
    // finished is raised before the callbacks are called, so RV_THIRD is requested while RV_AGAIN
    // still waits for its result. The exchange keeps later endings from asking again.
    RewardedAds().finished.Subscribe([&] {
        if (std::exchange(isFirst, false)) Show("RV_THIRD");
    });
    Source().Close();
    // RV_THIRD must not be given the result of RV_AGAIN. Its ad is already up, so the next Close
    // ends it.
    ASSERT_EQ(results.size(), 1u);
    Source().Close();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0]->placement, "RV_AGAIN");
    EXPECT_EQ(results[1]->placement, "RV_THIRD");
}

TEST_F(AdControllerTest, AnOvertakenPassLeavesTheNewerOneAlone) {
    Start();
    Source().onPrepare = Answer::Silence;
    Frames(2);
    std::vector<bool> answers;
    // Starts a newer pass while the automatic one still waits for the silent source.
    RewardedAds().Prepare([&](bool isReady) { answers.push_back(isReady); });
    Frames(3);
    Source().FinishLoading();
    // Gives the older pass time to run out; its end may neither add a second answer nor take the
    // readiness away.
    Seconds(11);

    EXPECT_THAT(answers, ElementsAre(true));
    EXPECT_TRUE(RewardedAds().IsReady());
}

TEST_F(AdControllerTest, ReadyWaitsForTheEndOfTheShow) {
    Start();
    Frames(2);
    int readyCount = 0;
    RewardedAds().ready.Subscribe([&] { ++readyCount; });
    Show();
    // The next ad is loaded while the current one is still up, and ready is held back until the
    // frames after the close.
    Source().FinishLoading();
    Source().Close();
    EXPECT_EQ(readyCount, 0);
    Frames(2);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(AdControllerTest, AStoppedUnitFailsItsShows) {
    Start();
    Frames(2);
    // With the unit stopped there is no provider to name, but the caller still gets a failed
    // result.
    AdService().Deinitialize();
    Show();
    Seconds(2);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]->ToString(),
              "Result: WasSuccess: False WasRewarded: False Type: RewardedAdResult Provider: null  ");
}

TEST_F(AdControllerTest, ABannerThatWasWithdrawnStaysAway) {
    Start(R"({"AdvertisementsConfigNode": {"destroyBannersOnFocusLost": true}})");
    Frames(2);
    // The banner has to be gone while the focus is away, whether or not it returns with the focus.
    const auto switchFocus = [] {
        Core::componentHost->applicationFocus.Raise(false);
        EXPECT_FALSE(Banner().isUp);
        Core::componentHost->applicationFocus.Raise(true);
    };
    BannerAds().Show();
    switchFocus();
    EXPECT_TRUE(Banner().isUp);
    BannerAds().Hide();
    switchFocus();
    EXPECT_FALSE(Banner().isUp) << "hidden by the caller";
    // The end of a full-screen ad is a second occasion on which a banner could come back unasked.
    Show();
    Source().Close();
    Frames(2);
    EXPECT_FALSE(Banner().isUp) << "hidden by the caller, then a full-screen ad";

    // Hidden while a full-screen ad covers it, it comes back after that.
    BannerAds().Show();
    // Lets the banner come up before the full-screen ad covers it.
    Frames(2);
    Show();
    BannerAds().Hide();
    Source().Close();
    Frames(2);
    EXPECT_TRUE(Banner().isUp) << "hidden under a full-screen ad";
    BannerAds().Hide();

    BannerAds().Show();
    BannerAds().Destroy();
    Show();
    Source().Close();
    EXPECT_FALSE(Banner().isUp) << "destroyed";

    BannerAds().Show();
    // The reload stays unanswered, so the banner is hidden in mid-cycle and the late load must not
    // bring it back.
    Banner().onPrepare = Answer::Silence;
    Seconds(26);
    BannerAds().Hide();
    Banner().FinishLoading();
    Seconds(30);
    EXPECT_FALSE(Banner().isUp) << "hidden in the middle of a cycle";
}

// Derives virtually, so that a result class can combine it with another virtual heir of IAdResult
// and still hold a single IAdResult.
class IMoreGamesAdResult : public virtual IAdResult {
public:
    static void Describe(TypeBuilder<IMoreGamesAdResult>& type) { type.Base<IAdResult>(); }
};

class MoreGamesResult final : public AdResultBase, public IMoreGamesAdResult {
public:
    using AdResultBase::AdResultBase;
};

class MoreGamesController final : public AdUnitController<IMoreGamesAdResult> {
public:
    // AdUnitController without arguments names the base class with this ad kind already filled in.
    static void Describe(TypeBuilder<MoreGamesController>& type) { type.Base<AdUnitController>(); }

private:
    // The result of a show carries the placement even when it does not come from a provider.
    AdResultPtr GetDefaultResult() const override { return std::make_shared<MoreGamesResult>(currentPlacement); }
};

TEST_F(AdControllerTest, TakesAKindFromAnotherModuleAndCompletesAPartialConfiguration) {
    TypeRegistry::Global()
        .Add<IMoreGamesAdResult, MoreGamesController, ScriptedCrossPromo<IMoreGamesAdResult, MoreGamesResult>>();
    // Two kinds are configured in part and the others are left out, so the service has to fill in
    // the rest.
    Start(R"({"AdvertisementsConfigNode": {"adUnitConfigs": [
        {"adUnitResultType": "IRewardedAdResult", "selectorType": "Halvex.Advertisements.CrossPromoLast`1",
         "autoPrepare": false},
        {"adUnitResultType": "IBannerAdResult", "selectorType": "Misspelt"}]}})");
    Frames(2);

    // An unknown selector is logged once and replaced, and the banner still gets ready.
    EXPECT_EQ(TakeErrors("Could not find selector type Misspelt"), 1);
    EXPECT_TRUE(BannerAds().IsReady());
    EXPECT_FALSE(RewardedAds().IsReady());
    EXPECT_TRUE(AdService().GetController<IMoreGamesAdResult>()->IsReady());
    // A kind without a registered controller yields null.
    EXPECT_FALSE(AdService().GetController<IAppOpenAdResult>());

    const auto config = Core::GetConfigNode<AdvertisementsConfigNode>();
    const auto selectorOf = [&](const Type& kind) { return config->GetSelectorTypeForAdUnit(kind)->Name(); };
    // The configuration says CrossPromoLast, without the ending that the type's name has; both
    // forms lead to the same selector.
    EXPECT_EQ(selectorOf(TypeOf<IRewardedAdResult>()), "CrossPromoLastSelector`1");
    EXPECT_EQ(selectorOf(TypeOf<IInterstitialAdResult>()), "MovraSelector`1");
    EXPECT_EQ(selectorOf(TypeOf<IMoreGamesAdResult>()), "FirstReadySelector`1");
    EXPECT_EQ(AdvertisementsService::GetTypeLabel(TypeOf<AdUnitController<IBannerAdResult>>()),
              "AdUnitController<IBannerAdResult>");
}

}  // namespace
}  // namespace sw::Halvex::Advertisements

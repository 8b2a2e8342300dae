/*
 * Checks which of two scripted providers, mediation or cross promotion, a selector picks and when
 * its task ends. The framework has to be started first, because time-outs and selector settings
 * come from its configuration. For the Movra selector a round consists of selecting, showing and
 * reporting the end; later choices depend on the earlier rounds. The remote values come from a
 * fake service that answers when the test decides, which also makes late answers possible.
 */
#include <gmock/gmock.h>

#include "ads/prepare_async.h"
#include "ads/selectors/movra_selector.h"
#include "ads/selectors/simple_selectors.h"
#include "fake_remote_config.h"
#include "support/ads/scripted_provider.h"
#include "support/framework/framework_run.h"

namespace sw::Halvex::Advertisements::Selectors {
namespace {

using namespace sw::test;
using namespace ::testing;

using MediationSource = ScriptedProvider<IInterstitialAdResult, InterstitialAdResult>;
using PromoSource = ScriptedCrossPromo<IInterstitialAdResult, InterstitialAdResult>;

class AdSelectorTest : public Test {
protected:
    void StartMovra() {
        StartFramework<FakeRemoteConfig, MediationSource, PromoSource>();
        // Comes after the framework's start, and the remote values are still unanswered at this
        // point.
        movra.Initialize(TypeOf<IInterstitialAdResult>());
    }
    void StartMovra(RemoteConfigValues values) {
        StartMovra();
        // Answers after Initialize, so the selector has already begun to listen.
        Core::GetService<FakeRemoteConfig>()->Answer(std::move(values));
    }

    Task<AdProviderPtr> Select(ISelector& selector, bool immediate = false, CancellationToken token = {}) {
        // Mediation comes first in the list. The task runs as far as it can at once, so some tests
        // read its result without letting a frame pass.
        return selector.SelectProvider({mediation, promo}, "I", immediate, std::move(token));
    }

    /// "mediation", or the cross promotion's tag.
    std::string ShowNext() {
        const AdProviderPtr provider = Await(Select(movra));
        if (!provider) return "none";
        provider->Show("I");
        // No controller runs here, so the provider's type and the end of the show are passed to
        // the selector by hand.
        provider->AnyCurrentResult()->providerType = InstanceOf(provider).type;
        movra.OnFinished(*provider->AnyCurrentResult());
        // The tag tells why the cross promotion was chosen, not just that it was.
        return provider == promo ? promo->trackingParameters["af_sub3"] : "mediation";
    }

    MovraSelector movra;
    const std::shared_ptr<MediationSource> mediation = std::make_shared<MediationSource>();
    const std::shared_ptr<PromoSource> promo = std::make_shared<PromoSource>();
};

TEST_F(AdSelectorTest, AWaitForAProviderEndsByTimeOutOrCancellationAndLeavesNoListener) {
    StartFramework(R"({"AdvertisementsConfigNode": {"timeoutPrepareAfterMs": 3000}})");
    mediation->onPrepare = Answer::Silence;
    const CancellationSource source;
    const auto timedOut = PrepareAsync(mediation, "I");
    const auto cancelled = PrepareAsync(mediation, "I", source.Token());
    // Cancels one of two waits on the same provider; the other must go on.
    source.Cancel();

    EXPECT_EQ(Await(cancelled, 0.1), nullptr);
    // The time-out is 3 seconds: at 2.8 the wait is still open, and 0.3 later it has ended with
    // null.
    Seconds(2.8);
    EXPECT_FALSE(timedOut.IsDone());
    EXPECT_EQ(Await(timedOut, 0.3), nullptr);
    EXPECT_EQ(mediation->stateChanged.Count(), 0u);

    // A provider that fails while loading is no answer, whatever its state says.
    mediation->onPrepare = Answer::Throw;
    EXPECT_EQ(Await(PrepareAsync(mediation, "I"), 0.1), nullptr);
    EXPECT_EQ(TakeErrors("Scripted failure"), 1);
    EXPECT_EQ(mediation->stateChanged.Count(), 0u);
}

TEST_F(AdSelectorTest, FirstReadyTakesTheWinnerOfTheRace) {
    StartFramework();
    FirstReadySelector selector;
    mediation->onPrepare = promo->onPrepare = Answer::Silence;
    auto selection = Select(selector);
    promo->FinishLoading();
    EXPECT_EQ(selection.Result(), promo);
    // A provider that is ready is taken immediately, and mediation is not asked to load a second
    // time.
    EXPECT_EQ(Select(selector).Result(), promo);
    EXPECT_EQ(mediation->loadTimes.size(), 1u);

    promo->isLoaded = false;
    selection = Select(selector);
    mediation->SetState(AdState::PrepareFailed);
    // One failure does not decide the race; null comes once both have failed.
    EXPECT_FALSE(selection.IsDone());
    promo->SetState(AdState::PrepareFailed);
    EXPECT_EQ(selection.Result(), nullptr);
}

TEST_F(AdSelectorTest, OrderedSelectorsTryTheirFavouriteAloneFirst) {
    StartFramework();
    CrossPromoFirstSelector promoFirst;
    CrossPromoLastSelector promoLast;
    EXPECT_EQ(Await(Select(promoFirst)), promo);
    // The favourite is ready on its own, so the other provider is not even asked to load.
    EXPECT_THAT(mediation->loadTimes, IsEmpty());
    EXPECT_EQ(Await(Select(promoLast)), mediation);

    promo->isLoaded = false;
    promo->onPrepare = Answer::Fail;
    EXPECT_EQ(Await(Select(promoFirst)), mediation);

    promo->onPrepare = Answer::Succeed;
    // Mediation is still loaded from the earlier selection, so that has to be undone before it can
    // fail.
    mediation->isLoaded = false;
    mediation->onPrepare = Answer::Fail;
    EXPECT_EQ(Await(Select(promoLast)), promo);
}

TEST_F(AdSelectorTest, MovraFallsBackToCrossPromotionUpToItsCap) {
    StartMovra({{"QorlInterstitialMaxNumber", "2"}, {"CPInterstitialInterval", ""}, {"QorlInterstitialInterval", "1"}});
    std::vector<std::string> shown;
    // The failed load uses the first of two cross promotions and the silent one the second, each
    // with its own tag. The last failure finds the cap reached and gets no ad at all.
    for (const Answer fill : {Answer::Fail, Answer::Succeed, Answer::Succeed, Answer::Silence, Answer::Fail}) {
        mediation->onPrepare = fill;
        shown.push_back(ShowNext());
    }
    EXPECT_THAT(shown, ElementsAre("internal-fill", "mediation", "mediation", "no-fill", "none"));
}

TEST_F(AdSelectorTest, MovraPutsCrossPromotionFirstAtItsInterval) {
    StartMovra({{"CPInterstitialInterval", "2"}, {"CPInterstitialMaxNumber", "2"}});
    std::string shown;
    for (int show = 0; show < 9; ++show) shown += ShowNext() == "mediation" ? 'm' : 'X';
    // Two mediation shows lead to one cross promotion. After the second one the cap of 2 is
    // reached and mediation keeps the rest.
    EXPECT_EQ(shown, "mmXmmXmmm");
}

TEST_F(AdSelectorTest, MovraYieldsOnlyBelowASetRevenueThreshold) {
    StartMovra({{"MediationInterstitialRevenueThreshold", "2.0"}});
    // Revenue is given per impression and the threshold per thousand: 0.0015 counts as 1.5 and
    // yields to 2.0, while 0.0025 counts as 2.5 and stays.
    mediation->revenue = 0.0015;
    EXPECT_EQ(ShowNext(), "ecpm-fill");
    mediation->revenue = 0.0025;
    EXPECT_EQ(ShowNext(), "mediation");

    // A threshold of 0 means that none is set, so even a revenue of -1 does not yield.
    Core::GetConfigNode<MovraSelectorConfigNode>()->interstitialConfiguration->revenueThreshold = 0;
    mediation->revenue = -1;
    EXPECT_EQ(ShowNext(), "mediation");
}

TEST_F(AdSelectorTest, MovraWaitsForTheRemoteValuesAndObeysALateBan) {
    StartMovra();
    Core::GetConfigNode<MovraSelectorConfigNode>()->interstitialConfiguration->cpAdInterval = -5;
    EXPECT_EQ(ShowNext(), "pre-fill");
    // Without an answer the selector stops waiting after ten seconds and goes by the local
    // settings.
    EXPECT_NEAR(Clock::RealTime(), 10, 0.2);

    mediation->onPrepare = Answer::Fail;
    const auto selection = Select(movra);
    Seconds(1);
    // The ban arrives in the middle of a selection, which then ends with mediation although its
    // loads fail.
    Core::GetService<FakeRemoteConfig>()->Answer({{"CPInterstitialInterval", "-1"}});
    EXPECT_EQ(Await(selection, 0.1), mediation);
    EXPECT_EQ(mediation->loadTimes.size(), 3u);
}

TEST_F(AdSelectorTest, MovraGivesAWaitingShowWhateverIsReady) {
    StartMovra({});
    mediation->onPrepare = Answer::Silence;
    promo->isLoaded = true;
    // An immediate request takes what is ready now, while an ordinary one goes on waiting for
    // mediation.
    EXPECT_EQ(Select(movra, true).Result(), promo);
    EXPECT_FALSE(Select(movra, false).IsDone());
}

}  // namespace
}  // namespace sw::Halvex::Advertisements::Selectors

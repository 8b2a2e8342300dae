/*
 * Checks the service as its callers see it: how it starts from a config node, which defaults it
 * falls back on, and how it answers for ads, impressions, the advertising id and the selector
 * data. StartCrossPromo starts it from a config text, and the tests then question CrossPromo().
 * Behind it stands ScriptedWaterfallSource, whose static members record the prepared queues and
 * hold the selector data to hand out. Impressions go to the recording targets defined here, which
 * are put in the type registry before the service starts.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "cross_promo/network/network_handler.h"
#include "cross_promo/service/config_node.h"
#include "engine/system/device.h"
#include "support/cross_promo/cross_promo_run.h"

namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

// The targets are registered as types, so the test holds no instance to ask and reads their calls
// here. Nothing clears the list, so another test that registers them would have to do that first.
std::vector<std::string> impressionCalls;

// Each pair of arguments makes a type of its own, so the registry can hold two targets that differ
// only in priority.
template <int priority, bool handles>
class RecordingTarget final : public IImpressionTarget {
public:
    static void Describe(TypeBuilder<RecordingTarget>& type) { type.template Base<IImpressionTarget>(); }
    std::int32_t Priority() const override { return priority; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<bool> ExecuteImpression(AdUnit, AdInfoPtr) override {
        impressionCalls.push_back("priority " + std::to_string(priority));
        co_return handles;
    }
    Task<bool> ExecuteImpression(AdInfoPtr, std::vector<std::string>) override { co_return handles; }
    Task<bool> ExecuteImpression(AdInfoPtr, std::vector<std::string>, bool) override { co_return handles; }
};
using LowTarget = RecordingTarget<0, true>;
using HighTarget = RecordingTarget<1, true>;

// Gives the placement "default" and next to nothing else. That name decides which queue moves on
// after an impression.
class StubInfo final : public IAdInfo {
public:
    std::set<std::string>& AlreadyClickedSplit() override { return clicked; }
    bool IsInstalled() const override { return false; }
    void SetIsInstalled(bool) override {}
    std::string WebUrl() const override { return {}; }
    std::string StoreUrl() const override { return {}; }
    std::vector<std::string> Clicks() const override { return {}; }
    std::vector<std::string> Impressions() const override { return {}; }
    bool AlreadyClicked() const override { return false; }
    void SetAlreadyClicked(bool) override {}
    std::shared_ptr<ITrackingEvents> TrackingEvents() const override { return nullptr; }
    std::string PlacementIdentifier() const override { return "default"; }
    std::string AppStoreId() const override { return {}; }
    std::string SchemaUri() const override { return {}; }
    void SetSchemaUri(std::string) override {}
    bool AlreadyImpressed() const override { return false; }
    void SetAlreadyImpressed(bool) override {}
    std::string PromotedAppId() const override { return {}; }
    std::string BundleId() const override { return {}; }
    std::string VendorBundleId() const override { return {}; }
    std::string UtmSource() const override { return {}; }
    std::string AppStoreProductPageId() const override { return {}; }
    std::string DirectClickLink() const override { return {}; }

private:
    std::set<std::string> clicked;
};

TEST(CrossPromoServiceTest, PreparesEachQueueOnceWhoeverAsks) {
    ShowInfoLines();
    StartCrossPromo(CrossPromoConfig(
        R"("additionalQueues": ["I_REWARD_CLAIM", "later", "I_REWARD_CLAIM"], "maximumConcurrentDownloads": 5)"));
    ASSERT_TRUE(CrossPromo().IsInitialized());
    EXPECT_EQ(CrossPromo().AssetsDownloadManager().MaximumActiveDownloads(), 5);
    EXPECT_EQ(CountLogged("[CP] Initialized."), 1);
    CrossPromo().PrepareQueues();
    CrossPromo().Deinitialize();
    CrossPromo().Initialize();
    // The repeated name is prepared once, and "offline cached" follows the two configured queues.
    // The list has to stay at three through the extra PrepareQueues and the stop and restart
    // above, so what has been prepared is remembered across a Deinitialize.
    EXPECT_THAT(ScriptedWaterfallSource::preparedQueues, ElementsAre("I_REWARD_CLAIM", "later", "offline cached"));
    EXPECT_EQ(CountLogged("does not support MoreGames"), 1);
}

TEST(CrossPromoServiceTest, WaitsForTheFirstPrepareWhenToldNotToFetchAtTheStart) {
    ShowInfoLines();
    StartCrossPromo(CrossPromoConfig(R"("prepareQueuesOnInit": false)"));
    EXPECT_EQ(CountLogged("[CP] Initialized without queues."), 1);
    EXPECT_THAT(ScriptedWaterfallSource::preparedQueues, IsEmpty());
    // Without the fetch at the start, even "offline cached" is left until this call.
    CrossPromo().PrepareQueues();
    EXPECT_THAT(ScriptedWaterfallSource::preparedQueues, ElementsAre("offline cached"));
}

TEST(CrossPromoServiceTest, StaysUninitializedWithoutAUsableSourceAndTheFrameworkStartsAnyway) {
    struct Case {
        std::string config;
        const char* error;
    };
    const Case cases[] = {
        {CrossPromoConfig(R"("waterfallsSource": "")"), "The waterfall source is not set!"},
        {CrossPromoConfig(R"("waterfallsSource": "Halvex.CrossPromo.NoSuchSource")"),
         "is not assignable to IWaterfallsSource!"},
    };
    for (const Case& test : cases) {
        Launch([&] {
            StartCrossPromo(test.config);
            EXPECT_EQ(TakeErrors(test.error), 1);
            EXPECT_TRUE(Halvex::Core::IsInitialized());
            // A bad source is reported as an error but stops neither the framework nor the
            // callers: the questions below get false and null, not an exception.
            EXPECT_FALSE(CrossPromo().IsInitialized());
            EXPECT_FALSE(CrossPromo().IsAdAvailable(AdUnit::Interstitial));
            EXPECT_EQ(CrossPromo().GetAd(AdUnit::Interstitial), nullptr);
        });
    }
}

TEST(CrossPromoServiceTest, DefaultsTheUnitsThatTheNodeLeavesOut) {
    StartCrossPromo();
    const AdUnitConfiguration* square = CrossPromo().GetAdUnitConfiguration(AdUnit::EmbeddedSquare);
    const AdUnitConfiguration* banner = CrossPromo().GetAdUnitConfiguration(AdUnit::Banner);
    ASSERT_TRUE(square && banner);
    EXPECT_EQ(square->defaultPlacementIdentifier, "default");
    // The number of ads to download in advance depends on the unit: 2 for the square, 1 for the
    // banner.
    EXPECT_EQ(square->adsDownloadedInAdvance, 2);
    EXPECT_EQ(banner->adsDownloadedInAdvance, 1);
    EXPECT_EQ(CrossPromo().AssetsDownloadManager().MaximumActiveDownloads(), 3);
    // No controller belongs to the value 6, and the lookup throws instead of returning null.
    EXPECT_THROW(CrossPromo().GetAdUnitController(static_cast<AdUnit>(6)), ArgumentError);
    EXPECT_FALSE(CrossPromo().IsAdAvailable(AdUnit::Interstitial, ""));
}

// Only "offline" has an ad here: a question about "default" that finds it was asked about "offline".
TEST(CrossPromoServiceTest, AvailabilityFollowsTheOfflineFlagAndRetrievalTheReachability) {
    StartCrossPromo();
    for (const char* file : {"g1.mp4", "g1.html"}) ServeCreative(file);
    CrossPromo().GetAdUnitController(AdUnit::Interstitial)->SetWaterfallsData({EntryFor("g1", "offline", true)});
    ASSERT_TRUE(RunUntil([] { return CrossPromo().IsAdAvailable(AdUnit::Interstitial, "offline"); }, 5));
    struct Case {
        bool offline;
        Reachability reachability;
        bool available;
        bool retrieved;
    };
    // The two facts are crossed to show that each question follows one of them. In the second row
    // the offline flag is set on a phone with a network: "default" counts as available through the
    // offline ad, but GetAd returns null. The third row is the reverse.
    const Case cases[] = {
        {false, Reachability::ReachableViaLocalAreaNetwork, false, false},
        {true, Reachability::ReachableViaLocalAreaNetwork, true, false},
        {false, Reachability::NotReachable, false, true},
        {true, Reachability::NotReachable, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(Format("offline {0}, reachability {1}", test.offline, static_cast<int>(test.reachability)));
        NetworkHandler::SetOffline(test.offline);
        Device::Facts().reachability = test.reachability;
        EXPECT_EQ(CrossPromo().IsAdAvailable(AdUnit::Interstitial, "default"), test.available);
        EXPECT_EQ(CrossPromo().GetAd(AdUnit::Interstitial, "default") != nullptr, test.retrieved);
    }
}

TEST(CrossPromoServiceTest, ReportsAnImpressionThroughTheFirstTargetThatTakesIt) {
    TypeRegistry::Global().Add<LowTarget, HighTarget>();
    StartCrossPromo();
    const auto& controller =
        dynamic_cast<const CrossPromoAdUnitControllerBase&>(*CrossPromo().GetAdUnitController(AdUnit::Interstitial));
    CrossPromo().GetAdUnitController(AdUnit::Interstitial)->SetWaterfallsData({EntryFor("g1", "default")});
    // The false keeps the queue at 0; the later call without it moves the queue to 1. The target
    // with priority 1 takes the impression, so the one with priority 0 is not asked.
    CrossPromo().ExecuteImpression(AdUnit::Interstitial, std::make_shared<StubInfo>(), false);
    EXPECT_THAT(impressionCalls, ElementsAre("priority 1"));
    EXPECT_EQ(controller.Queues().at("default")->CurrentAdIndex(), 0);

    // The placement's rotation moves on with an impression, unless told not to.
    CrossPromo().ExecuteImpression(AdUnit::Interstitial, std::make_shared<StubInfo>());
    EXPECT_THAT(impressionCalls, ElementsAre("priority 1", "priority 1"));
    EXPECT_EQ(controller.Queues().at("default")->CurrentAdIndex(), 1);
    TakeErrors("Could not download asset");
    TakeErrors("HTTP status 404");
}

TEST(CrossPromoServiceTest, AsksThePhoneForTheAdvertisingIdEachTime) {
    StartCrossPromo();
    const std::string id = Await(CrossPromo().GetAdvertisingId());
    EXPECT_NE(id, CrossPromoService::NoAdvertisingId);
    EXPECT_EQ(id.size(), 36u);

    // A phone that withholds its id answers with the all-zero one.
    SetSwitch("limit_ad_tracking on");
    // The service keeps running while the switch changes, so an id remembered from the first call
    // would fail here.
    EXPECT_EQ(Await(CrossPromo().GetAdvertisingId()), CrossPromoService::NoAdvertisingId);
}

TEST(CrossPromoServiceTest, OffersTheSourcesSelectorDataAndWarnsWithoutIt) {
    StartCrossPromo();
    // The source has no selector data yet, so this check has to come before selectorData is set.
    EXPECT_EQ(Await(CrossPromo().GetPatternSelectorDataAsync(AdUnit::Banner, {})), nullptr);
    ScriptedWaterfallSource::selectorData = std::make_shared<SelectorData>();
    // Compares pointers: the caller gets the very object that the source holds, not a copy.
    EXPECT_EQ(Await(CrossPromo().GetPatternSelectorDataAsync(AdUnit::Banner, {})),
              ScriptedWaterfallSource::selectorData);
}

}  // namespace
}  // namespace sw::test

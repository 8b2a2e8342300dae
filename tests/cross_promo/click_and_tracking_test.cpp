/*
 * Runs the click and impression targets against the sandbox server and checks two records: what
 * was opened and what was requested. An AdData becomes a DisplayedAdInfo, whose tracking turns
 * address templates into final addresses; a target then calls the trackers and opens at most one
 * thing. The fixture stands in for the phone's address opener and the store plug-in, writing each
 * call down as a line of text, while the server's journal shows which trackers were called.
 * Smaller tests cover the tracking text, the store links and the filter for installed games by
 * themselves.
 */
#include <gmock/gmock.h>

#include "cross_promo/network/ad_filters.h"
#include "cross_promo/network/click_targets.h"
#include "cross_promo/network/impression_targets.h"
#include "cross_promo/register_types.h"
#include "cross_promo/service/ad_data.h"
#include "cross_promo/units/displayed_ad_info.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "engine/system/device.h"
#include "platform/plugin_bridge.h"
#include "support/cross_promo/cross_promo_run.h"
#include "support/sandbox/sandbox_run.h"

// What a tap on a promoted game and the sight of it send and open.
namespace sw::test {
namespace {

using namespace Halvex::CrossPromo;
using namespace ::testing;

/// An ad with a video whose asset information names it, so that its addresses carry the asset parameters.
AdDataPtr AdWithVideo() {
    WaterfallEntry entry;
    entry.internalId = "com.sandbox.g1";
    entry.contentAssetsUrl["video"] = "https://files.example/a.mp4";
    const AdDataPtr ad = AdData::FromWaterfallEntry(entry);
    // The entry's "video" address gives the ad its current video asset. The information set here
    // supplies the parameters af_ad_id (5) and af_ad (a.mp4) in processed addresses.
    ad->CurrentVideoAsset()->AssetInfo =
        std::make_shared<AssetInfo>(AssetInfo{.assetId = "5", .originalName = "a.mp4"});
    ad->campaignId = "77";
    return ad;
}

TEST(TrackingEventsTest, ReplacesTheMacrosOfAQueryAndAppendsTheParametersEscaped) {
    // Supplies the value of the {REGION} macro, so it is set before any address is processed.
    Device::Facts().locale.region = "DE";
    TrackingEvents events(AdWithVideo());
    // The separators are escaped too (%26 for &, %3D for =), so the parameters extend the last
    // query value: r=DE becomes r=DE%26af_ad_id%3D5 and so on. Five templates give four addresses
    // because the empty one is dropped, and a macro in the path, as in /{REGION}/i, stays
    // untouched.
    const std::string params = "%26af_ad_id%3D5%26af_ad%3Da.mp4";
    // Without the metadata service the source app has no value, and its macro goes.
    EXPECT_THAT(events.ProcessUrls({"https://t.example/i?c={CAMPAIGN_ID}&r={REGION}", "", "https://t.example/i",
                                    "https://t.example/{REGION}/i", "https://t.example/i?app={SOURCE_APP_ID}"}),
                ElementsAre("https://t.example/i?c=77&r=DE" + params, "https://t.example/i?" + params,
                            "https://t.example/{REGION}/i?" + params, "https://t.example/i?app=" + params));

    // A key set again keeps its place; a new one comes last.
    events.AddParameter("af_ad_id", "9");
    events.AddParameter("mediation", "x");
    EXPECT_THAT(events.ProcessUrls({"https://t.example/i?a=1"}),
                ElementsAre("https://t.example/i?a=1%26af_ad_id%3D9%26af_ad%3Da.mp4%26mediation%3Dx"));

    // An ad without a video has no parameters: a template without a query gains a bare question mark.
    TrackingEvents bare(std::make_shared<AdData>());
    EXPECT_THAT(bare.ProcessUrls({"https://t.example/i", "https://t.example/i?c={CAMPAIGN_ID}"}),
                ElementsAre("https://t.example/i?", "https://t.example/i?c="));
}

TEST(DisplayedAdInfoTest, ACopySharesItsTrackingAndSplitClicksButNotItsFlags) {
    Halvex::CrossPromo::RegisterTypes(TypeRegistry::Global());
    const AdDataPtr ad = AdWithVideo();
    ad->clickUrlsRaw = {"https://t.example/c?x=1"};
    const auto own = DisplayedAdInfo::FromAdData(ad, "menu");
    EXPECT_EQ(own->PlacementIdentifier(), "menu");
    EXPECT_EQ(own->PromotedAppId(), "com.sandbox.g1");

    // Copying takes the flags by value but shares the tracking object and the set of split clicks.
    // The calls below go through the copy, and the checks look at the original to tell the two
    // apart.
    const auto copy = std::make_shared<DisplayedAdInfo>(*own);
    copy->SetAlreadyClicked(true);
    copy->SetIsInstalled(true);
    copy->AlreadyClickedSplit().insert("p1");
    copy->TrackingEvents()->AddParameter("k", "v");
    EXPECT_FALSE(own->AlreadyClicked());
    EXPECT_FALSE(own->IsInstalled());
    EXPECT_THAT(own->AlreadyClickedSplit(), ElementsAre("p1"));
    // The parameter was added through the copy after the original was made, and still ends the
    // original's click address.
    EXPECT_THAT(own->Clicks(), ElementsAre(EndsWith("%26k%3Dv")));
}

TEST(StoreLinkTest, BuildsEachStoresLinkAndRefusesAnUnknownStore) {
    // This test does not use the fixture, so it loads the settings itself before it asks for the
    // store hosts.
    Settings::Load();
    const std::string play = Settings::Get("cross_promo.google_play_host");
    const std::string amazon = Settings::Get("cross_promo.amazon_store_host");
    struct Case {
        const char* vendor;
        const char* utm;
        std::string link;
    };
    // An empty source leaves utm_source out. The samsungapps link has no question mark, and its
    // source is still joined with an ampersand.
    const std::vector<Case> cases{
        {"com.android.vending", "", "https://" + play + "/store/apps/details?id=com.g"},
        {"com.android.vending", "spring", "https://" + play + "/store/apps/details?id=com.g&utm_source=spring"},
        {"com.amazon.venezia", "spring", "https://" + amazon + "/gp/mas/dl/android?p=com.g&utm_source=spring"},
        {"com.sec.android.app.samsungapps", "s", "samsungapps://ProductDetail/com.g&utm_source=s"},
    };
    for (const Case& each : cases) EXPECT_EQ(AndroidStore::GetStoreLink("com.g", each.vendor, each.utm), each.link);
    // Caught by hand because the text matters as well as the type. The vendor id is compared with
    // regard to case, so a capital V makes the store unknown, and ADD_FAILURE covers a call that
    // does not throw.
    try {
        AndroidStore::GetStoreLink("com.g", "com.android.Vending", "");
        ADD_FAILURE() << "No error for an unknown store.";
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Store no supported! Vendor bundle id: com.android.Vending.");
    }
}

// Records instead of opening. Addresses meant for the phone and calls to the store plug-in go into
// one list, in order, so a test can compare the whole list and notice an extra opening as well as
// a missing one.
class ClickTargetTest : public Test {
protected:
    void SetUp() override {
        ShowInfoLines();
        StartCrossPromo();
        // The comma expression records the address and then returns true, which tells the caller
        // that it was opened.
        AddressOpener::SetHandler(
            [this](const std::string& address) { return opened.push_back("url " + address), true; });
        // The publisher's store plug-in, which here opens nothing itself.
        const Platform::PluginClass store = Platform::PluginClass::Register(AndroidStore::pluginClass);
        store.Define("Open",
                     [this](std::string vendor, std::string link) { opened.push_back("Open " + vendor + " " + link); });
        store.Define("OpenDeeplinkWithIntent",
                     [this](std::string vendor, std::string link, bool overlay, std::string ownPackage) {
                         // The flag is written out as True or False, so the tests can check it as
                         // part of the line.
                         opened.push_back("OpenDeeplinkWithIntent " + vendor + " " + link +
                                          (overlay ? " True " : " False ") + ownPackage);
                     });
        store.Define("OpenAppDirectly",
                     [this](std::string package) { opened.push_back("OpenAppDirectly " + package); });
    }
    // The kind decides the answer. A click tracker leads to the store page of its game, so
    // orbit-orchard ends at com.sandbox.orbitorchard; an impression tracker answers without
    // leading to a store.
    static std::string Tracker(const std::string& kind, const std::string& game) {
        return TheServers().Url() + "/cp/track/" + kind + "?game=" + game;
    }
    // Without utm_source, as in the page that a tracker leads to. Tests that expect a link built
    // from the ad append the source themselves.
    static std::string StorePage(const std::string& bundleId) {
        return "https://" + Settings::Get("cross_promo.google_play_host") + "/store/apps/details?id=" + bundleId;
    }
    /// What the click opened: addresses through the phone ("url ..."), and the store plug-in's calls.
    const std::vector<std::string>& Opened() const { return opened; }
    // Empties both records, so that the counts after it cover just the next click or impression.
    void Clear() {
        opened.clear();
        TheJournal().Clear();
    }

    std::vector<std::string> opened;
};

// The direct link comes first, then the store page that a tracker leads to, then the ad's own
// store address. With none of these, an installed game is started, and otherwise the store page is
// built from the bundle id and the utm source. Earlier rows also fill in fields of later rules,
// which is how they prove the order.
TEST_F(ClickTargetTest, TheAndroidTargetOpensExactlyOneThingByTheFirstRuleThatApplies) {
    struct Case {
        const char* name;
        std::string direct;
        bool tracked;
        bool alreadyClicked;
        std::string storeUrl;
        bool installed;
        std::string opens;
    };
    // A store page found through a tracker goes to the plug-in with the overlay off and this app's
    // own package, and without the ad's utm_source.
    const std::string tracked = "OpenDeeplinkWithIntent com.android.vending " + StorePage("com.sandbox.orbitorchard") +
                                " False " + AppInfo::PackageId();
    const std::vector<Case> cases{
        {"direct link over the redirect", "https://direct.example/g", true, false, "https://store.example/g", false,
         "url https://direct.example/g"},
        {"store page at the redirect's end", "", true, false, "https://store.example/g", false, tracked},
        {"store address of the ad", "", false, false, "https://store.example/g", false, "url https://store.example/g"},
        {"already clicked: no tracking", "", true, true, "", false,
         "Open com.android.vending " + StorePage("com.sandbox.g1") + "&utm_source=spring"},
        {"installed", "", false, false, "", true, "OpenAppDirectly com.sandbox.g1"},
    };
    // One target serves all the rows, so nothing it keeps from one click may change the next.
    Android::ClickTargetAndroid target;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Clear();
        const auto ad = std::make_shared<AdData>();
        ad->bundleId = "com.sandbox.g1";
        ad->vendorBundleId = "com.android.vending";
        ad->utmSource = "spring";
        ad->directClickLink = each.direct;
        ad->storeUrl = each.storeUrl;
        // Trackers are called even when a direct link is what opens, so the first row expects two
        // requests. The order matters: both lead to a store page, and orbit-orchard's is the one
        // to open.
        if (each.tracked) ad->clickUrlsRaw = {Tracker("click", "orbit-orchard"), Tracker("click", "lantern-lane")};
        const auto info = DisplayedAdInfo::FromAdData(ad, "default");
        // The two flags belong to the displayed ad, not to the AdData, and are therefore set after
        // the conversion.
        info->SetAlreadyClicked(each.alreadyClicked);
        info->SetIsInstalled(each.installed);
        EXPECT_TRUE(Await(target.ExecuteClick(AdUnit::Interstitial, info)));
        EXPECT_THAT(Opened(), ElementsAre(each.opens));
        // Every tracker is called; the first store page that one leads to is the one opened.
        EXPECT_EQ(TheJournal().Requests("/cp/track/click").size(), each.tracked && !each.alreadyClicked ? 2u : 0u);
    }

    // A store that it does not know fails the target, so that the service asks the next one.
    Clear();
    auto unknown = std::make_shared<DisplayedAdInfo>();
    unknown->bundleId = "com.sandbox.g1";
    unknown->vendorBundleId = "com.example.store";
    // The ArgumentError from the store link does not reach the caller. It becomes a result of
    // false and one logged error, with nothing opened.
    EXPECT_FALSE(Await(target.ExecuteClick(AdUnit::Interstitial, unknown)));
    EXPECT_THAT(Opened(), IsEmpty());
    EXPECT_EQ(TakeErrors("[CP] Could not execute target on Android due to exception: Store no supported! Vendor "
                         "bundle id: com.example.store."),
              1);
}

// A split click passes its own app id and endpoints. The ad is marked as already clicked, which
// would stop its own trackers, yet the endpoint given here is still called. The ad has no bundle
// id, so the link can come from nowhere but the argument.
TEST_F(ClickTargetTest, ASplitClickFiresItsEndpointsWhateverTheAdSaysAndOpensTheAppItNames) {
    Android::ClickTargetAndroid target;
    auto info = std::make_shared<DisplayedAdInfo>();
    info->vendorBundleId = "com.android.vending";
    info->utmSource = "spring";
    info->alreadyClicked = true;
    EXPECT_TRUE(Await(target.ExecuteClick(AdUnit::Rewarded, info, "com.sandbox.p1", {Tracker("click", "tiny-tram")})));
    EXPECT_THAT(Opened(), ElementsAre("OpenDeeplinkWithIntent com.android.vending " +
                                      StorePage("com.sandbox.tinytram") + " False " + AppInfo::PackageId()));
    EXPECT_EQ(TheJournal().Requests("/cp/track/click").size(), 1u);

    Clear();
    // Without endpoints there is no redirect to follow, so the page is built from com.sandbox.p1
    // and the ad's utm source, and goes through Open.
    EXPECT_TRUE(Await(target.ExecuteClick(AdUnit::Rewarded, info, "com.sandbox.p1", {})));
    EXPECT_THAT(Opened(),
                ElementsAre("Open com.android.vending " + StorePage("com.sandbox.p1") + "&utm_source=spring"));
}

TEST_F(ClickTargetTest, AFailedTrackerIsKeptAndSentOnceWhenTheNextOneIsAnswered) {
    Android::ClickTargetAndroid target;
    const std::string lost = Tracker("impression", "lost");
    // Makes the first request to this path fail without an answer. Later ones succeed, which the
    // replay depends on.
    SetSwitch("fail drop-before path /cp/track/impression nth 1");
    // Empty means that no store page was found, so a failed call and an answered impression
    // tracker look the same here. The log and the cache tell them apart.
    EXPECT_EQ(Await(target.HandleRedirectClickEvent(lost)), std::nullopt);
    EXPECT_EQ(CountLogged("[CP] Cached a click tracking link: " + lost), 1);
    EXPECT_EQ(CountLogged("[CP] Exception on httpClient.SendAsync in click tracking"), 1);
    EXPECT_TRUE(target.Cached().Contains(lost));

    // An answered request is what sets off the replay of the kept address.
    EXPECT_EQ(Await(target.HandleRedirectClickEvent(Tracker("impression", "next"))), std::nullopt);
    EXPECT_EQ(CountLogged("[CP] Click tracking succeeded with response code OK. Url: " + Tracker("impression", "next")),
              1);
    // Counts answered requests only, so the dropped first attempt is not taken for a replay.
    const auto replays = [] {
        return std::ranges::count_if(TheJournal().Requests("game=lost"),
                                     [](const auto& request) { return request.status == 200; });
    };
    // The replay may still be under way when the second call returns, so frames have to run until
    // it arrives.
    EXPECT_TRUE(RunUntil([&] { return replays() == 1; }, 5));
    // Ten more frames would expose a second replay. The kept address must also have left the cache
    // by then.
    Frames(10);
    EXPECT_EQ(replays(), 1);
    EXPECT_EQ(target.Cached().Count(), 0);
}

// Both trackers are called in list order, and then the web page opens. A click already made calls
// no tracker; with the web address empty too, nothing opens, and the target still reports success.
TEST_F(ClickTargetTest, TheWebTargetFollowsTheTrackerAndOpensTheWebPage) {
    ClickTargetWeb target;
    auto info = std::make_shared<DisplayedAdInfo>();
    info->clickTrackingUrls = {Tracker("impression", "a"), Tracker("impression", "b")};
    info->webUrl = "https://game.example/page";
    EXPECT_TRUE(Await(target.ExecuteClick(AdUnit::Banner, info)));
    EXPECT_THAT(Opened(), ElementsAre("url https://game.example/page"));
    const auto requests = TheJournal().Requests("/cp/track/impression");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].path, HasSubstr("game=a"));

    Clear();
    info->alreadyClicked = true;
    info->webUrl.clear();
    EXPECT_TRUE(Await(target.ExecuteClick(AdUnit::Banner, info)));
    EXPECT_THAT(Opened(), IsEmpty());
    EXPECT_THAT(TheJournal().Requests("/cp/track"), IsEmpty());
}

// One answered address is enough for success. Of the five, two are answered, one does not exist
// and two are blank; blanks are logged as skipped and not as failures.
TEST_F(ClickTargetTest, TheWebRequestImpressionTargetSkipsBlanksAndSucceedsWithOneAnswer) {
    WebRequestImpressionTarget target;
    const auto info = std::make_shared<DisplayedAdInfo>();
    EXPECT_TRUE(Await(target.ExecuteImpression(
        info, {Tracker("impression", "a"), "", CreativeUrl("absent"), "  ", Tracker("impression", "c")}, false)));
    EXPECT_EQ(CountLogged("[CP] Impression tracking link fired -> "), 2);
    EXPECT_EQ(CountLogged("[CP] Impression tracking failed -> URL: " + CreativeUrl("absent")), 1);
    EXPECT_EQ(CountLogged("[CP] Skipping null, empty, or whitespace impression URL."), 2);

    EXPECT_FALSE(Await(target.ExecuteImpression(info, {CreativeUrl("absent")}, false)));
    // An empty list counts as a failure, just like a list in which no address answers.
    EXPECT_FALSE(Await(target.ExecuteImpression(info, {}, false)));
    DefaultImpressionTarget fallback;
    EXPECT_FALSE(Await(fallback.ExecuteImpression(info, {}, true)));

    // Processed, the addresses are those that the ad's tracking makes of them.
    const auto tracked = DisplayedAdInfo::FromAdData(AdWithVideo(), "default");
    // Earlier calls used the same path, so the journal is emptied to make the count of one below
    // mean this call alone.
    TheJournal().Clear();
    EXPECT_TRUE(Await(target.ExecuteImpression(tracked, {Tracker("impression", "p")}, true)));
    const auto requests = TheJournal().Requests("/cp/track/impression");
    ASSERT_EQ(requests.size(), 1u);
    // The last argument was true, so the ad's tracking added its parameters: game=p grew to
    // game=p%26af_ad_id%3D5. With false the addresses are sent as given.
    EXPECT_THAT(requests[0].path, HasSubstr("game=p%26af_ad_id%3D5"));
    TakeErrors("HTTP status 404");
}

// An empty address in front must not end the loop: a and b are both sent, in that order, and the
// empty ones count neither as successes nor as failures.
TEST_F(ClickTargetTest, TheDefaultImpressionTargetSkipsEmptyAddressesAndFiresThoseAfterThem) {
    DefaultImpressionTarget target;
    const auto info = std::make_shared<DisplayedAdInfo>();
    info->impressionTrackingUrls = {"", Tracker("impression", "a"), "", Tracker("impression", "b")};
    EXPECT_TRUE(Await(target.ExecuteImpression(AdUnit::Banner, info)));
    const auto requests = TheJournal().Requests("/cp/track/impression");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0].path, HasSubstr("game=a"));
    EXPECT_THAT(requests[1].path, HasSubstr("game=b"));
    EXPECT_EQ(CountLogged("[CP] Impression tracking request was success."), 2);
    EXPECT_EQ(CountLogged("[CP] Impression tracking request was failure."), 0);

    info->impressionTrackingUrls = {""};
    // With nothing but an empty address no request goes out, so the target fails and the total
    // stays at two; the journal was not cleared in between.
    EXPECT_FALSE(Await(target.ExecuteImpression(AdUnit::Banner, info)));
    EXPECT_EQ(TheJournal().Requests("/cp/track/impression").size(), 2u);
}

TEST_F(ClickTargetTest, TheFilterCountsAGameOnThePhoneOrAddedToItAsInstalled) {
    // Makes the sandbox report this game as installed, so it has to come before the filter asks.
    SetSwitch("installed com.sandbox.here");
    Android::AdFilterAndroid filter;
    // Both ids get the same value: numericId takes the moved string first, and bundleId is then
    // copied from it.
    const auto args = [](std::string bundleId, std::string name = {}) {
        AdFilterArgs made;
        made.bundleId = made.numericId = std::move(bundleId);
        made.name = std::move(name);
        return made;
    };
    // The question is put in the negative: false means that the game is on the phone.
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(args("com.sandbox.here")));
    EXPECT_EQ(CountLogged("isInstalled=True"), 1);
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(args("com.sandbox.away")));
    EXPECT_EQ(CountLogged("isInstalled=False"), 1);

    // Records of the same ids are one, whatever their names.
    EXPECT_EQ(args("com.sandbox.away", "A"), args("com.sandbox.away", "B"));
    // Equal records must have equal hashes, or a hashed collection could miss a game that was
    // added under another name.
    EXPECT_EQ(args("com.sandbox.away", "A").HashCode(), args("com.sandbox.away", "B").HashCode());
    filter.AddToFilter(args("com.sandbox.away", "A"));
    // Added as A and asked for as B: the ids decide, so it now counts as installed although the
    // phone does not have it.
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(args("com.sandbox.away", "B")));
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(args("com.sandbox.other")));
}

}  // namespace
}  // namespace sw::test

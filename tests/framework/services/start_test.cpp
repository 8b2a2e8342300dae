/*
 * Starts the services as a player's launch would and judges them by the journal of SDK calls and
 * by what can be seen and tapped on screen. Switches set up the device and the remote answers,
 * BeginServices or StartServices sets the start going, and time is stepped or the consent dialog
 * answered before the journal is read. Blocks given to Launch act as successive runs that share
 * storage, so a consent choice or a remote patch from one meets the next. The journal gathers
 * calls as they happen, so the order of answering, clearing and reading decides what an
 * expectation covers.
 */
#include "base/files.h"
#include "base/format.h"
#include "engine/storage/folders.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "framework/attribution/apps_flyer_config_node.h"
#include "framework/attribution/attribution.h"
#include "framework/firebase/analytics.h"
#include "framework/firebase/remote_config.h"
#include "framework/privacy/consent.h"
#include "framework/services/facebook/facebook.h"
#include "sandbox/ui/overlay.h"
#include "support/engine/ui.h"
#include "support/framework/services_run.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Without arguments this returns lines of every SDK. A line is the SDK, a dot, the operation and
// then its arguments, as in "facebook.logAppEvent first", so exact matches also pin the arguments.
std::vector<std::string> Calls(std::string_view sdk = {}, std::string_view operation = {}) {
    return TheJournal().CallLines(sdk, operation);
}

// Looks through the whole journal, in any order and among other lines. A grant recorded earlier
// would satisfy it too, so a test that checks a second grant has to clear the journal first.
void ExpectConsentGiven() {
    EXPECT_THAT(Calls(),
                IsSupersetOf({"analytics.setConsent on", "analytics.setUserProperty allow_personalized_ads=true",
                              "crashes.setCrashlyticsCollectionEnabled on", "facebook.setAutoLogAppEventsEnabled on"}));
}

TEST(ServicesStart, FirstLaunchAsksForConsentAndTheNextRemembersIt) {
    Launch([] {
        int started = 0;
        int attributed = 0;
        // Subscribed before the start so that the success event cannot pass unheard. The
        // attribution event has to wait until after BeginServices, because its service is looked
        // up from the running core.
        Core::initializationSucceeded.Subscribe([&] { ++started; });
        BeginServices();
        Core::GetService<IAttributionService>()->attributionProviderStarted.Subscribe([&] { ++attributed; });
        const Ref facebook = Core::GetService<IFacebookService>();
        // These calls come before any consent. Facebook must hold its events back until the
        // answer, while the analytics event is dropped at once and leaves only a "dropped" line.
        facebook->LogEvent("first");
        facebook->LogPurchase(1, "USD");
        facebook->LogLevelEvent(3);
        facebook->LogSpentCreditsEvent("hat", "item", 2.5f);
        Core::GetService<IFirebaseService>()->LogEvent("early");
        Seconds(1);
        EXPECT_TRUE(CanTap("Accept") && CanTap("Deny"));
        // The core finishes starting while the dialog is still open; only attribution waits for
        // the answer.
        EXPECT_EQ(started, 1);
        EXPECT_EQ(attributed, 0);
        EXPECT_THAT(Calls("analytics"), ElementsAre("analytics.dropped early"));
        EXPECT_THAT(Calls("facebook"), IsEmpty());

        AcceptConsent();
        EXPECT_FALSE(IsShown("Accept"));
        EXPECT_EQ(attributed, 1);
        ExpectConsentGiven();
        // The purchase made before consent does not reach the SDK as a purchase even after
        // acceptance, whereas the three held events follow in the order they were logged, level 3
        // arriving as fb_level=3.
        EXPECT_THAT(Calls("facebook", "logPurchase"), IsEmpty());
        EXPECT_THAT(
            Calls("facebook", "logAppEvent"),
            ElementsAre("facebook.logAppEvent first", "facebook.logAppEvent fb_mobile_level_achieved fb_level=3",
                        "facebook.logAppEvent fb_mobile_spent_credits 2.5 fb_content_id=hat fb_content_type=item"));
        // Attribution is given the Firebase instance id as its customer id, which ties the two
        // services' records together.
        EXPECT_THAT(Calls(),
                    Contains("attribution.setCustomerUserId " + Core::GetService<IFirebaseService>()->AppInstanceId()));
    });
    // The second run finds the stored answer: no dialog appears, the grants are passed to the SDKs
    // again, and attribution starts exactly once.
    Launch([] {
        BeginServices();
        SettleServices();
        EXPECT_FALSE(IsShown("Accept"));
        EXPECT_THAT(Calls("attribution", "start"), ElementsAre("attribution.start"));
        ExpectConsentGiven();
    });
}

TEST(ServicesStart, DenyingStillStartsAttributionAndEveryLaterChangeIsPassedOn) {
    SetSwitch("limit_ad_tracking on");
    BeginServices();
    DenyConsent();
    // Denial is passed on explicitly as "off" to each SDK rather than by leaving the calls out,
    // and attribution starts all the same.
    EXPECT_THAT(
        Calls(),
        IsSupersetOf({"attribution.start", "analytics.setConsent off", "crashes.setCrashlyticsCollectionEnabled off",
                      "facebook.setAutoLogAppEventsEnabled off", "facebook.setAdvertiserTrackingEnabled off"}));

    const Ref consent = Core::GetService<IConsentService>();
    // Cleared so that what follows sees only the calls caused by the reopened dialog. The
    // attribution start from the denial above would otherwise break the check that there is no
    // second one.
    TheJournal().Clear();
    consent->OpenConsentManagementAsync();
    AcceptConsent();
    ExpectConsentGiven();
    EXPECT_THAT(Calls("attribution", "start"), IsEmpty());
    // Advertiser tracking follows the device's ad tracking limit, not the dialog. The limit is
    // still on here, so acceptance sends nothing new about it.
    EXPECT_THAT(Calls("facebook", "setAdvertiserTrackingEnabled"), IsEmpty());

    consent->OpenConsentManagementAsync();
    SettleServices();
    // Turns off a single category and saves, which must reach crash reporting without withdrawing
    // the consent of the service queried below.
    Find("Statistics").GetComponentInChildren<Toggle>()->SetIsOn(false);
    Tap("Save");
    EXPECT_EQ(Calls("crashes").back(), "crashes.setCrashlyticsCollectionEnabled off");
    EXPECT_EQ(consent->GetConsentStatus("uSzhOKhS3"), ConsentStatus::Granted);

    SetSwitch("limit_ad_tracking off");
    // The changed device setting is picked up by asking for this consent type again, and the last
    // Facebook line then shows the new state.
    Await(consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier));
    EXPECT_EQ(Calls("facebook").back(), "facebook.setAdvertiserTrackingEnabled on");
}

TEST(ServicesStart, TheDialogTakesEveryTapAndTheMarkNone) {
    StartSandbox();
    LoadCanvas(R"(<Ui template="ui/button" name="Under" anchor="top" size="400 60"/>)");
    BeginServices();
    Sandbox::ShowMark();
    SettleServices();
    // The open dialog blocks the button beneath it. Once the dialog is gone, the mark is still
    // shown but lets taps through to the same button.
    EXPECT_FALSE(CanTap("Under"));
    AcceptConsent();
    EXPECT_TRUE(IsShown("Sandbox: no real sats"));
    EXPECT_TRUE(CanTap("Under"));
}

// Five runs share storage: a remote diff turns debug mode on, an offline run keeps it, a diff
// without that setting takes it back, the first diff turns it on again, and a stored patch cut off
// halfway is survived.
TEST(ServicesStart, ARemoteDiffChangesHeldNodesAndLastsUntilAnotherWithdrawsIt) {
    const auto debugMode = [] { return Core::GetConfigNode<AppsFlyerConfigNode>()->debugMode; };
    const auto turnDebugModeOn = [] {
        SetSwitch(R"(remote CORE_CONFIG_DIFF {"appsFlyer":{"debugMode":true}})");
        BeginServices();
        // The node is taken before the fetch has settled and kept, so the change from false to
        // true on this same object shows that a patch alters nodes in place, with one update
        // event.
        const auto node = Core::GetConfigNode<AppsFlyerConfigNode>();
        int updates = 0;
        node->updatedExternallyEvent.Subscribe([&] { ++updates; });
        EXPECT_FALSE(node->debugMode);
        SettleServices();
        EXPECT_TRUE(node->debugMode);
        EXPECT_EQ(updates, 1);
        // The counter patch holds the value from before the diff, false, which is what undoes the
        // diff later.
        EXPECT_EQ(ReadFile(Folders::Persistent() / "lastCounterPatch.json"), R"({"appsFlyer":{"debugMode":false}})");
    };
    Launch(turnDebugModeOn);
    // With no network the stored patch still applies, so debug mode reaches attribution, and the
    // failed fetch accounts for the two errors.
    Launch([&] {
        SetSwitch("offline on");
        StartServices();
        EXPECT_THAT(Calls(), Contains("attribution.setIsDebug on"));
        EXPECT_EQ(TakeErrors("OnFetchFailed") + TakeErrors("Downloading Firebase Remote Config failed."), 2);
    });
    Launch([&] {
        // This diff does not mention appsFlyer. Debug mode goes back to false because a new diff
        // replaces the former one instead of adding to it.
        SetSwitch(R"(remote CORE_CONFIG_DIFF {"facebook":{"xfbml":true}})");
        StartServices();
        EXPECT_FALSE(debugMode());
    });
    Launch(turnDebugModeOn);
    Launch([&] {
        StartEngine();
        // The engine is started first because the folder comes from it, and the broken file must
        // be in place before the services start. The text ends inside a key, so it cannot be
        // parsed: one error is logged and the start goes on without the patch.
        WriteFileAtomically(Folders::Persistent() / "lastPatch.json", R"({"appsFlyer":{"de)");
        StartServices();
        EXPECT_TRUE(Core::IsInitialized());
        EXPECT_FALSE(debugMode());
        EXPECT_EQ(TakeErrors(""), 1);
    });
}

constexpr std::string_view waiting = R"({"servicesFacade": {"waitForRemoteConfig": true}})";

TEST(ServicesStart, CanWaitForRemoteConfiguration) {
    SetSwitch("remote_delay 1");
    SetSwitch(R"(remote CORE_CONFIG_DIFF {"appsFlyer":{"debugMode":true}})");
    StartServices(waiting);
    // With the fetch delayed by 1 and the start waiting for it, the consent service does not exist
    // yet. Stepping 1.5 seconds passes the delay.
    EXPECT_FALSE(Core::GetService<IConsentService>());
    Seconds(1.5);
    ASSERT_TRUE(Core::IsInitialized());
    EXPECT_THAT(Calls(), Contains("attribution.setIsDebug on"));
    // One fetch serves the whole start: the awaited one is not repeated afterwards.
    EXPECT_THAT(Calls("remoteConfig"), ElementsAre("remoteConfig.initialize", "remoteConfig.fetch"));
    EXPECT_NE(Core::GetService<IFirebaseService>()->AppInstanceId(), "");
    ExpectConsentGiven();
}

TEST(ServicesStart, GoesOnWhenTheAwaitedFetchFailsOrCannotBeRead) {
    for (const std::string mode : {"fail", "garbage"}) {
        Launch([&] {
            SetSwitch("remote_config " + mode);
            StartServices(waiting);
            EXPECT_TRUE(Core::IsInitialized());
            EXPECT_EQ(TakeErrors("Downloading Firebase Remote Config failed."), 1);
            // Taken without a count, since only the download error is required to appear once in
            // both modes.
            TakeErrors("OnFetchFailed");
        });
    }
}

TEST(ServicesStart, TheFetchCanWaitForConsent) {
    for (const bool wait : {false, true}) {
        Launch([&] {
            // Format needs literal braces doubled; only {0} is replaced, by true or false.
            BeginServices(Format(R"({{"servicesFacade": {{"waitForRemoteConfig": {0}}},
                                      "usercentrics": {{"forcePopupDisplay": true}},
                                      "core_firebaseRemoteConfig": {{"delayFetchUntilConsent": true}}}})",
                                 wait ? "true" : "false"));
            // Even when the start waits for remote configuration and the fetch waits for consent,
            // initialization completes with the dialog unanswered, so the two settings cannot
            // block each other.
            EXPECT_TRUE(Core::IsInitialized());
            DenyConsent();
            EXPECT_THAT(Calls("remoteConfig", "fetch"), IsEmpty());
            EXPECT_TRUE(Core::GetService<IFirebaseRemoteConfigService>()->IsFetching());
            // Asked for while the first fetch is still held back by the denial. It joins that
            // fetch: acceptance completes it, with one SDK call and one waiting message in all.
            const auto joined = Core::GetService<IFirebaseRemoteConfigService>()->FetchRemoteConfigAsync();

            Core::GetService<IConsentService>()->OpenConsentManagementAsync();
            AcceptConsent();
            EXPECT_TRUE(joined.Result());
            EXPECT_THAT(Calls("remoteConfig", "fetch"), ElementsAre("remoteConfig.fetch"));
            EXPECT_EQ(CountLogged("Waiting for consent."), 1);
        });
    }
}

TEST(ServicesStart, SurvivesRestartsAlsoWithTheDialogOpenAndAFetchUnderWay) {
    BeginServices();
    // Subscribed after the first start, so the list holds only restarts. The subscriptions
    // themselves outlive each restart, as the later rounds still hear all four events.
    std::vector<std::string> events;
    Core::willDeinitialize.Subscribe([&] { events.emplace_back("stopping"); });
    Core::deinitialized.Subscribe([&] { events.emplace_back("stopped"); });
    Core::willInitialize.Subscribe([&] { events.emplace_back("starting"); });
    Core::initializationSucceeded.Subscribe([&] { events.emplace_back("started"); });

    const auto restart = [&] {
        events.clear();
        // Begun just before the restart so that it is under way when the services stop. It must
        // then end with false instead of staying open, and a fetch by the new services must
        // succeed.
        const auto cancelled = Core::GetService<IFirebaseRemoteConfigService>()->FetchRemoteConfigAsync();
        RestartServices();
        EXPECT_FALSE(cancelled.Result());
        EXPECT_THAT(events, ElementsAre("stopping", "stopped", "starting", "started"));
        EXPECT_EQ(Scenes::FindComponents<EventSystem>().size(), 1u);
        EXPECT_TRUE(Await(Core::GetService<IFirebaseRemoteConfigService>()->FetchRemoteConfigAsync()));
    };
    // Twice with the dialog open, then once more after it has been answered, when it must not come
    // back.
    restart();
    restart();
    AcceptConsent();
    EXPECT_FALSE(IsShown("Accept"));
    restart();

    EXPECT_TRUE(Core::GetService<IAttributionService>()->IsAttributionProviderStarted());
    // The journal spans all three restarts, yet attribution was started once. A later denial must
    // still reach the SDKs through the services created last.
    EXPECT_THAT(Calls("attribution", "start"), ElementsAre("attribution.start"));
    Core::GetService<IConsentService>()->OpenConsentManagementAsync();
    DenyConsent();
    EXPECT_EQ(Calls("analytics", "setConsent").back(), "analytics.setConsent off");
    EXPECT_EQ(Calls("crashes").back(), "crashes.setCrashlyticsCollectionEnabled off");
}

}  // namespace
}  // namespace sw::Halvex

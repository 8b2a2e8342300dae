/*
 * Drives the attribution service against the sandbox and reads the resulting SDK calls from the
 * journal. SetSwitch decides what the sandbox answers, so a switch comes before the step that
 * triggers the answer, and SettleServices lets it arrive. The tests cover when the provider
 * starts, which revenue is passed on, and how conversion data and deep links end in a status and
 * an event.
 */
#include "framework/attribution/attribution.h"

#include "framework/attribution/apps_flyer_config_node.h"
#include "framework/attribution/apps_flyer_listener.h"
#include "platform/plugin_bridge.h"
#include "support/framework/services_run.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Attribution, CanWaitForACustomUserIdAndStartsOnceHoweverOftenItIsAsked) {
    BeginServices(R"({"appsFlyer": {"startRequiresCustomUserId": true, "userInviteAttribution": true,
                                    "oneLinkId": "ab12"}})");
    const Ref service = Core::GetService<IAttributionService>();
    // Drops the calls made during startup, so that the list below holds just what follows.
    TheJournal().Clear();
    service->SetCustomUserId("me");
    service->StartAttributionProvider();
    // The user id and an explicit request are not enough; consent is still outstanding.
    EXPECT_FALSE(service->IsAttributionProviderStarted());
    AcceptConsent();
    // The ids have to be set before the SDK starts. A single start line appears although the start
    // was requested before consent as well.
    EXPECT_THAT(
        TheJournal().CallLines("attribution"),
        ElementsAre("attribution.setCustomerUserId me", "attribution.setAppInviteOneLinkId ab12", "attribution.start"));
}

TEST(Attribution, ItsFailureCanBeIgnoredByItsConfiguredName) {
    StartSandbox();
    // Has to be registered before the services begin, as they look for the class while
    // initializing.
    Platform::PluginClass::Register("com.android.billingclient.api.BillingClientStateListener");
    // With a billing library it needs the purchase connector, which the sandbox does not have.
    BeginServices(R"({"servicesFacade":
        {"ignoredInitializationFailureTypes": ["Halvex.Attribution.AppsFlyer.AppsFlyerService"]}})");
    // Ignoring the failure does not silence it: the error is still logged, but initialization
    // completes.
    EXPECT_EQ(TakeErrors("Exception while initializing services"), 1);
    EXPECT_TRUE(Core::IsInitialized());
}

TEST(Attribution, ReportsRevenueThatTheSdkDoesNotSeeByItself) {
    StartServices();
    const Ref service = Core::GetService<IAttributionService>();
    TheJournal().Clear();
    // With the default store none of these calls may reach the SDK: the purchase is left to the
    // connector, the mediation is Other and the additional data is empty.
    service->TrackPurchase(1, "USD", "seen by the connector");
    service->LogAdRevenue("net", AdRevenueMediation::Other, 1, "USD", {});
    service->SetAdditionalData({});
    EXPECT_THAT(TheJournal().CallLines(), IsEmpty());

    // The store is changed on the live node after startup, and the next purchase already goes out
    // as an event.
    Core::GetConfigNode<AppsFlyerConfigNode>()->storeVariant = Store::samsung;
    service->TrackPurchase(0.99, "EUR", "hat");
    service->LogAdRevenue("net", AdRevenueMediation::LevelPlay, 0.01, "USD", {{"unit", "rv"}});
    EXPECT_THAT(TheJournal().CallLines(),
                ElementsAre("attribution.sendEvent af_purchase af_currency=EUR af_revenue=0.99 af_quantity=1 "
                            "af_content_id=hat",
                            "attribution.logAdRevenue net mediation=2 0.01 USD unit=rv"));
}

TEST(Attribution, UnreadableConversionDataFailsUnlessEarlierDataIsHeld) {
    // Set before startup, so that the very first conversion answer is unreadable.
    SetSwitch("install garbage");
    StartServices();
    const Ref service = Core::GetService<IAttributionService>();
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Failed);

    std::vector<std::string> sources;
    service->conversionDataReceived.Subscribe(
        [&](const Platform::ValueMap& data) { sources.push_back(Platform::ValueText(data.at("media_source"))); });
    Find<AppsFlyerListener>("AppsFlyerListener").OnConversionDataSuccess(R"({"media_source": "net"})");
    // This text does not parse, but data from the call before is held, so that data is announced
    // again and the status stays Received. Hence "net" twice.
    Find<AppsFlyerListener>("AppsFlyerListener").OnConversionDataSuccess("{");
    EXPECT_THAT(sources, ElementsAre("net", "net"));
    EXPECT_EQ(service->ConversionDataStatus(), ConversionStatus::Received);
}

TEST(Attribution, ResolvesDeepLinks) {
    StartServices();
    const Ref service = Core::GetService<IAttributionService>();
    EXPECT_EQ(service->DeepLinkDataStatus(), DeepLinkStatus::NotFound);
    SetSwitch("link https://example.test/?gift=hat");
    SettleServices();
    EXPECT_EQ(Platform::ValueText(service->DeepLinkData().value().at("gift")), "hat");

    std::vector<std::string> errors;
    service->deepLinkDataFailed.Subscribe([&](const std::string& error) { errors.push_back(error); });
    // Going offline first makes the lookup of the next link fail.
    SetSwitch("offline on");
    SetSwitch("link https://example.test/");
    SettleServices();
    EXPECT_THAT(errors, Contains("Deep link Error:  NETWORK"));
}

}  // namespace
}  // namespace sw::Halvex

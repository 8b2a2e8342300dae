/*
 * Tests game services, Facebook login, application metadata and the tester sections built on such
 * services. Where something must be remembered, consecutive Launch blocks share stored state, so
 * their order matters. The section tests fill foldouts into a shown section, press buttons by
 * label with Tap, and look at the journal or at the text on screen.
 */
#include "engine/system/device.h"
#include "framework/services/facebook/facebook.h"
#include "framework/services/game_services/android_game_services_service.h"
#include "framework/services/metadata/application_metadata.h"
#include "framework/services/metadata/system_locale_provider.h"
#include "framework/tester/element_factory.h"
#include "framework/tester/game_services_foldout.h"
#include "framework/tester/service_foldouts.h"
#include "support/engine/ui.h"
#include "support/framework/services_run.h"
#include "support/framework/tester_section.h"

namespace sw::Halvex {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(GameServices, RemembersAManualSignInAndTheAchievementSteps) {
    const auto start = [] {
        // With this switch the first launch is not signed in until LogIn is called. Later launches
        // use it too, yet they are signed in from the start, which shows that the manual sign-in
        // was remembered.
        SetSwitch("game_services prompt");
        StartServices();
        return Core::GetService<AndroidGameServicesService>();
    };
    Launch([&] {
        const Ref games = start();
        EXPECT_FALSE(games->IsLoggedIn());
        // A text of its own tells an empty answer from no answer. Signed out, the callback comes
        // at once, without settling.
        std::string code = "unanswered";
        games->RequestServerSideAccess(true, [&](std::string given) { code = given; });
        EXPECT_EQ(code, "");

        games->LogIn();
        SettleServices();
        games->RequestServerSideAccess(true, [&](std::string given) { code = given; });
        // Progress is sent in whole steps, 42.7 as 42, and the unknown name after it sends
        // nothing.
        games->ReportAchievement("First spin", 42.7f);
        games->ReportAchievement("Unheard of", 100);
        SettleServices();
        EXPECT_THAT(code, testing::StartsWith(games->PlayerID() + "."));
        EXPECT_THAT(TheJournal().CallLines("gameServices", "incrementAchievement"),
                    ElementsAre("gameServices.incrementAchievement achievement_first_spin 42"));
    });
    // The first launch left 42 steps. The second finds the achievement open and adds 58, making
    // 100, so the third finds it reached.
    for (const bool reached : {false, true}) {
        Launch([&] {
            const Ref games = start();
            EXPECT_TRUE(games->IsLoggedIn());
            EXPECT_EQ(games->IsAchievementReached("achievement_first_spin"), reached);
            games->ReportAchievement("First spin", 58);
        });
    }
}

TEST(FacebookService, StartsOnceOnRequestAndKeepsTokensOutOfTheLoginText) {
    StartServices(R"({"facebook": {"initializeAutomatically": false}})");
    Ref facebook = Core::GetService<IFacebookService>();
    // Before the SDK is initialized an invite does nothing: it neither calls back nor starts the
    // SDK.
    facebook->Invite("too early", [](const auto&) { ADD_FAILURE(); });
    EXPECT_FALSE(facebook->IsSdkInitialized());
    facebook->InitializeSdk();
    facebook->InitializeSdk();
    SettleServices();
    EXPECT_EQ(TheJournal().Calls("facebook", "init").size(), 1u);

    // The SDK keeps its callbacks when the service is replaced.
    RestartServices();
    // The restart replaces the service, so the old reference must not be used for the login.
    facebook = Core::GetService<IFacebookService>();
    std::vector<std::string> steps;
    // Both view events must come before the login result, so the game is uncovered by the time the
    // callback runs.
    facebook->viewWillShow.Subscribe([&] { steps.emplace_back("covered"); });
    facebook->viewClosed.Subscribe([&] { steps.emplace_back("uncovered"); });
    facebook->FacebookLogin({FacebookLoginPermissions::email}, [&](Facebook::ILoginResult& result) {
        steps.emplace_back(result.isLoggedIn ? "logged in" : "refused");
        EXPECT_THAT(result.ToString(), HasSubstr(result.userId));
        EXPECT_THAT(result.ToString(), Not(HasSubstr(result.accessTokenString)));
        EXPECT_THAT(result.ToString(), Not(HasSubstr(result.authenticationTokenString)));
    });
    SettleServices();
    EXPECT_THAT(steps, ElementsAre("covered", "uncovered", "logged in"));
}

TEST(ApplicationMetadata, LinksFollowTheDeviceLanguageAndKeepTheirQuery) {
    StartEngine();
    // Set before the services start, which pick the language up then.
    Device::Facts().locale = {"de", "AT"};
    StartServices(R"({"core_applicationMetadata": {"privacyPolicyUrl": "https://a.test/p#top", "localizedUrls": [
        {"isoLanguageCode": "DE", "privacyPolicyUrl": "https://a.test/p?l=de", "termsOfServiceUrl": "https://a.test/agb"}]}})");
    const Ref metadata = Core::GetService<IApplicationMetadataService>();
    // The code "DE" matches the device's "de" regardless of case. This address already has a
    // query, so the layout is added with an ampersand.
    EXPECT_EQ(metadata->GetPrivacyPolicyUrl(true), "https://a.test/p?l=de&layout=mobile");
    EXPECT_EQ(metadata->GetTermsOfServiceUrl(), "https://a.test/agb");

    Device::Facts().locale = {"fr", ""};
    // Reads the device facts again, so the metadata follows the new language without a restart.
    SystemLocaleProvider::Initialize();
    EXPECT_EQ(SystemLocaleProvider::cultureInfo.name, "fr");
    // No entry exists for French, so the general address is used, and the query goes in before the
    // fragment.
    EXPECT_EQ(metadata->GetPrivacyPolicyUrl(true), "https://a.test/p?layout=mobile#top");
}

TEST(ServiceSections, TheirButtonsReachTheSdks) {
    StartSandbox();
    const auto section = ShowSection();
    StartServices();
    FirebaseSDKFoldout().FillContent(*section);
    FirebaseCrashlyticsFoldout().FillContent(*section);
    FirebaseRemoteConfigFoldout().FillContent(*section);
    FacebookFoldout().FillContent(*section);
    ApplicationMetadataFoldout().FillContent(*section);
    // Forgets calls made while starting and filling, leaving those of the buttons.
    TheJournal().Clear();
    // Five taps lead to four calls: Events makes none itself, and is pressed ahead of Send test
    // event.
    for (const char* label : {"Test Event", "Crash", "Fetch Remote Config", "Events", "Send test event"}) Tap(label);
    EXPECT_THAT(TheJournal().CallLines(), ElementsAre("analytics.logEvent testEvent keyA=1 keyB=val2 keyC=15",
                                                      "crashes.crash This is a test crash, ignore.",
                                                      "remoteConfig.fetch", "facebook.logAppEvent Test event"));
    EXPECT_TRUE(IsShown("StoreApplicationIdentifier: com.halvex.sparkwheel"));
}

TEST(ServiceSections, GameServicesListsAchievementsOnceSignedIn) {
    StartSandbox();
    const auto section = ShowSection();
    // Manual authentication keeps the player signed out until LogIn below.
    StartServices(R"({"GameServices": {"manualAuthentication": true}})");
    GameServicesFoldout foldout;
    foldout.FillContent(*section);
    Tap("Achievements");
    EXPECT_FALSE(IsShown("Set 100"));

    Core::GetService<IGameServicesService>()->LogIn();
    SettleServices();
    // The foldout was filled before the sign-in, yet shows the achievements without being filled
    // again.
    EXPECT_TRUE(IsShown("First spin Reached: False"));
    Tap("Set 100");
    SettleServices();
    // The new state is looked for after this tap, once the report has settled.
    Tap("ShowAchievements");
    EXPECT_TRUE(IsShown("First spin Reached: True"));
}

}  // namespace
}  // namespace sw::Halvex

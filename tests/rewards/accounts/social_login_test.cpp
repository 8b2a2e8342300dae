/*
 * Plays the social login from a guest's side, through the login window, a simulated browser page
 * and the dialog that tells the outcome. Switches set the region, the sats and the fault before
 * the step that they are to affect; afterwards the tests compare the token, the user, the balance
 * and the journal of requests. What one Launch leaves stored is there in the next, which is how an
 * interrupted login gets resumed. A few tests call the login code directly, and the last searches
 * the game's files for secrets.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/files.h"
#include "base/json_record.h"
#include "rewards/accounts/login/third_web_api.h"
#include "rewards/accounts/login/ui_universal_login.h"
#include "rewards/accounts/login/universal_login_provider.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/util/encryption.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::IsEmpty;

// A failed ASSERT returns from this helper alone, and the test that called it goes on. It also
// needs a void function, which is why CloseDialog uses EXPECT.
void TapWhenShown(std::string_view target) {
    ASSERT_TRUE(RunUntil([&] { return CanTap(target); })) << target << " is not in:\n" << ScreenText();
    Tap(target);
}

void OpenBrowserLogin() {
    TindraWeb3Settings::LoginProvider().PromptFullLogin();
    TapWhenShown("LoginGoogle");
    ASSERT_TRUE(RunUntil([] { return CanTap("BrowserSignIn"); }));
}

/// Waits for the dialog, closes it, and gives its message.
std::string CloseDialog() {
    EXPECT_TRUE(RunUntil([] { return CanTap("OK"); })) << ScreenText();
    Frames(3);
    // Read before the tap, which closes the dialog and takes the text away.
    const std::string message = ShownText("DialogMessage");
    Tap("OK");
    EXPECT_FALSE(Find<ProcessingWindow>("ProcessingWindow").IsShown());
    return message;
}

bool IsMember() {
    // Not forced, so a recently stored user may answer. With no user at all, value() throws, so a
    // lost sign-in fails the test and does not pass for a guest.
    return !Await(TindraWeb3Settings::LoginProvider().GetCurrentUser(false)).value().IsGuest();
}

// Ends the run while the browser page still waits for an answer, so that the next Launch finds a
// login to resume. The 50 sats mark the guest's account, to show later whether the same one was
// kept.
void QuitDuringBrowserLogin(std::string_view region) {
    Launch([&] {
        SetSwitch(region);
        SignInGuest();
        SetSwitch("grant 50 sats");
        OpenBrowserLogin();
    });
}

TEST(SocialLogin, AGuestBecomesAMemberAndKeepsTheSats) {
    const User guest = SignInGuest();
    SetSwitch("grant 50 sats");
    OpenBrowserLogin();
    Find<UIUniversalLogin>("LoginWindow").LoginGoogle();
    Tap("BrowserSignIn");

    EXPECT_EQ(CloseDialog(), "Login Success");
    EXPECT_TRUE(UINavBar::IsVisible());
    EXPECT_FALSE(IsShown("LoginGoogle"));
    EXPECT_TRUE(IsMember());
    EXPECT_EQ(UniversalLoginProvider::CurrentUser()->id, guest.id);
    EXPECT_EQ(SatsOnServer(), 50);
    // One request made the guest and one the member. The extra LoginGoogle call, made while the
    // first login was waiting, must not add a third.
    EXPECT_EQ(TheJournal().Requests("/api/web3/login").size(), 2u);
    EXPECT_FALSE(ThirdWebAPI::LastVerifier());
}

TEST(SocialLogin, EveryFailureIsToldAndLeavesTheGuestSignedIn) {
    SignInGuest();
    const std::string token = UserAPI::AccessToken();
    const struct {
        const char* fault;
        // Null where the login fails before the browser page can be answered.
        const char* browserButton;
        const char* error;
    } cases[] = {
        {"fail status 500 path /users/code", nullptr, "Verifier creation failed"},
        {"browser off", nullptr, "The browser could not be opened"},
        {"fail off", "BrowserCancel", ""},
        {"wallet none", "BrowserSignIn", "Wallet not found"},
        {"wallet error", "BrowserSignIn", "The wallet service failed in the sandbox."},
        {"fail status 500 path /auth/payload", "BrowserSignIn", "Auth with thirdweb failed"},
        {"fail refuse path /auth/login", "BrowserSignIn", "Auth with thirdweb failed"},
        {"fail refuse path /web3/login", "BrowserSignIn", ""},
    };
    TindraWeb3Settings::LoginProvider().PromptFullLogin();
    for (const auto& [fault, browserButton, error] : cases) {
        SCOPED_TRACE(fault);
        // The fault goes last, since the resets before it would undo it. They also clear what the
        // row before set, as the login window stays open through all the rows.
        for (const char* line : {"fail off", "browser on", "wallet ok", fault}) SetSwitch(line);
        TapWhenShown("LoginGoogle");
        if (browserButton) TapWhenShown(browserButton);
        EXPECT_EQ(CloseDialog(), std::string("Login Failed:\n") + error);
        EXPECT_EQ(UserAPI::AccessToken(), token);
        Seconds(3);
    }
    EXPECT_EQ(TakeErrors("The wallet service failed"), 1);

    // Drops the requests of the rows above, so that any login request found below comes from
    // continuing as guest.
    TheJournal().Clear();
    Tap("ContinueAsGuest");
    Seconds(1);
    EXPECT_EQ(ScreenText(), "");
    EXPECT_THAT(TheJournal().RequestLines("login"), IsEmpty());
}

// The browser's page is turned down, and says so to the game: the player is not kept waiting for the code to expire.
TEST(SocialLogin, ARefusedBrowserLoginEndsTheWaitAtOnce) {
    SignInGuest();
    const std::string token = UserAPI::AccessToken();
    OpenBrowserLogin();
    // Fails one request only; the check on pending faults below shows that it was used up.
    SetSwitch("fail refuse path /game-login nth 1");
    Tap("BrowserSignIn");
    const double start = Clock::GameTime();
    EXPECT_EQ(CloseDialog(), "Login Failed:\n");
    EXPECT_LT(Clock::GameTime() - start, 5);
    EXPECT_FALSE(StartSandbox().faults.Pending());
    EXPECT_EQ(UserAPI::AccessToken(), token);
    EXPECT_FALSE(IsMember());
    EXPECT_FALSE(CanTap("BrowserSignIn"));
}

class InterruptedLogin : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Regions, InterruptedLogin, testing::Values("region supported", "region unsupported"));

TEST_P(InterruptedLogin, IsFinishedAfterARestart) {
    QuitDuringBrowserLogin(GetParam());
    Launch([] {
        SetSwitch(GetParam());
        // SignInGuest would not do here: the page left open and the question whether to resume
        // have to be answered before the sign-in can end.
        LoadAccounts();
        TapWhenShown("BrowserSignIn");
        TapWhenShown("Yes");
        EXPECT_EQ(CloseDialog(), "Login Success");
        EXPECT_TRUE(IsMember());
        EXPECT_EQ(SatsOnServer(), 50);
    });
}

TEST(SocialLogin, ARefusedOrDeclinedResumptionGoesOnAsTheGuest) {
    for (const bool resumes : {true, false}) {
        QuitDuringBrowserLogin("region unsupported");
        Launch([&] {
            SetSwitch("region unsupported");
            SetSwitch("fail status 401 path /web3/login");
            LoadAccounts();
            TapWhenShown("BrowserSignIn");
            TapWhenShown(resumes ? "Yes" : "No");
            EXPECT_TRUE(AwaitSignIn().IsGuest());
            if (resumes) EXPECT_EQ(CloseDialog(), "Login Failed:\n");
            EXPECT_EQ(ScreenText(), "");
            // Refused or declined, the login is forgotten, so the player is not asked again at the
            // next start. The single account on the server shows that the guest was not replaced.
            EXPECT_FALSE(ThirdWebAPI::LastVerifier());
            EXPECT_EQ(TheServers().accounts.UserCount(), 1);
        });
    }
}

TEST(SocialLogin, ThePollOutlastsFailedRequestsAndEndsWithTheCode) {
    SignInGuest();
    SetSwitch("fail status 500 path /verify");
    const Task<TokenResult> login =
        ThirdWebManager::StartSocialLogin({"code", DateTime::UtcNow().AddSeconds(2.5).ToString("s")});
    EXPECT_FALSE(Await(login).ok);
    // The code runs out after 2.5 seconds. Three or more requests show that a 500 does not end the
    // poll, four at most that the expiry does; the range leaves room for timing.
    EXPECT_THAT(TheJournal().Requests("/verify").size(), testing::AllOf(testing::Ge(3u), testing::Le(4u)));
}

TEST(SocialLogin, ALateAnswerAboutTheAccountBeforeIsNotStored) {
    SignInGuest();
    SetSwitch("fail delay 2 path /me? nth 1");
    const auto fetch = TindraWeb3Settings::LoginProvider().GetCurrentUser(true);
    // Halfway through the delay of 2 seconds, so the token changes while the answer about the
    // guest is still on its way. The fetch must then give the new token's user.
    Seconds(1);
    UserAPI::SetAccessToken(NewUserToken("GOOGLE"));
    EXPECT_FALSE(Await(fetch).value().IsGuest());
    EXPECT_TRUE(IsMember());
}

TEST(SocialLogin, DamagedStoredValuesCountAsAbsent) {
    StartAccounts();
    ThirdWebAPI::SetLastVerifier(CodeResponse{"code", "some day"});
    Encryption::SetString("User.CurrentUser", "{\"id\":");
    EXPECT_FALSE(UniversalLoginProvider::CurrentUser());
    SignInGuest();
    EXPECT_EQ(ScreenText(), "");
}

TEST(SocialLogin, TheSignedMessageLeavesOutOnlyTheOptionalLines) {
    EXPECT_EQ(ThirdWebAPI::CreateLoginMessage({.address = "0x1", .nonce = "n", .uri = ""}),
              " wants you to sign in with your Ethereum account:\n0x1\n\n\n\n"
              "Version: \nChain ID: \nNonce: n\nIssued At: \nExpiration Time: ");
}

TEST(Secrets, NeitherTheLogNorTheGamesFilesHoldOne) {
    // Beside the data folder, not in it: the search below reads that folder and would find its own
    // list.
    const auto secretsFile = DataFolder().parent_path() / "secrets";
    Launch([&] {
        StartAccounts().debugMode = true;
        LoadAccounts();
        ZBD::ZBDController::Instance()->debug = true;
        ZBD::ZBDController::Instance()->SetUserId("customer");
        std::vector secrets{AwaitSignIn().zbdRewardId, UserAPI::AccessToken()};
        const Json signUp = ParseJson(TheJournal().Requests("/signup").at(0).body);
        for (const char* name : {"requestId", "userInput", "sealedResults"}) secrets.push_back(signUp[name]);
        secrets.push_back(signUp["hardwareKeyData"]["attestation"]);
        Await(ZBD::ZBDController::Instance()->SendRewardAsync(3));

        OpenBrowserLogin();
        // Taken while the login is still open, because a successful one clears the stored
        // verifier.
        secrets.push_back(ThirdWebAPI::LastVerifier()->code);
        Tap("BrowserSignIn");
        CloseDialog();
        secrets.push_back(UserAPI::AccessToken());
        secrets.push_back(ParseJson(TheJournal().Requests("/wallet/connect").at(0).body)["payload"]["token"]);
        // A verifier that stays stored.
        secrets.push_back(Await(ThirdWebAPI::CreateVerifier())->code);

        // Shows that the logging under test took place; a silent log would pass the search for
        // nothing.
        EXPECT_GT(CountLogged("ZBD: loading url"), 0);
        EXPECT_GT(CountLogged("[RequestHandler] POST"), 0);
        WriteFileAtomically(secretsFile, ToJsonText(secrets));
    });

    std::string everything;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder())) {
        const bool isOutsideWorld = *entry.path().lexically_relative(DataFolder()).begin() == "sandbox";
        if (entry.is_regular_file() && !isOutsideWorld) everything += ReadFile(entry.path());
    }
    ASSERT_THAT(everything, HasSubstr("ZBD: sign up success:"));
    ASSERT_THAT(everything, HasSubstr("zbdCustomUserId"));
    const auto secrets = FromJsonText<std::vector<std::string>>(ReadFile(secretsFile));
    // Names a secret by its index, so that a failure does not print it.
    for (std::size_t i = 0; i < secrets.size(); ++i) EXPECT_FALSE(everything.contains(secrets[i])) << "secret " << i;
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

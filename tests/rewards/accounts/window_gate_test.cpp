#include "engine/scene/scene.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "support/rewards/accounts/wallet_run.h"

// The windows' gate on the real login provider, whose user comes from the platform.
namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

// The provider keeps the user it fetched for this long.
constexpr double userCacheSeconds = 30;

AnyWindow& WindowIn(std::string_view object) {
    return *Find(object).GetComponent<AnyWindow>();
}

TEST(WindowGate, WaitsForTheStartUpAndSendsGuestsToTheLogin) {
    LoadAccounts(R"(<Include file="rewards/wallet"/>)",
                 R"(<Object name="Profiles"><PlayerProfileManager defaultAvatar="art/avatars/default"/></Object>)");
    AnyWindow& profile = WindowIn("ProfileWindow");
    profile.ShowInstant();
    Frames();
    EXPECT_EQ(ShownText("ToastText"), "Still initializing...");

    AwaitSignIn();
    profile.Show();
    Seconds(1);
    EXPECT_FALSE(profile.IsShown());
    ASSERT_TRUE(CanTap("Continue as guest")) << ScreenText();

    // Without a home window, a login ends on the bar's first window rather than on the bar alone.
    Tap("LoginGoogle");
    ASSERT_TRUE(RunUntil([] { return CanTap("BrowserSignIn"); }));
    Tap("BrowserSignIn");
    ASSERT_TRUE(RunUntil([] { return CanTap("OK"); })) << ScreenText();
    Tap("OK");
    Seconds(1);
    EXPECT_TRUE(UINavBar::IsVisible());
    EXPECT_TRUE(WindowIn("WalletWindow").IsShown());
    EXPECT_FALSE(profile.IsShown() || CanTap("Continue as guest"));
}

TEST(WindowGate, AHideOvertakesAShowThatWaitsForASlowUser) {
    StartWallet(WalletPlayer::Member);
    Seconds(userCacheSeconds + 1);
    SetSwitch("fail delay 5 path /me?");
    auto& processing = Find<ProcessingWindow>("ProcessingWindow");
    processing.ShowInstant();
    processing.Hide();
    Seconds(7);
    EXPECT_FALSE(processing.IsShown());
    EXPECT_FALSE(TheJournal().Requests("/me?").empty());

    SetSwitch("fail off");
    TapAndWait("Rewards");
    AnyWindow& wallet = WindowIn("WalletWindow");
    ASSERT_TRUE(wallet.IsShown());
    Find<DialogWindow>("DialogWindow").Show("Error", "The exchange failed.");
    Seconds(1);
    Tap("OK");
    Seconds(1);
    EXPECT_FALSE(Find<DialogWindow>("DialogWindow").IsShown());
    EXPECT_TRUE(wallet.IsShown());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

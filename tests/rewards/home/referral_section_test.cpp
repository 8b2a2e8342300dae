/*
 * Drives the referral section of a member's profile window and checks the texts, colours and
 * places it shows, together with the requests that reach the server. A test opens the profile,
 * scrolls down where the code field is needed, then types codes and sends them with Enter. Time is
 * let pass between the steps, since answers, dialogs and the renewed set-up come later than the
 * tap that causes them. One test skips the server's record and hands its own records to the
 * section, and the last makes the generation of a code fail.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "rewards/accounts/profile/player_profile_window.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_ui_section_manager.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/wallet_run.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

/// A member, since guests have no profile window, with the referral section put into it.
void OpenProfile() {
    StartHome();
    StartWallet(WalletPlayer::Member, R"(<Include file="rewards/home/profile_referrals"/>)",
                R"(<Include file="rewards/home"/>)");
    TapAndWait("Rewards");
    TapAndWait("OpenProfile");
    Seconds(1);
}

/// The section lies below the profile.
void ScrollDown() {
    // Position 0 is the bottom end of the scroll range, so the lowest part of the body comes into
    // view.
    Find("ProfileWindow").FindDescendant("Body")->GetComponent<ScrollView>()->SetNormalizedPosition(0);
    Seconds(0.5);
}

// Enter is what sends the code. The second of waiting lets the answer and its dialog arrive, so a
// caller can read the dialog at once and has to close it before it goes on with the section.
void Submit(std::string code) {
    FillIn("Input", std::move(code));
    PressKey(Key::Enter);
    Seconds(1);
}

// The steps build on one another: the field, the mark and the running count of apply requests
// carry over from one submission to the next, so their order matters.
TEST(ReferralUISectionManager, ShowsTheWayToInvitingAndTakesAFriendsCode) {
    OpenProfile();
    EXPECT_TRUE(IsShown("ProfileEligibility"));
    EXPECT_FALSE(IsShown("ProfileInvite"));
    // A new member has earned nothing, so the whole mark is still missing: 10 - 0 = 10 in the
    // sentence below.
    EXPECT_EQ(ShownText("ProfileProgressLabel"), "0 / 10");
    EXPECT_EQ(ShownText("ProfileProgressInfo"),
              "You'll be able to invite friends once you'll have earned at least 10 satoshis. Only 10 more to go!");
    ScrollDown();
    EXPECT_EQ(ShownText("ProfileReceivedHeader"), "Received a code?");
    EXPECT_TRUE(IsShown("ProfileNoReferrals"));
    EXPECT_FALSE(IsShown("ProfileRewards"));

    Submit("");
    EXPECT_EQ(ShownText("DialogTitle"), "Incorrect code");
    Tap("OK");
    // Measured before WRONG is sent, so that the comparison below catches a mark that shifts or
    // narrows the field.
    const Rect field = Find("ProfileCodeField").FindDescendant("Input")->GetComponent<UiRect>()->ScreenRect();
    Submit("WRONG");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to add code");
    EXPECT_EQ(Find<Image>("ProfileTick").color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(Find<Text>("ProfileTickGlyph").GetText(), "<icon=close>");
    Tap("OK");
    // The mark lies inside the field, level with its middle, and takes none of its width.
    const Rect mark = Find<UiRect>("ProfileTick").ScreenRect();
    EXPECT_EQ(Find("ProfileCodeField").FindDescendant("Input")->GetComponent<UiRect>()->ScreenRect(), field);
    EXPECT_NEAR(mark.Center().y, field.Center().y, 1);
    EXPECT_GE(mark.min.x, field.min.x);
    EXPECT_LE(mark.max.x, field.max.x);

    Submit("FRIEND01");
    EXPECT_EQ(ShownText("DialogMessage"), "Referral code added successfully!");
    Tap("OK");
    Seconds(1);
    // The set-up that follows a success hides the tick: it shows again afterwards.
    EXPECT_TRUE(IsShown("ProfileTick"));
    EXPECT_EQ(Find<Image>("ProfileTick").color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(Find<Text>("ProfileTickGlyph").GetText(), "<icon=check>");
    EXPECT_EQ(ShownText("ProfileReceivedHeader"), "Referral linked!");
    EXPECT_EQ(ShownText("ProfileReceivedDescription"), "Your referrer is Sandbox Friend");
    Screenshot(ShotPath("profile_referrals"));
    // Two requests for three submissions: WRONG and FRIEND01 were sent, while the empty code was
    // refused without asking the server.
    EXPECT_EQ(TheJournal().Requests("/referral/apply").size(), 2u);

    // A code generated in the same display wires the field once more; a submission still applies once.
    Find<ReferralUISectionManager>("ProfileReferrals").CopyCode();
    Seconds(1);
    Submit("WRONG");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to add code");
    // One more than before, 2 + 1 = 3. Had the second wiring left two handlers on the field, WRONG
    // would have gone out twice and the count would be 4.
    EXPECT_EQ(TheJournal().Requests("/referral/apply").size(), 3u);
}

TEST(ReferralUISectionManager, ShowsProgressAsTheServerReportsIt) {
    OpenProfile();
    ReferralUISectionManager& section = Find<ReferralUISectionManager>("ProfileReferrals");
    struct Case {
        int total;
        int required;
        // The expected share of the mark, held between 0 and 1: 150 / 100 is cut to 1 and 25 / 100
        // gives 0.25. A mark of 0 gives an empty bar instead of a division by zero.
        float bar;
        const char* label;
        // Only the tail of the sentence depends on the numbers. What is missing is required less
        // total, with its sign kept: 100 - 150 = -50.
        const char* info;
    };
    // A server may still call a player past the mark not eligible.
    for (const Case& test : {Case{150, 100, 1, "150 / 100", "at least 100 satoshis. Only -50 more to go!"},
                             Case{25, 100, 0.25f, "25 / 100", "at least 100 satoshis. Only 75 more to go!"},
                             Case{5, 0, 0, "5 / 0", "at least 0 satoshis. Only -5 more to go!"}}) {
        // The widgets are read right after this call with no wait, so the set-up has to be
        // complete when it returns.
        section.EnableUnknownSetup(
            ReferralEligibilityData{.totalSatsEarned = test.total, .requiredSats = test.required});
        EXPECT_FLOAT_EQ(Find<Slider>("ProfileProgress").Value(), test.bar) << test.label;
        EXPECT_EQ(Find<Text>("ProfileProgressLabel").GetText(), test.label);
        EXPECT_THAT(Find<Text>("ProfileProgressInfo").GetText(), testing::EndsWith(test.info)) << test.label;
        EXPECT_TRUE(Find("ProfileEligibility").IsActiveSelf());
        EXPECT_FALSE(Find("ProfileInvite").IsActiveSelf());
    }
    // Without a record, no area at all.
    section.EnableUnknownSetup(std::nullopt);
    for (const char* area : {"ProfileEligibility", "ProfileInvite", "ProfileReceived", "ProfileReferralList"}) {
        EXPECT_FALSE(Find(area).IsActiveSelf()) << area;
    }
    // The section's root stays active; just the four areas inside it are switched off.
    EXPECT_TRUE(Find("ProfileReferrals").IsActiveSelf());
}

TEST(ReferralUISectionManager, AFailedGenerationAlwaysSaysSo) {
    OpenProfile();
    // 12 is past the mark of 10, so the next record fetched makes the player eligible and swaps
    // the progress area for the invitation.
    ReferralManager::Instance()->DebugAddSatsToAccountAndRefereeAccount(12);
    // Past the referral cache's life.
    Seconds(31);
    WindowManager::Instance()->GetWindow<PlayerProfileWindow>()->HideInstant();
    WindowManager::Instance()->GetWindow<PlayerProfileWindow>()->ShowInstant();
    Seconds(1.5);
    // An assertion that ends the test, as the code read below means nothing unless the invitation
    // is on show.
    ASSERT_TRUE(IsShown("ProfileInvite"));
    EXPECT_FALSE(IsShown("ProfileEligibility"));
    const std::string code = ShownText("ProfileInviteCode");
    EXPECT_THAT(code, testing::MatchesRegex("[0-9A-Z]{8}"));
    Tap("ProfileCopy");
    EXPECT_EQ(Input::ClipboardText(), code);
    EXPECT_EQ(ShownText("TooltipText"), "Copied!");

    // With the label emptied there is nothing to copy, so the tap asks for a new code, which the
    // switch below makes fail. The tooltip answers at once and the dialog follows with the
    // server's answer; the clipboard must keep the code copied earlier.
    Find<Text>("ProfileInviteCode").SetText("");
    SetSwitch("fail status 500 path /referral/generate");
    Tap("ProfileCopy");
    EXPECT_EQ(ShownText("TooltipText"), "Nothing to copy");
    Seconds(1);
    EXPECT_EQ(ShownText("DialogTitle"), "Error");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to generate code");
    EXPECT_EQ(Input::ClipboardText(), code);
    TakeErrors("referral/generate");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

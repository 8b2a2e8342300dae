/*
 * Drives the referral window, the loading panel and the referral reward row through the home
 * scene, and checks what the player sees against what the sandbox servers hold. The window tests
 * sign in a guest, write or delete rows directly in the server's database, open the window, let
 * time pass and then read texts, colours and rows by object name. The loading test runs an empty
 * job through the request queue and also raises the queue's two events by hand. The row tests fill
 * a reward row on a small canvas of their own, without the window.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/core/api/user_api.h"
#include "rewards/core/network/api_request_queue.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/ui_nav_bar.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_system_api.h"
#include "rewards/home/referral/ui_referral_reward.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ElementsAre;

/// The ids of the players whom the sandbox's seeded friend referred.
std::vector<std::string> FriendsReferrals() {
    // The token is issued for the friend on the server's side, so the list is asked for as the
    // other player. That makes it a check of the referral that does not depend on what the window
    // shows.
    const std::string token = TheServers().accounts.IssueToken("sandbox-friend");
    const auto response = Await(RequestHandler::DoGet<GetUserReferralsResponse>(
        ReferralSystemAPI::UrlOf("api/web3/referral/referrals?"), BearerHeaders(token), true));
    std::vector<std::string> ids;
    for (const UserReferralData& referral : response.data.value().data.value()) ids.push_back(referral.id);
    return ids;
}

// Types the code and confirms it with Enter, then waits a second so that the dialog is up when the
// caller reads it. An empty code presses Enter just the same, which AnEmptyCodeIsNotSent relies
// on.
void Submit(std::string code) {
    FillIn("Input", std::move(code));
    PressKey(Key::Enter);
    Seconds(1);
}

// Sends a wrong code before a good one, so it also shows that a refusal leaves the input usable
// and that a red tick can still turn green.
TEST(ReferralWindow, AppliesAReceivedCodeSoonAfterTheLaunch) {
    const User player = SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    // MatchesRegex has to match the whole text, so a code that is too long or still empty fails
    // here.
    EXPECT_THAT(ShownText("InviteCode"), testing::MatchesRegex("[0-9A-Z]{8}"));
    EXPECT_EQ(ShownText("ReceivedHeader"), "Received a code?");

    Submit("WRONG");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to add code");
    EXPECT_EQ(Find<Image>("Tick").color, (Color{1, 0, 0, 1}));
    Tap("OK");

    Submit("FRIEND01");
    EXPECT_EQ(ShownText("DialogMessage"), "Referral code added successfully!");
    Tap("OK");
    // A success makes the window load its data again, so the tick, the header and the referrer's
    // name are read a second after the dialog is closed.
    Seconds(1);
    EXPECT_EQ(Find<Image>("Tick").color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(ShownText("ReceivedHeader"), "Referral linked!");
    EXPECT_EQ(ShownText("ReceivedDescription"), "Your referrer is Sandbox Friend");
    EXPECT_THAT(FriendsReferrals(), ElementsAre(player.id));
    // Both submissions reached the server, the refused WRONG and the accepted FRIEND01. The
    // refusal above therefore came from the server and not from a check in the window.
    EXPECT_EQ(TheJournal().Requests("/referral/apply").size(), 2u);
}

// The rewards area shows while there are referrals or rewards, whichever answer comes last.
TEST(ReferralWindow, ShowsTheRewardsAreaForReferralsWithoutRewards) {
    const User player = SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    // A new token stands for a second user, while the player stays signed in. The row below names
    // that user as the referred one and the player as the referrer, and no reward is written.
    const std::string friendId = TheServers().accounts.UserOfToken(NewUserToken());
    TheServers().db.Run("INSERT INTO referrals(user, referrer, createdAt) VALUES(?, ?, '2026-01-01T00:00:00Z')",
                        friendId, player.id);
    // Past the cache's freshness: the referrals and then the rewards are asked for, and the rewards answer last.
    Seconds(31);
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    Seconds(1);
    // The single request shows that the rewards were asked for in this test, so the area is
    // visible because of the referral and not because the empty rewards answer is missing.
    EXPECT_EQ(TheJournal().Requests("/referral/rewards").size(), 1u);
    EXPECT_TRUE(IsShown("Referrals"));
    EXPECT_TRUE(IsShown("Rewards"));

    // Without either, it is hidden.
    TheServers().db.Run("DELETE FROM referrals");
    // The window has to be closed and the cache has to go stale again before the next opening.
    // Otherwise the list from before the deletion could still be shown.
    WindowManager::Instance()->HideAllWindows();
    Seconds(31);
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(2);
    EXPECT_FALSE(IsShown("Referrals"));
    EXPECT_FALSE(IsShown("Rewards"));
}

// The journal is what decides this test: a refusal by the server would open a dialog as well, but
// it would leave a request to /referral/apply behind.
TEST(ReferralWindow, AnEmptyCodeIsNotSent) {
    SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    Submit("");
    EXPECT_EQ(ShownText("DialogTitle"), "Incorrect code");
    EXPECT_TRUE(TheJournal().Requests("/referral/apply").empty());
}

constexpr auto referralWindow = R"(<Include file="rewards/home/referral"/>)";

// Leaves the intro to the caller, because the tests tap IntroSkip after the first opening and not
// after later ones.
void ShowReferrals() {
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
}

/// The names on the shown rows under `list`, and how many rows there are in all.
std::pair<std::vector<std::string>, std::size_t> RowsOf(std::string_view list) {
    std::vector<std::string> shown;
    const auto rows = Find(list).Children();
    for (const Ref<SceneObject>& row : rows) {
        // Hidden rows give no text but still count in rows.size(). Three texts with a size of 5
        // mean that two rows are hidden and still exist.
        if (!row->IsActiveSelf()) continue;
        shown.push_back(row->FindDescendant("RowName")->GetComponent<Text>()->GetText() + " " +
                        row->FindDescendant("RowAmount")->GetComponent<Text>()->GetText());
    }
    return {shown, rows.size()};
}

TEST(ReferralWindow, CopiesTheCodeAndTakesOneCodeHoweverOftenItOpened) {
    SignInHomeGuest(referralWindow);
    ShowReferrals();
    Tap("IntroSkip");
    // With the opening above this makes three. If each opening added another handler to the input,
    // one Enter would send the code several times and the count of two requests at the end would
    // fail.
    for (int again = 0; again < 2; ++again) {
        WindowManager::Instance()->HideAllWindows();
        Seconds(0.5);
        ShowReferrals();
    }
    const std::string code = ShownText("InviteCode");
    ASSERT_THAT(code, testing::MatchesRegex("[0-9A-Z]{8}"));
    Tap("Copy");
    EXPECT_EQ(Input::ClipboardText(), code);
    EXPECT_EQ(ShownText("DialogTitle"), "Success");
    EXPECT_EQ(ShownText("DialogMessage"), "Code copied to clipboard!");
    Tap("OK");

    Submit("FRIEND01");
    EXPECT_EQ(ShownText("DialogMessage"), "Referral code added successfully!");
    Tap("OK");
    Seconds(1);
    // The reload after the success fills the code again.
    EXPECT_EQ(ShownText("InviteCode"), code);
    // A further code still goes to the server after one was accepted. Together with FRIEND01 that
    // makes two requests, one for each Submit.
    Submit("WRONG");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to add code");
    EXPECT_EQ(TheJournal().Requests("/referral/apply").size(), 2u);
}

TEST(ReferralWindow, ListsReferralsAndRewardsReusingItsRows) {
    const User player = SignInHomeGuest(referralWindow);
    std::vector<std::string> friends;
    // The users are named in the order in which they are inserted, and share one creation time.
    // The rows are expected in that same order, from Friend 1 to Friend 5.
    for (int i = 0; i < 5; ++i) {
        friends.push_back(TheServers().accounts.UserOfToken(NewUserToken()));
        TheServers().db.Run("UPDATE users SET username = ? WHERE id = ?", "Friend " + std::to_string(i + 1),
                            friends.back());
        TheServers().db.Run("INSERT INTO referrals(user, referrer, createdAt) VALUES(?, ?, '2026-01-01T00:00:00Z')",
                            friends.back(), player.id);
    }
    // Only the first friend has a balance, so the rows show that each takes the amount of its own
    // friend: 12 becomes "12.00 SATS" and the others read "0.00 SATS".
    TheServers().ledger.Grant(friends[0], 12, Sandbox::Currency::Sats, "Test");
    // The parameter ?1 is used in both rows but bound once, so player.id is passed a single time.
    // The amounts 25 and 2.5 cover a whole number and a fraction, shown as 25.00 and 2.50.
    TheServers().db.Run(R"(INSERT INTO referral_rewards(id, user, currencyId, amount, createdAt)
                           VALUES('Reward 1', ?1, '2', 25, '2026-01-01'), ('Reward 2', ?1, '2', 2.5, '2026-01-02'))",
                        player.id);
    Seconds(31);
    ShowReferrals();
    Tap("IntroSkip");
    Seconds(1);
    EXPECT_THAT(RowsOf("ReferralRows").first,
                ElementsAre("Friend 1 12.00 SATS", "Friend 2 0.00 SATS", "Friend 3 0.00 SATS", "Friend 4 0.00 SATS",
                            "Friend 5 0.00 SATS"));
    EXPECT_THAT(RowsOf("RewardRows").first, ElementsAre("Reward 1 25.00 ORV", "Reward 2 2.50 ORV"));
    EXPECT_FALSE(IsShown("NoReferrals"));
    EXPECT_FALSE(IsShown("NoRewards"));

    // Three after five: the two rows left over are hidden, and kept.
    TheServers().db.Run("DELETE FROM referrals WHERE user IN (?, ?)", friends[1], friends[3]);
    TheServers().db.Run("DELETE FROM referral_rewards WHERE id = 'Reward 1'");
    WindowManager::Instance()->HideAllWindows();
    Seconds(31);
    ShowReferrals();
    Seconds(1);
    const auto [referrals, referralRows] = RowsOf("ReferralRows");
    // The deleted friends[1] and friends[3] are Friend 2 and Friend 4, so the remaining names move
    // up into the first rows without a gap.
    EXPECT_THAT(referrals, ElementsAre("Friend 1 12.00 SATS", "Friend 3 0.00 SATS", "Friend 5 0.00 SATS"));
    EXPECT_EQ(referralRows, 5u);
    const auto [rewards, rewardRows] = RowsOf("RewardRows");
    EXPECT_THAT(rewards, ElementsAre("Reward 2 2.50 ORV"));
    EXPECT_EQ(rewardRows, 1u);
}

// The queue's start and finish, with the loading bar that the panel fills in 0.4 s.
TEST(ContentLoading, ShowsWhileASignedInPlayerWithTheBarWaits) {
    // This loads the scene without waiting for a sign-in, so the first part runs with an empty
    // access token. AwaitHomeSignIn below starts the second part.
    LoadHome(referralWindow);
    SceneObject& panel = Find("LoadingPanel");
    // A coroutine that returns at once is enough, because the panel reacts to the queue's start
    // and finish and not to what the job does.
    const auto work = [] { ApiRequestQueue::Enqueue([] -> Task<> { co_return; }); };
    ASSERT_TRUE(UserAPI::AccessToken().empty());
    // Nobody signed in: neither a start nor a finish counts.
    work();
    EXPECT_FALSE(panel.IsActiveSelf());
    // The panel is switched on by hand so that a finish that counted would be seen to switch it
    // off. One second is well past the 0.4 s that the bar needs.
    panel.SetActive(true);
    work();
    Seconds(1);
    EXPECT_TRUE(panel.IsActiveSelf());
    panel.SetActive(false);

    AwaitHomeSignIn();
    ASSERT_FALSE(UINavBar::IsVisible());
    // Without the bar, a start shows nothing, though the finish still ends a loading look.
    work();
    EXPECT_FALSE(panel.IsActiveSelf());
    panel.SetActive(true);
    work();
    Seconds(1);
    EXPECT_FALSE(panel.IsActiveSelf());

    Find("NavBarPanel").SetActive(true);
    ASSERT_TRUE(UINavBar::IsVisible());
    work();
    EXPECT_TRUE(panel.IsActiveSelf());
    // Only a full bar ends it.
    Seconds(0.3);
    EXPECT_TRUE(panel.IsActiveSelf());
    // The first check came at 0.3 s, before the bar was full. This brings the wait to 0.7 s, past
    // the 0.4 s of the fill, so the panel has to be gone.
    Seconds(0.4);
    EXPECT_FALSE(panel.IsActiveSelf());

    // A start while it waits keeps it until the next finish.
    work();
    Seconds(0.1);
    // Raised 0.1 s into the fill and without a finish of its own. Had it been ignored, the second
    // that follows would have been enough to end the panel.
    ApiRequestQueue::onStartProcessingRequests.Raise();
    Seconds(1);
    EXPECT_TRUE(panel.IsActiveSelf());
    ApiRequestQueue::onFinishProcessingRequests.Raise();
    // The bar has had more than a second by now, so the finish hides the panel within a frame and
    // not after another 0.4 s.
    Frames(1);
    EXPECT_FALSE(panel.IsActiveSelf());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK {
namespace {

TEST(UIReferralReward, ShowsAmountsWithTwoDecimalsAndOtherTextsAsTheyAre) {
    StartHome();
    LoadCanvas(R"(<Ui name="Row"><UIReferralReward referrerName="@Name" count="@Count"/>
                    <Ui name="Name"><Text/></Ui><Ui name="Count"><Text/></Ui></Ui>)");
    UIReferralReward& row = Find<UIReferralReward>("Row");
    // A number followed by a unit gets two decimals, and words after the unit are dropped: "4.5
    // ORV coins" gives "4.50 ORV". A text without a unit, without a leading number or without
    // anything in it is shown unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12 SATS", "12.00 SATS"},     {"12.5 SATS", "12.50 SATS"},
        {"4.5 ORV coins", "4.50 ORV"}, {"12", "12"},
        {"many SATS", "many SATS"},    {"", ""}};
    for (const auto& [amount, shown] : cases) {
        row.Initialize("Ann", amount, "");
        EXPECT_EQ(Find<Text>("Count").GetText(), shown) << amount;
    }
    EXPECT_EQ(Find<Text>("Name").GetText(), "Ann");
}

TEST(UIReferralReward, DropsAnAvatarThatComesAfterTheRowWasFilledAgain) {
    SignInHomeGuest();
    const std::string pictures = TindraWeb3Settings::BaseUrl() + "pictures/icons/";
    LoadCanvas(R"(<Ui name="Row"><UIReferralReward avatar="@Avatar" defaultAvatarSprite="art/avatars/default"/>
                    <Ui name="Avatar" size="96 96"><RawImage/></Ui></Ui>)");
    UIReferralReward& row = Find<UIReferralReward>("Row");
    const RawImage& avatar = Find<RawImage>("Avatar");
    // The rule matches Ann's picture and not Bo's, so the two answers arrive in the opposite order
    // of the requests.
    SetSwitch("fail delay 3 path prize_silver_piggy");
    row.Initialize("Ann", "1 SATS", pictures + "prize_silver_piggy.png");
    // Read right after the row was filled, while Ann's picture is still held back, so this is the
    // default picture's texture.
    const Texture* const placeholder = avatar.texture.get();
    Frames(2);
    row.Initialize("Bo", "2 SATS", pictures + "prize_golden_crown.png");
    Seconds(1);
    const Texture* const bos = avatar.texture.get();
    EXPECT_NE(bos, placeholder);
    // Ann's picture arrives now, for a row that shows Bo.
    Seconds(4);
    // Ann's picture was really asked for, and five seconds exceed its delay of three. The
    // unchanged texture therefore comes from dropping a late answer and not from a request that
    // never left.
    EXPECT_EQ(TheJournal().Requests("prize_silver_piggy").size(), 1u);
    EXPECT_EQ(avatar.texture.get(), bos);
}

TEST(UIReferralReward, KeepsItsDefaultPictureUnlessOneArrives) {
    SignInHomeGuest();
    const std::string missing = TindraWeb3Settings::BaseUrl() + "pictures/icons/prize_silver_piggy.png";
    LoadCanvas(R"(<Ui name="Row"><UIReferralReward avatar="@Avatar" defaultAvatarSprite="art/avatars/default"/>
                    <Ui name="Avatar" size="96 96"><RawImage/></Ui></Ui>
                  <Ui name="Bare"><UIReferralReward avatar="@BareAvatar"/>
                    <Ui name="BareAvatar" size="96 96"><RawImage/></Ui></Ui>)");
    SetSwitch("fail status 404 path prize_silver_piggy");
    Find<UIReferralReward>("Row").Initialize("Ann", "1 SATS", missing);
    const Texture* const placeholder = Find<RawImage>("Avatar").texture.get();
    // Without this, two null textures would compare equal below and the test would pass with no
    // picture at all.
    ASSERT_TRUE(placeholder);
    Seconds(1);
    EXPECT_EQ(Find<RawImage>("Avatar").texture.get(), placeholder);
    EXPECT_TRUE(Find("Avatar").IsActiveSelf());
    EXPECT_EQ(TheJournal().Requests("prize_silver_piggy").size(), 1u);
    TakeErrors("prize_silver_piggy");

    // Without a default picture, none at all.
    TheJournal().Clear();
    Find<UIReferralReward>("Bare").Initialize("Bo", "1 SATS", missing);
    Seconds(1);
    // A row without a default sprite hides its avatar object and does not even request the
    // picture, although it was given the same address as the other row.
    EXPECT_FALSE(Find("BareAvatar").IsActiveSelf());
    EXPECT_TRUE(TheJournal().Requests("prize_silver_piggy").empty());
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

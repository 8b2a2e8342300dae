#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/window_manager.h"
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
    const std::string token = TheServers().accounts.IssueToken("sandbox-friend");
    const auto response = Await(RequestHandler::DoGet<GetUserReferralsResponse>(
        ReferralSystemAPI::UrlOf("api/web3/referral/referrals?"), BearerHeaders(token), true));
    std::vector<std::string> ids;
    for (const UserReferralData& referral : response.data.value().data.value()) ids.push_back(referral.id);
    return ids;
}

void Submit(std::string code) {
    FillIn("Input", std::move(code));
    PressKey(Key::Enter);
    Seconds(1);
}

TEST(ReferralWindow, AppliesAReceivedCodeSoonAfterTheLaunch) {
    const User player = SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    EXPECT_THAT(ShownText("InviteCode"), testing::MatchesRegex("[0-9A-Z]{8}"));
    EXPECT_EQ(ShownText("ReceivedHeader"), "Received a code?");

    Submit("WRONG");
    EXPECT_EQ(ShownText("DialogMessage"), "Unable to add code");
    EXPECT_EQ(Find<Image>("Tick").color, (Color{1, 0, 0, 1}));
    Tap("OK");

    Submit("FRIEND01");
    EXPECT_EQ(ShownText("DialogMessage"), "Referral code added successfully!");
    Tap("OK");
    Seconds(1);
    EXPECT_EQ(Find<Image>("Tick").color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(ShownText("ReceivedHeader"), "Referral linked!");
    EXPECT_EQ(ShownText("ReceivedDescription"), "Your referrer is Sandbox Friend");
    EXPECT_THAT(FriendsReferrals(), ElementsAre(player.id));
    EXPECT_EQ(TheJournal().Requests("/referral/apply").size(), 2u);
}

// The rewards area shows while there are referrals or rewards, whichever answer comes last.
TEST(ReferralWindow, ShowsTheRewardsAreaForReferralsWithoutRewards) {
    const User player = SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    const std::string friendId = TheServers().accounts.UserOfToken(NewUserToken());
    TheServers().db.Run("INSERT INTO referrals(user, referrer, createdAt) VALUES(?, ?, '2026-01-01T00:00:00Z')",
                        friendId, player.id);
    // Past the cache's freshness: the referrals and then the rewards are asked for, and the rewards answer last.
    Seconds(31);
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    Seconds(1);
    EXPECT_EQ(TheJournal().Requests("/referral/rewards").size(), 1u);
    EXPECT_TRUE(IsShown("Referrals"));
    EXPECT_TRUE(IsShown("Rewards"));

    // Without either, it is hidden.
    TheServers().db.Run("DELETE FROM referrals");
    WindowManager::Instance()->HideAllWindows();
    Seconds(31);
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(2);
    EXPECT_FALSE(IsShown("Referrals"));
    EXPECT_FALSE(IsShown("Rewards"));
}

TEST(ReferralWindow, AnEmptyCodeIsNotSent) {
    SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");
    Submit("");
    EXPECT_EQ(ShownText("DialogTitle"), "Incorrect code");
    EXPECT_TRUE(TheJournal().Requests("/referral/apply").empty());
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
    SetSwitch("fail delay 3 path prize_silver_piggy");
    row.Initialize("Ann", "1 SATS", pictures + "prize_silver_piggy.png");
    const Texture* const placeholder = avatar.texture.get();
    Frames(2);
    row.Initialize("Bo", "2 SATS", pictures + "prize_golden_crown.png");
    Seconds(1);
    const Texture* const bos = avatar.texture.get();
    EXPECT_NE(bos, placeholder);
    // Ann's picture arrives now, for a row that shows Bo.
    Seconds(4);
    EXPECT_EQ(TheJournal().Requests("prize_silver_piggy").size(), 1u);
    EXPECT_EQ(avatar.texture.get(), bos);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

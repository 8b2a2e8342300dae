#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "rewards/core/network/request_handler.h"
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

}  // namespace
}  // namespace sw::TindraWeb3SDK

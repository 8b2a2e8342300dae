// Each request of the home's paying flows (the streak's claims, a referral code, a video's credit) fails in turn, in
// each of four ways, and the player then tries once more: nothing is credited twice, no dialog or busy overlay is
// left, and the second try completes the flow.
#include <set>

#include <gmock/gmock.h>

#include "base/format.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/ui/window_manager.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/servers.h"
#include "support/engine/ui.h"
#include "support/rewards/home/home_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

// A delay of 65 s outlasts the client's time-out.
const char* const faults[] = {"status 500", "delay 65", "drop-after", "garbage"};

std::string FaultName(const char* fault) {
    std::string name = fault;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

double OrvOnServer() {
    return TheServers().ledger.Balance(TheServers().accounts.Player(), Sandbox::Currency::Orv);
}

/// Past every time-out, with the dialog that a failure may open closed as the player would.
void Settle() {
    Seconds(1);
    EXPECT_FALSE(StartSandbox().faults.Pending()) << "The failed request did not go out.";
    SetSwitch("fail off");
    Seconds(70);
    if (IsShown("DialogWindow")) Tap("OK");
    Seconds(1);
    EXPECT_FALSE(IsShown("DialogWindow"));
    EXPECT_EQ(ScreenText().find("One moment..."), std::string::npos);
    TakeErrors("");
}

class ClaimFault : public testing::TestWithParam<std::tuple<const char*, int>> {};

INSTANTIATE_TEST_SUITE_P(EachClaim, ClaimFault, testing::Combine(testing::ValuesIn(faults), testing::Values(1, 2, 3)),
                         [](const auto& info) {
                             return FaultName(std::get<0>(info.param)) + "_" + std::to_string(std::get<1>(info.param));
                         });

TEST_P(ClaimFault, PaysEachWaitingDayOnce) {
    const auto& [fault, nth] = GetParam();
    StartHome();
    GlobalData::OnUserLoggedIn.Subscribe([](const auto&) { SetSwitch("checked_in 2"); });
    LoadHome(R"(<Include file="rewards/home/overview"/>)");
    AwaitHomeSignIn();
    WindowManager::Instance()->ShowWindow("OverviewWindow", true);
    Seconds(1.5);
    for (int drags = 0; drags < 12 && !IsShown("ClaimAll"); ++drags) Drag("Body", {0, 250});
    Seconds(1);

    SetSwitch(Format("fail {0} path /daily-rewards/claim nth {1}", fault, nth));
    Tap("ClaimAll");
    Settle();
    EXPECT_LE(OrvOnServer(), 60);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency("2"), OrvOnServer());

    if (CanTap("ClaimAll")) {
        Tap("ClaimAll");
        Settle();
    }
    EXPECT_EQ(OrvOnServer(), 60);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency("2"), 60);
    EXPECT_EQ(ShownText("ClaimAllLabel"), "Claimed");
    // Three that paid, and the one that failed before the server acted.
    EXPECT_LE(TheJournal().Requests("/daily-rewards/claim").size(), 4u);
}

/// The players whom the sandbox's seeded friend referred, as the ledger holds them.
std::string FriendsReferrals() {
    return TheServers().db.Text(
        "SELECT coalesce(group_concat(user), '') FROM referrals WHERE referrer = 'sandbox-friend'");
}

void Submit(std::string code) {
    FillIn("Input", std::move(code));
    PressKey(Key::Enter);
}

class ApplyFault : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(EachWay, ApplyFault, testing::ValuesIn(faults),
                         [](const auto& info) { return FaultName(info.param); });

TEST_P(ApplyFault, LinksTheReferrerOnce) {
    const User player = SignInHomeGuest(R"(<Include file="rewards/home/referral"/>)");
    WindowManager::Instance()->ShowWindow("referral", true);
    Seconds(1);
    Tap("IntroSkip");

    SetSwitch(Format("fail {0} path /referral/apply", GetParam()));
    Submit("FRIEND01");
    Settle();
    EXPECT_THAT(FriendsReferrals(), testing::AnyOf("", player.id));

    Submit("FRIEND01");
    Seconds(1);
    EXPECT_EQ(ShownText("DialogMessage"), "Referral code added successfully!");
    Tap("OK");
    Seconds(1);
    EXPECT_EQ(ShownText("ReceivedDescription"), "Your referrer is Sandbox Friend");
    EXPECT_EQ(FriendsReferrals(), player.id);
    EXPECT_EQ(ScreenText().find("One moment..."), std::string::npos);
}

class VideoFault : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(EachWay, VideoFault, testing::ValuesIn(faults),
                         [](const auto& info) { return FaultName(info.param); });

TEST_P(VideoFault, PaysEachVideoOnce) {
    OpenHomeWithVideos(false);
    SetSwitch(Format("fail {0} path /currency/rv", GetParam()));
    Tap("WatchVideo");
    Seconds(2);
    Settle();
    // An earned credit is asked for again with its proof, which the platform pays once.
    EXPECT_EQ(SatsOnServer(), 2);
    EXPECT_EQ(CurrencyManager::Instance()->GetBalanceForCurrency("1"), 2);

    Tap("WatchVideo");
    Seconds(2);
    Settle();
    EXPECT_EQ(SatsOnServer(), 4);
    std::set<std::string> proofs;
    for (const auto& request : TheJournal().Requests("/currency/rv")) proofs.insert(request.body);
    EXPECT_EQ(proofs.size(), 2u);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

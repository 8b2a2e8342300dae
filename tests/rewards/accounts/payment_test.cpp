/*
 * Runs the ZBD payment client, its web page and the account login against simulated servers,
 * injecting faults by text switches and checking results, visible controls and recorded requests.
 * The helpers build on one another: loading the accounts scene yields the client, a start signs
 * the user up, and the id stored by that start names the account whose balance the ledger reports.
 * Simulated time moves only through the waiting helpers, so a callback or request is checked after
 * enough frames or seconds have passed. Clearing the journal marks where counting begins, which
 * matters wherever an exact number of requests is expected.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/storage/preferences.h"
#include "engine/system/address_opener.h"
#include "engine/system/deep_links.h"
#include "engine/system/device.h"
#include "rewards/accounts/login/zbd_manager.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/api/user_api.h"
#include "sandbox/payment/payment_plugin_stand_in.h"
#include "support/engine/screenshot.h"
#include "support/engine/ui.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::ZBD {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using TindraWeb3SDK::UserAPI;
using TindraWeb3SDK::ZBDManager;

/// Without a session, which would start it by itself.
ZBDController& LoadClient() {
    StartAccounts();
    LoadScene(R"(<Include file="rewards/accounts"/>)");
    return *ZBDController::Instance();
}

// Completes one start and returns its answer. The answers go into a shared vector, so the callback
// owns what it writes to even if it runs after this function has returned, and a second completion
// shows up as a size of 2. With no answer, at(0) throws instead of reading past the end.
ZBDInitResponse Init(ZBDController& client) {
    const auto responses = std::make_shared<std::vector<ZBDInitResponse>>();
    client.Init([responses](const ZBDInitResponse& response) { responses->push_back(response); });
    Seconds(0.3);
    EXPECT_EQ(responses->size(), 1u);
    EXPECT_FALSE(client.initializing);
    return responses->at(0);
}

ZBDController& StartClient() {
    ZBDController& client = LoadClient();
    EXPECT_TRUE(Init(client).success);
    return client;
}

// Reads the ledger and not the client's own view, so a payment counts even when the client was
// told it failed. The stored id must already be that of a signed-up user.
double SatsAtService() {
    return TheServers().ledger.Balance(Utils::GetUserDetailsId());
}

// The frames after the message give the client time to act on it before the caller checks
// anything.
void SendFromPage(const std::string& message) {
    StartSandbox().Get<Sandbox::PaymentPluginStandIn>().SendFromPage(message);
    Frames();
}

// One client goes through all the faults, so each row also shows that a failed start leaves it
// able to start again. The id stored beforehand must survive every one of them.
TEST(PaymentClient, EveryFailureOfTheStartCompletesOnceAndKeepsTheStoredId) {
    ZBDController& client = LoadClient();
    Utils::SetUserDetailsId("earlier-id");
    const std::pair<const char*, const char*> cases[] = {
        {"region unsupported", "ZBD SDK is not supported in your region"},
        {"maintenance on", "ZBD is under maintenance"},
        {"fail drop-before", "error checking region, region not supported or network connection error"},
        {"fail garbage path /supported", "the answer could not be read"},
        {"device_check unidentified", "Error getting request id The device is not recognised."},
        {"fail status 503 path /challenge", "Error getting token ZBD is under maintenance"},
        {"device_check unattested", "The device has no hardware key."},
        {"fail status 503 path /signup", "ZBD is under maintenance"},
        {R"(fail status 400 path /signup body {"message":"No"})", "No"},
        {R"(fail status 200 path /signup body {"success":true,"data":{}})", "sign up error"},
        {R"(fail status 200 path /signup body {"success":false,"data":{"id":"x"}})", "sign up error"},
    };
    for (const auto& [fault, error] : cases) {
        SCOPED_TRACE(fault);
        SetSwitch(fault);
        const ZBDInitResponse response = Init(client);
        EXPECT_FALSE(response.success || client.initialized);
        EXPECT_EQ(response.error, error);
        // Compares pointers, not text, which works because both sides are the same array's
        // entries. Only the maintenance switch sets the flag: a 503 from /signup gives the same
        // message but leaves it false.
        EXPECT_EQ(response.maintenance, fault == cases[1].first);
        EXPECT_EQ(response.type == "region", fault == cases[0].first);
        EXPECT_EQ(Utils::GetUserDetailsId(), "earlier-id");
        // Switches stay in force until they are reversed, so all four areas are reset after each
        // row, whichever one it changed.
        for (const char* line : {"fail off", "region supported", "maintenance off", "device_check ok"}) SetSwitch(line);
    }
    // Eleven failed starts leave a single web view call between them.
    EXPECT_THAT(TheJournal().CallLines("webView"), ElementsAre("webView.alert oops"));
}

TEST(PaymentClient, StartsOnceAndRegistersTheCustomer) {
    ZBDController& client = LoadClient();
    int first = 0;
    int second = 0;
    // Adding the bool counts successes only, while the other callback counts every call, so the
    // zero below means it was not called at all.
    client.Init("customer-7", [&](const ZBDInitResponse& response) { first += response.success; });
    // Asked for while the first start is still running. This callback is not completed along with
    // the first one: it stays uncalled until the page reports its own init, and it causes no
    // second sign-up.
    client.Init([&](const ZBDInitResponse&) { ++second; });
    Seconds(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(TheJournal().Requests("/metadata").at(0).body, R"({"customerUserId":"customer-7"})");

    SendFromPage(R"({"type":"init"})");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(TheJournal().Requests("/signup").size(), 1u);
}

TEST(PaymentClient, AFailedRewardIsToldOnceAndNeverSentAgain) {
    ZBDController& client = StartClient();
    // The second value is what the ledger gains although the client reports failure. With
    // "drop-before" nothing is booked, with "drop-after" the sat is booked and only the answer is
    // lost. Since the client cannot tell the two apart, sending again could pay twice.
    const struct {
        const char* fault;
        double paid;
    } cases[] = {{"drop-before", 0}, {"refuse", 0},  {"status 503", 0}, {"hang", 0},
                 {"drop-after", 1},  {"garbage", 1}, {"cut", 1}};
    for (const auto& [fault, paid] : cases) {
        SCOPED_TRACE(fault);
        TheJournal().Clear();
        // Only the first matching request is hit, so a repeated one would get through and show up
        // in both the request count and the ledger.
        SetSwitch(std::string("fail ") + fault + " path /limited-achievement nth 1");
        const double before = SatsAtService();
        std::vector<bool> outcomes;
        client.SendReward(1, [&](const ZBDSendRewardResponse& response) { outcomes.push_back(response.success); });
        // Long enough for the "hang" row, where no answer comes and the client has to give up by
        // itself.
        Seconds(15);
        EXPECT_THAT(outcomes, ElementsAre(false));
        EXPECT_EQ(TheJournal().Requests("/limited-achievement").size(), 1u);
        EXPECT_EQ(SatsAtService() - before, paid);
    }

    SetSwitch(R"(fail status 401 path /limited body {"message":"Sign in","needsAuthentication":true})");
    const ZBDSendRewardResponse refused = Await(client.SendRewardAsync(1));
    EXPECT_EQ(refused.message, "Sign in");
    EXPECT_TRUE(refused.needsAuthentication);
}

TEST(PaymentClient, ReadsBalancesInWholeSatsAndKeepsTheLastGoodSummary) {
    ZBDController& client = LoadClient();
    // Result is read without waiting, so the refusal before sign-up must be ready at once.
    EXPECT_EQ(client.GetUserSummary().Result().message, "user has not signed up yet");
    Init(client);
    SetSwitch(
        R"(fail status 200 path /summary body {"success":true,"data":{"limitedAchievement":{"rewardsBalance":12999,"withdrawalLimit":50000}}})");
    const ZBDBalanceResponse balance = Await(client.GetBalanceAsync());
    // The service's figures are divided by 1000 and cut, not rounded: 12999 becomes 12 and 50000
    // becomes 50.
    EXPECT_EQ(std::tuple(balance.balance, balance.withdrawalLimit, balance.canWithdraw), std::tuple(12, 50, true));
    // A minimum of the largest int is out of reach for 12 sats, so withdrawal is refused though
    // the balance itself was read.
    EXPECT_FALSE(Await(client.GetBalanceAsync(std::numeric_limits<int>::max())).canWithdraw);
    Await(client.GetUserSummary());

    SetSwitch("fail off");
    SetSwitch("fail status 500 path /summary");
    TheJournal().Clear();
    EXPECT_FALSE(Await(client.GetBalanceAsync()).success);
    // The balance call reports the failure, but the summary falls back to the last good one, in
    // the service's unit and not in whole sats.
    EXPECT_EQ(Await(client.GetUserSummary()).data->limitedAchievement->rewardsBalance, 12999);
    Frames();
    EXPECT_THAT(TheJournal().CallLines("payment"), ElementsAre("payment.event sdk_function_error"));
}

TEST(PaymentClient, AnIdCannotChangeTheAddress) {
    ZBDController& client = LoadClient();
    Utils::SetUserDetailsId("../x?y");
    Await(client.GetUserSummary());
    // The slash and question mark are percent-encoded. Left as they are, "../" would climb out of
    // the users path and "?" would start a query.
    EXPECT_EQ(TheJournal().Requests("summary").at(0).path, "/api/v2/rewards/users/..%2Fx%3Fy/summary");
    const std::string sessionId = ZBDAnalyticsController::Instance()->sessionId;
    EXPECT_THAT(ZBDModalController::BuildWebviewUrl(),
                HasSubstr("&userDetailsId=..%2Fx%3Fy&sessionId=" + sessionId + "&deviceId="));
    // Without a session the address names none.
    ZBDAnalyticsController::Instance()->sessionId.clear();
    // The parameter is left out entirely, not sent empty, so deviceId follows the user id
    // directly.
    EXPECT_THAT(ZBDModalController::BuildWebviewUrl(), HasSubstr("&userDetailsId=..%2Fx%3Fy&deviceId="));
}

TEST(PaymentClient, UsageEventsDescribeTheDeviceAndAdEventsDoNot) {
    StartClient();
    TheJournal().Clear();
    ZBDAnalyticsController::Send({.eventName = "sdk_init", .success = true});
    // The frames between the two sends fix their order, on which at(0) and at(1) below rely.
    Frames();
    ZBDAnalyticsController::Instance()->SendAdStartAnalytics(ZBDAdType::Rewarded, ZBDAdTrigger::User, "net");
    Frames();

    const auto requests = TheJournal().Requests("/api/v1/event");
    EXPECT_EQ(requests.at(0).headers.at("linkedid"), Device::UniqueId().substr(0, 8));
    EXPECT_EQ(requests.at(0).headers.at("zbd-os-version"), "Android");
    const Json general = ParseJson(requests.at(0).body)["properties"];
    EXPECT_EQ(general["rewards_user_id"], Utils::GetUserDetailsId());
    EXPECT_EQ(general["function_name"], "");
    EXPECT_THAT(requests.at(1).body, HasSubstr(R"("rewards_user_id":"","platform":"")"));
    // Compared as raw text, so the order of the fields is fixed as well as their values.
    EXPECT_THAT(requests.at(1).body, EndsWith(R"("ad_format":"rewarded","ad_trigger":"user","ad_network":"net"}})"));
}

TEST(WebView, ThePlayerLinksAnAccountAndWithdrawsOnce) {
    ZBDController& client = StartClient();
    client.debug = true;
    SetSwitch("allowance 100");
    // With an allowance of 100, a reward of 120 makes 100 sats withdrawable and leaves 20.
    Await(client.SendRewardAsync(120));
    std::vector<std::string> events;
    client.ModalIsVisible.Subscribe([&](bool visible) { events.push_back(visible ? "shown" : "closed"); });
    ZBDController::OnZBDLink.Subscribe([&] { events.push_back("linked"); });
    ZBDController::OnWithdraw.Subscribe([&] { events.push_back("withdrawn"); });

    ZBDModalController::Instance()->ShowModal();
    // Showing an open page again must change nothing: "shown" is expected once in the events.
    ZBDModalController::Instance()->ShowModal();
    Frames(3);
    EXPECT_FALSE(Engine::IsFocused());
    FillIn("PaymentName", "ada");
    Tap("PaymentLink");
    Frames(3);
    // The delay keeps the first withdrawal pending while the button is tapped again, first found
    // by its label and then by its name. One request and one "withdrawn" must result.
    SetSwitch("fail delay 1 path /withdraw");
    Tap("Withdraw 100 sats");
    Tap("PaymentWithdraw");
    Seconds(1.5);
    EXPECT_EQ(ShownText("PaymentBalance"), "20 sats");
    EXPECT_EQ(ShownText("PaymentWithdraw"), "Nothing to withdraw") << "The day's limit is spent.";
    EXPECT_FALSE(CanTap("PaymentWithdraw"));
    EXPECT_GE(LabelContrast(Screenshot(ShotPath("nothing_to_withdraw")), ItemOnScreen("PaymentWithdraw").rect), 4.5)
        << "A button that cannot be pressed still reads.";
    Tap("PaymentClose");
    Frames(3);

    EXPECT_THAT(events, ElementsAre("shown", "linked", "withdrawn", "closed"));
    EXPECT_EQ(TheJournal().Requests("/withdraw").size(), 1u);
    EXPECT_EQ(ScreenText(), "");
    EXPECT_TRUE(Engine::IsFocused());
    EXPECT_EQ(Await(ZBDUtilities::Instance()->GetUserStatus()).data->status, "zbdlinked");
    // The account's id is a secret of the player's, even with the debug switch on.
    Await(client.GetUserSummary());
    const std::string accountId = Utils::GetUserZBDId();
    // An empty or very short id would make the search of the log below meaningless.
    ASSERT_GE(accountId.size(), 8u);
    EXPECT_EQ(CountLogged(accountId), 0);
}

TEST(WebView, AGuestWhoseSignUpFailedMakesUpForItOnThePage) {
    // Set before loading, because loading the accounts starts the sign-up by itself.
    SetSwitch(R"(fail status 400 path /signup body {"message":"That didn't work"})");
    LoadAccounts();
    ASSERT_TRUE(RunUntil([] { return CanTap("PaymentSignUp"); }));
    Tap("PaymentSignUp");
    Seconds(0.3);
    EXPECT_EQ(ShownText("Notice"), "That didn't work");
    // The notice shows the apostrophe plainly, while the stored message has a backslash before it.
    EXPECT_THAT(ZBDController::Instance()->lastErrorMessage, HasSubstr(R"(didn\'t)"));

    SetSwitch("fail off");
    Tap("PaymentSignUp");
    Seconds(0.3);
    EXPECT_EQ(ShownText("PaymentBalance"), "0 sats");
    Tap("PaymentClose");
    EXPECT_NE(AwaitSignIn().zbdRewardId, "");
}

TEST(WebView, ClosingItWithoutASignUpMakesAWalletGuest) {
    SetSwitch("device_check unattested");
    LoadAccounts();
    ASSERT_TRUE(RunUntil([] { return CanTap("PaymentClose"); }));
    Tap("PaymentClose");
    EXPECT_EQ(AwaitSignIn().zbdRewardId, "");
    // Without a reward id, the login rests on the wallet's access token, sent as thirdWebToken.
    EXPECT_EQ(ParseJson(TheJournal().Requests("/web3/login").at(0).body)["payload"]["thirdWebToken"],
              UserAPI::AccessToken());
}

TEST(WebView, PassesOnLinksAndDropsWhatItCannotRead) {
    StartClient().debug = true;
    TheJournal().Clear();
    for (const char* link : {"app://back?zbdlinked=TRUE", "app://back?other=1", "app://back?ZBDLINKED=true&x=1"}) {
        DeepLinks::Deliver(link);
        Frames();
    }
    // Exactly one of the three links leads to a message to the page.
    EXPECT_THAT(TheJournal().CallLines("webView"), ElementsAre("webView.message linked"));

    SendFromPage(R"({"type":"openApp","data":"https://example.com/help?secret=1"})");
    Frames();
    // The address is shown without its query, so "secret=1" does not appear on screen.
    EXPECT_EQ(ShownText("Address"), "https://example.com/help");
    Tap("BrowserClose");

    std::vector<std::string> opened;
    // The comma expression records the address and then returns true. From here on addresses are
    // collected here.
    AddressOpener::SetHandler([&](const std::string& address) { return opened.push_back(address), true; });
    Preferences::SetString("zbdSub1", "a");
    Preferences::SetString("zbdSub3", "c");
    for (const char* address : {"https://x.test", "https://x.test?q=1", "file:///etc/passwd", "-x"}) {
        SendFromPage(JsonText({{"type", "openApp"}, {"data", address}}));
    }
    // The stored values are joined with "?" or, where a query exists, with "&". The unset second
    // one is skipped, and the file address and "-x" are not opened.
    EXPECT_THAT(opened, ElementsAre("https://x.test?sub1=a&sub3=c", "https://x.test?q=1&sub1=a&sub3=c"));

    SendFromPage("{");
    SendFromPage(R"({"type":"dance"})");
    EXPECT_EQ(TakeErrors("ZBD: error parsing message"), 1);
    EXPECT_EQ(TakeErrors("ZBD: Unknown message type"), 1);
}

TEST(AccountLogin, StoresASessionOnlyWhenThePlatformGivesOne) {
    LoadClient();
    // The task must be started before the page is closed and awaited after it, because closing the
    // page is what lets the login finish.
    const auto login = [] {
        const Task<bool> outcome = ZBDManager::LoginAsync();
        Seconds(0.3);
        Tap("PaymentClose");
        return Await(outcome);
    };
    std::string error;
    ZBDManager::OnLoginError.Subscribe([&](const std::string& text) { error = text; });
    SetSwitch("region unsupported");
    EXPECT_FALSE(Await(ZBDManager::LoginAsync()));
    EXPECT_EQ(error, "ZBD is not supported in your region");
    EXPECT_FALSE(Await(ZBDManager::Initialize()));
    EXPECT_EQ(TakeErrors("Error initializing ZBD: "), 1);

    SetSwitch("region supported");
    // The answer carries a token but says success is false, so a token alone must not create a
    // session.
    SetSwitch(R"(fail status 200 path /zbd-rewards/link body {"success":false,"data":{"user":{},"token":"t"}})");
    EXPECT_FALSE(login());
    EXPECT_FALSE(ZBDManager::CurrentUser());
    EXPECT_THAT(UserAPI::AccessToken(), IsEmpty());

    SetSwitch("fail off");
    EXPECT_TRUE(login());
    EXPECT_EQ(ZBDManager::CurrentUser()->zbdRewardId, Utils::GetUserDetailsId());
    EXPECT_EQ(TheServers().accounts.UserOfToken(ZBDManager::GetLoginToken()), ZBDManager::CurrentUser()->id);
    EXPECT_EQ(CountLogged(Utils::GetUserDetailsId()), 0);
}

}  // namespace
}  // namespace sw::ZBD

/*
 * Plays cash-outs from the tap on the button to the link that opens a wallet app, and checks the
 * screen, the requests and the server's ledger against each other. An unlinked player asks the
 * game's server for a link, and sats leave the account when the wallet claims it, not when it is
 * issued. A linked player withdraws on the payment service's page instead. Server faults and
 * allowances are set by text switches, and outside apps are replaced by a recorder wherever a test
 * needs to see which addresses were opened.
 */
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "base/json_record.h"
#include "engine/engine.h"
#include "engine/render/texture.h"
#include "engine/system/address_opener.h"
#include "rewards/accounts/payment/zbd_modal_controller.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/encryptor.h"
#include "support/engine/hostile_links.h"
#include "support/rewards/accounts/wallet_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

std::vector<Json> Withdrawals() {
    std::vector<Json> bodies;
    for (const auto& request : TheJournal().Requests("currency/withdraw")) {
        // Other methods on a matching path are not withdrawals and are left out.
        if (request.method == "POST") bodies.push_back(ParseJson(request.body));
    }
    return bodies;
}

// The allowance and the sats are in place before the window opens, so its first view already shows
// them.
void OpenWalletWith(std::string_view sats) {
    StartWallet(WalletPlayer::UnlinkedGuest);
    SetSwitch("allowance 100");
    Grant(sats);
    TapAndWait("Rewards");
}

/// Takes the place of every wallet and browser.
struct OpenedAddresses {
    OpenedAddresses() {
        // The handler points to this object, which therefore has to stay in place while addresses
        // are opened.
        AddressOpener::SetHandler([this](const std::string& address) {
            all.push_back(address);
            // Tells the opener whether an app took the address. It is recorded in either case.
            return isInstalled;
        });
    }

    std::vector<std::string> all;
    bool isInstalled = true;
};

// Gives an empty text if no toast comes within 3 seconds. It waits until the toast has gone again,
// so the next call cannot read the same one.
std::string NextToast() {
    if (!RunUntil([] { return IsShown("ToastText"); }, 3)) return {};
    const std::string text = ShownText("ToastText");
    EXPECT_TRUE(RunUntil([] { return !IsShown("ToastText"); }));
    return text;
}

TEST(CashOut, ADoubleTapWithdrawsTheAllowanceOnceAndTheWalletClaimsIt) {
    StartAccounts().debugMode = true;
    OpenWalletWith("120 sats");
    EXPECT_EQ(ShownText("DailyLimit"), "Daily Limit: 100");
    // The position is taken before the first tap, so that the second tap lands on the same spot
    // whatever the first one changed.
    const Vec2 button = ItemOnScreen("Withdraw").rect.Center();
    TapAt(button);
    TapAt(button);
    Seconds(1);

    ASSERT_THAT(Withdrawals(), SizeIs(1));
    const Json request = Withdrawals()[0];
    // The smaller of the 120 sats held and the allowance of 100.
    EXPECT_EQ(request["amount"], 100);
    EXPECT_EQ(request["walletProvider"], "tw");
    // The fingerprint is sent encrypted and has to be decrypted before its fields can be compared.
    EXPECT_THAT(Encryptor::DecryptString(request["deviceFingerprint"].get<std::string>()),
                ContainsRegex("^screen:540x960;dpi:240;orientation:Portrait;.*;platform:Android;.*"
                              ";device_hash:.{16};app_signature:.+;timestamp:[0-9]+;$"));
    // The link has been issued but not claimed, so the server still holds the full balance.
    EXPECT_EQ(SatsOnServer(), 120);
    const std::string secret = TheServers().cashOuts.OpenLink();

    EXPECT_EQ(ShownText("WalletAppAmount"), "100 sats");
    TapAndWait("WalletAppClaim");
    TapAndWait("WalletAppClose");
    EXPECT_EQ(SatsOnServer(), 20);
    EXPECT_EQ(ShownBalance("SatsBalance"), "20");
    EXPECT_TRUE(CanTap("Withdraw"));
    EXPECT_THAT(TheJournal().CallLines("platform", "event"), testing::Contains(HasSubstr("requested amount=100")));
    // The link gives access to the sats, so it must not appear in the log even with debug mode on.
    EXPECT_EQ(CountLogged(secret), 0);

    // 20 sats are left, but the allowance is used up, and the server's refusal is shown to the
    // player.
    TapAndWait("Withdraw");
    EXPECT_EQ(NextToast(), "Error: You must have an remaining allowance to withdraw this much");
    TakeErrors("withdraw Failed");
}

TEST(CashOut, TheWalletShowsAClaimThatFailedAndTakesNothingUnasked) {
    OpenWalletWith("50 sats");
    TapAndWait("Withdraw");
    TapAndWait("WalletAppClose");
    // Closing the wallet without a claim costs nothing.
    EXPECT_EQ(SatsOnServer(), 50);

    TapAndWait("Withdraw");
    // The allowance disappears after the link was issued, so the refusal can only come from the
    // check made at the claim.
    SetSwitch("allowance 0");
    TapAndWait("WalletAppClaim");
    EXPECT_THAT(ShownText("Notice"), HasSubstr("allowance"));
    EXPECT_EQ(SatsOnServer(), 50);
}

TEST(CashOut, AfterACashOutTheWalletWaitsForABalanceThatWasReadSince) {
    OpenWalletWith("50 sats");
    TapAndWait("Withdraw");
    // From here on the claim succeeds on the server, but the game cannot read the new balance. It
    // shows dots instead of the outdated 50.
    SetSwitch("fail status 500 path balance?currencyId=1");
    // Cleared so that the number of tries below starts with the claim.
    TheJournal().Clear();
    TapAndWait("WalletAppClaim");
    TapAndWait("WalletAppClose");
    EXPECT_EQ(SatsOnServer(), 0);
    for (int coolDown = 0; coolDown < 3; ++coolDown) {
        Seconds(3.5);
        EXPECT_EQ(ShownBalance("SatsBalance"), "...");
        EXPECT_EQ(ShownText("Sats"), "...");
    }
    // Three waits of 3.5 seconds allow for about one try each, with some room for those around the
    // claim itself.
    const std::size_t tries = TheJournal().Requests("balance?currencyId=1").size();
    EXPECT_GE(tries, 3U);
    EXPECT_LE(tries, 5U) << "Read again after each cool-down, not in every frame.";
    SetSwitch("fail off");
    Seconds(3.5);
    EXPECT_EQ(ShownBalance("SatsBalance"), "0");
    EXPECT_EQ(ShownText("Sats"), "0");
    TakeErrors("");
}

TEST(CashOut, NeitherTapsNorFocusNorPauseStartASecondRequestAndOnlyTheFirstReturnRefreshes) {
    OpenWalletWith("99.999999 sats");
    const OpenedAddresses opened;
    // The answer is held back for 5 seconds, so the focus and pause changes below happen while the
    // request is under way.
    SetSwitch("fail delay 5 path currency/withdraw");
    TapAndWait("Withdraw");
    for (const bool isBack : {false, true}) {
        Engine::SetFocused(isBack);
        Engine::SetPaused(!isBack);
    }
    EXPECT_FALSE(CanTap("Withdraw"));
    // Calls the handler directly, past the disabled button, so the window's own guard has to stop
    // a second request.
    Find<UIZBD_Payout>("WalletWindow").OnButtonClick();
    Seconds(6);
    ASSERT_THAT(Withdrawals(), SizeIs(1));
    // Parts of a sat are cut off: 99.999999 becomes 99, although the allowance would cover 100.
    EXPECT_EQ(Withdrawals()[0]["amount"], 99);
    EXPECT_THAT(opened.all, SizeIs(1));

    TheJournal().Clear();
    // The player leaves and comes back twice. Each stay lasts longer than the balance's cool-down,
    // so it is not the cool-down that holds back a second read.
    for (const bool isBack : {false, true, false, true}) {
        Engine::SetFocused(isBack);
        EXPECT_EQ(CanTap("Withdraw"), isBack);
        Seconds(4);
    }
    EXPECT_THAT(TheJournal().RequestLines("balance?currencyId=1"), SizeIs(1));
}

TEST(CashOut, EveryFailureIsToldAndLeavesTheButtonWorking) {
    OpenWalletWith("50 sats");
    OpenedAddresses opened;
    const std::string route = " path currency/withdraw";
    const std::pair<std::string, const char*> cases[] = {
        {"drop-before" + route, "Error: No connection to the server."},
        {"drop-after" + route, "Error: No connection to the server."},
        {"garbage" + route, "Error: Unknown error"},
        {"status 200" + route + R"( body {"success":true,"data":{}})", "Error: Unknown error"},
        {"status 200" + route + R"( body {"success":false,"data":{"lnurl":"a:b"},"error":"No"})", "Error: No"},
        {"status 500" + route + R"( body {"error":"Busy"})", "Error: Busy"},
        {"status 400" + route + " body YOU MUST HAVE AN REMAINING ALLOWANCE",
         "Error: Not Enough Allowance, try again in 24 hours"},
    };
    for (const auto& [fault, toast] : cases) {
        SetSwitch("fail " + fault);
        Tap("Withdraw");
        EXPECT_EQ(NextToast(), toast) << fault;
        // Each fault is lifted after its toast, so the next tap meets only its own.
        SetSwitch("fail off");
    }
    TakeErrors("The JSON text is malformed");
    EXPECT_THAT(opened.all, IsEmpty());

    // Here the server does issue a link, but no app takes it. Nothing was claimed, so all 50 sats
    // remain.
    opened.isInstalled = false;
    Tap("Withdraw");
    EXPECT_EQ(NextToast(), "Error: no provider installed");
    EXPECT_EQ(SatsOnServer(), 50);
}

TEST(CashOut, WithoutAnAllowanceNothingIsSentUntilItIsFetchedAgain) {
    // Set before the wallet starts, so the very first fetch of the limit fails. The allowance
    // granted by the helper does not lift this fault.
    SetSwitch("fail status 500 path withdraw/limit");
    OpenWalletWith("50 sats");
    Tap("Withdraw");
    // An unknown limit counts as nothing to withdraw, and the tap is refused without asking the
    // server.
    EXPECT_EQ(NextToast(), "Error: Not enough sats");
    EXPECT_THAT(Withdrawals(), IsEmpty());

    // A refusal that comes at once still shows that it was tried.
    Tap("FetchFailed");
    // The fetch fails at once, yet "Fetching" still stands after 0.3 seconds and gives way to the
    // failure by 0.8.
    Seconds(0.3);
    EXPECT_TRUE(IsShown("Fetching"));
    Seconds(0.5);
    EXPECT_TRUE(IsShown("FetchFailed"));

    SetSwitch("fail off");
    TapAndWait("FetchFailed");
    EXPECT_EQ(ShownText("DailyLimit"), "Daily Limit: 100");
}

TEST(CashOut, ALinkedPlayerWithdrawsOnThePaymentServicesPage) {
    SetSwitch("allowance 75");
    StartWallet(WalletPlayer::LinkedGuest);
    TapAndWait("Rewards");
    EXPECT_TRUE(IsShown("NoSats"));
    EXPECT_FALSE(IsShown("SaveAndGrow"));
    EXPECT_FALSE(IsShown("ProfileButton"));
    EXPECT_EQ(ShownText("DailyLimit"), "Daily Limit: 75");
    // Measured while there are no sats, to be compared once the first ones have arrived.
    const Rect cashOut = ItemOnScreen("Withdraw").rect;

    Grant("100 sats");
    EXPECT_FALSE(IsShown("NoSats"));
    EXPECT_EQ(ItemOnScreen("Withdraw").rect, cashOut) << "The first sats move no button under the finger.";
    TapAndWait("Withdraw");
    FillIn("PaymentName", "me");
    for (const char* button : {"PaymentLink", "PaymentWithdraw", "PaymentClose"}) TapAndWait(button);
    // The page pays out the allowance of 75 from 100 sats.
    EXPECT_EQ(SatsOnServer(), 25);
    Seconds(3.5);
    EXPECT_EQ(ShownBalance("SatsBalance"), "25");
    // The payment service handled the withdrawal, so the game sent no request of its own.
    EXPECT_THAT(Withdrawals(), IsEmpty());
}

TEST(CashOut, SaysThereAreNoSatsOnlyBesideANought) {
    SetSwitch("allowance 75");
    StartWallet(WalletPlayer::LinkedGuest);
    TapAndWait("Rewards");
    Grant("5 sats");
    Seconds(3);
    EXPECT_EQ(ShownBalance("SatsBalance"), "5");
    EXPECT_FALSE(IsShown("NoSats"));

    TapAndWait("Withdraw");
    FillIn("PaymentName", "me");
    for (const char* button : {"PaymentLink", "PaymentWithdraw"}) TapAndWait(button);
    // Tapped without the usual wait, so that the frames right after closing are looked at too.
    Tap("PaymentClose");
    std::vector<std::string> besideTheNote;
    // The note and the balance could change in different frames. Looking at each of 300 frames
    // catches even a single one where the note stands beside another number.
    for (int frame = 0; frame < 300; ++frame) {
        Frames();
        if (IsShown("NoSats") && ShownBalance("SatsBalance") != "0")
            besideTheNote.push_back(ShownBalance("SatsBalance"));
    }
    EXPECT_THAT(besideTheNote, IsEmpty());
    EXPECT_EQ(ShownBalance("SatsBalance"), "0");
    EXPECT_TRUE(IsShown("NoSats"));
}

TEST(CashOut, LeadsToTheDownloadPageAndToJarsWhereThereAreAny) {
    // The extra window carries the id under which the wallet looks for a place to lead savers to.
    StartWallet(WalletPlayer::UnlinkedGuest, R"(<Ui template="rewards/window" name="Jars" title="Your jars">
                                                  <ProcessingWindow style="page" id="lockSatsUI"/>
                                                </Ui>)");
    const OpenedAddresses opened;
    TapAndWait("Rewards");
    TapAndWait("GetWallet");
    EXPECT_THAT(opened.all, ElementsAre(HasSubstr("/wallet-download")));
    TapAndWait("SaveAndGrow");
    EXPECT_TRUE(IsShown("Your jars"));
    EXPECT_FALSE(Find("WalletWindow").IsActiveSelf());
}

TEST(OlderCashOut, HandsOverToTheNewerWindowAndWorksWithoutIt) {
    OpenWalletWith("50 sats");
    const auto windows = WindowManager::Instance();
    // As long as the newer window is registered, asking for the older one opens the newer.
    windows->ShowWindow("payoutScreen", true);
    EXPECT_TRUE(Find("WalletWindow").IsActiveSelf());
    EXPECT_FALSE(Find("PayoutScreen").IsActiveSelf());

    const OpenedAddresses opened;
    // Without the newer window the older one has to do the whole withdrawal itself.
    windows->UnregisterWindow(windows->GetWindow("zbdPayout"));
    windows->ShowWindow("payoutScreen", true);
    Seconds(1);
    TapAndWait("Withdraw");
    TapAndWait("Provider");
    TapAndWait("Other Wallet");
    // 50 sats now exceed the allowance, so the server refuses. Together with the fault below, that
    // leaves the first withdrawal as the only one that opened a link.
    SetSwitch("allowance 10");
    Tap("Withdraw");
    EXPECT_THAT(NextToast(), HasSubstr("remaining allowance"));
    SetSwitch("fail status 500 path withdraw");
    Tap("Withdraw");
    EXPECT_EQ(NextToast(), "Error: Server Error");

    // The first request carries the preset provider, the second the one picked from the list.
    EXPECT_EQ(Withdrawals().at(0)["walletProvider"], "zebedee");
    EXPECT_EQ(Withdrawals().at(1)["walletProvider"], "otherwallet");
    EXPECT_THAT(opened.all, SizeIs(1));
}

// Tries each link at each of three places where an address arrives from outside, and compares what
// was opened with what that place may open.
TEST(CashOut, EveryLinkFromOutsideOpensByItsSchemeAndLightningOnlyWhereSatsArePaidOut) {
    OpenWalletWith("50 sats");
    OpenedAddresses opened;
    struct Site {
        const char* name;
        std::function<void(const std::string& link)> open;
        bool paysOut;
    };
    const Site sites[] = {
        {"the wallet app's download page",
         [](const std::string& link) {
             AnswerWith("currency/downloadLink", JsonText({{"success", true}, {"data", {{"downloadLink", link}}}}));
             TapAndWait("GetWallet");
         },
         false},
        {"the withdraw link",
         [&](const std::string& link) {
             AnswerWith("currency/withdraw", JsonText({{"success", true}, {"data", {{"lnurl", link}}}}));
             Tap("Withdraw");
             Seconds(1);
             // Waits for the toast of a refused link, so that it does not run into the next case.
             if (opened.all.empty()) EXPECT_EQ(NextToast(), "Error: no provider installed") << link;
             SetSwitch("fail off");
             // The withdraw left the balance in doubt until it is read again.
             Seconds(4);
         },
         true},
        {"the payment page's app",
         [](const std::string& link) {
             // As the page's plug-in hands it over, from a thread of its own.
             std::thread([&] {
                 ZBD::ZBDModalController::HandleWebviewMessage(JsonText({{"type", "openApp"}, {"data", link}}));
             }).join();
             // The message came in on another thread, and two frames let the engine act on it.
             Frames(2);
         },
         true},
    };
    enum Opens { Everywhere, WherePaidOut, Nowhere };
    std::vector<std::pair<std::string, Opens>> links;
    for (const std::string_view link : webAndStoreLinks) links.emplace_back(link, Everywhere);
    // The second link is in capitals: the case of a scheme must not matter.
    for (const char* link : {"lightning:LNURL1DP68GURN8GHJ7", "LNURLW://a.example/w?k1=1"}) {
        links.emplace_back(link, WherePaidOut);
    }
    for (const std::string_view link : hostileLinks) links.emplace_back(link, Nowhere);
    for (const auto& [link, opens] : links) {
        for (const Site& site : sites) {
            opened.all.clear();
            site.open(link);
            // A lightning link opens at the two places that pay out, but not from the download
            // page.
            const bool opensHere = opens == Everywhere || (opens == WherePaidOut && site.paysOut);
            // The address must arrive exactly as it was given, and once.
            EXPECT_EQ(opened.all, opensHere ? std::vector{link} : std::vector<std::string>())
                << site.name << ": " << link;
        }
    }
}

TEST(PayoutApi, SendsNoAmountBelowOneAndDecodesTheQrCode) {
    OpenWalletWith("50 sats");
    // The result is there without waiting, because an amount below one is refused before a request
    // is made.
    EXPECT_EQ(PayoutAPI::GetPayoutLink(-5, "tw", "").Result().withdrawResult, WITHDRAW_RES::NO_LIMIT_LEFT);
    PayoutResponse response = Await(PayoutAPI::GetPayoutLink(5, std::nullopt, "")).payoutResponse;
    const int side = PayoutAPI::GenerateImage(response)->Width();
    EXPECT_GT(side, 20);
    // Removes everything up to the comma, which leaves the bare image data. Without a comma
    // nothing is removed, since npos + 1 is 0. Both forms must decode to the same picture width.
    response.qrCode.erase(0, response.qrCode.find(',') + 1);
    EXPECT_EQ(PayoutAPI::GenerateImage(response)->Width(), side);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

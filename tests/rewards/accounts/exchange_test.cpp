/*
 * Drives the wallet's exchange screen as a player would, by filling in an amount and tapping, and
 * checks the status line, the balance tiles and the server's sats against each other. A helper
 * opens the wallet with a granted sum of ORV, and another makes one exchange and returns the
 * status shown. Faults set by switches then show that a failed or unreadable answer is not
 * presented as a success.
 */
#include <gmock/gmock.h>

#include "engine/ui/text.h"
#include "support/engine/screenshot.h"
#include "support/rewards/accounts/wallet_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;
using testing::IsEmpty;

void OpenExchangeWith(std::string_view orv) {
    StartWallet(WalletPlayer::LinkedGuest);
    Grant(orv);
    TapAndWait("Rewards");
    TapAndWait("OpenExchange");
}

// Waits for the exchange to finish before it reads the status, so a double tap or a disabled
// button has to be tested without it.
std::string Exchange(std::string amount) {
    FillIn("Input", std::move(amount));
    TapAndWait("ExchangeButton");
    return ShownText("ExchangeStatus");
}

TEST(Exchange, ARefusalCanBeCorrectedAndADoubleTapExchangesOnce) {
    OpenExchangeWith("50 orv");
    EXPECT_EQ(ShownText("Rate"), "2");
    EXPECT_EQ(Exchange("60"), "Error: Not enough ORV");

    FillIn("Input", "10");
    // The second tap comes 0.2 seconds after the first. One exchange at rate 2 leaves 50 - 10 = 40
    // ORV and 20 sats; two would leave 30 and 40.
    Tap("ExchangeButton");
    Seconds(0.2);
    TapAndWait("ExchangeButton");
    EXPECT_EQ(ShownText("ExchangeStatus"), "Status: success!");
    EXPECT_EQ(ShownBalance("OrvTile"), "40");
    EXPECT_EQ(ShownBalance("SatsTile"), "20");
    EXPECT_EQ(SatsOnServer(), 20);

    TapAndWait("Back");
    TapAndWait("OpenActivity");
    EXPECT_TRUE(IsShown("+20 SATS Exchanged from 10 ORV"));
    TapAndWait("OrvTab");
    EXPECT_TRUE(IsShown("-10 ORV Exchanged for 20 sats"));
}

TEST(Exchange, EachShowStartsAfreshAndTheButtonWaitsForSomethingToExchange) {
    OpenExchangeWith("3 orv");
    EXPECT_EQ(Exchange("5"), "Error: Not enough ORV");
    EXPECT_EQ(Find<Text>("ExchangeStatus").color, Color::Hex(0xff5470)) << "The palette's red, as every error.";
    TapAndWait("Back");
    TapAndWait("OpenExchange");
    EXPECT_EQ(ShownText("ExchangeStatus"), "The sats go straight to your balance.");
    EXPECT_FALSE(CanTap("ExchangeButton"));
    EXPECT_GE(LabelContrast(Screenshot(ShotPath("exchange_waiting")), ItemOnScreen("ExchangeButton").rect), 4.5)
        << "A button that cannot be pressed yet still reads.";
    EXPECT_EQ(Exchange("3"), "Status: success!");
    EXPECT_EQ(Find<Text>("ExchangeStatus").color, Color::Hex(0x45d65f));
    Seconds(3.5);
    EXPECT_EQ(ShownBalance("OrvTile"), "0");
    // An amount above a balance of 3 could be tapped and was refused with an error. At a balance
    // of 0 the button itself stays off.
    FillIn("Input", "1");
    EXPECT_FALSE(CanTap("ExchangeButton")) << "Nothing is left to exchange.";
}

TEST(Exchange, OnlyAnAcceptedExchangeIsASuccess) {
    OpenExchangeWith("50 orv");
    TheJournal().Clear();
    // Zero, negative, unfinished, empty and too large input, the last beyond a 32-bit integer's
    // 2147483647, leaves the button off and sends nothing.
    for (const char* amount : {"0", "-4", "-", "9999999999", ""}) {
        FillIn("Input", amount);
        EXPECT_FALSE(CanTap("ExchangeButton")) << amount;
    }
    EXPECT_THAT(TheJournal().Requests("exchange"), IsEmpty());

    // The last two answer with status 200, once with success false beside a sum and once with
    // success true but no data: neither part is enough alone.
    for (const char* fault : {"drop-after path exchange", "status 500 path exchange",
                              R"(status 200 path exchange body {"success":false,"data":{"satsAmount":2}})",
                              R"(status 200 path exchange body {"success":true})"}) {
        SetSwitch("fail " + std::string(fault));
        EXPECT_EQ(Exchange("1"), "Error") << fault;
        SetSwitch("fail off");
    }
    EXPECT_EQ(ShownBalance("OrvTile"), "...") << "The answer was lost, so the balance is not known.";
    Seconds(3.5);
    // Of the four failed attempts only the dropped answer had reached the server, so 50 - 1 = 49.
    EXPECT_EQ(ShownBalance("OrvTile"), "49") << "The exchange whose answer was lost took place.";
    // Checked before the exchange that succeeds, so it speaks for the failed attempts alone.
    EXPECT_THAT(TheJournal().Calls("platform", "event"), IsEmpty());
    EXPECT_EQ(Exchange("1"), "Status: success!");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

/*
 * Checks how a balance on screen follows the updates of the balance cache. The tests raise the
 * cache's event by hand and compare the text with the particles released. A gain releases its
 * burst at once and writes the number later, while other changes are written immediately. The last
 * test goes through the real wallet and the payment service instead.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/particles/particle_emitter.h"
#include "rewards/accounts/balance/ui_currency_balance_display.h"
#include "rewards/accounts/currency/currency_api.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "support/rewards/accounts/wallet_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

class BalanceDisplay : public testing::Test {
protected:
    BalanceDisplay() {
        StartAccounts();
        LoadCanvas(R"(<Ui template="rewards/balance" currency="2">
                        <UICurrencyBalanceDisplay formatString="{n} of {n}"/>
                      </Ui>)");
    }

    /// Gives the size of the burst.
    static int Announce(double balance, int decimals = 0) {
        // Cleared first, so that the count belongs to this update alone.
        auto& particles = Find<ParticleEmitter>("Gain");
        particles.Clear();
        CurrencyManager::OnBalanceCacheUpdated.Raise({{"2", {.balance = balance, .decimals = decimals}}});
        Frames();
        return particles.ParticleCount();
    }
    static std::string Shown() { return ShownBalance("Balance"); }
};

TEST_F(BalanceDisplay, AGainBurstsFirstAndAnythingElseIsWrittenAtOnce) {
    const struct {
        double balance;
        int decimals;
        int burst;
        const char* number;
    } steps[] = {
        {10, 0, 0, "10"}, {15.4, 2, 5, "15.40"},          {15.9, -3, 1, "16"}, {46, 0, 10, "46"}, {8, 0, 0, "8"},
        {0, 0, 0, "0"},   {8, 99, 0, "8.000000000000000"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.number);
        const std::string before = Shown();
        EXPECT_EQ(Announce(step.balance, step.decimals), step.burst);
        if (step.burst > 0) {
            // The old number must still stand after 1.3 seconds and the new one must be there by
            // 1.5.
            Seconds(1.3);
            EXPECT_EQ(Shown(), before);
            Seconds(0.2);
        }
        EXPECT_EQ(Shown(), Format("{0} of {0}", step.number));
    }
}

TEST_F(BalanceDisplay, AnUpdateThatWakesLateLeavesTheNewerBalance) {
    Announce(10);
    // This gain waits to write 50, but the loss that follows writes 4 at once. The delayed update
    // must notice on waking that it is outdated.
    Announce(50);
    Announce(4);
    Seconds(2);
    EXPECT_EQ(Shown(), "4 of 4");

    CurrencyManager::OnBalanceCacheUpdated.Raise({});
    // An update without this currency keeps the last number and shows it without the format
    // string.
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(CountLogged("Currency ID 2 not found in balances"), 1);
}

TEST_F(BalanceDisplay, UntilABalanceComesItWaitsAndSaysSoWhenTheServerIsOutOfReach) {
    Frames();
    EXPECT_EQ(Shown(), "... of ...");
    for (const bool offline : {true, false}) {
        SetSwitch(offline ? "offline on" : "offline off");
        // The display has no balance yet. The outcome of this separate request tells it whether
        // the server can be reached.
        Await(CurrencyAPI::GetBalance("2", ""));
        Frames();
        EXPECT_EQ(Shown(), offline ? "Offline of Offline" : "... of ...");
    }
    Announce(7);
    EXPECT_EQ(Shown(), "7 of 7");
}

TEST(SatsDisplay, ShowsALinkedPlayerThePaymentServicesWholeSats) {
    StartWallet(WalletPlayer::LinkedGuest);
    Find<UICurrencyBalanceDisplay>("Sats").SetFormatString("unused {n}");
    for (const int sats : {3, 8}) Await(ZBD::ZBDController::Instance()->SendRewardAsync(sats));
    CurrencyManager::Instance()->RefreshBalanceCacheAsync();
    Seconds(0.5);
    // The two rewards, 3 + 8, are shown as a bare number: the format string set above is not
    // applied.
    EXPECT_EQ(ShownText("Sats"), "11");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

/*
 * Runs the self-test component once for a signed-in guest and reads the results back from the log,
 * where a failed spend in the middle must not keep the five calls after it from running.
 */
#include <gmock/gmock.h>

#include "rewards/accounts/web3_sdk_tests.h"
#include "support/rewards/accounts/accounts_run.h"

namespace sw::TindraWeb3SDK {
namespace {

using namespace test;

TEST(SelfTest, LogsEveryCallInTurnAndGoesOnAfterAFailure) {
    SetSwitch("region unsupported");
    SignInGuest({}, R"(<Object name="SelfTest"><Web3SDKTests/></Object>)");
    Await(Find<Web3SDKTests>("SelfTest").RunAllTests());

    std::vector<std::string> lines;
    for (const LogLine& line : LogLines()) {
        if (line.text.contains(" Test: ")) lines.push_back(line.text);
    }
    EXPECT_THAT(lines, testing::ElementsAre(
                           "GetUser Test: Success", "GetUser Invalid Test: Success", "GetGame Test: Success",
                           "GetAllGames Test: Success", "GetBalance Test: Success", "SpendCurrency Test: Failed",
                           "AddCurrencyFromOffer Test: Success", "SetPending Test: Success",
                           "GivePending Test: Success", "SetLost Test: Success", "RedeemLost Test: Success"));
    // The log tells what the component believes; the balance on the server shows what the calls
    // really left behind.
    EXPECT_EQ(SatsOnServer(), 300);
}

}  // namespace
}  // namespace sw::TindraWeb3SDK

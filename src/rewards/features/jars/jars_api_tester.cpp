/*
 * Runs single requests to the jars service by hand and writes what comes back to the engine log.
 * Each test announces itself, awaits one `JarsAPI` call, then logs either a warning for a null
 * answer or the values received. The requests bypass `JarsManager`, so a stake or unstake made
 * here does not itself refresh the cached jars or the balance.
 */
#include "rewards/features/jars/jars_api_tester.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/features/jars/jars_api.h"

namespace sw::TindraWeb3SDK::LockSats {

void JarsAPITester::Describe(TypeBuilder<JarsAPITester>& type) {
    type.Base<Component>();
    type.Field("currencyId", &JarsAPITester::currencyId);
    type.Field("stakeAmount", &JarsAPITester::stakeAmount);
    type.Field("stakeOptionId", &JarsAPITester::stakeOptionId);
    type.Field("jarId", &JarsAPITester::jarId);
    type.Action("TestGetStakingOptions", &JarsAPITester::TestGetStakingOptions);
    type.Action("TestGetUserJars", &JarsAPITester::TestGetUserJars);
    type.Action("TestStake", &JarsAPITester::TestStake);
    type.Action("TestUnstake", &JarsAPITester::TestUnstake);
}

// Asks for the sats options whatever `currencyId` holds; that field serves the jars and stake
// tests.
Task<> JarsAPITester::TestGetStakingOptions() {
    EngineLog::Info("Testing GetStakingOptions...");
    const auto options = co_await JarsAPI::GetStakingOptionsAsync(CurrencyId::SATS);
    if (!options) co_return EngineLog::Warning("GetStakingOptions returned null.");
    for (const StakingOption& option : *options) {
        EngineLog::Info(
            Format("Option ID: {0}, Duration: {1}, Multiplier: {2}", option.id, option.duration, option.multiplier));
    }
}

Task<> JarsAPITester::TestGetUserJars() {
    EngineLog::Info("Testing GetUserJars...");
    const auto jars = co_await JarsAPI::GetUserJarsAsync(currencyId);
    // Null means the request failed; an empty list is an answer and logs no line after the first.
    if (!jars) co_return EngineLog::Warning("GetUserJars returned null.");
    for (const Jar& jar : *jars) {
        EngineLog::Info(Format("Jar ID: {0}, Amount: {1}, Release: {2}", jar.id, jar.amount, jar.releaseTime));
    }
}

Task<> JarsAPITester::TestStake() {
    EngineLog::Info("Testing Stake...");
    const auto stake = co_await JarsAPI::StakeAsync(stakeAmount, stakeOptionId, currencyId);
    if (!stake) co_return EngineLog::Warning("Stake returned null.");
    EngineLog::Info(Format("Stake ID: {0}, Amount: {1}, Unlock: {2}", stake->id, stake->amount, stake->unlockAt));
}

Task<> JarsAPITester::TestUnstake() {
    EngineLog::Info("Testing Unstake...");
    const auto unstake = co_await JarsAPI::UnstakeAsync(jarId);
    // Only null warns: an answer with amount 0, which counts as no claim, is still logged in full.
    if (!unstake) co_return EngineLog::Warning("Unstake returned null.");
    EngineLog::Info(
        Format("Unstake ID: {0}, Amount: {1}, Unstaked At: {2}", unstake->id, unstake->amount, unstake->unstakedAt));
}

}  // namespace sw::TindraWeb3SDK::LockSats

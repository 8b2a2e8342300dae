/*
 * Sends single requests to the spin wheel API and writes each answer to the engine log, or a
 * warning when there is none. Describe offers the tests as actions, and each awaits one call and
 * stores nothing, so they can be run in any order. They go straight to the API class and not
 * through the manager, so its cached values and events take no part in them.
 */
#include "rewards/features/spin_wheel/spin_wheel_api_tester.h"

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "rewards/features/spin_wheel/spin_wheel_api.h"

namespace sw::TindraWeb3SDK::SpinWheel {

using API::SpinWheelAPI;

void SpinWheelAPITester::Describe(TypeBuilder<SpinWheelAPITester>& type) {
    type.Base<Component>();
    type.Field("historyLimit", &SpinWheelAPITester::historyLimit);
    type.Action("TestGetCurrentJackpot", &SpinWheelAPITester::TestGetCurrentJackpot);
    type.Action("TestGetRemainingSpins", &SpinWheelAPITester::TestGetRemainingSpins);
    type.Action("TestSpinWheel", &SpinWheelAPITester::TestSpinWheel);
    type.Action("TestGetSpinHistory", &SpinWheelAPITester::TestGetSpinHistory);
    type.Action("TestGetAvailableRewards", &SpinWheelAPITester::TestGetAvailableRewards);
}

Task<> SpinWheelAPITester::TestGetCurrentJackpot() {
    EngineLog::Info("Testing GetCurrentJackpot...");
    const auto jackpot = co_await SpinWheelAPI::GetCurrentJackpotAsync();
    if (!jackpot) co_return EngineLog::Warning("GetCurrentJackpot returned null.");
    EngineLog::Info(
        Format("Jackpot ID: {0}, Amount: {1}, Winners: {2}, ", jackpot->id, jackpot->amount, jackpot->winnersCount) +
        Format("Remaining Winners: {0}, Expires: {1}", jackpot->remainingWinners, jackpot->expiresAt));
}

Task<> SpinWheelAPITester::TestGetRemainingSpins() {
    EngineLog::Info("Testing GetRemainingSpins...");
    const int spins = co_await SpinWheelAPI::GetRemainingSpinsAsync();
    // Any negative count is taken as a failure. Zero is a real answer and is logged as "Remaining
    // Spins: 0".
    if (spins < 0) co_return EngineLog::Warning("GetRemainingSpins returned an error value (-1).");
    EngineLog::Info(Format("Remaining Spins: {0}", spins));
}

Task<> SpinWheelAPITester::TestSpinWheel() {
    EngineLog::Info("Testing SpinWheel...");
    // False asks for a free spin, not a paid one. Unlike the manager's SpinAsync, no fetch of the
    // remaining spins follows, so the manager's count stays as it was until its own next refresh.
    const auto spin = co_await SpinWheelAPI::SpinWheelAsync(false);
    if (!spin) co_return EngineLog::Warning("SpinWheel returned null.");
    EngineLog::Info(Format("Spin ID: {0}, Amount: {1}, Is Jackpot: {2}", spin->spinId, spin->amount, spin->isJackpot));
}

Task<> SpinWheelAPITester::TestGetSpinHistory() {
    EngineLog::Info("Testing GetSpinHistory...");
    const auto history = co_await SpinWheelAPI::GetSpinHistoryAsync(historyLimit);
    // Null means that no history could be had. An empty history passes this test and logs no
    // entries.
    if (!history) co_return EngineLog::Warning("GetSpinHistory returned null.");
    for (const API::SpinHistoryEntry& entry : *history) {
        const std::string jackpotId = entry.jackpotId.empty() ? "None" : entry.jackpotId;
        EngineLog::Info(
            Format("Spin ID: {0}, Amount: {1}, Is Jackpot: {2}, ", entry.id, entry.amount, entry.isJackpot) +
            "Jackpot ID: " + jackpotId + ", Created: " + entry.createdAt);
    }
}

Task<> SpinWheelAPITester::TestGetAvailableRewards() {
    EngineLog::Info("Testing GetAvailableRewards...");
    const auto rewards = co_await SpinWheelAPI::GetAvailableRewardsAsync();
    if (!rewards) co_return EngineLog::Warning("GetAvailableRewards returned null.");
    for (const API::Reward& reward : *rewards) EngineLog::Info(Format("Reward Amount: {0}", reward.amount));
}

}  // namespace sw::TindraWeb3SDK::SpinWheel

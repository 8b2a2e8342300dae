/*
 * Checks what SpinWheelManager keeps between requests: the values fetched at sign-in, the count
 * after a spin, and the pace of its periodic refresh. The manager is a shared instance, so each
 * case signs in first and then works on that instance. Requests are counted in the journal.
 */
#include "rewards/features/spin_wheel/spin_wheel_manager.h"

#include <gmock/gmock.h>

#include "support/rewards/features/features_run.h"

namespace sw::TindraWeb3SDK::SpinWheel::Managers {
namespace {

using namespace test;
using testing::SizeIs;

TEST(SpinWheelManager, FetchesAfterTheSignInAndFindsASpinById) {
    StartEarning();
    SpinWheelManager& manager = *SpinWheelManager::Instance();
    EXPECT_TRUE(manager.IsInitialCacheComplete());
    EXPECT_EQ(manager.RemainingSpins(), 1) << "The sign-in brought the count that the start could not ask for.";
    EXPECT_THAT(manager.AvailableRewards(), SizeIs(8));
    ASSERT_TRUE(manager.CurrentJackpot().has_value());

    // Asked just before, the count from before the spin is still in the response cache.
    Await(manager.RefreshRemainingSpinsCacheAsync());
    const auto spin = Await(manager.SpinAsync(false));
    ASSERT_TRUE(spin.has_value());
    // Starts from 1 free spin and uses it, so a 1 here would be the stale cached answer.
    EXPECT_EQ(manager.RemainingSpins(), 0) << "Not the count from before the spin.";
    Await(manager.RefreshUserHistoryCacheAsync());
    ASSERT_TRUE(manager.GetSpinById(spin->spinId).has_value());
    EXPECT_FALSE(manager.GetSpinById("elsewhere").has_value());

    // An interval under 60 seconds is raised to 60, while 120 is kept as given.
    manager.SetCacheRefreshInterval(10);
    EXPECT_EQ(manager.CacheRefreshInterval(), 60);
    manager.SetCacheRefreshInterval(120);
    EXPECT_EQ(manager.CacheRefreshInterval(), 120);
    manager.ClearCache();
    EXPECT_EQ(manager.RemainingSpins(), -1);
    EXPECT_TRUE(manager.UserHistory().empty());
}

TEST(SpinWheelManager, ARefreshThatFailsWaitsTheIntervalToo) {
    StartEarning();
    SpinWheelManager& manager = *SpinWheelManager::Instance();
    manager.SetCacheRefreshInterval(60);
    int announced = 0;
    SpinWheelManager::OnRewardsCacheUpdated.Subscribe([&](const auto&) {
        ++announced;
        throw Error("A listener that fails.");
    });
    TheJournal().Clear();
    // At an interval of 60 seconds, 200 seconds hold refreshes near 60, 120 and 180. The throwing
    // listener must not bring the next one forward.
    Seconds(200);
    EXPECT_EQ(announced, 3) << "One refresh a minute, not one a frame.";
    EXPECT_THAT(TheJournal().Requests("/spinwheel/rewards"), SizeIs(3));
    TakeErrors("A listener that fails.");
}

}  // namespace
}  // namespace sw::TindraWeb3SDK::SpinWheel::Managers

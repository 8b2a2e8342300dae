#include "rewards/home/register_types.h"

#include "base/type_registry.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/referral/referral_manager.h"

namespace sw::TindraWeb3SDK {

void RegisterHomeTypes(TypeRegistry& registry) {
    registry.Add<ReferralManager, DailyStreakManager, OverviewManager, OverviewLearnButton>();
}

}  // namespace sw::TindraWeb3SDK

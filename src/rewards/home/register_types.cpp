/*
 * Enters the managers, windows and smaller components of the home screens into the type registry
 * that the caller passes in. One function does it in a fixed sequence of calls, and it keeps no
 * state of its own.
 */
#include "rewards/home/register_types.h"

#include "base/type_registry.h"
#include "rewards/home/daily_streak/daily_streak_manager.h"
#include "rewards/home/daily_streak/daily_streak_section.h"
#include "rewards/home/onboarding/base_onboarding_screen.h"
#include "rewards/home/onboarding/window_addition.h"
#include "rewards/home/onboarding/window_walkthrough.h"
#include "rewards/home/overview/earn_more_window.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/overview/overview_window.h"
#include "rewards/home/overview/ui_sats_marker.h"
#include "rewards/home/promo_banner/cross_promotion.h"
#include "rewards/home/referral/content_loading.h"
#include "rewards/home/referral/referral_manager.h"
#include "rewards/home/referral/referral_ui_section_manager.h"
#include "rewards/home/referral/referral_window.h"
#include "rewards/home/referral/ui_referral_reward.h"

namespace sw::TindraWeb3SDK {

void RegisterHomeTypes(TypeRegistry& registry) {
    // The types are template arguments, so the list is fixed at compile time and a type added to
    // it needs its header included above.
    registry.Add<ReferralManager, DailyStreakManager, OverviewManager, OverviewLearnButton>();
    // The marker stands in a namespace Game and so needs its qualifier; the other names resolve
    // from here.
    registry
        .Add<OverviewWindow, UITrackedQuest, UICampaignQuest, Game::UISatsMarker, EarnMoreWindow, UIAboutScoreWindow>();
    registry.Add<DailyStreakSection, DailyStreakElement>();
    registry.Add<UIReferralReward, ReferralWindow, ContentLoading, LoadingBarFill, CrossPromotion,
                 ReferralUISectionManager>();
    registry.Add<BaseOnboardingScreen, BaseOnboardingWindowWalkthrough, OverviewSteppedOnboarding,
                 WheelSteppedOnboarding, WindowAddition>();
}

}  // namespace sw::TindraWeb3SDK

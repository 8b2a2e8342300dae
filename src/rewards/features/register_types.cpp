/*
 * Adds the types of the rewards features to a TypeRegistry, with one Add call for each feature
 * namespace. The types travel as template arguments and no objects are passed, so the function
 * keeps no state and the registry stays the caller's. A new type has to be named in the list of
 * its feature, with its header included above, or this function will not register it.
 */
#include "rewards/features/register_types.h"

#include "base/type_registry.h"
#include "rewards/features/chest_drops/chest_button_list.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"
#include "rewards/features/chest_drops/open_chest_button.h"
#include "rewards/features/chest_drops/rewards_window.h"
#include "rewards/features/engagement/daily_poll_manager.h"
#include "rewards/features/engagement/daily_poll_window.h"
#include "rewards/features/engagement/engage_choice_option.h"
#include "rewards/features/engagement/survey_questions.h"
#include "rewards/features/engagement/survey_window.h"
#include "rewards/features/engagement/surveys_manager.h"
#include "rewards/features/engagement/time_left_display.h"
#include "rewards/features/featured_games/arcade_centre_window.h"
#include "rewards/features/featured_games/cross_promo_manager.h"
#include "rewards/features/jars/jars_api_tester.h"
#include "rewards/features/jars/jars_manager.h"
#include "rewards/features/jars/jars_tester_foldout.h"
#include "rewards/features/jars/ui_jar_option_display.h"
#include "rewards/features/jars/ui_lock_sats_screen.h"
#include "rewards/features/jars/ui_locked_jar_display.h"
#include "rewards/features/jars/ui_toggle_area.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/features/spin_wheel/lamps_controller.h"
#include "rewards/features/spin_wheel/sector.h"
#include "rewards/features/spin_wheel/spin_wheel_api_tester.h"
#include "rewards/features/spin_wheel/spin_wheel_manager.h"
#include "rewards/features/spin_wheel/spin_wheel_tester_foldout.h"
#include "rewards/features/spin_wheel/ui_spin_history.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_controller.h"
#include "rewards/features/spin_wheel/ui_spin_wheel_screen.h"

namespace sw::TindraWeb3SDK {

void RegisterFeatureTypes(TypeRegistry& registry) {
    // Jackpot, SpinResult and the other records of the spin wheel API have a Describe as well, but
    // they are not part of this list.
    registry.Add<SpinWheel::UI::LampsController, SpinWheel::UI::Sector, SpinWheel::UI::UISpinWheelController,
                 SpinWheel::UI::UISpinHistory, SpinWheel::UI::UISpinHistoryListItem, SpinWheel::UI::UISpinWheelScreen,
                 SpinWheel::Managers::SpinWheelManager, SpinWheel::SpinWheelAPITester>();
    // The headers under jars declare their types in the LockSats namespace, so look for the
    // feature under both names.
    registry.Add<LockSats::JarsManager, LockSats::UILockSatsScreen, LockSats::UIToggleArea,
                 LockSats::UIJarOptionDisplay, LockSats::UILockedJarDisplay, LockSats::JarsAPITester>();
    registry.Add<ChestDrops::ChestDropManager, ChestDrops::OpenChestButton, ChestDrops::RewardItem,
                 ChestDrops::RewardsWindow, ChestDrops::ChestButtonList>();
    // CrossPromo is likewise the namespace for the headers under featured_games.
    registry.Add<CrossPromo::CrossPromoManager, CrossPromo::ArcadeCentreWindow, CrossPromo::ArcadeCentreElement>();
    // WebPConverter belongs to this feature too, but it has only static functions and constants
    // and no Describe, so it has no entry here.
    registry.Add<Offerwall::OfferwallManager, Offerwall::OfferwallOffer, Offerwall::OfferwallWindow,
                 Offerwall::OfferDetailWindow, Offerwall::ShowOfferwallButton, Offerwall::MouseClickEffect>();
    // Surveys and the daily poll share one namespace and therefore one call; a type added for
    // either goes into this list.
    registry.Add<Engagement::EngageChoiceOption, Engagement::TimeLeftDisplay, Engagement::SurveysManager,
                 Engagement::SurveyChoiceOptionConfig, Engagement::SurveyOpenResponseConfig,
                 Engagement::UserChoiceResponseData, Engagement::UserOpenResponseData, Engagement::SurveyButton,
                 Engagement::SurveyWindow, Engagement::UISurveyChoiceQuestion, Engagement::UISurveyOpenQuestion,
                 Engagement::SurveyChoiceOption, Engagement::UISurveyChoiceAnswer, Engagement::DailyPollManager,
                 Engagement::DailyPollQuestion, Engagement::DailyPollWindow>();
}

}  // namespace sw::TindraWeb3SDK

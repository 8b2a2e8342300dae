/*
 * Sets up the home window, decides which of its parts are visible and opens other windows from it.
 * Initialize subscribes to the overview manager and maps sections to scene objects; only after
 * that does OnEnabled draw anything. Showing the window redraws its parts, while OnRefreshed
 * redraws a single part in place. Both paths share isRedrawnInPlace, which tells the delayed
 * layout pass whether it may move the scroll position. Ways into other features depend on whether
 * their windows can be found.
 */
#include "rewards/home/overview/overview_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/ui/ui_rect.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payout/ui_exchange_screen.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/overview/overview_window_parts.h"

namespace sw::TindraWeb3SDK {
namespace {

// These ids must equal the ones the windows are registered under. For the first four, an id that
// finds no window counts as an absent feature, and HideWaysToAbsentWindows hides the way to it.
constexpr auto spinWheelWindowId = "spinWheel";
constexpr auto earnMoreWindowId = "earnMore";
constexpr auto arcadeCentreWindowId = "arcadeCentre";
constexpr auto aboutScoreWindowId = "aboutScore";
constexpr auto activityWindowId = "activityPage";

// Null stands both for a missing window manager and for a window that is not found, so callers
// need just one test.
Ref<IWindow> WindowWithId(std::string_view id) {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow(id) : nullptr;
}

}  // namespace

using namespace OverviewParts;

void UITrackedQuest::Describe(TypeBuilder<UITrackedQuest>& type) {
    type.Base<Component>();
    type.Field("questText", &UITrackedQuest::questText);
    type.Field("completedCheck", &UITrackedQuest::completedCheck);
}

// A description of "Play a game" with a reward of 5 reads "Play a game (+5 Score)", the bracketed
// part in orange. The check mark follows progress >= target, so progress beyond the target still
// counts as done.
void UITrackedQuest::Init(const Requirement& requirement) {
    SetText(questText,
            Format("{0} (<color=orange>+{1} Score</color>)", requirement.description, requirement.scoreReward));
    SetActive(completedCheck, requirement.IsDone());
}

void UICampaignQuest::Describe(TypeBuilder<UICampaignQuest>& type) {
    type.Base<Component>();
    type.Field("questText", &UICampaignQuest::questText);
    type.Field("completedCheck", &UICampaignQuest::completedCheck);
    type.Field("dottedLine", &UICampaignQuest::dottedLine);
    type.Field("fakeDiscountPercent", &UICampaignQuest::fakeDiscountPercent);
}

// Builds the reward text first, then puts it in brackets after the task's name. The amount to be
// paid is satsReward in both forms; the struck-through number is for display alone.
void UICampaignQuest::Init(const CampaignTask& task, std::string_view, bool showDottedLine, bool showStrikeThrough) {
    const int reward = task.satsReward;
    std::string rewardText;
    if (showStrikeThrough) {
        // fakeDiscountPercent is a fraction, not a percentage: with 0.15, a reward of 50 gives
        // 42.5, which is floored to 42 and shown crossed out before the 50.
        const float discounted = (1.0f - fakeDiscountPercent) * static_cast<float>(reward);
        // Keeps a small reward from showing a crossed-out 0: a reward of 1 gives 0.85, floored to
        // 0 and raised to 1.
        const int crossedOut = std::max(1, static_cast<int>(std::floor(discounted)));
        rewardText =
            Format("<s><color=orange>+{0} SATS</color></s> >> <color=orange>+{1} SATS</color>", crossedOut, reward);
    } else {
        rewardText = Format("<color=orange>+{0} SATS</color>", reward);
    }
    SetText(questText, task.displayName + " (" + rewardText + ")");
    SetActive(completedCheck, task.completed);
    SetActive(dottedLine, showDottedLine);
}

void OverviewWindow::RVResponse::Describe(TypeBuilder<RVResponse>& type) {
    type.Field("success", &RVResponse::success);
    type.Field("message", &RVResponse::message);
}

void OverviewWindowData::Describe(TypeBuilder<OverviewWindowData>& type) {
    type.Field("navBarItem", &OverviewWindowData::navBarItem);
    type.Field("scrollRect", &OverviewWindowData::scrollRect);
    type.Field("playerProfileSection", &OverviewWindowData::playerProfileSection);
    type.Field("currenciesSection", &OverviewWindowData::currenciesSection);
    type.Field("consumerScoreSection", &OverviewWindowData::consumerScoreSection);
    type.Field("freeChestSection", &OverviewWindowData::freeChestSection);
    type.Field("dailyRewardsSection", &OverviewWindowData::dailyRewardsSection);
    type.Field("spinWheelSection", &OverviewWindowData::spinWheelSection);
    type.Field("arcadeCentreSection", &OverviewWindowData::arcadeCentreSection);
    type.Field("cashOutSection", &OverviewWindowData::cashOutSection);
    type.Field("learnSection", &OverviewWindowData::learnSection);
    type.Field("campaignSection", &OverviewWindowData::campaignSection);
    type.Field("gaugeFillImage", &OverviewWindowData::gaugeFillImage);
    type.Field("gaugeNeedle", &OverviewWindowData::gaugeNeedle);
    type.Field("scoreValue", &OverviewWindowData::scoreValue);
    type.Field("tier", &OverviewWindowData::tier);
    type.Field("tierBackground", &OverviewWindowData::tierBackground);
    type.Field("consumerScoreText", &OverviewWindowData::consumerScoreText);
    type.Field("taskMedalLevel", &OverviewWindowData::taskMedalLevel);
    type.Field("trackedQuestTemplate", &OverviewWindowData::trackedQuestTemplate);
    type.Field("trackedQuestParent", &OverviewWindowData::trackedQuestParent);
    type.Field("questSlider", &OverviewWindowData::questSlider);
    type.Field("leftSideQuestSlider", &OverviewWindowData::leftSideQuestSlider);
    type.Field("rightSideQuestSlider", &OverviewWindowData::rightSideQuestSlider);
    type.Field("consumerScoreTextAlt", &OverviewWindowData::consumerScoreTextAlt);
    type.Field("progressionText", &OverviewWindowData::progressionText);
    type.Field("satsMarker", &OverviewWindowData::satsMarker);
    type.Field("leftSideQuestImage", &OverviewWindowData::leftSideQuestImage);
    type.Field("rightSideQuestImage", &OverviewWindowData::rightSideQuestImage);
    type.Field("satsMarkerParent", &OverviewWindowData::satsMarkerParent);
    type.Field("bronzeRankColor", &OverviewWindowData::bronzeRankColor);
    type.Field("silverRankColor", &OverviewWindowData::silverRankColor);
    type.Field("goldRankColor", &OverviewWindowData::goldRankColor);
    type.Field("rankBGBox", &OverviewWindowData::rankBGBox);
    type.Field("rvButton", &OverviewWindowData::rvButton);
    type.Field("consumerPointsSection", &OverviewWindowData::consumerPointsSection);
    type.Field("orvelleAppButton", &OverviewWindowData::orvelleAppButton);
    type.Field("consumerPointsText", &OverviewWindowData::consumerPointsText);
    type.Field("featuredOffersSection", &OverviewWindowData::featuredOffersSection);
    type.Field("offersList", &OverviewWindowData::offersList);
    type.Field("offerTemplate", &OverviewWindowData::offerTemplate);
    type.Field("discordButton", &OverviewWindowData::discordButton);
    type.Field("campaginParent", &OverviewWindowData::campaginParent);
    type.Field("UICampaignQuest", &OverviewWindowData::UICampaignQuest);
    type.Field("campaginButton", &OverviewWindowData::campaginButton);
}

void OverviewWindow::Describe(TypeBuilder<OverviewWindow>& type) {
    type.Base<BaseWindow<OverviewWindowData>>();
    type.Field("discordLink", &OverviewWindow::discordLink);
    type.Field("consumerAppLink", &OverviewWindow::consumerAppLink);
    type.Field("campaignSiteUrl", &OverviewWindow::campaignSiteUrl);
    type.Field("gaugeSweep", &OverviewWindow::gaugeSweep);
    type.Field("earnMoreButton", &OverviewWindow::earnMoreButton);
    type.Field("aboutScoreButton", &OverviewWindow::aboutScoreButton);
    // These are the methods that can be called by name. The Discord button is not among them,
    // because Initialize subscribes its handler in code.
    type.Action("ShowSpinWheelWindow", &OverviewWindow::ShowSpinWheelWindow);
    type.Action("ShowArcadeCentreWindow", &OverviewWindow::ShowArcadeCentreWindow);
    type.Action("ShowPayOutWindow", &OverviewWindow::ShowPayOutWindow);
    type.Action("ShowExchangeWindow", &OverviewWindow::ShowExchangeWindow);
    type.Action("ShowEarnMoreWindow", &OverviewWindow::ShowEarnMoreWindow);
    type.Action("ShowAboutScoreWindow", &OverviewWindow::ShowAboutScoreWindow);
    type.Action("OnClickOpenWalletHistory", &OverviewWindow::OnClickOpenWalletHistory);
}

// Waits for the overview manager before doing anything else. Handlers are removed before they are
// added, so a repeated run leaves one subscription and a change is not handled twice.
void OverviewWindow::Initialize() {
    SW_WAIT_FOR_MANAGER(Initialize)
    manager->AvailabilityChanged.Unsubscribe(this, &OverviewWindow::OnAvailabilityChanged);
    manager->AvailabilityChanged.Subscribe(this, &OverviewWindow::OnAvailabilityChanged);
    manager->Refreshed.Unsubscribe(this, &OverviewWindow::OnRefreshed);
    manager->Refreshed.Subscribe(this, &OverviewWindow::OnRefreshed);
    // An empty id means that the window has no place on the navigation bar.
    if (!data.navBarItem.id.empty()) {
        if (const auto bar = UINavBar::Instance()) bar->RegisterNavbarItem(data.navBarItem);
    }
    // Score, ConsumerScore and Campaign are left out on purpose of the lookup: the score is
    // handled through the row it shares with the currencies, and the other two are not switched by
    // this map. OnAvailabilityChanged relies on a missing key meaning that there is no object to
    // switch.
    sectionObjects = {{OverviewSection::Currencies, data.currenciesSection},
                      {OverviewSection::FreeChest, data.freeChestSection},
                      {OverviewSection::Learn, data.learnSection},
                      {OverviewSection::CashOut, data.cashOutSection},
                      {OverviewSection::SpinWheel, data.spinWheelSection},
                      {OverviewSection::ArcadeCentre, data.arcadeCentreSection},
                      {OverviewSection::PlayerProfile, data.playerProfileSection},
                      {OverviewSection::DailyRewards, data.dailyRewardsSection}};
    // The shared row has no field of its own and is reached through the currencies section, so
    // moving that section in the scene changes which object is switched.
    currenciesAndScoreParent = data.currenciesSection ? data.currenciesSection->Parent() : nullptr;
    // Applies the availability known now; later changes arrive through OnAvailabilityChanged.
    for (const auto& [section, object] : sectionObjects) SetActive(object, manager->CanDisplaySection(section));
    ApplyCurrenciesRow();
    if (data.discordButton) {
        // Without clearing, a second run would add the handler again and one click would open the
        // link twice.
        data.discordButton->onClick.Clear();
        data.discordButton->onClick.Subscribe(this, &OverviewWindow::OnDiscordButtonClick);
    }
    // Comes last because OnEnabled returns early until it is set, and so never draws with a
    // half-filled section map.
    SetIsInitialized(true);
}

// The two sections are only ever hidden here, since a section whose window exists may still be
// unavailable. The two buttons depend on their windows alone, so they are switched both ways.
void OverviewWindow::HideWaysToAbsentWindows() {
    // Windows of other features are found by id, and a build may lack them.
    if (!WindowWithId(spinWheelWindowId)) SetActive(data.spinWheelSection, false);
    if (!WindowWithId(arcadeCentreWindowId)) SetActive(data.arcadeCentreSection, false);
    SetActive(earnMoreButton, WindowWithId(earnMoreWindowId) != nullptr);
    SetActive(aboutScoreButton, WindowWithId(aboutScoreWindowId) != nullptr);
}

// The row stays while either of its halves may be shown. With Currencies off and Score on, the row
// is active although the currencies section inside it is hidden.
void OverviewWindow::ApplyCurrenciesRow() {
    const auto manager = OverviewManager::Instance();
    if (!manager) return;
    const bool currencies = manager->CanDisplaySection(OverviewSection::Currencies);
    const bool score = manager->CanDisplaySection(OverviewSection::Score);
    SetActive(currenciesAndScoreParent, currencies || score);
}

// Score has no object in the map and acts on the shared row alone, while Currencies switches both
// its own object and the row. A section that is not in the map, such as Campaign, just leads to a
// new layout.
void OverviewWindow::OnAvailabilityChanged(OverviewSection section, bool available) {
    if (section != OverviewSection::Score) {
        if (const auto found = sectionObjects.find(section); found != sectionObjects.end()) {
            SetActive(found->second, available);
        }
    }
    if (section == OverviewSection::Score || section == OverviewSection::Currencies) ApplyCurrenciesRow();
    RebuildLayout();
}

void OverviewWindow::OnRefreshed(OverviewSection fetched) {
    // A hidden home draws from the caches when it is shown again.
    const auto manager = OverviewManager::Instance();
    // Nothing is lost by returning here, as OnEnabled updates the same parts on the next show.
    if (!manager || !Object().IsActiveInHierarchy()) return;
    // The player may be reading further down.
    isRedrawnInPlace = true;
    switch (fetched) {
        case OverviewSection::ConsumerScore:
            DrawConsumerPoints();
            // The points are drawn again in any case, but the gauge only for a different score.
            // consumerScoreVal starts at -1, outside the range of scores, so a first cached score
            // of 0 still counts as a change. An empty cache draws nothing.
            if (const auto& score = manager->CachedScore(); score && score->score != consumerScoreVal) {
                ProcessDisplayConsumerScore(score);
            }
            break;
        case OverviewSection::Score: UpdateTaskSection(); break;
        case OverviewSection::Campaign: UpdateCampaignSection(); break;
        default: break;
    }
}

void OverviewWindow::OnEnabled() {
    BaseWindow::OnEnabled();
    // Windows are active while the scene loads, before anyone could see them.
    if (!IsInitialized()) return;
    // Lets the layout pass requested below return the scroll view to its starting position.
    // OnRefreshed sets the flag again once something is redrawn under the player's eyes.
    isRedrawnInPlace = false;
    // Done on each show and before the layout is requested, so that hidden sections take up no
    // space in it.
    HideWaysToAbsentWindows();
    // Parts that are filled later, such as the offers and the campaign, request another pass
    // themselves when their data arrives.
    RebuildLayout();
    UpdateConsumerScore();
    UpdateTaskSection();
    UpdateTaskProgressSection();
    UpdateRVButton();
    UpdateConsumerPoints();
    UpdateFeaturedOffers();
    UpdateCampaignSection();
}

// RequestLink sets isAwayAtCampaign when the campaign's page opens. The focus test comes first, so
// losing focus leaves the flag alone; the exchange then clears it on return, and one trip causes
// one reading of the balance.
void OverviewWindow::OnFocus(bool focused) {
    // The campaign's activity pays for what the player did there: the balances move on the server alone.
    if (!focused || !std::exchange(isAwayAtCampaign, false)) return;
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
}

// Replaces a pass that is still waiting, so several requests within a frame end in a single
// rebuild. A hidden window needs none, because OnEnabled asks for one when it is shown.
void OverviewWindow::RebuildLayout() {
    if (!Object().IsActiveInHierarchy()) return;
    rebuildLayoutRoutine.Stop();
    rebuildLayoutRoutine = StartRoutine(RefreshLayoutRoutine());
}

Task<> OverviewWindow::RefreshLayoutRoutine() {
    // Gives the objects switched or created in this frame time to settle before they are measured.
    co_await NextFrame();
    // Goes from the offers list outwards to the scroll content, since a container can be sized
    // correctly only after what it holds.
    RebuildNow(data.offersList);
    RebuildNow(data.featuredOffersSection);
    if (data.scrollRect) {
        if (data.scrollRect->content) RebuildNow(data.scrollRect->content);
        // Moving the position after the content has its new size matters, because a normalized
        // position is relative to that size.
        if (!isRedrawnInPlace) data.scrollRect->SetNormalizedPosition(1);
    }
    // Forgets the finished routine, so the next RebuildLayout does not stop one that has already
    // ended.
    rebuildLayoutRoutine = {};
}

void OverviewWindow::ShowSpinWheelWindow() {
    ShowFeatureWindow(spinWheelWindowId);
}

void OverviewWindow::ShowArcadeCentreWindow() {
    ShowFeatureWindow(arcadeCentreWindowId);
}

// The window is looked up before anything is hidden, so an absent feature leaves the player on the
// home. The other windows are then hidden with this one exempted.
void OverviewWindow::ShowFeatureWindow(std::string_view id) {
    const Ref<IWindow> window = WindowWithId(id);
    if (!window) return;
    if (const auto bar = UINavBar::Instance()) bar->HideAllOtherWindows(window);
    window->ShowInstant();
}

// Hides no other window itself, unlike the exchange below. It finds its window by type, not by id.
void OverviewWindow::ShowPayOutWindow() {
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    if (const auto payout = windows->GetWindow<UIZBD_Payout>()) payout->ShowInstant();
}

void OverviewWindow::ShowExchangeWindow() {
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    windows->HideAllWindows();
    if (const auto exchange = windows->GetWindow<UIExchangeScreen>()) exchange->ShowInstant();
}

// Found by id like the other features' windows. HideWaysToAbsentWindows hides the button when
// there is none.
void OverviewWindow::ShowEarnMoreWindow() {
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    windows->HideAllWindows();
    if (const auto earnMore = windows->GetWindow(earnMoreWindowId)) earnMore->Show();
}

// Opens without hiding the other windows, and does nothing when the window is absent.
void OverviewWindow::ShowAboutScoreWindow() {
    if (const auto window = WindowWithId(aboutScoreWindowId)) window->Show();
}

void OverviewWindow::OnClickOpenWalletHistory() {
    if (const auto windows = WindowManager::Instance()) windows->ShowWindow(activityWindowId, false);
}

}  // namespace sw::TindraWeb3SDK

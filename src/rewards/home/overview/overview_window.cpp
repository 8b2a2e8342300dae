#include "rewards/home/overview/overview_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/url.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/accounts/payment/owed_rewards.h"
#include "rewards/accounts/payout/ui_exchange_screen.h"
#include "rewards/accounts/payout/ui_zbd_payout.h"
#include "rewards/core/api/analytics.h"
#include "rewards/core/network/request_handler.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/dialog_window.h"
#include "rewards/core/ui/tooltip.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/c_invoker.h"
#include "rewards/core/util/encryptor.h"
#include "rewards/features/offerwall/offerwall_api.h"
#include "rewards/features/offerwall/offerwall_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/overview/overview_manager.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr float gaugeSeconds = 1;
constexpr float needleAtZero = 135;
constexpr float needleSweep = 175;
constexpr float rvRecheckSeconds = 3;
constexpr int rvSats = 2;
constexpr auto spinWheelWindowId = "spinWheel";
constexpr auto earnMoreWindowId = "earnMore";
constexpr auto arcadeCentreWindowId = "arcadeCentre";
constexpr auto aboutScoreWindowId = "aboutScore";
constexpr auto activityWindowId = "activityPage";

void DestroyChildren(const Ref<SceneObject>& parent) {
    if (!parent) return;
    for (const Ref<SceneObject>& child : std::vector(parent->Children())) child->Destroy();
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const Ref<T>& component, bool active) {
    if (component) component->Object().SetActive(active);
}

void SetText(const Ref<Text>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void RebuildNow(const Ref<UiRect>& rect) {
    if (rect) rect->RebuildLayout();
}

void RebuildNow(const Ref<SceneObject>& object) {
    if (object) RebuildNow(object->GetComponent<UiRect>());
}

std::string TierName(std::string_view tier) {
    if (tier == "BRONZE") return "Bronze";
    if (tier == "SILVER") return "Silver";
    if (tier == "GOLD") return "Gold";
    return "-";
}

Ref<IWindow> WindowWithId(std::string_view id) {
    const auto windows = WindowManager::Instance();
    return windows ? windows->GetWindow(id) : nullptr;
}

}  // namespace

void UITrackedQuest::Describe(TypeBuilder<UITrackedQuest>& type) {
    type.Base<Component>();
    type.Field("questText", &UITrackedQuest::questText);
    type.Field("completedCheck", &UITrackedQuest::completedCheck);
}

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

void UICampaignQuest::Init(const CampaignTask& task, std::string_view, bool showDottedLine, bool showStrikeThrough) {
    const int reward = task.satsReward;
    std::string rewardText;
    if (showStrikeThrough) {
        const float discounted = (1.0f - fakeDiscountPercent) * static_cast<float>(reward);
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
    type.Action("ShowSpinWheelWindow", &OverviewWindow::ShowSpinWheelWindow);
    type.Action("ShowArcadeCentreWindow", &OverviewWindow::ShowArcadeCentreWindow);
    type.Action("ShowPayOutWindow", &OverviewWindow::ShowPayOutWindow);
    type.Action("ShowExchangeWindow", &OverviewWindow::ShowExchangeWindow);
    type.Action("ShowEarnMoreWindow", &OverviewWindow::ShowEarnMoreWindow);
    type.Action("ShowAboutScoreWindow", &OverviewWindow::ShowAboutScoreWindow);
    type.Action("OnClickOpenWalletHistory", &OverviewWindow::OnClickOpenWalletHistory);
}

// Each step that needs the manager waits for it once: it runs again when the manager registers.
#define SW_WAIT_FOR_MANAGER(step)                                                \
    OverviewManager::InstanceCreated.Unsubscribe(this, &OverviewWindow::step);   \
    const Ref<OverviewManager> manager = OverviewManager::Instance();            \
    if (!manager) {                                                              \
        OverviewManager::InstanceCreated.Subscribe(this, &OverviewWindow::step); \
        return;                                                                  \
    }

void OverviewWindow::Initialize() {
    SW_WAIT_FOR_MANAGER(Initialize)
    manager->AvailabilityChanged.Unsubscribe(this, &OverviewWindow::OnAvailabilityChanged);
    manager->AvailabilityChanged.Subscribe(this, &OverviewWindow::OnAvailabilityChanged);
    manager->Refreshed.Unsubscribe(this, &OverviewWindow::OnRefreshed);
    manager->Refreshed.Subscribe(this, &OverviewWindow::OnRefreshed);
    if (!data.navBarItem.id.empty()) {
        if (const auto bar = UINavBar::Instance()) bar->RegisterNavbarItem(data.navBarItem);
    }
    sectionObjects = {{OverviewSection::Currencies, data.currenciesSection},
                      {OverviewSection::FreeChest, data.freeChestSection},
                      {OverviewSection::Learn, data.learnSection},
                      {OverviewSection::CashOut, data.cashOutSection},
                      {OverviewSection::SpinWheel, data.spinWheelSection},
                      {OverviewSection::ArcadeCentre, data.arcadeCentreSection},
                      {OverviewSection::PlayerProfile, data.playerProfileSection},
                      {OverviewSection::DailyRewards, data.dailyRewardsSection}};
    currenciesAndScoreParent = data.currenciesSection ? data.currenciesSection->Parent() : nullptr;
    for (const auto& [section, object] : sectionObjects) SetActive(object, manager->CanDisplaySection(section));
    ApplyCurrenciesRow();
    if (data.discordButton) {
        data.discordButton->onClick.Clear();
        data.discordButton->onClick.Subscribe(this, &OverviewWindow::OnDiscordButtonClick);
    }
    SetIsInitialized(true);
}

void OverviewWindow::HideWaysToAbsentWindows() {
    // Windows of other features are found by id, and a build may lack them.
    if (!WindowWithId(spinWheelWindowId)) SetActive(data.spinWheelSection, false);
    if (!WindowWithId(arcadeCentreWindowId)) SetActive(data.arcadeCentreSection, false);
    SetActive(earnMoreButton, WindowWithId(earnMoreWindowId) != nullptr);
    SetActive(aboutScoreButton, WindowWithId(aboutScoreWindowId) != nullptr);
}

void OverviewWindow::ApplyCurrenciesRow() {
    const auto manager = OverviewManager::Instance();
    if (!manager) return;
    const bool currencies = manager->CanDisplaySection(OverviewSection::Currencies);
    const bool score = manager->CanDisplaySection(OverviewSection::Score);
    SetActive(currenciesAndScoreParent, currencies || score);
}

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
    if (!manager || !Object().IsActiveInHierarchy()) return;
    // The player may be reading further down.
    isRedrawnInPlace = true;
    switch (fetched) {
        case OverviewSection::ConsumerScore:
            DrawConsumerPoints();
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
    isRedrawnInPlace = false;
    HideWaysToAbsentWindows();
    RebuildLayout();
    UpdateConsumerScore();
    UpdateTaskSection();
    UpdateTaskProgressSection();
    UpdateRVButton();
    UpdateConsumerPoints();
    UpdateFeaturedOffers();
    UpdateCampaignSection();
}

void OverviewWindow::UpdateConsumerScore() {
    SW_WAIT_FOR_MANAGER(UpdateConsumerScore)
    manager->GetConsumerScore(false,
                              WhileAlive(this, [this](const auto& score) { ProcessDisplayConsumerScore(score); }));
}

void OverviewWindow::UpdateTaskSection() {
    SW_WAIT_FOR_MANAGER(UpdateTaskSection)
    manager->GetLatestTaskData(false, WhileAlive(this, [this](const auto& tasks) { ProcessTaskData(tasks); }));
}

void OverviewWindow::UpdateTaskProgressSection() {
    SW_WAIT_FOR_MANAGER(UpdateTaskProgressSection)
    manager->GetLatestTierData(false, WhileAlive(this, [this](const auto& tiers) { ProcessTierProgress(tiers); }));
}

void OverviewWindow::ProcessDisplayConsumerScore(const std::optional<ConsumerScoreData>& score) {
    if (!score) return;
    SetText(data.consumerScoreText, Format("{0}", score->score));
    consumerScoreVal = score->score;
    if (data.gaugeFillImage) data.gaugeFillImage->fillAmount = 0;
    if (data.gaugeNeedle) data.gaugeNeedle->Object().SetLocalEuler({0, 0, needleAtZero});
    const float t = std::clamp(static_cast<float>(score->score) / 100.0f, 0.0f, 1.0f);
    gaugeSequence.Complete();
    const Ref<Image> fill = data.gaugeFillImage;
    const Ref<Image> needle = data.gaugeNeedle;
    const Ref<Text> counter = data.scoreValue;
    const float sweep = gaugeSweep > 0 ? gaugeSweep : 1;
    const float fromFill = fill ? fill->fillAmount / sweep : 0;
    const float fromAngle = needle ? needle->Object().LocalEuler().z : needleAtZero;
    const int target = score->score;
    gaugeSequence =
        Tween::Sequence(this)
            .Append(Tween::Value(this, fromFill, t, gaugeSeconds,
                                 [fill, sweep](float value) {
                                     if (fill) fill->fillAmount = value * sweep;
                                 }))
            .Join(Tween::Value(this, 0, static_cast<float>(target), gaugeSeconds,
                               [counter](float value) { SetText(counter, Format("{0}", std::lround(value))); }))
            .Join(Tween::Value(this, fromAngle, needleAtZero - needleSweep * t, gaugeSeconds,
                               [needle](float angle) {
                                   if (needle) needle->Object().SetLocalEuler({0, 0, angle});
                               }))
            .SetEase(Ease::OutCubic);
    // A band drawn before this score came reads it only now.
    if (bandScore && *bandScore != target) UpdateTaskProgressSection();
}

void OverviewWindow::ProcessTaskData(const std::optional<TaskProgressData>& tasks) {
    if (!tasks) return;
    SetText(data.taskMedalLevel, TierName(tasks->tier));
    if (data.rankBGBox) {
        const std::string& tier = tasks->tier;
        data.rankBGBox->color = tier == "BRONZE"   ? data.bronzeRankColor
                                : tier == "SILVER" ? data.silverRankColor
                                : tier == "GOLD"   ? data.goldRankColor
                                                   : Color{1, 1, 1, 1};
    }
    DestroyChildren(data.trackedQuestParent);
    if (data.trackedQuestTemplate && data.trackedQuestParent) {
        for (const Requirement& requirement : tasks->requirements) {
            const Ref<UITrackedQuest> row = CopyObjectOf(data.trackedQuestTemplate, data.trackedQuestParent);
            row->Init(requirement);
            row->Object().SetActive(true);
        }
    }
    RebuildLayout();
}

void OverviewWindow::ProcessTierProgress(const std::optional<TierResponse>& tiers) {
    if (!tiers || tiers->data.data.empty()) {
        EngineLog::Warning("TierResponse is null or has no data");
        return;
    }
    std::vector<std::pair<std::string, int>> entries(tiers->data.data.begin(), tiers->data.data.end());
    if (entries.size() < 2) {
        EngineLog::Warning("TierResponse has a single tier, which makes no band");
        return;
    }
    std::ranges::stable_sort(entries, {}, &std::pair<std::string, int>::second);
    const int s = consumerScoreVal;
    bandScore = s;
    const auto setSlider = [this](float value) {
        if (data.questSlider) data.questSlider->SetValueWithoutNotify(value);
    };
    const auto& top = entries.back();
    if (s < top.second) {
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            const auto& lower = entries[i];
            const auto& upper = entries[i + 1];
            if (lower.second > s || s >= upper.second) continue;
            setSlider(static_cast<float>(s - lower.second) / static_cast<float>(upper.second - lower.second));
            SetText(data.leftSideQuestSlider, lower.first);
            SetText(data.rightSideQuestSlider, upper.first);
            SetText(data.progressionText, Format("Current: {0}, Target: {1}", s, upper.second));
            SetObjectActive(data.progressionText, true);
            leftConsumerScoreVal = lower.second;
            rightConsumerScoreVal = upper.second;
            RebuildLayout();
            return AskForMilestones();
        }
        // Below the first threshold, or no score yet.
        SetObjectActive(data.progressionText, false);
        setSlider(0);
        SetText(data.leftSideQuestSlider, entries[0].first);
        SetText(data.rightSideQuestSlider, entries[1].first);
        leftConsumerScoreVal = entries[0].second;
        rightConsumerScoreVal = entries[1].second;
        AskForMilestones();
        return RebuildLayout();
    }
    const auto& lower = entries[entries.size() - 2];
    setSlider(1);
    SetText(data.leftSideQuestSlider, lower.first);
    SetText(data.rightSideQuestSlider, top.first);
    SetText(data.progressionText, Format("Current: {0}, Target: {1}", top.second, top.second));
    SetObjectActive(data.progressionText, true);
    leftConsumerScoreVal = lower.second;
    rightConsumerScoreVal = top.second;
    RebuildLayout();
    RebuildNow(Ref<SceneObject>(&Object()));
    AskForMilestones();
}

void OverviewWindow::AskForMilestones() {
    if (const auto manager = OverviewManager::Instance()) {
        manager->GetMilestones(true, WhileAlive(this, [this](const auto& list) { ProcessMilestones(list); }));
    }
}

void OverviewWindow::ProcessMilestones(const std::optional<std::vector<MilestoneData>>& milestones) {
    DestroyChildren(data.satsMarkerParent);
    if (data.scrollRect && data.scrollRect->content) RebuildNow(data.scrollRect->content);
    if (!milestones || milestones->empty()) return;
    std::vector<MilestoneData> kept;
    for (const MilestoneData& milestone : *milestones) {
        if (milestone.milestoneScore >= leftConsumerScoreVal && milestone.milestoneScore <= rightConsumerScoreVal) {
            kept.push_back(milestone);
        }
    }
    if (kept.empty() || !data.satsMarker || !data.satsMarkerParent) return;
    for (const MilestoneData& milestone : kept) {
        const Ref<Game::UISatsMarker> marker = CopyObjectOf(data.satsMarker, data.satsMarkerParent);
        SetText(marker->satsAmount, Format("{0}", milestone.satsReward));
        marker->Object().name = Format("Milestone_{0}", milestone.milestoneScore);
        marker->Object().SetLocalPosition({});
        marker->Object().SetActive(true);
    }
    RebuildLayout();
    if (data.scrollRect && data.scrollRect->content) RebuildNow(data.scrollRect->content);
}

void OverviewWindow::UpdateConsumerPoints() {
    SW_WAIT_FOR_MANAGER(UpdateConsumerPoints)
    showsConsumerPoints = KVT::SDKManager::RemoteConfig::GetParameter("SHOOW_CONSUMER_POINTS", true);
    DrawConsumerPoints();
    if (!showsConsumerPoints) return;
    if (data.orvelleAppButton) {
        data.orvelleAppButton->onClick.Clear();
        data.orvelleAppButton->onClick.Subscribe(this, &OverviewWindow::OnOrvelleAppButtonClick);
    }
}

void OverviewWindow::DrawConsumerPoints() {
    if (!showsConsumerPoints) return SetActive(data.consumerPointsSection, false);
    const auto currencies = CurrencyManager::Instance();
    const double balance = currencies ? currencies->GetBalanceForCurrency(CurrencyId::CP) : 0;
    SetText(data.consumerPointsText, Format("You've earned {0} <color=#443FFF>CP</color>", balance));
    SetActive(data.consumerPointsSection, balance > 0);
}

void OverviewWindow::OnOrvelleAppButtonClick() {
    AnalyticsManager::LogEvent("user_clicked_consumer_points_button");
    AddressOpener::OpenWebOrStore(
        Settings::Expand(KVT::SDKManager::RemoteConfig::GetParameter("ORVELLE_APP_LINK", consumerAppLink)));
}

void OverviewWindow::OnDiscordButtonClick() {
    AnalyticsManager::LogEvent("user_opened_discord_link");
    AddressOpener::Open(Settings::Expand(discordLink));
}

void OverviewWindow::UpdateFeaturedOffers() {
    SetActive(data.featuredOffersSection, false);
    SW_WAIT_FOR_MANAGER(UpdateFeaturedOffers)
    ShowFeaturedOffers();
}

Task<> OverviewWindow::ShowFeaturedOffers() {
    // A build without the offerwall has no use for its tiles.
    if (!Offerwall::OfferwallManager::Instance()) co_return;
    const std::optional<Offerwall::OfferwallData> featured = co_await Offerwall::OfferwallAPI::GetFeaturedOffersAsync();
    // A failed answer leaves the strip hidden until the home is shown again.
    if (!featured || !featured->offers || featured->offers->empty()) co_return;
    SetActive(data.featuredOffersSection, true);
    for (const Ref<Offerwall::OfferwallOffer>& tile : std::exchange(featuredOffers, {})) {
        if (tile) tile->Object().Destroy();
    }
    if (data.offerTemplate && data.offersList) {
        for (const Offerwall::OfferData& offer : *featured->offers) {
            const Ref<Offerwall::OfferwallOffer> tile = CopyObjectOf(data.offerTemplate, data.offersList);
            tile->Initialize(offer, nullptr);
            tile->Object().SetActive(true);
            featuredOffers.push_back(tile);
        }
    }
    RebuildNow(data.offersList);
    RebuildLayout();
}

void OverviewWindow::UpdateCampaignSection() {
    SW_WAIT_FOR_MANAGER(UpdateCampaignSection)
    DisplayCampaignSection();
}

void OverviewWindow::DisplayCampaignSection() {
    // It waits through the step that leads to it.
    OverviewManager::InstanceCreated.Unsubscribe(this, &OverviewWindow::UpdateCampaignSection);
    const Ref<OverviewManager> manager = OverviewManager::Instance();
    if (!manager) {
        OverviewManager::InstanceCreated.Subscribe(this, &OverviewWindow::UpdateCampaignSection);
        return;
    }
    manager->GetCampaignData(false, WhileAlive(this, [this](const auto& response) { ProcessCampaginData(response); }));
}

void OverviewWindow::ProcessCampaginData(const std::optional<CampaignProgressResponse>& response) {
    if (!response || response->items.empty()) return;
    const CampaignItem& campaign = response->items.front();
    EngineLog::Info("Got Campaign Data! ");
    EngineLog::Info("Campaign Details: " + campaign.name);
    if (data.campaginButton) data.campaginButton->onClick.Clear();
    DestroyChildren(data.campaginParent);
    if (data.UICampaignQuest && data.campaginParent) {
        const std::size_t count = campaign.tasks.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Ref<UICampaignQuest> row = CopyObjectOf(data.UICampaignQuest, data.campaginParent);
            row->Init(campaign.tasks[i], "SATS", i + 1 != count, i != 0);
            row->Object().SetActive(true);
        }
    }
    if (data.campaginButton) {
        data.campaginButton->onClick.Subscribe(this,
                                               [this, activityId = campaign.activityId] { RequestLink(activityId); });
    }
    RebuildLayout();
}

Task<> OverviewWindow::RequestLink(std::string activityId) {
    const Ref<Button> button = data.campaginButton;
    if (button) button->interactable = false;
    const std::optional<std::string> code =
        co_await CampaignAPI::CreateTrackingLinkAsync(activityId, AppInfo::PackageId());
    if (button) button->interactable = true;
    if (!code || code->empty()) {
        Toast::MakeToast("Something went wrong");
        co_return;
    }
    const std::string link = Settings::Expand(campaignSiteUrl) + "/activities?tracking=" + PercentEncode(*code);
    EngineLog::Info("Final link url: " + link);
    isAwayAtCampaign = AddressOpener::Open(link);
}

void OverviewWindow::OnFocus(bool focused) {
    // The campaign's activity pays for what the player did there: the balances move on the server alone.
    if (!focused || !std::exchange(isAwayAtCampaign, false)) return;
    if (const auto currencies = CurrencyManager::Instance()) currencies->ReadAgain(CurrencyId::SATS);
}

void OverviewWindow::RebuildLayout() {
    if (!Object().IsActiveInHierarchy()) return;
    rebuildLayoutRoutine.Stop();
    rebuildLayoutRoutine = StartRoutine(RefreshLayoutRoutine());
}

Task<> OverviewWindow::RefreshLayoutRoutine() {
    co_await NextFrame();
    RebuildNow(data.offersList);
    RebuildNow(data.featuredOffersSection);
    if (data.scrollRect) {
        if (data.scrollRect->content) RebuildNow(data.scrollRect->content);
        if (!isRedrawnInPlace) data.scrollRect->SetNormalizedPosition(1);
    }
    rebuildLayoutRoutine = {};
}

void OverviewWindow::ShowSpinWheelWindow() {
    ShowFeatureWindow(spinWheelWindowId);
}

void OverviewWindow::ShowArcadeCentreWindow() {
    ShowFeatureWindow(arcadeCentreWindowId);
}

void OverviewWindow::ShowFeatureWindow(std::string_view id) {
    const Ref<IWindow> window = WindowWithId(id);
    if (!window) return;
    if (const auto bar = UINavBar::Instance()) bar->HideAllOtherWindows(window);
    window->ShowInstant();
}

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

void OverviewWindow::ShowEarnMoreWindow() {
    const auto windows = WindowManager::Instance();
    if (!windows) return;
    windows->HideAllWindows();
    if (const auto earnMore = windows->GetWindow(earnMoreWindowId)) earnMore->Show();
}

void OverviewWindow::ShowAboutScoreWindow() {
    if (const auto window = WindowWithId(aboutScoreWindowId)) window->Show();
}

void OverviewWindow::OnClickOpenWalletHistory() {
    if (const auto windows = WindowManager::Instance()) windows->ShowWindow(activityWindowId, false);
}

void OverviewWindow::UpdateRVButton() {
    const Ref<Button> button = data.rvButton;
    if (!button) return;
    button->onClick.Clear();
    const bool ready = TindraWeb3Settings::AdTracker().IsRewardedVideoAvailable();
    button->interactable = ready;
    if (ready) {
        button->onClick.Subscribe(this, [this] { OnRVButtonClick(); });
        return;
    }
    // One chain of re-checks, however often the window is shown.
    if (rvRecheckPending) return;
    rvRecheckPending = true;
    CInvoker::InvokeDelayed(WhileAlive(this,
                                       [this] {
                                           rvRecheckPending = false;
                                           UpdateRVButton();
                                       }),
                            rvRecheckSeconds);
}

Task<> OverviewWindow::OnRVButtonClick() {
    const Ref<Button> button = data.rvButton;
    // A click while a video or its credit is under way would replace that video's result.
    if (!button || !button->interactable || rvInFlight) co_return;
    rvInFlight = true;
    struct Landing {
        bool& flag;
        ~Landing() { flag = false; }
    } const landing{rvInFlight};

    // Asked before the video, so that the credit that it earns is stored the moment it is earned.
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    if (!user) co_return;
    if (!co_await TindraWeb3Settings::AdTracker().ShowRewardedVideo("rv_placement")) co_return;
    using ZBD::OwedRewards;
    OwedRewards::Payment credit = OwedRewards::Payment::Owed;
    if (!user->zbdRewardId.empty()) {
        credit = co_await OwedRewards::PayThroughService(rvSats, "video");
    } else {
        const Json proof{{"timestamp", DateTime::UtcNow().ToString("yyyy-MM-dd'T'HH:mm:ss'Z'")},
                         {"adType", "rv"},
                         {"gameId", AppInfo::PackageId()}};
        const Json body{{"payload", Encryptor::Encrypt_2(proof.dump())}};
        // The platform takes a proof once, so a lost answer is asked again with the same one.
        credit = co_await OwedRewards::PayThroughPlatform("api/web3/currency/rv", body.dump(), rvSats, "video");
    }
    // A credit that is still owed is paid later, at the latest at the next start: no failure to tell.
    if (credit == OwedRewards::Payment::Paid) OnRVCredited();
    if (credit == OwedRewards::Payment::Refused) ShowRVFailure();
}

void OverviewWindow::OnRVCredited() {
    if (const auto currencies = CurrencyManager::Instance()) currencies->RefreshBalanceCacheAsync(false);
    GlobalData::OnUserBalanceChanged.Raise();
}

void OverviewWindow::ShowRVFailure() {
    const auto windows = WindowManager::Instance();
    const auto dialog = windows ? windows->GetWindow<DialogWindow>() : nullptr;
    if (!dialog) return;
    dialog->Show("Error", "Failed to add sats from watching ad, try again later", {"OK"}, {dialog->HideAction()});
}

}  // namespace sw::TindraWeb3SDK

/*
 * Turns the manager's answers about score, tasks, tiers and milestones into the window's gauge,
 * quest rows, slider and markers. The Update steps wait for the manager, and those that need its
 * data pass the answer to a matching Process method. The steps meet in shared fields: the score
 * step stores consumerScoreVal, the tier step finds the band around it and stores the band's two
 * edges, and the milestone step keeps what lies between those edges. The tier step also notes in
 * bandScore which score it used, so a different score that arrives later has the band drawn again.
 * The consumer points section stands apart and draws a currency balance.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/ui/ui_rect.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/features/offerwall/offerwall_windows.h"
#include "rewards/home/overview/overview_manager.h"
#include "rewards/home/overview/overview_window.h"
#include "rewards/home/overview/overview_window_parts.h"

namespace sw::TindraWeb3SDK {
namespace {

// Shared by the fill, the counter and the needle, so that all three end together.
constexpr float gaugeSeconds = 1;
// Needle angles in degrees: a score of 0 points to 135, and a full score to 135 - 175 = -40.
constexpr float needleAtZero = 135;
constexpr float needleSweep = 175;

std::string TierName(std::string_view tier) {
    if (tier == "BRONZE") return "Bronze";
    if (tier == "SILVER") return "Silver";
    if (tier == "GOLD") return "Gold";
    return "-";
}

}  // namespace

using namespace OverviewParts;

// The name given to the macro must be the method it stands in, since that is what runs again once
// a manager registers.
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

// A null score changes nothing, so the gauge keeps what it showed.
void OverviewWindow::ProcessDisplayConsumerScore(const std::optional<ConsumerScoreData>& score) {
    if (!score) return;
    SetText(data.consumerScoreText, Format("{0}", score->score));
    consumerScoreVal = score->score;
    if (data.gaugeFillImage) data.gaugeFillImage->fillAmount = 0;
    if (data.gaugeNeedle) data.gaugeNeedle->Object().SetLocalEuler({0, 0, needleAtZero});
    // Score as a share of 100: 50 gives 0.5 and a needle angle of 135 - 87.5 = 47.5. A score of
    // 130 is held at 1 for fill and needle, while the counter still runs up to 130.
    const float t = std::clamp(static_cast<float>(score->score) / 100.0f, 0.0f, 1.0f);
    // Ends the earlier animation before the start values below are read, so that two sequences do
    // not drive the same fill and needle.
    gaugeSequence.Complete();
    const Ref<Image> fill = data.gaugeFillImage;
    const Ref<Image> needle = data.gaugeNeedle;
    const Ref<Text> counter = data.scoreValue;
    // The share of the image that a full gauge covers; the fallback of 1 also keeps the division
    // below from dividing by zero.
    const float sweep = gaugeSweep > 0 ? gaugeSweep : 1;
    // Undoes the sweep, because the tween runs in shares from 0 to 1 and multiplies by the sweep
    // on each write. With a sweep of 0.5, a fill of 0.25 starts at 0.5.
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

// Null leaves the section as it is. A tier other than the three known ones shows "-" on a white
// box.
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
    // The old rows go first; otherwise each new answer would add its rows below the earlier ones.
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

// Finds the two neighbouring tiers around the score and sets slider, labels and band edges from
// them. Without at least two tiers it returns early and the previous band stays.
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
    // The band search needs ascending thresholds; tiers with equal thresholds keep their incoming
    // order.
    std::ranges::stable_sort(entries, {}, &std::pair<std::string, int>::second);
    const int s = consumerScoreVal;
    // Read by ProcessDisplayConsumerScore, which asks for the band again when its score differs.
    // consumerScoreVal is set there before that check, so a redraw does not set off another.
    bandScore = s;
    const auto setSlider = [this](float value) {
        if (data.questSlider) data.questSlider->SetValueWithoutNotify(value);
    };
    const auto& top = entries.back();
    if (s < top.second) {
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            const auto& lower = entries[i];
            const auto& upper = entries[i + 1];
            // A band includes its lower edge but not its upper one. Two tiers with the same
            // threshold can never match, so the division below has no zero divisor.
            if (lower.second > s || s >= upper.second) continue;
            // With thresholds 0, 40 and 80, a score of 50 falls in the second band and gives (50 -
            // 40) / (80 - 40) = 0.25.
            setSlider(static_cast<float>(s - lower.second) / static_cast<float>(upper.second - lower.second));
            SetText(data.leftSideQuestSlider, lower.first);
            SetText(data.rightSideQuestSlider, upper.first);
            SetText(data.progressionText, Format("Current: {0}, Target: {1}", s, upper.second));
            SetObjectActive(data.progressionText, true);
            // The edges must be stored before the milestones are asked for, because
            // ProcessMilestones filters by them.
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
    // At or above the top threshold the slider is full, and the text gives that threshold as both
    // current and target: a score of 95 with a top of 80 reads 80 and 80.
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

// Does not wait for a manager: without one, the markers stay as they are.
void OverviewWindow::AskForMilestones() {
    if (const auto manager = OverviewManager::Instance()) {
        manager->GetMilestones(true, WhileAlive(this, [this](const auto& list) { ProcessMilestones(list); }));
    }
}

void OverviewWindow::ProcessMilestones(const std::optional<std::vector<MilestoneData>>& milestones) {
    // Cleared before the answer is looked at, so a null or empty one leaves no markers of an
    // earlier band.
    DestroyChildren(data.satsMarkerParent);
    if (data.scrollRect && data.scrollRect->content) RebuildNow(data.scrollRect->content);
    if (!milestones || milestones->empty()) return;
    std::vector<MilestoneData> kept;
    for (const MilestoneData& milestone : *milestones) {
        // Both edges count, so a milestone exactly on a threshold shows in the band below it and
        // in the band above.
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
        // Cleared first, since this step can run more than once and would otherwise stack up
        // handlers.
        data.orvelleAppButton->onClick.Clear();
        data.orvelleAppButton->onClick.Subscribe(this, &OverviewWindow::OnOrvelleAppButtonClick);
    }
}

// A missing currency manager counts as a balance of 0, and a balance of 0 hides the section.
void OverviewWindow::DrawConsumerPoints() {
    if (!showsConsumerPoints) return SetActive(data.consumerPointsSection, false);
    const auto currencies = CurrencyManager::Instance();
    const double balance = currencies ? currencies->GetBalanceForCurrency(CurrencyId::CP) : 0;
    SetText(data.consumerPointsText, Format("You've earned {0} <color=#443FFF>CP</color>", balance));
    SetActive(data.consumerPointsSection, balance > 0);
}

}  // namespace sw::TindraWeb3SDK

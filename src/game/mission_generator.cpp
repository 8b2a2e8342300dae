/*
 * Keeps one mission active and follows its quest, storing progress when a save is requested.
 * Completing the quest or gaining a prestige level retires the mission and creates the next. The
 * saved count of retired missions decides the type and difficulty of the new one. Progress arrives
 * through the static mission events and is passed on when its type matches.
 */
#include "game/mission_generator.h"

#include <algorithm>

#include "base/rounding.h"
#include "game/global_vars.h"
#include "game/level_database.h"
#include "game_framework/model/missions/mission_events.h"

namespace sw::Game {
namespace {

using KVT::Database;
using KVT::MissionPtr;

constexpr std::string_view store = "missions";
constexpr std::string_view completedKey = "completed";
constexpr std::string_view progressKey = "progress";

constexpr float hardestMission = 500;
constexpr double rewardShareOfJackpot = 0.5;

}  // namespace

void MissionGenerator::Describe(TypeBuilder<MissionGenerator>& type) {
    type.Base<Component, KVT::IMissionProvider>();
    type.Field("missionProgression", &MissionGenerator::missionProgression);
}

int MissionGenerator::NumCompletedMissions() {
    // A negative count is read as 0, since it would not give a proper index into the progression.
    return std::max(Database::ReadOrReport<int>(store, completedKey, "0"), 0);
}

void MissionGenerator::SetNumCompletedMissions(int count) {
    Database::Write(store, completedKey, count);
}

double MissionGenerator::CurrentMissionProgress() {
    return Database::ReadOrReport<double>(store, progressKey, "0");
}

void MissionGenerator::SetCurrentMissionProgress(double progress) {
    Database::Write(store, progressKey, progress);
}

void MissionGenerator::OnCreated() {
    SafeInstancedComponent::OnCreated();
    KVT::MissionEvents::onAddProgress.Subscribe(this, &MissionGenerator::OnMissionProgress);
    LevelDatabase::onLevelUp.Subscribe(this, &MissionGenerator::OnPrestiged);
}

double MissionGenerator::GetMissionTargetValue(int n, std::string_view missionType) {
    // Missions 0 and 1 both give 0, and from mission 500 on the share stays at 1. For "tap",
    // mission 250 gives a share of about 0.499 and a target of 2507.
    const float t = Clamp01((static_cast<float>(n) - 1) / (hardestMission - 1));
    const auto between = [t](float first, float last) { return first + (last - first) * t; };
    if (missionType == "tap") return FloorToInt(between(25, 5000));
    // This target follows the current income, unlike the others, which depend on `n` alone.
    if (missionType == "win") return RoundHalfEven(GlobalVars::WheelIncome() * between(1, 25));
    if (missionType == "generate") return FloorToInt(between(100, 10000));
    if (missionType == "spin") return FloorToInt(between(1, 30));
    if (missionType == "jackpot") return FloorToInt(between(1, 10));
    return 0;
}

MissionPtr MissionGenerator::GenerateMission(int n) const {
    if (missionProgression.empty()) throw InvalidOperationError("The mission progression is empty.");
    // The types repeat in order: with the five defaults, mission 7 has index 2, which is "win".
    const std::string& missionType = missionProgression[n % missionProgression.size()];
    const KVT::RewardQuantity reward{.rewardType = KVT::RewardReference("mission_reward"),
                                     .amount = RoundHalfEven(GlobalVars::JackpotIncome() * rewardShareOfJackpot)};
    return std::make_shared<KVT::Mission>(missionType, GetMissionTargetValue(n, missionType), reward);
}

void MissionGenerator::CreateNewMission() {
    // Retiring comes first because it raises the count and clears the progress that are read
    // below. At start-up the list is empty, so the saved mission number and its progress are taken
    // up again.
    if (!activeMissions.empty()) RetireMission();
    const int n = NumCompletedMissions();
    const MissionPtr mission = GenerateMission(n);
    mission->MakeQuest(&Object(), n)->progressValue = CurrentMissionProgress();
    mission->SetActive();
    Follow(mission);
    activeMissions.push_back(mission);
}

void MissionGenerator::RetireMission() {
    activeMissions.front()->GetQuest()->Object().Destroy();
    // Cleared after the quest's object is told to go, so a save during that call cannot leave the
    // old progress for the next mission.
    SetCurrentMissionProgress(0);
    // The sum is made in doubles, so the largest int does not overflow before the cast limits it.
    SetNumCompletedMissions(SaturatingCast<int>(NumCompletedMissions() + 1.0));
    activeMissions.clear();
}

void MissionGenerator::Follow(const MissionPtr& mission) {
    KVT::MissionQuest& quest = *mission->GetQuest();
    quest.onSaveRequested.Subscribe(this, [&quest] {
        // A completed quest must not save, or its old progress would overwrite that of its
        // successor.
        if (!quest.Completed()) SetCurrentMissionProgress(quest.progressValue);
    });
    quest.onComplete.Subscribe(this, [this, mission] {
        // The next mission is in place before listeners hear of the completion. The captured
        // handle keeps the finished one available for them.
        CreateNewMission();
        OnMissionCompleted(mission);
    });
    quest.onProgressComplete.Subscribe(this, [this, mission] { OnMissionProgressCompleted(mission); });
}

void MissionGenerator::OnMissionProgress(std::string_view missionType, double amount, std::string_view) {
    // The handle is copied because a listener may complete the mission, which replaces it.
    const MissionPtr mission = activeMissions.empty() ? nullptr : activeMissions.front();
    if (!mission || mission->type != missionType) return;
    mission->GetQuest()->AddProgress(amount);
    // Listeners get the mission that received the amount, even if it has just been completed and
    // replaced.
    onMissionProgress.Raise(mission);
}

void MissionGenerator::OnPrestiged() {
    CreateNewMission();
    onMissionsReset.Raise();
}

bool MissionGenerator::HasCompletedMissions() const {
    // Completing a mission takes it off the list, so this finds those that are ready but not yet
    // completed.
    return std::ranges::any_of(activeMissions,
                               [](const MissionPtr& mission) { return mission->GetQuest()->ReadyToComplete(); });
}

void SpinnerMissionReward::Describe(TypeBuilder<SpinnerMissionReward>& builder) {
    builder.Base<BaseReward>();
    builder.Field("currency", &SpinnerMissionReward::currency);
}

void SpinnerMissionReward::ReceiveRewardInstantly(double amount) {
    const auto balance = currency.OnLocalPlayer();
    // A missing currency is reported as an error, so that a reward is not lost silently.
    if (!balance) throw AbsentError(Format("The local player has no currency \"{0}\".", currency.type));
    balance->Add(amount);
}

}  // namespace sw::Game

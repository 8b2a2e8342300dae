#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_framework/core/singletons.h"
#include "game_framework/model/missions/mission.h"

namespace sw::Game {

/// An endless chain of missions, one at a time. Only their count and the progress are saved: goal and reward are
/// worked out from the economy whenever a mission is created, so a restart can change them.
class MissionGenerator : public KVT::SafeInstancedComponent<MissionGenerator>, public KVT::IMissionProvider {
public:
    static void Describe(TypeBuilder<MissionGenerator>& type);

    static int NumCompletedMissions();
    static void SetNumCompletedMissions(int count);
    static double CurrentMissionProgress();
    static void SetCurrentMissionProgress(double progress);

    /// `n` counts the missions before it. Targets grow up to mission 500; an unknown type has 0.
    static double GetMissionTargetValue(int n, std::string_view missionType);
    KVT::MissionPtr GenerateMission(int n) const;
    /// The mission that it retires counts as completed, paid or not.
    void CreateNewMission();

    void OnMissionProgress(std::string_view missionType, double amount, std::string_view source);
    void OnPrestiged();

    std::vector<KVT::MissionPtr> ActiveMissions() const override { return activeMissions; }
    bool HasCompletedMissions() const;
    bool TapMissionsCompleted() const { return true; }

    virtual void OnMissionProgressCompleted(KVT::MissionPtr mission) { onMissionProgressCompleted.Raise(mission); }
    virtual void OnMissionCompleted(KVT::MissionPtr mission) { onMissionCompleted.Raise(mission); }
    virtual void OnAllMissionsCompleted() { onAllMissionsCompleted.Raise(); }

    std::vector<std::string> missionProgression{"tap", "generate", "win", "spin", "jackpot"};

protected:
    void OnCreated() override;
    void OnStarted() override { CreateNewMission(); }

private:
    void RetireMission();
    void Follow(const KVT::MissionPtr& mission);

    std::vector<KVT::MissionPtr> activeMissions;
};

/// Money for a mission. The claim screen pays it, once or twice, so completing the quest must not.
class SpinnerMissionReward : public KVT::BaseReward {
public:
    static void Describe(TypeBuilder<SpinnerMissionReward>& builder);

    void ReceiveReward(double /*amount*/, std::function<void()> /*onComplete*/ = {}) override {}
    void ReceiveRewardInstantly(double amount) override;
    std::string GetFormattedAmountString(double amount) const override { return currency.Format(amount); }

    KVT::CurrencyReference currency;
};

}  // namespace sw::Game

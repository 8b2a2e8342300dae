#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_framework/model/missions/quest.h"

namespace sw::KVT {

/// A kind of mission. Its id is what `MissionEvents` reports progress by.
class MissionData : public BaseScriptableType {
public:
    static void Describe(TypeBuilder<MissionData>& builder);

    virtual std::string GetFormattedTitleString(double progress, double target) const;
    virtual std::string GetFormattedProgressString(double progress, double target) const;

    std::shared_ptr<Sprite> icon;
    // See `GoalText`.
    std::string title = defaultGoalTitle;
    std::string progressString = defaultGoalProgress;
};

class MissionDatabase : public BaseScriptableTypeDatabase<MissionData> {};

struct MissionDataReference : BaseScriptableTypeReference<MissionData> {
    using BaseScriptableTypeReference::BaseScriptableTypeReference;
};

/// Leaves saving to the source of its mission.
class MissionQuest : public ManualProgressQuest {
public:
    void Save() override { onSaveRequested.Raise(); }
    void Load() override {}

    Event<> onSaveRequested;
};

class IMissionProvider;

class Mission {
public:
    static void Describe(TypeBuilder<Mission>& builder);

    Mission() = default;
    Mission(std::string kind, double itsGoal, RewardQuantity reward)
        : type(std::move(kind)), goal(itsGoal), rewardQuantity(std::move(reward)) {}

    /// Creates the quest on a new object, which the caller destroys. Under an active parent, the reward is paid ahead
    /// of any handler that is added to the quest's `onComplete` later.
    Ref<MissionQuest> MakeQuest(Ref<SceneObject> parent, int index);
    const Ref<MissionQuest>& GetQuest() const { return quest; }
    void SetActive() { quest->SetActive(); }
    /// Throws `AbsentError` when the kind is not registered.
    const MissionData& Kind() const;

    MissionDataReference type;
    double goal = 0;
    RewardQuantity rewardQuantity;
    Ref<IMissionProvider> manager;

private:
    Ref<MissionQuest> quest;
};
using MissionPtr = std::shared_ptr<Mission>;

/// A source of missions. A component that is one names it as a base in its `Describe`, for scene files to find it.
class IMissionProvider {
public:
    virtual ~IMissionProvider() = default;
    virtual std::vector<MissionPtr> ActiveMissions() const = 0;

    Event<MissionPtr> onMissionProgress;
    /// The goal is reached, and the mission waits to be collected.
    Event<MissionPtr> onMissionProgressCompleted;
    Event<MissionPtr> onMissionCompleted;
    Event<> onAllMissionsCompleted;
    Event<> onMissionsReset;
};

}  // namespace sw::KVT

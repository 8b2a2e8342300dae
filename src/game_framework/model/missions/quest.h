#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "game_framework/core/data/definitions.h"
#include "game_framework/model/missions/goal_text.h"
#include "game_framework/model/missions/reward.h"

namespace sw::KVT {

class QuestReward;

/// A goal that is assigned, gathers progress until it is ready, and is then completed once.
/// It saves itself under "quest.<type>".
class Quest : public BaseComponentType, public ISaveLoad {
public:
    static void Describe(TypeBuilder<Quest>& builder);

    /// In the order in which they were assigned.
    static inline std::vector<Ref<Quest>> activeQuests;
    static inline Event<> onActiveQuestListChanged;

    bool Active() const { return active; }
    virtual double Progress() const { return 0; }
    virtual bool ReadyToComplete() const { return Progress() >= progressTargetValue; }
    /// Ready and not active. A quest that reached its target unassigned is that too, yet can still be completed.
    virtual bool Completed() const { return ReadyToComplete() && !active; }
    virtual std::string FormattedProgressString() const;
    /// The one on its object.
    virtual Ref<QuestReward> Reward() const;

    /// Assigns it, unless it is active or ready.
    void SetActive();
    /// Raises what the progress calls for, and returns whether the target is reached.
    virtual bool CheckProgress();
    /// Returns whether it is ready, so also true for a quest that was completed before.
    virtual bool TryToComplete();

    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;
    void Save() override;
    void Load() override;

    double progressTargetValue = 0;
    bool autoComplete = false;
    std::string title = defaultGoalTitle;
    /// See `GoalText`.
    std::string progressString = defaultGoalProgress;

    Event<> onAssigned;
    Event<> onProgress;
    Event<> onProgressComplete;
    Event<> onComplete;

protected:
    virtual void OnAssigned();
    virtual void OnProgress() { onProgress.Raise(); }
    virtual void OnProgressComplete() { onProgressComplete.Raise(); }
    virtual void OnComplete();

    void OnCreated() override { Load(); }
    void OnStarted() override;
    void OnDestroyed() override;

    /// Keeps the reward from being paid twice.
    bool wasCompleted = false;

private:
    void CompleteOnce();

    bool active = false;
    double lastCheckedProgress = -1;
};

class ManualProgressQuest : public Quest {
public:
    static void Describe(TypeBuilder<ManualProgressQuest>& builder);

    double Progress() const override { return progressValue; }
    /// Only while it is active and short of its target, which the progress may overshoot.
    virtual void AddProgress(double amt);

    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;

    double progressValue = 0;
};

/// Nothing checks it by itself: its owner calls `CheckProgress` or `TryToComplete`.
class DynamicProgressQuest : public Quest {
public:
    /// Throws `InvalidOperationError` until `getProgress` is set.
    double Progress() const override;

    std::function<double()> getProgress;
};

/// Pays when the quest on its object completes.
class QuestReward : public Component {
public:
    static void Describe(TypeBuilder<QuestReward>& type);

    virtual void GiveReward();

    RewardQuantity rewardQuantity;
    Event<> onCollectedReward;

protected:
    void OnCreated() override;
};

}  // namespace sw::KVT

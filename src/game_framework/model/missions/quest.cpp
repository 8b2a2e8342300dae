/*
 * Takes a quest from assignment through progress to a single completion, and saves its state along
 * the way. `CheckProgress` and `TryToComplete` both finish through `CompleteOnce`, whose
 * `onComplete` event makes the `QuestReward` on the same object pay. Quests share the static
 * `activeQuests`, which they join when assigned, or at their start if restored as active, and
 * leave on completion or destruction.
 */
#include "game_framework/model/missions/quest.h"

#include <algorithm>

#include "base/json_record.h"
#include "game_framework/core/data/database.h"

namespace sw::KVT {
namespace {

constexpr std::string_view saveStore = "quest";

// Optional fields tell "not saved" from false or 0, so a save that lacks one leaves the quest's
// own value alone.
struct SavedQuest {
    static void Describe(TypeBuilder<SavedQuest>& type) {
        type.Field("active", &SavedQuest::active);
        type.Field("progress", &SavedQuest::progress);
    }

    std::optional<bool> active;
    std::optional<double> progress;
};

}  // namespace

void Quest::Describe(TypeBuilder<Quest>& builder) {
    builder.Base<BaseComponentType>();
    builder.Field("progressTargetValue", &Quest::progressTargetValue);
    builder.Field("autoComplete", &Quest::autoComplete);
    builder.Field("title", &Quest::title);
    builder.Field("progressString", &Quest::progressString);
    builder.Action("SetActive", &Quest::SetActive);
}

// Caps what is shown at the target: a progress of 14 with a target of 10 reads as 10 of 10.
std::string Quest::FormattedProgressString() const {
    return GoalText(progressString, std::min(Progress(), progressTargetValue), progressTargetValue);
}

Ref<QuestReward> Quest::Reward() const {
    return GetComponent<QuestReward>();
}

// A completed quest can be assigned again only once its progress is below the target. Clearing
// `wasCompleted` then lets it complete, and pay, once more.
void Quest::SetActive() {
    if (active || ReadyToComplete()) return;
    active = true;
    wasCompleted = false;
    OnAssigned();
    Save();
}

bool Quest::CheckProgress() {
    const double progress = Progress();
    // Starts from -1, so the first check reports even a progress of 0. Later checks report only a
    // change.
    if (std::exchange(lastCheckedProgress, progress) != progress) OnProgress();
    if (!(Progress() >= progressTargetValue)) return false;
    OnProgressComplete();
    if (autoComplete) CompleteOnce();
    return true;
}

bool Quest::TryToComplete() {
    if (ReadyToComplete()) CompleteOnce();
    return ReadyToComplete();
}

void Quest::CompleteOnce() {
    // `Quest::OnComplete` sets this flag, so an override must call it or the next check would
    // complete the quest again.
    if (wasCompleted) return;
    OnComplete();
    Save();
}

Json Quest::SerializeJSON() const {
    return ToJson(SavedQuest{.active = active}, Unset::Omitted);
}

void Quest::DeserializeJSON(const Json& node) {
    const std::optional<bool> saved = FromJson<SavedQuest>(node).active;
    if (!saved) return;
    active = *saved;
    // A quest saves itself as inactive only on completion. Should its owner have saved it, assigning it undoes this.
    wasCompleted = !active;
}

void Quest::Save() {
    Database::Write(saveStore, type, SerializeJSON());
}

void Quest::Load() {
    const Json saved = Database::ReadOrReport<Json>(saveStore, type, "{}");
    Database::Restore(saveStore, type, [&] { DeserializeJSON(saved); });
}

void Quest::OnAssigned() {
    activeQuests.emplace_back(this);
    onActiveQuestListChanged.Raise();
    onAssigned.Raise();
}

void Quest::OnComplete() {
    // The state changes before any event is raised, so a listener that checks the quest again
    // cannot complete it twice.
    wasCompleted = true;
    active = false;
    std::erase(activeQuests, this);
    onActiveQuestListChanged.Raise();
    onComplete.Raise();
}

void Quest::OnStarted() {
    // The search skips a quest that was assigned before its start and is already listed.
    if (active && std::find(activeQuests.begin(), activeQuests.end(), this) == activeQuests.end()) OnAssigned();
}

void Quest::OnDestroyed() {
    // The static list outlives the quest, so its entry has to go with it.
    if (std::erase(activeQuests, this) > 0) onActiveQuestListChanged.Raise();
}

void ManualProgressQuest::Describe(TypeBuilder<ManualProgressQuest>& builder) {
    builder.Base<Quest>();
}

void ManualProgressQuest::AddProgress(double amt) {
    if (!Active() || ReadyToComplete()) return;
    progressValue += amt;
    CheckProgress();
    Save();
}

Json ManualProgressQuest::SerializeJSON() const {
    return ToJson(SavedQuest{Active(), progressValue});
}

void ManualProgressQuest::DeserializeJSON(const Json& node) {
    Quest::DeserializeJSON(node);
    progressValue = FromJson<SavedQuest>(node).progress.value_or(progressValue);
    // Being inactive is not enough here: saved as inactive at 3 of 10, the quest was never
    // completed; at 10 of 10 it was. The progress must be restored first.
    wasCompleted = wasCompleted && ReadyToComplete();
}

double DynamicProgressQuest::Progress() const {
    if (!getProgress) throw InvalidOperationError(Format("The quest \"{0}\" has no source of progress.", type));
    return getProgress();
}

void QuestReward::Describe(TypeBuilder<QuestReward>& type) {
    type.Base<Component>();
    type.Field("rewardQuantity", &QuestReward::rewardQuantity);
}

void QuestReward::GiveReward() {
    rewardQuantity.ReceiveReward(WhileAlive(this, [this] { onCollectedReward.Raise(); }));
}

void QuestReward::OnCreated() {
    GetComponent<Quest>()->onComplete.Subscribe(this, &QuestReward::GiveReward);
}

}  // namespace sw::KVT

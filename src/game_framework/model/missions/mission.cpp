/*
 * Formats the texts of a mission kind and turns a mission into a live quest. MakeQuest looks up
 * the kind, creates a child object and gives it the quest and its reward component; the mission
 * keeps the quest for later calls.
 */
#include "game_framework/model/missions/mission.h"

#include "engine/render/sprite.h"

namespace sw::KVT {

void MissionData::Describe(TypeBuilder<MissionData>& builder) {
    builder.Base<BaseScriptableType>();
    builder.Field("icon", &MissionData::icon);
    builder.Field("title", &MissionData::title);
    builder.Field("progressString", &MissionData::progressString);
}

std::string MissionData::GetFormattedTitleString(double progress, double target) const {
    return GoalText(title, progress, target);
}

std::string MissionData::GetFormattedProgressString(double progress, double target) const {
    return GoalText(progressString, progress, target);
}

void Mission::Describe(TypeBuilder<Mission>& builder) {
    builder.Field("type", &Mission::type);
    builder.Field("goal", &Mission::goal);
    builder.Field("rewardQuantity", &Mission::rewardQuantity);
}

Ref<MissionQuest> Mission::MakeQuest(Ref<SceneObject> parent, int index) {
    // Looked up first, so that an unregistered kind throws before an object is created.
    const MissionData& kind = Kind();
    const Ref<SceneObject> object = SceneObject::Create(Format("{0}.{1}", kind.title, index), parent);
    quest = object->AddComponent<MissionQuest>([&](MissionQuest& added) {
        // Title and index together tell two missions of one kind apart, as in "Collect {t}
        // bone(s).0" and "Collect {t} bone(s).1"; the pattern stays unfilled here.
        added.type = object->name;
        added.title = kind.title;
        added.progressString = kind.progressString;
        added.progressTargetValue = goal;
    });
    object->AddComponent<QuestReward>([&](QuestReward& added) { added.rewardQuantity = rewardQuantity; });
    return quest;
}

const MissionData& Mission::Kind() const {
    const auto kind = type.Data();
    if (!kind) throw AbsentError(Format("There is no kind of mission with the id \"{0}\".", type.type));
    return *kind;
}

}  // namespace sw::KVT

/*
 * Keeps an ordered list of missions, runs a limited number of them at once and saves their quests
 * as one array. CreateQuests must run before quests are used, so the methods that activate or
 * restore missions call it themselves. Progress events reach the active missions of the matching
 * type; a completed quest frees its place for the next mission, raises the collection's events and
 * triggers a save when autoSave is on.
 */
#include "game_framework/model/missions/mission_collection.h"

#include <algorithm>

#include "game_framework/core/data/database.h"
#include "game_framework/model/missions/mission_events.h"

namespace sw::KVT {
namespace {

constexpr std::string_view missionsKey = "missions";

// A mission has no quest before its collection is created.
bool IsActive(const MissionPtr& mission) {
    return mission->GetQuest() && mission->GetQuest()->Active();
}

bool IsCompleted(const MissionPtr& mission) {
    return mission->GetQuest() && mission->GetQuest()->Completed();
}

}  // namespace

void MissionCollection::Describe(TypeBuilder<MissionCollection>& type) {
    type.Base<Component, IMissionProvider>();
    type.Field("maxActiveMissions", &MissionCollection::maxActiveMissions);
    type.Field("autoSave", &MissionCollection::autoSave);
    type.Field("saveKey", &MissionCollection::saveKey);
    type.Field("missions", &MissionCollection::missions);
}

std::vector<MissionPtr> MissionCollection::ActiveMissions() const {
    std::vector<MissionPtr> active;
    std::ranges::copy_if(missions, std::back_inserter(active), IsActive);
    return active;
}

int MissionCollection::NumCompletedMissions() const {
    return static_cast<int>(std::ranges::count_if(missions, IsCompleted));
}

// Looks for active missions whose goal is reached and that wait to be collected, unlike
// NumCompletedMissions, which counts those already completed.
bool MissionCollection::HasCompletedMissions() const {
    return std::ranges::any_of(missions, [](const MissionPtr& mission) {
        return IsActive(mission) && mission->GetQuest()->ReadyToComplete();
    });
}

void MissionCollection::CheckHasActiveMissions() {
    CreateQuests();
    auto active = std::ranges::count_if(missions, IsActive);
    for (const MissionPtr& mission : missions) {
        // Places fill in list order: with a limit of 2 and one mission active, the first mission
        // that is neither active nor completed starts, and the loop then stops. A limit of 0
        // starts them all.
        if (maxActiveMissions != 0 && active >= maxActiveMissions) break;
        if (IsActive(mission) || IsCompleted(mission)) continue;
        mission->SetActive();
        ++active;
    }
}

Json MissionCollection::SerializeJSON() const {
    Json node = Json::array();
    // Needs the quests to exist. The array has no ids, so the order of missions is part of the
    // save format.
    for (const MissionPtr& mission : missions) node.push_back(mission->GetQuest()->SerializeJSON());
    return node;
}

void MissionCollection::DeserializeJSON(const Json& node) {
    if (!node.is_array()) return;
    CreateQuests();
    // Entries go to missions by position. The smaller size covers a list that grew or shrank since
    // the save; new missions belong at the end, or saved progress lands on a different mission.
    for (std::size_t i = 0; i < std::min(node.size(), missions.size()); ++i) {
        Database::Restore(saveKey, missionsKey, [&] { missions[i]->GetQuest()->DeserializeJSON(node[i]); });
    }
    CheckHasActiveMissions();
}

void MissionCollection::Save() {
    Database::Write(saveKey, missionsKey, SerializeJSON());
}

void MissionCollection::Load() {
    const auto saved = Database::ReadOrReport<std::optional<std::vector<Json>>>(saveKey, missionsKey);
    if (saved) DeserializeJSON(Json(*saved));
}

void MissionCollection::OnCreated() {
    SafeInstancedComponent::OnCreated();
    if (autoSave) Load();
    MissionEvents::onAddProgress.Subscribe(this, &MissionCollection::OnMissionProgress);
    // Covers a start without a restored save; after a restore the quests exist and this does
    // nothing. It activates no mission, which is left to CheckHasActiveMissions.
    CreateQuests();
}

void MissionCollection::CreateQuests() {
    // The flag is set before the loop, so a second call cannot create the quests twice.
    if (std::exchange(hasCreatedQuests, true)) return;
    for (int index = 0; const MissionPtr& mission : missions) {
        mission->manager = this;
        const Ref<MissionQuest> quest = mission->MakeQuest(&Object(), index++);
        quest->onSaveRequested.Subscribe(this, &MissionCollection::RequestSave);
        quest->onComplete.Subscribe(this, [this, mission] { OnQuestCompleted(mission); });
        quest->onProgressComplete.Subscribe(this, [this, mission] { OnMissionProgressCompleted(mission); });
    }
}

void MissionCollection::OnMissionProgress(std::string_view missionType, double amount, std::string_view) {
    // Walks a copy taken beforehand: AddProgress may complete a mission and so activate the next,
    // which must not receive the same progress.
    for (const MissionPtr& mission : ActiveMissions()) {
        if (mission->type != missionType) continue;
        mission->GetQuest()->AddProgress(amount);
        onMissionProgress.Raise(mission);
    }
}

void MissionCollection::OnQuestCompleted(const MissionPtr& mission) {
    // Fills the free place first, so listeners already see the next mission active and the save
    // includes it.
    CheckHasActiveMissions();
    // The reward is paid by now, so a listener that throws must not prevent the save.
    Guarded([&] {
        OnMissionCompleted(mission);
        if (std::ranges::all_of(missions, IsCompleted)) OnAllMissionsCompleted();
    });
    if (autoSave) Save();
}

}  // namespace sw::KVT

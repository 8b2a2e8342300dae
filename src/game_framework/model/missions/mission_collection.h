#pragma once

#include <string>
#include <vector>

#include "game_framework/core/singletons.h"
#include "game_framework/model/missions/mission.h"

namespace sw::KVT {

/// An authored list of missions, taken in order and saved under "<saveKey>.missions" whenever one is completed.
/// Without a save, none is active until `CheckHasActiveMissions`.
class MissionCollection : public SafeInstancedComponent<MissionCollection>,
                          public IJsonSerializable,
                          public ISaveLoad,
                          public IMissionProvider {
public:
    static void Describe(TypeBuilder<MissionCollection>& type);

    std::vector<MissionPtr> ActiveMissions() const override;
    int NumCompletedMissions() const;
    int TotalMissions() const { return static_cast<int>(missions.size()); }
    /// Whether an active mission waits to be collected.
    bool HasCompletedMissions() const;

    /// Activates missions until `maxActiveMissions` are.
    void CheckHasActiveMissions();

    Json SerializeJSON() const override;
    void DeserializeJSON(const Json& node) override;
    void Save() override;
    void Load() override;

    /// 0 for all.
    int maxActiveMissions = 0;
    bool autoSave = true;
    std::string saveKey = "missions";
    std::vector<MissionPtr> missions;

protected:
    void OnCreated() override;
    virtual void CreateQuests();
    /// Whenever a quest would save itself, which is at every step of progress.
    virtual void RequestSave() {}
    virtual void OnMissionProgressCompleted(MissionPtr mission) { onMissionProgressCompleted.Raise(mission); }
    virtual void OnMissionCompleted(MissionPtr mission) { onMissionCompleted.Raise(mission); }
    virtual void OnAllMissionsCompleted() { onAllMissionsCompleted.Raise(); }

private:
    void OnMissionProgress(std::string_view missionType, double amount, std::string_view source);
    void OnQuestCompleted(const MissionPtr& mission);

    bool hasCreatedQuests = false;
};

}  // namespace sw::KVT

/*
 * Adds the mission, quest and reward types, together with their UI types, to the registry that the
 * caller passes in. Value structs such as RewardQuantity are not in the lists, although they too
 * have a Describe.
 */
#include "base/type_registry.h"
#include "game_framework/model/missions/mission_screens.h"
#include "game_framework/model/missions/quest_helpers.h"
#include "game_framework/model/missions/quest_screens.h"
#include "game_framework/model/register_types.h"

namespace sw::KVT {

void RegisterMissionTypes(TypeRegistry& registry) {
    registry.Add<BaseReward, CurrencyReward, RewardDatabase, UIRewardDisplay>();
    registry.Add<Quest, ManualProgressQuest, DynamicProgressQuest, QuestReward>();
    registry.Add<QuestCollectItem, QuestHelperCollectItems, QuestHelperCollectResources>();
    registry.Add<UIQuest, UIQuestList, UIQuestRewardScreen>();
    registry.Add<MissionData, MissionDatabase, MissionQuest, MissionCollection>();
    registry.Add<UIMissionList, UIMissionListItem, UIMissionNotification, UIMissionScreen>();
}

}  // namespace sw::KVT

/*
 * Gathers the activity props on or below a character once, at initialization, and switches those
 * with a given id on or off. A prop added later is not in the list.
 */
#include "game_framework/model/entities/character_activities.h"

namespace sw::KVT {

void CharacterActivity::Describe(TypeBuilder<CharacterActivity>& type) {
    type.Base<Component>();
    type.Field("id", &CharacterActivity::id);
    type.Field("activityObject", &CharacterActivity::activityObject);
}

void CharacterActivities::Initialize(Entity& entity) {
    EntityModule::Initialize(entity);
    activities = entity.Object().GetComponentsInChildren<CharacterActivity>();
}

void CharacterActivities::Begin(std::string_view id) {
    for (const Ref<CharacterActivity>& activity : activities) {
        // Empty references are skipped, and the loop goes on after a match because several props
        // may share an id.
        if (activity && activity->id == id) activity->Begin();
    }
}

void CharacterActivities::End(std::string_view id) {
    for (const Ref<CharacterActivity>& activity : activities) {
        if (activity && activity->id == id) activity->End();
    }
}

}  // namespace sw::KVT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game_framework/model/entities/entity.h"

namespace sw::KVT {

/// A prop that shows only during an activity.
class CharacterActivity : public Component {
public:
    static void Describe(TypeBuilder<CharacterActivity>& type);

    void Begin() { activityObject->SetActive(true); }
    void End() { activityObject->SetActive(false); }

    std::string id;
    Ref<SceneObject> activityObject;

protected:
    void OnEnabled() override { End(); }
};

/// Switches the activities that were active on or below the character when it was created. Several may share an id.
class CharacterActivities : public EntityModule {
public:
    void Initialize(Entity& entity) override;

    void Begin(std::string_view id);
    void End(std::string_view id);

    std::vector<Ref<CharacterActivity>> activities;
};

}  // namespace sw::KVT

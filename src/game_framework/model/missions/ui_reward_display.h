#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game_framework/model/missions/reward.h"

namespace sw::KVT {

/// Each of its elements is optional.
class UIRewardDisplay : public Component {
public:
    static void Describe(TypeBuilder<UIRewardDisplay>& type);

    /// Logs an error and changes nothing for a reward that is not registered.
    virtual void Refresh(const RewardQuantity& reward);

    Ref<Image> icon;
    Ref<Text> amount;
    Ref<Text> title;
};

}  // namespace sw::KVT

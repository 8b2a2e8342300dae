#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "rewards/features/chest_drops/chest_drop_records.h"

namespace sw::TindraWeb3SDK::ChestDrops {

class OpenChestButton;

/// One open button for each ready chest of the chest-drop manager, kept in step with its list. `section` shows only
/// while there is a chest to open.
class ChestButtonList final : public Component {
public:
    static void Describe(TypeBuilder<ChestButtonList>& type);

    void Rebuild(const std::shared_ptr<UserChestsData>& chests);
    const std::vector<Ref<OpenChestButton>>& Buttons() const { return buttons; }

    Ref<OpenChestButton> buttonTemplate;
    Ref<SceneObject> container;
    /// Hidden while there are no chests; may be none.
    Ref<SceneObject> section;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void Bind();
    void OnChestExpired(const std::shared_ptr<ChestData>& chest);

    std::vector<Ref<OpenChestButton>> buttons;
    bool bound = false;
};

}  // namespace sw::TindraWeb3SDK::ChestDrops

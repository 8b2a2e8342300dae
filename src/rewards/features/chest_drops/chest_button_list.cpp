#include "rewards/features/chest_drops/chest_button_list.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"
#include "rewards/features/chest_drops/open_chest_button.h"

namespace sw::TindraWeb3SDK::ChestDrops {

void ChestButtonList::Describe(TypeBuilder<ChestButtonList>& type) {
    type.Base<Component>();
    type.Field("buttonTemplate", &ChestButtonList::buttonTemplate);
    type.Field("container", &ChestButtonList::container);
    type.Field("section", &ChestButtonList::section);
}

void ChestButtonList::OnStarted() {
    if (buttonTemplate) buttonTemplate->Object().SetActive(false);
    Rebuild(nullptr);
    if (ChestDropManager::Instance()) return Bind();
    ChestDropManager::InstanceCreated.Subscribe(this, &ChestButtonList::Bind);
}

void ChestButtonList::OnDestroyed() {
    ChestDropManager::InstanceCreated.Unsubscribe(this, &ChestButtonList::Bind);
}

void ChestButtonList::Bind() {
    const auto manager = ChestDropManager::Instance();
    if (!manager || bound) return;
    bound = true;
    manager->ChestsUpdated.Subscribe(this, &ChestButtonList::Rebuild);
    manager->ChestExpired.Subscribe(this, &ChestButtonList::OnChestExpired);
    if (manager->CachedChests()) Rebuild(manager->CachedChests());
}

void ChestButtonList::Rebuild(const std::shared_ptr<UserChestsData>& chests) {
    for (const Ref<OpenChestButton>& button : std::exchange(buttons, {})) {
        if (button) button->Object().Destroy();
    }
    const bool any = chests && !chests->readyToClaim.empty();
    if (section) section->SetActive(any);
    if (!any || !buttonTemplate || !container) return;
    for (const std::shared_ptr<ChestData>& chest : chests->readyToClaim) {
        const Ref<OpenChestButton> button = CopyObjectOf(buttonTemplate, container);
        button->Object().SetActive(true);
        button->Initialize(chest);
        buttons.push_back(button);
    }
}

void ChestButtonList::OnChestExpired(const std::shared_ptr<ChestData>& chest) {
    for (const Ref<OpenChestButton>& button : buttons) {
        if (button) button->ChestExpired(chest);
    }
}

}  // namespace sw::TindraWeb3SDK::ChestDrops

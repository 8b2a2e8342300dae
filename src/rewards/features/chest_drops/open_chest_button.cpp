/*
 * Takes one chest from the offer to its opened rewards. Initialize with a chest stores the record
 * and asks the manager for the picture; a click runs OpenChest, and the manager's answer returns
 * to OnChestOpened, which fills the rewards window and disables the button. The callbacks hold a
 * Ref and test it, because the button may be gone before a download or an answer ends.
 */
#include "rewards/features/chest_drops/open_chest_button.h"

#include "rewards/core/ui/window_manager.h"
#include "rewards/features/chest_drops/chest_drop_manager.h"
#include "rewards/features/chest_drops/rewards_window.h"

namespace sw::TindraWeb3SDK::ChestDrops {

void OpenChestButton::Describe(TypeBuilder<OpenChestButton>& type) {
    type.Base<CustomButton>();
    type.Field("chestToClaimText", &OpenChestButton::chestToClaimText);
    type.Field("claimedChestText", &OpenChestButton::claimedChestText);
    type.Action("OpenChest", &OpenChestButton::OpenChest);
}

void OpenChestButton::Initialize() {
    CustomButton::Initialize();
    // Drops the earlier subscription, so that a repeated Initialize does not make one click call
    // OpenChest twice.
    onClick.Unsubscribe(onClickAction);
    onClickAction = onClick.Subscribe(this, &OpenChestButton::OpenChest);
}

void OpenChestButton::OnDestroyed() {
    CustomButton::OnDestroyed();
    // A button destroyed during an opening no longer gets the answer, so the overlay it showed has
    // to be hidden here.
    if (processingWindow) processingWindow->HideInstant();
}

void OpenChestButton::Initialize(std::shared_ptr<ChestData> chest) {
    data = std::move(chest);
    // A button that was disabled by an earlier chest becomes usable again with the new one.
    interactable = true;
    SetLabel(chestToClaimText);
    if (const auto manager = ChestDropManager::Instance(); manager && data) {
        manager->GetSpriteForChest(data->chestDrop, [self = Ref<OpenChestButton>(this)](const auto& texture) {
            if (self) self->CacheChestTexture(texture);
        });
    }
}

void OpenChestButton::CacheChestTexture(const std::shared_ptr<const Texture>& texture) {
    chestTexture = texture;
}

void OpenChestButton::OpenChest() {
    const auto manager = ChestDropManager::Instance();
    if (!data || !manager || isOpening) return;
    isOpening = true;
    // Without a window manager or an overlay the opening still goes ahead.
    if (const auto windows = WindowManager::Instance()) processingWindow = windows->GetWindow<ProcessingWindow>();
    if (processingWindow) processingWindow->Show();
    manager->OpenChest(data->id, [self = Ref<OpenChestButton>(this)](const auto& response) {
        if (self) self->OnChestOpened(response);
    });
}

void OpenChestButton::OnChestOpened(const std::optional<OpenUserChestResponse>& response) {
    // Reset before the early returns, so a failed opening leaves the button ready for another try.
    isOpening = false;
    if (processingWindow) processingWindow->HideInstant();
    processingWindow = nullptr;
    if (!response || !response->success || !response->data) return;
    const auto windows = WindowManager::Instance();
    const Ref<RewardsWindow> rewardsWindow = windows ? windows->GetWindow<RewardsWindow>() : Ref<RewardsWindow>();
    if (!rewardsWindow) return;
    // The manager parsed the rewards before it called back. The texture is null if the picture has
    // not come yet.
    rewardsWindow->ShowRewards(response->data->chestDrop.parsedMetadata.rewards, chestTexture);
    SetLabel(claimedChestText);
    interactable = false;
}

void OpenChestButton::ChestExpired(const std::shared_ptr<ChestData>& chest) {
    // Compares pointers: a record with the same id from another load does not match.
    if (chest && chest == data) interactable = false;
}

}  // namespace sw::TindraWeb3SDK::ChestDrops

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/render/texture.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/processing_window.h"
#include "rewards/features/chest_drops/chest_drop_records.h"

namespace sw::TindraWeb3SDK::ChestDrops {

/// Opens one ready chest behind the busy overlay and hands its rewards to the rewards window. A chest that failed to
/// open can be tried again; one that opened cannot.
class OpenChestButton final : public CustomButton {
public:
    static void Describe(TypeBuilder<OpenChestButton>& type);

    void Initialize(std::shared_ptr<ChestData> chest);
    void OpenChest();
    void OnChestOpened(const std::optional<OpenUserChestResponse>& response);
    void CacheChestTexture(const std::shared_ptr<const Texture>& texture);
    /// Only the button of that very record stops.
    void ChestExpired(const std::shared_ptr<ChestData>& chest);

    const std::shared_ptr<ChestData>& Chest() const { return data; }

    std::string chestToClaimText = "Open the chest";
    std::string claimedChestText = "Claimed!";

protected:
    using CustomButton::Initialize;
    void Initialize() override;

private:
    std::shared_ptr<ChestData> data;
    Ref<ProcessingWindow> processingWindow;
    std::shared_ptr<const Texture> chestTexture;
    /// From the click to the answer, so that a second tap opens nothing.
    bool isOpening = false;
};

}  // namespace sw::TindraWeb3SDK::ChestDrops

#pragma once

#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/render/texture.h"
#include "rewards/core/ui/base_window.h"
#include "rewards/core/ui/custom_button.h"
#include "rewards/features/chest_drops/chest_drop_records.h"

namespace sw {
class Image;
class ParticleEmitter;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::ChestDrops {

/// One reward card.
class RewardItem final : public Component {
public:
    static void Describe(TypeBuilder<RewardItem>& type);

    void Initialize(const ChestRewardData& reward);

    Ref<Image> icon;
    Ref<Text> countText;
    Ref<Image> background;
};

struct RewardsWindowData {
    static void Describe(TypeBuilder<RewardsWindowData>& type);

    bool AutoShowRewards() const { return autoShowRewards; }
    bool AllowSkip() const { return allowSkip; }

    bool autoShowRewards = false;
    Ref<RewardItem> rewardItemTemplate;
    Ref<SceneObject> rewardsContainer;
    /// The cards start under it.
    Ref<Image> chestImage;
    Ref<SceneObject> singleCardPositionHolder;
    Ref<SceneObject> clickNextPanel;
    Ref<CustomButton> nextRewardButton;
    Ref<CustomButton> skipButton;
    bool allowSkip = true;
    Ref<ParticleEmitter> particles;
    /// Shown in tap mode while cards are left to reveal; `closeHint` takes its place once the last one is out.
    Ref<SceneObject> revealHint;
    Ref<SceneObject> closeHint;
};

/// Shakes an opened chest open and reveals its rewards, by itself or one card a tap, then lines them up. Cards are made
/// once and kept for later chests.
class RewardsWindow final : public BaseWindow<RewardsWindowData> {
public:
    static void Describe(TypeBuilder<RewardsWindow>& type);

    /// A null texture keeps the picture shown before.
    void ShowRewards(const std::vector<ChestRewardData>& rewards, std::shared_ptr<const Texture> chestTexture);
    void ShowReward(int index);

    int CardCount() const { return static_cast<int>(chestRewards.size()); }
    const std::vector<Ref<RewardItem>>& Pool() const { return pool; }

protected:
    void Initialize() override {}
    void OnShown() override;
    void OnHidden() override;

private:
    void CreateRewardItems();
    void StartAutoShowRewards();
    void StartManualShowRewards();
    void ShowChest(std::function<void()> then);
    void PlayParticles() const;
    void ShowRewards();
    void Reparent();
    void SetNextAction(std::function<void()> action);
    void ShowHints(bool allRevealed) const;

    std::vector<ChestRewardData> chestRewards;
    std::vector<Ref<RewardItem>> pool;
    Tween sequence;
    bool revealPending = false;
};

}  // namespace sw::TindraWeb3SDK::ChestDrops

#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "rewards/features/spin_wheel/spin_wheel_api.h"

namespace sw {
class Image;
class Text;
}  // namespace sw

namespace sw::TindraWeb3SDK::SpinWheel::UI {

/// One past spin. Every element is optional.
class UISpinHistoryListItem final : public Component {
public:
    static void Describe(TypeBuilder<UISpinHistoryListItem>& type);

    void Setup(const API::SpinHistoryEntry* entry, bool showDivider);

    Ref<Text> idText;
    Ref<Text> amountText;
    Ref<Text> jackpotText;
    Ref<Text> dateText;
    Ref<Image> jackpotIcon;
    Ref<SceneObject> divider;
};

/// The player's latest spins, as the manager has them, rebuilt at each of its announcements.
class UISpinHistory final : public Component {
public:
    static void Describe(TypeBuilder<UISpinHistory>& type);

    void UpdateHistoryUI(const std::vector<API::SpinHistoryEntry>& history);
    /// The rows on show.
    const std::vector<Ref<UISpinHistoryListItem>>& SpawnedItems() const { return spawnedItems; }

    Ref<UISpinHistoryListItem> listItemTemplate;
    Ref<SceneObject> listContainer;
    /// Shown while there are no rows.
    Ref<SceneObject> emptyLook;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowEmptyLook();

    std::vector<Ref<UISpinHistoryListItem>> spawnedItems;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::UI

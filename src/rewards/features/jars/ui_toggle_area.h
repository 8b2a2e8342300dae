#pragma once

#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK::LockSats {

/// One choice of a `UIToggleArea`.
struct ToggleItem {
    static void Describe(TypeBuilder<ToggleItem>& type);

    /// Carries the button that selects it.
    Ref<SceneObject> button;
    Ref<SceneObject> selectedState;
    Ref<SceneObject> unselectedState;
};

/// A row of buttons of which one is selected.
class UIToggleArea final : public Component {
public:
    static void Describe(TypeBuilder<UIToggleArea>& type);

    /// Raises `onItemSelected` also for the item already selected; an index out of range is ignored.
    void SetSelectedItem(int index);
    int GetSelectedIndex() const { return currentSelectedIndex; }
    /// Selects nothing, silently.
    void ClearSelection();
    int GetItemCount() const { return static_cast<int>(toggleItems.size()); }
    void UpdateAllStates();

    std::vector<ToggleItem> toggleItems;
    Event<int> onItemSelected;

protected:
    void OnStarted() override;

private:
    int currentSelectedIndex = 0;
};

}  // namespace sw::TindraWeb3SDK::LockSats

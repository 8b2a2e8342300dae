/*
 * Keeps one item of a row selected, or none, and shows it by switching the two state objects of
 * each item. At the start the buttons are bound to their indices; a click then goes through
 * SetSelectedItem, which stores the index, redraws the row and tells the listeners.
 */
#include "rewards/features/jars/ui_toggle_area.h"

#include "engine/log/engine_log.h"
#include "engine/ui/button.h"

namespace sw::TindraWeb3SDK::LockSats {

void ToggleItem::Describe(TypeBuilder<ToggleItem>& type) {
    type.Field("button", &ToggleItem::button);
    type.Field("selectedState", &ToggleItem::selectedState);
    type.Field("unselectedState", &ToggleItem::unselectedState);
}

void UIToggleArea::Describe(TypeBuilder<UIToggleArea>& type) {
    type.Base<Component>();
    type.Field("toggleItems", &UIToggleArea::toggleItems);
    type.Field("currentSelectedIndex", &UIToggleArea::currentSelectedIndex);
    type.Field("onItemSelected", &UIToggleArea::onItemSelected);
    type.Action("SetSelectedItem", &UIToggleArea::SetSelectedItem);
}

void UIToggleArea::OnStarted() {
    for (int i = 0; i < GetItemCount(); ++i) {
        const Ref<SceneObject>& object = toggleItems[i].button;
        const Ref<Button> button = object ? object->GetComponent<Button>() : nullptr;
        // An item without a button is logged and cannot be clicked, but it keeps its index and can
        // still be selected from code.
        if (!button) {
            EngineLog::Error("Button Component not found in ToggleItem " + (object ? object->name : std::string()));
            continue;
        }
        // The handler holds the position, not the item, so reordering toggleItems after this point
        // would make buttons select other choices.
        button->onClick.Subscribe(this, [this, i] { SetSelectedItem(i); });
    }
    // Shows the initial selection without raising onItemSelected.
    UpdateAllStates();
}

void UIToggleArea::SetSelectedItem(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    currentSelectedIndex = index;
    UpdateAllStates();
    // Raised last, so that a handler calling GetSelectedIndex already sees the new index.
    onItemSelected.Raise(index);
}

void UIToggleArea::ClearSelection() {
    // No item has index -1, so the redraw shows them all as unselected.
    currentSelectedIndex = -1;
    UpdateAllStates();
}

void UIToggleArea::UpdateAllStates() {
    for (int i = 0; i < GetItemCount(); ++i) {
        const bool isSelected = i == currentSelectedIndex;
        if (toggleItems[i].selectedState) toggleItems[i].selectedState->SetActive(isSelected);
        if (toggleItems[i].unselectedState) toggleItems[i].unselectedState->SetActive(!isSelected);
    }
}

}  // namespace sw::TindraWeb3SDK::LockSats

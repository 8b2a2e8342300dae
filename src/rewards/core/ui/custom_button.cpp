/*
 * Sets the optional parts of a button and passes back requests on to WindowManager. A part that is
 * not assigned is skipped, so one class serves buttons with and without a label, badge or icon.
 */
#include "rewards/core/ui/custom_button.h"

#include "engine/log/engine_log.h"
#include "rewards/core/ui/window_manager.h"

namespace sw::TindraWeb3SDK {

void CustomButton::Describe(TypeBuilder<CustomButton>& type) {
    type.Base<Button>();
    type.Field("label", &CustomButton::label);
    type.Field("indicator", &CustomButton::indicator);
    type.Field("indicatorLabel", &CustomButton::indicatorLabel);
    type.Field("icon", &CustomButton::icon);
    type.Field("indicatorActive", &CustomButton::indicatorActive);
    type.Action("RequestBack", &CustomButton::RequestBack);
}

void CustomButton::Initialize() {
    // Applies the flag from the scene file, or from a SetIndicatorActive call that came earlier.
    if (indicator) indicator->SetActive(indicatorActive);
    initialized = true;
}

void CustomButton::SetLabel(std::string_view text) {
    if (!label) return EngineLog::Info("CustomButton on object " + Object().name + ": label is not assigned");
    label->SetText(text);
}

void CustomButton::SetIndicatorActive(bool isActive, std::string_view labelText) {
    indicatorActive = isActive;
    if (indicatorLabel) {
        indicatorLabel->SetText(labelText);
        // Without text the badge shows as a bare mark, with no empty label on it.
        indicatorLabel->SetEnabled(!labelText.empty());
    }
    if (indicator) indicator->SetActive(isActive);
}

void CustomButton::SetIcon(std::shared_ptr<Sprite> sprite, std::optional<Color> color) {
    if (!icon) return;
    // Must come before the move below, which leaves the pointer null and would hide the icon.
    icon->Object().SetActive(sprite != nullptr);
    icon->SetSprite(std::move(sprite));
    if (color) icon->color = *color;
}

void CustomButton::RequestBack() {
    if (const auto manager = WindowManager::Instance()) manager->RequestBack();
}

}  // namespace sw::TindraWeb3SDK

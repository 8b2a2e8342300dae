/*
 * Decides whether a control accepts input and tracks its press. Pointer down and up set the
 * pressed flag and the release time, from which `PressDepth` computes the squash whenever it is
 * asked, without a running animation.
 */
#include "engine/ui/control.h"

#include <cmath>

#include "base/clock.h"
#include "engine/ui/canvas_group.h"

namespace sw {
namespace {

constexpr float reboundSeconds = 0.4f;
constexpr float reboundDecay = 12;
constexpr float reboundRadiansPerSecond = 26;

}  // namespace

void Control::Describe(TypeBuilder<Control>& type) {
    type.Base<UiComponent>();
    type.Field("interactable", &Control::interactable);
    type.Field("disabledLook", &Control::disabledLook);
    type.Field("squash", &Control::squash);
    type.Action("SetInteractable", +[](Control& self, bool value) { self.interactable = value; });
}

bool Control::AcceptsInput() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    // The object's own group counts too, and one group that is not interactable outweighs all
    // others; disabled groups are passed over.
    for (Ref<SceneObject> at = &Object(); at; at = at->Parent()) {
        const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return true;
}

float Control::PressDepth() const {
    if (isPressed) return 1;
    if (!releasedAt) return 0;
    const auto seconds = static_cast<float>(Clock::RealTime() - *releasedAt);
    if (seconds >= reboundSeconds) return 0;
    // After 0.1 s this is exp(-1.2) * cos(2.6), about -0.26. At the 0.4 s cutoff the swing is
    // under 0.01, so the jump to 0 does not show.
    return std::exp(-seconds * reboundDecay) * std::cos(seconds * reboundRadiansPerSecond);
}

void Control::OnPointerDown(const Touch&) {
    isPressed = AcceptsInput();
}

void Control::OnPointerUp(const Touch&) {
    // Only a press that was accepted starts a rebound.
    if (std::exchange(isPressed, false)) releasedAt = Clock::RealTime();
}

}  // namespace sw

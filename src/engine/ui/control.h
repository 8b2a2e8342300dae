#pragma once

#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_component.h"

namespace sw {

/// How a control and all inside it look while it is not interactable.
enum class DisabledLook { Grey, Fade, None };
SW_DESCRIBE_ENUM(DisabledLook, Grey, Fade, None)

/// The base of what the player operates. Its squash and disabled look exist only in the picture, so they never fight
/// with code or animations over the object's scale and colours.
class Control : public UiComponent, public PointerHandler {
public:
    static void Describe(TypeBuilder<Control>& type);

    /// Active, enabled and interactable, and in no group that is not.
    bool AcceptsInput() const;
    bool IsPressed() const { return isPressed; }
    /// 1 while pressed, then swinging about 0 until it rests there.
    float PressDepth() const;

    void OnPointerDown(const Touch& touch) override;
    void OnPointerUp(const Touch& touch) override;

    /// Only after `Canvas::SetKeyboardFocus`.
    virtual void OnKeystroke(const Keystroke&) {}
    virtual void OnKeyboardLost() {}

    bool interactable = true;
    DisabledLook disabledLook = DisabledLook::Grey;
    /// The share of its size that it loses while pressed.
    float squash = 0;

private:
    bool isPressed = false;
    std::optional<double> releasedAt;
};

}  // namespace sw

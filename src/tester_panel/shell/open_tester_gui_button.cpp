/*
 * Shows the panel when the button on the same object is clicked, or right at the start if
 * `openOnStart` is set; without a registered panel service nothing happens.
 */
#include "tester_panel/shell/open_tester_gui_button.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/core.h"
#include "framework/tester/tester_gui_service.h"

namespace sw::Halvex::TesterGUI {

void OpenTesterGUIButton::Describe(TypeBuilder<OpenTesterGUIButton>& type) {
    type.Base<Component>();
    type.Field("openOnStart", &OpenTesterGUIButton::openOnStart);
    type.Action("Reset", &OpenTesterGUIButton::Reset);
}

void OpenTesterGUIButton::Reset() {
    if (const Ref caption = Object().GetComponentInChildren<Text>()) caption->SetText("Open Tester GUI");
}

void OpenTesterGUIButton::OnStarted() {
    // The object must carry a `Button`, as the result is used unchecked.
    GetComponent<Button>()->onClick.Subscribe(this, &OpenTesterGUIButton::OnClick);
    if (openOnStart) OnClick();
}

void OpenTesterGUIButton::OnClick() {
    if (const Ref panel = Core::GetService<ITesterGUIService>()) panel->Show();
}

}  // namespace sw::Halvex::TesterGUI

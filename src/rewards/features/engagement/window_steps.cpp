/*
 * Two small helpers for windows, both written to cope with objects that may be gone by the time
 * they run.
 */
#include "rewards/features/engagement/window_steps.h"

#include "engine/ui/ui_rect.h"
#include "rewards/core/ui/dialog_window.h"

namespace sw::TindraWeb3SDK::Engagement {

Task<> RebuildLayoutNextFrame(Ref<SceneObject> column) {
    co_await NextFrame();
    // The column may have been destroyed during the frame's wait.
    if (!column) co_return;
    if (const auto rect = column->GetComponent<UiRect>()) rect->RebuildLayout();
}

std::function<void()> CloseAndGoBack(AnyWindow& window, Ref<DialogWindow> dialog) {
    // The window is captured by reference, so the action depends on this guard; the dialog has its
    // own check because it can go first.
    return WhileAlive(&window, [&window, dialog] {
        if (dialog) dialog->Hide();
        window.RequestBack();
    });
}

}  // namespace sw::TindraWeb3SDK::Engagement

#pragma once

#include <functional>

#include "base/task.h"
#include "engine/scene/scene_object.h"

// What the survey and poll windows do alike.
namespace sw::TindraWeb3SDK {
class AnyWindow;
class DialogWindow;
}  // namespace sw::TindraWeb3SDK

namespace sw::TindraWeb3SDK::Engagement {

/// Rebuilds the layout of `column` once the views added in this frame are there.
Task<> RebuildLayoutNextFrame(Ref<SceneObject> column);

/// The action of a success dialog's "OK": the dialog shows over the windows and outside their history, so it is
/// closed first, and then `window` goes back.
std::function<void()> CloseAndGoBack(AnyWindow& window, Ref<DialogWindow> dialog);

}  // namespace sw::TindraWeb3SDK::Engagement

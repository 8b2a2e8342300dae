/*
 * Moves its object, on creation, under a window's root or a descendant found by name.
 */
#include "rewards/home/onboarding/window_addition.h"

#include "base/error.h"
#include "base/format.h"

namespace sw::TindraWeb3SDK {

void WindowAddition::Describe(TypeBuilder<WindowAddition>& type) {
    type.Base<Component>();
    type.Field("window", &WindowAddition::window);
    type.Field("into", &WindowAddition::into);
}

void WindowAddition::OnCreated() {
    if (!window) return;
    const Ref<SceneObject> parent = into.empty() ? window : window->FindDescendant(into);
    // A name that finds nothing throws, rather than leaving the object outside the window.
    if (!parent) throw InvalidOperationError(Format("{0} has no {1}", window->name, into));
    Object().SetParent(parent, Keep::Local);
}

}  // namespace sw::TindraWeb3SDK

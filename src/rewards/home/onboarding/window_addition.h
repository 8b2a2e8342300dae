#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// Moves its object into another module's window when it is created, so that the window's own file, and that
/// module's tests, need nothing of this one. Put it first on the object: the components after it are created inside
/// the window.
class WindowAddition final : public Component {
public:
    static void Describe(TypeBuilder<WindowAddition>& type);

    /// The window's root object.
    Ref<SceneObject> window;
    /// A descendant of the window to go into, such as "Content"; the window's root when empty.
    std::string into;

protected:
    void OnCreated() override;
};

}  // namespace sw::TindraWeb3SDK

#pragma once

#include "base/function_ref.h"
#include "base/type.h"

namespace sw {

class Component;

/// Every component that has been added and not yet destroyed, by class, so that a search by class looks at the few
/// of that class instead of walking whole trees. Names, poses and places in the tree are not kept: whoever asks
/// reads those from the components as they are now. Main thread only.
class ComponentIndex {
public:
    /// Called by `SceneObject::AddComponent`, before the component's `OnCreated`.
    static void Add(Component& component);
    /// Each one that is a `kind`, in no given order. A component destroyed later in the frame is still among them,
    /// as it is still among its object's components. `visit` must not add components.
    static void Visit(const Type& kind, FunctionRef<void(Component&)> visit);
};

}  // namespace sw

/*
 * Holds a component's own switches and routines, and hands whatever changes its state or its place
 * in the steps to `Lifecycle`.
 */
#include "engine/scene/component.h"

#include "base/type_builder.h"
#include "engine/scene/lifecycle.h"

namespace sw {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Base<Tracked>();
    type.Property("enabled", &Component::IsEnabled, &Component::SetEnabled);
}

SceneObject& Component::Object() const {
    if (!object) throw InvalidOperationError("The component is not on an object.");
    return *object;
}

void Component::SetEnabled(bool value) {
    enabled = value;
    // Without an object only the flag is stored; `Lifecycle::Wake` acts on it later.
    if (object) Lifecycle::Sync(*this);
}

void Component::Destroy() {
    Lifecycle::DestroyLater(*this);
}

void Component::DestroyImmediate() {
    Lifecycle::DestroyNow(*this);
}

Task<> Component::StartRoutine(Task<> routine) {
    if (routine.IsDone()) return routine;
    if (!Object().IsActiveInHierarchy()) {
        routine.Stop();
        return routine;
    }
    routines.push_back(routine);
    // Holding a finished routine would keep its fault from being reported.
    routine.Then(this, [this] { std::erase_if(routines, std::mem_fn(&AnyTask::IsDone)); });
    return routine;
}

void Component::StopAllRoutines() {
    // The list is emptied first, because a routine that ends erases from `routines`, which must
    // not be the list being walked.
    for (const Task<>& routine : std::exchange(routines, {})) routine.Stop();
}

// Runs only when a class has no override: the first call marks the step as skipped, and
// `Lifecycle::List` leaves the component out of it from then on.
void Component::OnFrame() {
    Lifecycle::Skip(*this, frameStep);
}

void Component::OnLateFrame() {
    Lifecycle::Skip(*this, lateFrameStep);
}

void Component::OnPhysicsStep() {
    Lifecycle::Skip(*this, physicsStep);
}

}  // namespace sw

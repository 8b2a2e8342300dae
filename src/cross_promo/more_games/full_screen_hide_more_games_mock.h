#pragma once

#include "base/event.h"
#include "base/task.h"
#include "engine/scene/component.h"

namespace sw::Halvex::CrossPromo {

/// Stands in for a full-screen overlay in test scenes: it outlives scene loads, and the first button of its document
/// closes it.
class FullScreenHideMoreGamesMock final : public Component {
public:
    static void Describe(TypeBuilder<FullScreenHideMoreGamesMock>& type);

    /// Raised by the button, just before the object is destroyed.
    Event<> Clicked;

private:
    void OnCreated() override;
    void OnClick();
    /// The document builds its tree when it is enabled, which may come after this component.
    Task<> RegisterClick();

    Task<> registering;
};

}  // namespace sw::Halvex::CrossPromo

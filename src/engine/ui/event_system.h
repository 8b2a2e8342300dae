#pragma once

#include "engine/scene/component.h"

namespace sw {

/// The switch for pointer and keyboard input to canvases: they react only while the current one is enabled.
/// They hide the scene from the pointer either way.
class EventSystem final : public Component {
public:
    /// The oldest on an active object, enabled or not; absent when there is none.
    static Ref<EventSystem> Current();
    static bool IsDelivering();

    /// Over any canvas or document.
    bool IsPointerOverUi() const;
    bool IsFingerOverUi(int fingerId) const;

protected:
    void OnCreated() override;
};

}  // namespace sw

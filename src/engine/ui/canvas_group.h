#pragma once

#include "engine/ui/ui_component.h"

namespace sw {

/// Fades, disables or lets the pointer through an object and all below it. Nested groups combine.
class CanvasGroup final : public UiComponent {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    /// An invisible group still takes the pointer.
    float alpha = 1;
    bool interactable = true;
    bool blocksInput = true;
};

/// Clips the object's children to the upright bounds of its rectangle, for the eye and for the pointer.
class Mask final : public UiComponent {};

}  // namespace sw

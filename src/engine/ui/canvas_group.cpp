/*
 * Registers the group's fields, with `alpha` ranged 0 to 1; the tree walks combine nested groups.
 */
#include "engine/ui/canvas_group.h"

namespace sw {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
    type.Base<UiComponent>();
    type.Field("alpha", &CanvasGroup::alpha).Range(0, 1);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksInput", &CanvasGroup::blocksInput);
}

}  // namespace sw

/*
 * Raises `onClick` for a pointer click or a `Click` from code, while input is accepted.
 */
#include "engine/ui/button.h"

namespace sw {

void Button::Describe(TypeBuilder<Button>& type) {
    type.Base<Control>();
    type.Field("onClick", &Button::onClick);
    type.Action("Click", &Button::Click);
}

void Button::Click() {
    if (AcceptsInput()) onClick.Raise();
}

}  // namespace sw

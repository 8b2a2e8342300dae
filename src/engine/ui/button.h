#pragma once

#include "base/event.h"
#include "engine/ui/control.h"

namespace sw {

/// It needs none of the component steps itself, so a subclass may override them all.
class Button : public Control {
public:
    static void Describe(TypeBuilder<Button>& type);
    Button() { squash = 0.07f; }

    /// Raises `onClick` if the button accepts input.
    void Click();
    void OnPointerClick(const Touch&) override { Click(); }

    Event<> onClick;
};

}  // namespace sw

/*
 * Registers the wheel's fields, ranges and Stop action, and turns its object a little each frame.
 */
#include "tester_panel/sections/demo_wheel.h"

#include "base/clock.h"

namespace sw::Halvex::TesterGUI {

void DemoWheel::Describe(TypeBuilder<DemoWheel>& type) {
    type.Base<Component, ICustomParameter>();
    type.Field("speed", &DemoWheel::speed).Range(0, topSpeed);
    type.Field("gear", &DemoWheel::gear).Range(1, topGear);
    type.Field("clockwise", &DemoWheel::clockwise);
    type.Field("axis", &DemoWheel::axis);
    type.Action("Stop", &DemoWheel::Stop);
}

void DemoWheel::OnFrame() {
    // Scaled by the frame's duration, so the turn does not depend on the frame rate: speed 90 in
    // gear 2 over 0.02 s gives 3.6 degrees.
    const float degrees = speed * static_cast<float>(gear) * Clock::DeltaTime();
    Object().SetLocalEuler(Object().LocalEuler() + axis * (clockwise ? -degrees : degrees));
}

}  // namespace sw::Halvex::TesterGUI

#pragma once

#include "engine/scene/component.h"
#include "framework/tester/custom_parameter.h"

namespace sw::Halvex::TesterGUI {

/// Turns its object in the panel's demo scene. It shows how a component offers itself to the inspector and to
/// "Custom Params".
class DemoWheel final : public Component, public ICustomParameter {
public:
    static void Describe(TypeBuilder<DemoWheel>& type);

    std::string ParameterName() const override { return "Speed"; }
    float Value() const override { return speed; }
    void SetValue(float value) override { speed = value; }
    std::pair<float, float> Range() const override { return {0, topSpeed}; }
    Ref<SceneObject> Carrier() const override { return &Object(); }
    std::string CarrierName() const override { return Object().name; }

    void Stop() { speed = 0; }

    /// Degrees a second, in first gear.
    float speed = 90;
    int gear = 1;
    bool clockwise = true;
    Vec3 axis = Axis::forward;

private:
    static constexpr float topSpeed = 360;
    static constexpr float topGear = 5;

    void OnFrame() override;
};

}  // namespace sw::Halvex::TesterGUI

#pragma once

#include <string>
#include <utility>

#include "base/ref.h"

namespace sw {
class SceneObject;
}

namespace sw::Halvex {

/// A value that a component offers for tuning in the tester panel.
class ICustomParameter {
public:
    virtual ~ICustomParameter() = default;

    virtual std::string ParameterName() const = 0;
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;
    /// The lower and the upper end.
    virtual std::pair<float, float> Range() const = 0;

    /// The object of the component that carries the parameter; absent if there is none.
    virtual Ref<SceneObject> Carrier() const = 0;
    virtual std::string CarrierName() const = 0;
};

}  // namespace sw::Halvex

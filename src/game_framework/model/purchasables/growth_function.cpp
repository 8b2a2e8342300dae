/*
 * Computes level formulas whose parameters live outside the formula asset. A
 * GrowthFunctionReference passes its values to EvaluateInternal, which notes them and calls the
 * virtual Evaluate; that asks ReadInput for each parameter by name. Names and values are matched
 * by position alone.
 */
#include "game_framework/model/purchasables/growth_function.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/type_builder.h"

namespace sw::KVT {
namespace {

constexpr std::string_view sampleInputs[] = {"test"};
// The order is part of the data format: swapping two names would swap the meaning of the values in
// every reference.
constexpr std::string_view linearInputs[] = {"baseValue", "linearGrowth"};
constexpr std::string_view powerInputs[] = {"baseValue", "exponent"};
constexpr std::string_view logarithmInputs[] = {"baseValue"};

}  // namespace

void GrowthFunction::Describe(TypeBuilder<GrowthFunction>& type) {
    type.Base<Asset>();
}

GrowthFunction::Names GrowthFunction::InputVariableNames() const {
    return sampleInputs;
}

double GrowthFunction::EvaluateInternal(std::span<const double> values, float x) {
    // Only a view is kept, so the caller's values must outlive the call. It is set anew each time
    // because references with different values share the asset.
    inputValues = values;
    return Evaluate(x);
}

double GrowthFunction::ReadInput(std::string_view input) const {
    const Names names = InputVariableNames();
    const auto index = static_cast<std::size_t>(std::ranges::find(names, input) - names.begin());
    // An unknown name gets the index names.size() and so fails here too, as does a list that is
    // too short. Surplus values are ignored.
    if (index >= std::min(names.size(), inputValues.size())) {
        throw ArgumentError(Format("The growth function \"{0}\" was given no value for \"{1}\".", name, input));
    }
    return inputValues[index];
}

GrowthFunction::Names LinearGrowthFunction::InputVariableNames() const {
    return linearInputs;
}

double LinearGrowthFunction::Evaluate(float x) const {
    // Values 10 and 5 give 10 + 5 * 3 = 25 at x = 3.
    return ReadInput("baseValue") + ReadInput("linearGrowth") * x;
}

GrowthFunction::Names ExponentialGrowthFunction::InputVariableNames() const {
    return powerInputs;
}

double ExponentialGrowthFunction::Evaluate(float x) const {
    // Values 10 and 2 give 10 + 8 = 18 at x = 3, and 11 at x = 0, since the power is then 1.
    return std::ceil(ReadInput("baseValue") + std::pow(ReadInput("exponent"), double{x}));
}

GrowthFunction::Names LogarithmicGrowthFunction::InputVariableNames() const {
    return logarithmInputs;
}

double LogarithmicGrowthFunction::Evaluate(float x) const {
    // With a base of 10, x = 5 gives 11.61, rounded up to 12.
    return std::ceil(std::log(double{x}) + ReadInput("baseValue"));
}

GrowthFunction::Names PolynomialLogGrowthFunction::InputVariableNames() const {
    return logarithmInputs;
}

double PolynomialLogGrowthFunction::Evaluate(float x) const {
    // At x = 1 the power is 1, so the result is the base plus 1.
    return std::ceil(ReadInput("baseValue") + std::pow(double{x}, std::log(double{x})));
}

GrowthFunction::Names QuasilinearGrowthFunction::InputVariableNames() const {
    return powerInputs;
}

double QuasilinearGrowthFunction::Evaluate(float x) const {
    // Values 10 and 2 give 10 + 8 * 3 = 34 at x = 3; at x = 0 only the base is left.
    return std::ceil(ReadInput("baseValue") + std::pow(ReadInput("exponent"), double{x}) * x);
}

void GrowthFunctionReference::Describe(TypeBuilder<GrowthFunctionReference>& type) {
    type.Field("function", &GrowthFunctionReference::function);
    type.Field("inputValues", &GrowthFunctionReference::inputValues);
}

}  // namespace sw::KVT

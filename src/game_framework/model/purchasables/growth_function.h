#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace sw::KVT {

/// A formula from a level to a price or an effect. Its parameters come from a `GrowthFunctionReference`, so one asset
/// serves many items.
class GrowthFunction : public Asset {
public:
    static void Describe(TypeBuilder<GrowthFunction>& type);

    using Names = std::span<const std::string_view>;

    /// In the order in which a reference gives their values.
    virtual Names InputVariableNames() const;
    /// A hint for designers. The classes' comments give what is really computed.
    virtual std::string_view HelpText() const { return "f(x) = ..."; }

    double EvaluateInternal(std::span<const double> values, float x);

protected:
    virtual double Evaluate(float x) const = 0;
    /// Throws `ArgumentError` when the reference has no value for the name.
    double ReadInput(std::string_view input) const;

private:
    /// Of the evaluation in progress.
    std::span<const double> inputValues;
};

/// baseValue + linearGrowth * x. The only kind that does not round up.
class LinearGrowthFunction : public GrowthFunction {
public:
    Names InputVariableNames() const override;
    std::string_view HelpText() const override { return "f(x) = baseValue + linearGrowth * x"; }

protected:
    double Evaluate(float x) const override;
};

/// baseValue + exponent ^ x
class ExponentialGrowthFunction : public GrowthFunction {
public:
    Names InputVariableNames() const override;
    std::string_view HelpText() const override { return "f(x) = baseValue + x ^ exponent"; }

protected:
    double Evaluate(float x) const override;
};

/// The same values as the exponential kind.
class PolynomialGrowthFunction : public ExponentialGrowthFunction {
public:
    std::string_view HelpText() const override { return "f(x) = baseValue + exponent ^ x"; }
};

/// baseValue + ln x. Not finite at 0, so give it a level offset.
class LogarithmicGrowthFunction : public GrowthFunction {
public:
    Names InputVariableNames() const override;
    std::string_view HelpText() const override { return "f(x) = baseValue + log(x)"; }

protected:
    double Evaluate(float x) const override;
};

/// baseValue + x ^ ln x. Not finite at 0, so give it a level offset.
class PolynomialLogGrowthFunction : public GrowthFunction {
public:
    Names InputVariableNames() const override;
    std::string_view HelpText() const override { return "f(x) = baseValue + x ^ log(x)"; }

protected:
    double Evaluate(float x) const override;
};

/// baseValue + exponent ^ x * x
class QuasilinearGrowthFunction : public GrowthFunction {
public:
    Names InputVariableNames() const override;
    std::string_view HelpText() const override { return "f(x) = baseValue + x * log(x)"; }

protected:
    double Evaluate(float x) const override;
};

/// `<costFunction function="data/growth#linear" inputValues="10, 5"/>`. Without a function it gives 0.
struct GrowthFunctionReference {
    static void Describe(TypeBuilder<GrowthFunctionReference>& type);

    double Evaluate(float x) const { return function ? function->EvaluateInternal(inputValues, x) : 0; }
    double Evaluate(int x) const { return Evaluate(static_cast<float>(x)); }

    std::shared_ptr<GrowthFunction> function;
    std::vector<double> inputValues;
};

}  // namespace sw::KVT

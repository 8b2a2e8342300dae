#pragma once

#include <memory>
#include <string>

#include "ads/business_logic/business_logic_config.h"
#include "base/function_ref.h"

namespace sw::Halvex::BusinessLogic {

/// A total in US dollars, kept in the preferences. One that cannot be read counts as 0.
class LifetimeRevenue {
public:
    explicit LifetimeRevenue(std::string itsPrefsKey);

    double Revenue() const { return lifetimeRevenue; }
    void Increase(double revenue);

private:
    std::string prefsKey;
    double lifetimeRevenue;
};

/// Tells which thresholds a total has newly passed. Those that it had passed at the start never fire.
class ThresholdCalculator {
public:
    using Configuration = std::shared_ptr<ThresholdCalculatorConfiguration>;

    /// `itsRevenue` must outlive the calculator.
    ThresholdCalculator(Configuration itsConfiguration, const LifetimeRevenue& itsRevenue);

    /// The highest one passed.
    float ActualThreshold() const;
    bool EventsEnabled() const { return configuration->eventsEnabled; }
    void SetEventsEnabled(bool enabled) { configuration->eventsEnabled = enabled; }
    void UpdateConfiguration(Configuration newConfiguration);

    /// With events switched off, thresholds are passed silently and for good.
    void CalculateThreshold(FunctionRef<void(float threshold)> thresholdReached);

private:
    bool IsReached(std::size_t index) const;

    Configuration configuration;
    const LifetimeRevenue& lifetimeRevenue;
    std::size_t actualThresholdIndex = 0;
};

}  // namespace sw::Halvex::BusinessLogic

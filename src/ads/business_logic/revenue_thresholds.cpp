/*
 * Keeps a running revenue total that is written to the preferences on each increase, and moves an
 * index up a list of thresholds as that total grows. The calculator only reads the total, so
 * revenue is increased first and the thresholds are calculated afterwards.
 */
#include "ads/business_logic/revenue_thresholds.h"

#include "base/format.h"
#include "base/parse.h"
#include "engine/storage/preferences.h"

namespace sw::Halvex::BusinessLogic {

LifetimeRevenue::LifetimeRevenue(std::string itsPrefsKey)
    : prefsKey(std::move(itsPrefsKey)), lifetimeRevenue(TryParseDouble(Preferences::GetString(prefsKey)).value_or(0)) {}

void LifetimeRevenue::Increase(double revenue) {
    lifetimeRevenue += revenue;
    Preferences::SetString(prefsKey, ToText(lifetimeRevenue));
}

ThresholdCalculator::ThresholdCalculator(Configuration itsConfiguration, const LifetimeRevenue& itsRevenue)
    : lifetimeRevenue(itsRevenue) {
    UpdateConfiguration(std::move(itsConfiguration));
}

float ThresholdCalculator::ActualThreshold() const {
    const std::vector<float>& thresholds = configuration->thresholds;
    return actualThresholdIndex < thresholds.size() ? thresholds[actualThresholdIndex] : 0;
}

void ThresholdCalculator::UpdateConfiguration(Configuration newConfiguration) {
    configuration = std::move(newConfiguration);
    actualThresholdIndex = 0;
    for (std::size_t index = 0; IsReached(index); ++index) actualThresholdIndex = index;
}

void ThresholdCalculator::CalculateThreshold(FunctionRef<void(float)> thresholdReached) {
    // A jump over several thresholds reports each in turn: with 1, 5 and 10, a total that goes
    // from 2 to 12 moves the index from 0 to 2 and calls back with 5, then 10.
    while (IsReached(actualThresholdIndex + 1)) {
        ++actualThresholdIndex;
        if (EventsEnabled()) thresholdReached(ActualThreshold());
    }
}

bool ThresholdCalculator::IsReached(std::size_t index) const {
    const std::vector<float>& thresholds = configuration->thresholds;
    return index < thresholds.size() && lifetimeRevenue.Revenue() >= static_cast<double>(thresholds[index]);
}

}  // namespace sw::Halvex::BusinessLogic

#pragma once

#include <optional>

namespace sw::TindraWeb3SDK {

/// Lets a button move money once at a time, and once for a double tap however quickly the server answers.
class PaymentGuard {
public:
    /// After true, call `End` whatever the outcome.
    [[nodiscard]] bool TryBegin();
    void End() { isInFlight = false; }
    bool IsInFlight() const { return isInFlight; }

private:
    bool isInFlight = false;
    std::optional<double> beganAt;
};

}  // namespace sw::TindraWeb3SDK

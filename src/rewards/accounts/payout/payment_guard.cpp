/*
 * Refuses a payment while another is running, or too soon after the last accepted start.
 */
#include "rewards/accounts/payout/payment_guard.h"

#include "base/clock.h"

namespace sw::TindraWeb3SDK {
namespace {

constexpr double doubleTapSeconds = 0.5;

}  // namespace

bool PaymentGuard::TryBegin() {
    const double now = Clock::RealTime();
    // After a start at 10.0, a tap at 10.3 is refused even if `End` came at 10.1; one at 10.5
    // passes.
    if (isInFlight || (beganAt && now - *beganAt < doubleTapSeconds)) return false;
    isInFlight = true;
    beganAt = now;
    return true;
}

}  // namespace sw::TindraWeb3SDK

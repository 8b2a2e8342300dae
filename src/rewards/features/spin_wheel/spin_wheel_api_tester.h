#pragma once

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK::SpinWheel {

/// For developers: each operation calls one endpoint of the spin wheel directly and logs the answer.
/// `TestSpinWheel` makes a real free spin.
class SpinWheelAPITester final : public Component {
public:
    static void Describe(TypeBuilder<SpinWheelAPITester>& type);

    Task<> TestGetCurrentJackpot();
    Task<> TestGetRemainingSpins();
    Task<> TestSpinWheel();
    Task<> TestGetSpinHistory();
    Task<> TestGetAvailableRewards();

    int historyLimit = 20;
};

}  // namespace sw::TindraWeb3SDK::SpinWheel

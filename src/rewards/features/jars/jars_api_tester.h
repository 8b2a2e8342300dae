#pragma once

#include <string>

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK::LockSats {

/// For developers: each operation calls one endpoint of the jars directly and logs the answer. `TestStake` and
/// `TestUnstake` move real sats.
class JarsAPITester final : public Component {
public:
    static void Describe(TypeBuilder<JarsAPITester>& type);

    Task<> TestGetStakingOptions();
    Task<> TestGetUserJars();
    Task<> TestStake();
    Task<> TestUnstake();

    std::string currencyId = "1";
    float stakeAmount = 100.5f;
    std::string stakeOptionId = "option123";
    std::string jarId = "jar456";
};

}  // namespace sw::TindraWeb3SDK::LockSats

#pragma once

#include "engine/scene/component.h"

namespace sw::TindraWeb3SDK {

/// For developers: calls the platform's endpoints in turn and logs a line for each. It changes the real balances of
/// whoever is signed in, so bind it to nothing that a player can reach.
class Web3SDKTests final : public Component {
public:
    static void Describe(TypeBuilder<Web3SDKTests>& type);

    Task<> RunAllTests();
    Task<> RunUserTests();
    Task<> RunGameTests();
    Task<> RunCurrencyTests();
};

}  // namespace sw::TindraWeb3SDK

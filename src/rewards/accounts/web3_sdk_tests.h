#pragma once

#include <string>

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

    static constexpr auto TEST_CURRENCY_ID = "1";
    static constexpr auto TEST_OFFER_ID = "test_offer";
    /// The app's identifier.
    std::string TEST_GAME_ID;

protected:
    void OnCreated() override;
};

}  // namespace sw::TindraWeb3SDK

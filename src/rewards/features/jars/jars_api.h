#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "base/type_builder.h"
#include "engine/net/http.h"
#include "rewards/core/api/currency_records.h"

namespace sw::TindraWeb3SDK::LockSats {

/// A way to lock sats: for `duration` days, for `multiplier` times the amount back.
struct StakingOption {
    static void Describe(TypeBuilder<StakingOption>& type);

    /// The screens know the options "1" to "4".
    std::string id;
    std::string currencyId;
    int duration = 0;
    float multiplier = 0;
    float maxStake = 0;
};

/// One lock of the player.
struct Jar {
    static void Describe(TypeBuilder<Jar>& type);

    std::string id;
    std::string optionId;
    std::string option;
    float amount = 0;
    float expectedReturn = 0;
    /// ISO 8601; without a zone it counts as local time.
    std::string releaseTime;
};

struct StakeResponse {
    static void Describe(TypeBuilder<StakeResponse>& type);

    std::string id;
    /// 0 or less is no lock.
    float amount = 0;
    std::string stakedAt;
    std::string unlockAt;
    std::string status;
};

struct UnstakeResponse {
    static void Describe(TypeBuilder<UnstakeResponse>& type);

    std::string id;
    /// The sats paid back; 0 or less is no claim.
    float amount = 0;
    std::string unstakedAt;
    std::string status;
};

/// The platform's jars. No operation throws: a failure is logged and gives null. The player is known by the token
/// alone.
class JarsAPI {
public:
    static Task<std::optional<std::vector<StakingOption>>> GetStakingOptionsAsync(std::string currencyId);
    static Task<std::optional<std::vector<StakingOption>>> GetStakingOptionsAsync(int currencyId);
    static Task<std::optional<std::vector<StakingOption>>> GetStakingOptionsAsync(CurrencyId currencyId);
    static Task<std::optional<std::vector<Jar>>> GetUserJarsAsync(std::string currencyId);
    static Task<std::optional<StakeResponse>> StakeAsync(float amount, std::string optionId, std::string currencyId);
    static Task<std::optional<UnstakeResponse>> UnstakeAsync(std::string jarId);
    /// Throws `InvalidOperationError` "Login provider not found" without one.
    static HttpHeaders GetAuthHeaders();

    static const std::string& Extension();
};

}  // namespace sw::TindraWeb3SDK::LockSats

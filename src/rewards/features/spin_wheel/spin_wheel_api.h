#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "base/type_builder.h"
#include "engine/net/http.h"

namespace sw::TindraWeb3SDK::SpinWheel::API {

struct Jackpot {
    static void Describe(TypeBuilder<Jackpot>& type);

    std::string id;
    float amount = 0;
    int winnersCount = 0;
    int remainingWinners = 0;
    std::string createdAt;
    std::string expiresAt;
};

struct SpinResult {
    static void Describe(TypeBuilder<SpinResult>& type);

    std::string spinId;
    /// Sats won.
    float amount = 0;
    bool isJackpot = false;
    /// Empty after a spin that took place.
    std::string error;
};

struct SpinHistoryEntry {
    static void Describe(TypeBuilder<SpinHistoryEntry>& type);

    std::string id;
    std::string userId;
    float amount = 0;
    bool isJackpot = false;
    std::string jackpotId;
    /// As the server writes it.
    std::string createdAt;
};

struct SpinHistoryResponse {
    static void Describe(TypeBuilder<SpinHistoryResponse>& type);

    std::vector<SpinHistoryEntry> history;
};

/// One sector's prize, in the order of the sectors.
struct Reward {
    static void Describe(TypeBuilder<Reward>& type);

    float amount = 0;
};

// The platform sends these two as bare numbers; the records are kept for whoever reads its older answers.
struct SpinWheelCost {
    static void Describe(TypeBuilder<SpinWheelCost>& type);

    float amount = 0;
};

struct RemainingSpins {
    static void Describe(TypeBuilder<RemainingSpins>& type);

    int remainingSpins = 0;
};

/// The platform's spin wheel. No operation throws: a failure is logged and gives null or -1. The jackpot and the prizes
/// are public and go without a token.
class SpinWheelAPI {
public:
    static Task<std::optional<Jackpot>> GetCurrentJackpotAsync();
    /// The ORV of a paid spin; -1 after a failure or an answer without a number.
    static Task<int> GetSpinWheelCostAsync();
    /// Free spins left; -1 after a failure or an answer without a number.
    static Task<int> GetRemainingSpinsAsync();
    /// Null when no spin can be told of. A refusal that names its reason gives a result with only `error` set.
    static Task<std::optional<SpinResult>> SpinWheelAsync(bool isPaid);
    static Task<std::optional<std::vector<SpinHistoryEntry>>> GetSpinHistoryAsync(int limit);
    static Task<std::optional<std::vector<Reward>>> GetAvailableRewardsAsync();
    static HttpHeaders GetAuthHeaders();

    /// The address of the remaining spins, which a caller may drop from the response cache after a spin.
    static std::string RemainingSpinsUrl();
    static std::string SpinHistoryUrl(int limit);
    static const std::string& Extension();
};

}  // namespace sw::TindraWeb3SDK::SpinWheel::API

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/cancellation.h"
#include "base/task.h"
#include "rewards/home/referral/referral_records.h"

namespace sw::TindraWeb3SDK {

/// The referral programme's endpoints. Nothing is thrown and nothing is retried: a failure gives nothing. Operations
/// that hand back a whole answer leave its `success` to the caller.
class ReferralSystemAPI {
public:
    static Task<std::optional<ReferralMetadata>> GetAllDataAsync();
    static Task<std::optional<GenerateReferralCodeResponse>> GenerateReferralCodeAsync();
    /// The code goes out exactly as typed.
    static Task<std::optional<ApplyReferralCodeResponse>> ApplyReferralCodeAsync(std::string code);
    static Task<std::optional<GetUserReferralCodeResponse>> GetUserReferralCodeAsync();
    static Task<std::optional<GetReferrerResponse>> GetUserReferrerAsync();
    static Task<std::optional<GetUserReferralsResponse>> GetUserReferralsAsync();
    static Task<std::optional<GetUserReferralRewardsResponse>> GetUserReferralRewardsAsync();
    static Task<std::optional<ReferralEligibilityData>> CheckReferralEligibilityAsync();
    /// For testing: credits sats to the player and to the referrer, then has the balances refreshed.
    static Task<std::optional<SatsAddedData>> DebugAddSatsToAccountAndRefereeAccount(int amount);

    /// Where a GET of `path` ("api/web3/referral/referrer?") goes, so that its cached answer can be dropped.
    static std::string UrlOf(std::string_view path);

    /// At the app's quit: from then on every operation gives nothing at once.
    static void OnQuit();

private:
    static inline CancellationSource cts;
};

}  // namespace sw::TindraWeb3SDK

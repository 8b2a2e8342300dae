#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type.h"

// The bodies of the referral endpoints. Dates are carried as the server wrote them.
namespace sw::TindraWeb3SDK {

struct UserReferralCodeData {
    static void Describe(TypeBuilder<UserReferralCodeData>& type);

    std::string id;
    /// The code to share.
    std::string code;
    std::string userId;
    std::string createdAt;
    std::string updatedAt;
};

struct ReferrerCodeData {
    static void Describe(TypeBuilder<ReferrerCodeData>& type);

    std::string id;
    std::string code;
};

struct ReferrerData {
    static void Describe(TypeBuilder<ReferrerData>& type);

    /// Empty when the player has no referrer.
    std::string id;
    std::string username;
    /// A picture's address.
    std::string profileImage;
    std::optional<ReferrerCodeData> referralCode;
};

struct ReferralCodeData {
    static void Describe(TypeBuilder<ReferralCodeData>& type);

    std::string id;
    /// The code that was applied.
    std::string code;
    std::string username;
    std::string referrerId;
    std::optional<ReferrerData> referrer;
};

struct UserReferralData {
    static void Describe(TypeBuilder<UserReferralData>& type);

    std::string id;
    std::string username;
    std::string profileImage;
    int totalSatsEarned = 0;
};

struct ReferralCurrencyData {
    static void Describe(TypeBuilder<ReferralCurrencyData>& type);

    std::string id;
    std::string name;
    std::string symbol;
};

struct ReferralRewardData {
    static void Describe(TypeBuilder<ReferralRewardData>& type);

    std::string id;
    std::string currencyId;
    double amount = 0;
    std::string createdAt;
    std::optional<ReferralCurrencyData> currency;
};

struct RewardsData {
    static void Describe(TypeBuilder<RewardsData>& type);

    int totalRewards = 0;
    std::vector<ReferralRewardData> rewards;
};

struct ReferralEligibilityData {
    static void Describe(TypeBuilder<ReferralEligibilityData>& type);

    bool isEligible = false;
    int totalSatsEarned = 0;
    int requiredSats = 0;
    // The client works out its own ratio.
    float progress = 0;
    float progressPercentage = 0;
};

struct SatsAddedData {
    static void Describe(TypeBuilder<SatsAddedData>& type);

    int totalSatsEarned = 0;
};

/// All that the programme knows of the player. An absent entry was not sent, or not fetched.
struct ReferralMetadata {
    static void Describe(TypeBuilder<ReferralMetadata>& type);

    std::optional<UserReferralCodeData> referralCode;
    std::optional<ReferrerData> referrer;
    std::optional<std::vector<UserReferralData>> referrals;
    std::optional<RewardsData> rewards;
    std::optional<ReferralEligibilityData> eligibility;
};

/// {success, data}, the form of every referral answer.
template <class T>
struct ReferralResponse {
    static void Describe(TypeBuilder<ReferralResponse>& type) {
        type.Field("success", &ReferralResponse::success);
        type.Field("data", &ReferralResponse::data);
    }

    bool success = false;
    std::optional<T> data;
};

using GetAllDataResponse = ReferralResponse<ReferralMetadata>;
using GenerateReferralCodeResponse = ReferralResponse<UserReferralCodeData>;
using ApplyReferralCodeResponse = ReferralResponse<ReferralCodeData>;
using GetUserReferralCodeResponse = ReferralResponse<UserReferralCodeData>;
using GetReferrerResponse = ReferralResponse<ReferrerData>;
using GetUserReferralsResponse = ReferralResponse<std::vector<UserReferralData>>;
using GetUserReferralRewardsResponse = ReferralResponse<RewardsData>;
using CheckReferralEligibilityResponse = ReferralResponse<ReferralEligibilityData>;
using DebugAddSatsToAccountAndRefereeResponse = ReferralResponse<SatsAddedData>;

}  // namespace sw::TindraWeb3SDK

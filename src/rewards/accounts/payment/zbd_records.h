#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/type.h"

// What the payment service's client sends, receives and hands to its callers.
namespace sw::ZBD {

struct ZBDSupportedRegion {
    static void Describe(TypeBuilder<ZBDSupportedRegion>& type);

    std::string ipAddress;
    bool isSupported = false;
};

struct ZBDIPAddressResponse {
    static void Describe(TypeBuilder<ZBDIPAddressResponse>& type);

    bool success = false;
    std::string message;
    std::int64_t statusCode = 0;
    std::optional<ZBDSupportedRegion> data;
};

struct ZBDTokenResponse {
    static void Describe(TypeBuilder<ZBDTokenResponse>& type);

    std::string challenge;
};

struct ZBDGetTokenResponse {
    static void Describe(TypeBuilder<ZBDGetTokenResponse>& type);

    bool success = false;
    std::string message;
    std::optional<ZBDTokenResponse> data;
};

struct ZBDSignUpData {
    static void Describe(TypeBuilder<ZBDSignUpData>& type);

    std::string id;
};

struct ZBDSignUpResponse {
    static void Describe(TypeBuilder<ZBDSignUpResponse>& type);

    /// Only an explicit false is a refusal.
    std::optional<bool> success;
    std::string message;
    std::string requestId;
    std::optional<ZBDSignUpData> data;
};

struct ZBDCustomerUserId {
    static void Describe(TypeBuilder<ZBDCustomerUserId>& type);

    std::string customerUserId;
};

struct ZBDSendRewardPayload {
    static void Describe(TypeBuilder<ZBDSendRewardPayload>& type);

    std::string rewardsUserId;
    /// Whole sats.
    int amount = 0;
};

struct ZBDTransactionData {
    static void Describe(TypeBuilder<ZBDTransactionData>& type);

    std::string transactionId;
};

struct ZBDSendRewardResponse {
    static void Describe(TypeBuilder<ZBDSendRewardResponse>& type);

    bool success = false;
    std::string message;
    bool needsAuthentication = false;
    std::vector<ZBDTransactionData> data;
};

inline constexpr int millisatsPerSat = 1000;

/// Amounts are in thousandths of a sat.
struct ZBDLimitedAchievementData {
    static void Describe(TypeBuilder<ZBDLimitedAchievementData>& type);

    int withdrawalLimit = 0;
    int rewardsBalance = 0;
    int allTimeEarnings = 0;
    int unitRate = 0;
    std::string unitCurrency;
    std::string currentPlaytimeMinutes;
    std::string username;
};

struct ZBDUser {
    static void Describe(TypeBuilder<ZBDUser>& type);

    /// Empty until the player ties the rewards to an account of the service.
    std::string username;
    std::string zbdUserId;
    std::string countryCode;
};

struct ZBDUserSummaryData {
    static void Describe(TypeBuilder<ZBDUserSummaryData>& type);

    std::optional<ZBDLimitedAchievementData> limitedAchievement;
    ZBDUser user;
};

struct ZBDUserSummary {
    static void Describe(TypeBuilder<ZBDUserSummary>& type);

    bool success = false;
    std::string message;
    std::optional<ZBDUserSummaryData> data;
};

struct ZBDWebViewError {
    static void Describe(TypeBuilder<ZBDWebViewError>& type);

    bool success = false;
    std::string message;
    std::string errorCode;
};

/// From the page.
struct ZBDWebViewMessage {
    static void Describe(TypeBuilder<ZBDWebViewMessage>& type);

    std::string type;
    std::string data;
};

/// To the page, as is the next.
struct ZBDWebViewResponse {
    static void Describe(TypeBuilder<ZBDWebViewResponse>& type);

    std::string type;
    int httpStatusCode = 0;
    ZBDWebViewError response;
};

struct ZBDSignUpWebViewResponse {
    static void Describe(TypeBuilder<ZBDSignUpWebViewResponse>& type);

    std::string type;
    int httpStatusCode = 0;
    ZBDSignUpResponse response;
};

struct ZBDUserStatus {
    static void Describe(TypeBuilder<ZBDUserStatus>& type);

    /// One of the statuses of `ZBDConstants`.
    std::string status;
    std::string rewardsUserId;
    std::string zbdUserId;
};

struct ZBDUserStatusResponse {
    static void Describe(TypeBuilder<ZBDUserStatusResponse>& type);

    bool success = false;
    std::string message;
    std::optional<ZBDUserStatus> data;
};

/// Memory is in megabytes.
struct ZBDDeviceInfo {
    std::string deviceName;
    std::string deviceModel;
    std::string operatingSystem;
    int systemMemorySize = 0;
    std::string processorType;
    int processorCount = 0;
    int systemMemory = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceVersion;
    bool supportsGyroscope = false;
    bool supportsAccelerometer = false;
    /// From 0 to 1; negative when unknown.
    float batteryLevel = 0;
    bool batteryCharging = false;
};

struct ZBDInitResponse {
    bool success = false;
    /// The region check answered 503.
    bool maintenance = false;
    std::string userId;
    std::string error;
    /// "region" when the service is not offered there.
    std::string type;
};

/// The outcome of a sign-up.
struct ZBDStartEarningCallback {
    bool success = false;
    std::string userId;
    std::string requestId;
    std::string error;
};

/// In whole sats.
struct ZBDBalanceResponse {
    bool success = false;
    std::string message;
    int balance = 0;
    int withdrawalLimit = 0;
    /// The limit covers the whole balance.
    bool canWithdraw = false;
};

}  // namespace sw::ZBD

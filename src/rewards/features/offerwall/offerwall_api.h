#pragma once

#include <optional>
#include <string>

#include "base/cancellation.h"
#include "base/task.h"
#include "engine/net/http.h"
#include "rewards/features/offerwall/offerwall_records.h"

namespace sw::TindraWeb3SDK::Offerwall {

/// The device facts that every offerwall request carries.
/// The device facts that every offerwall request carries. The maker and model are static fields of the phone's
/// build description; a bridge that lacks them throws `Platform::PluginError`.
class DeviceInfoHelper {
public:
    static std::string GetDeviceMake();
    static std::string GetDeviceModel();
    /// The first version number in the system's description; "13.0" when it has none.
    static std::string GetOSVersion();
    /// Of a description such as "Android OS 13 / API-33".
    static std::string VersionIn(const std::string& description);
};

/// The offerwall's endpoints. Nothing is thrown: every failure is logged and gives null or false.
class OfferwallAPI {
public:
    static HttpHeaders Headers();
    static std::string Platform() { return "android"; }
    /// The game, platform, language and device facts, each percent-encoded.
    static std::string Arguments();

    /// Null at once while another list request is under way.
    static Task<std::optional<OfferwallData>> GetOffersAsync();
    static Task<std::optional<OfferwallData>> GetFeaturedOffersAsync();
    static Task<std::optional<OfferwallReadyResponse>> CheckCompletedOffersAsync();
    /// Up to three attempts of five seconds each; a refusal is not tried again.
    static Task<bool> ClaimOfferAsync(int offerId);
    static Task<std::optional<OferwallCompleteOfferResponse>> DebugCompleteOfferAsync(int offerId);
    static void OnQuit();
    /// Where the completed offers are asked for, so that a cached answer can be dropped.
    static std::string ReadyUrl();

    static constexpr int claimAttempts = 3;
    static constexpr double claimTimeoutSeconds = 5;
    static constexpr double claimPauseSeconds = 1;

private:
    static inline CancellationSource cts;
    static inline bool fetching = false;
};

}  // namespace sw::TindraWeb3SDK::Offerwall

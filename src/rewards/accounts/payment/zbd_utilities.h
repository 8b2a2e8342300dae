#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "rewards/accounts/payment/zbd_records.h"

namespace sw::ZBD {

/// The payment service's queries. None throws or is retried, and a successful answer always has its `data`.
class ZBDUtilities final : public Component {
public:
    static Ref<ZBDUtilities> Instance() { return instance; }

    void CheckRegion(std::function<void(const ZBDIPAddressResponse&)> callback);
    Task<ZBDIPAddressResponse> CheckRegionAsync();
    /// Fetches the challenge for a sign-up.
    void GetToken(std::function<void(const ZBDGetTokenResponse&)> callback);
    Task<ZBDGetTokenResponse> GetTokenAsync();
    /// Before the first sign-up these fail at once.
    void GetUserSummary(std::function<void(const ZBDUserSummary&)> summaryAction);
    Task<ZBDUserSummary> GetUserSummaryAsync();
    Task<ZBDUserStatusResponse> GetUserStatus();

    /// From the stored ids alone and, despite its name, at once.
    static ZBDUserStatus GetUserStatusAsync();
    /// The start of the device's id.
    static std::string GetSupportId();
    static void ShowAlert(const std::string& title, const std::string& message);
    /// Without characters that are easily mistaken for one another. Not for secrets.
    static std::string GenerateRandomID(int length);
    static ZBDDeviceInfo GetDeviceInfo();

protected:
    void OnCreated() override;

private:
    template <class Result>
    Task<> Deliver(Task<Result> query, std::function<void(const Result&)> callback) {
        callback(co_await query);
    }

    static inline Ref<ZBDUtilities> instance;
    bool didSendSummaryAnalyticsError = false;
};

}  // namespace sw::ZBD

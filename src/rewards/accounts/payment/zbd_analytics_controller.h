#pragma once

#include <string>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "rewards/accounts/payment/zbd_analytics_records.h"

namespace sw::ZBD {

enum class ZBDAdType { Interstitial = 0, Rewarded = 1, Banner = 2 };
SW_DESCRIBE_ENUM(ZBDAdType, Interstitial, Rewarded, Banner)

enum class ZBDAdTrigger { User = 0, Auto = 1 };
SW_DESCRIBE_ENUM(ZBDAdTrigger, User, Auto)

/// Tells the payment service how its client is used. Nothing is queued or retried: an event that fails is lost.
class ZBDAnalyticsController final : public Component {
public:
    static Ref<ZBDAnalyticsController> Instance() { return instance; }
    /// `SendAnalytics` of the registered sender. Never throws, and without a sender drops the event.
    static void Send(const ZBDAnalytics& event);

    void SendAnalytics(const ZBDAnalytics& event);
    void SendAdStartAnalytics(ZBDAdType adType, ZBDAdTrigger trigger, const std::string& network);
    void SendAdFinishAnalytics(ZBDAdType adType, ZBDAdTrigger trigger, const std::string& network);

    /// New for each run.
    std::string sessionId;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SendAdAnalytics(std::string eventName, ZBDAdType adType, ZBDAdTrigger trigger, const std::string& network);
    ZBDAnalyticsPayload NewPayload(std::string eventName) const;
    Task<> Post(ZBDAnalyticsPayload payload);

    static inline Ref<ZBDAnalyticsController> instance;
};

}  // namespace sw::ZBD

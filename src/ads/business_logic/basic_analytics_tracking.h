/*
 * Declares a tracker that holds its own sinks, click flags and event history. The owner calls
 * SetConfiguration when settings change and the Track methods as ads fill, show, fail or are
 * clicked.
 */
#pragma once

#include "ads/business_logic/business_logic_config.h"
#include "ads/business_logic/event_history.h"
#include "ads/business_logic/tracking_common.h"

namespace sw::Halvex::BusinessLogic {

/// Reports ad fills, displays, failures and clicks, the class of the device, and where the install came from.
class BasicAnalyticsTracking final : public Tracked {
public:
    // Reads the node during the call and keeps no reference to it, so later changes need
    // SetConfiguration.
    explicit BasicAnalyticsTracking(const BusinessLogicConfigNode& configNode);

    void SetConfiguration(const BusinessLogicConfigNode& configNode, const RemoteSettings& remoteConfig);
    void ConversionDataReceived(const Platform::ValueMap& conversionData);
    void ConversionDataFail(const std::string& error);

    void TrackAdFill(const std::string& adType);
    void TrackAdDisplay(const std::string& adType, const std::string& placement);
    void TrackAdFail(const std::string& adType, const std::string& placement);
    void TrackAdClick(bool isCrossPromotion);

    // Public because the tester panel shows it.
    EventHistory eventHistory{"BasicAnalyticsTracking"};

private:
    void SetUserProperty(const std::string& name, const std::string& value) const;

    // A sink can be absent, so each is tested before use.
    EventSinks sinks;
    bool facebookMediationClickedEvents = false;
    bool mmpMediationClickedEvents = false;
    bool facebookCrossPromotionClickedEvents = false;
    bool mmpCrossPromotionClickedEvents = false;
};

}  // namespace sw::Halvex::BusinessLogic

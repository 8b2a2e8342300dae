/*
 * Implements what the mediation types do not leave to an SDK's implementation: describing an ad,
 * writing an error and picking a format's events.
 */
#include "platform/mediation_sdk.h"

#include "base/format.h"
#include "base/type_builder.h"

namespace sw::Platform {

void MediationAdInfo::Describe(TypeBuilder<MediationAdInfo>& type) {
    type.Field("adUnitId", &MediationAdInfo::adUnitId);
    type.Field("adFormat", &MediationAdInfo::adFormat);
    type.Field("networkName", &MediationAdInfo::networkName);
    type.Field("creativeId", &MediationAdInfo::creativeId);
    type.Field("placement", &MediationAdInfo::placement);
    type.Field("revenue", &MediationAdInfo::revenue);
}

// Code 7 with the message "Timeout" gives "[error 7: Timeout]"; the other two texts are left out.
std::string MediationError::ToString() const {
    return Format("[error {0}: {1}]", code, message);
}

// Whatever is neither of the first two formats gets `appOpen`, so a new format needs its own
// branch.
MediationAdEvents& MediationSdk::EventsOf(FullscreenAdFormat format) {
    if (format == FullscreenAdFormat::Interstitial) return interstitial;
    return format == FullscreenAdFormat::Rewarded ? rewarded : appOpen;
}

}  // namespace sw::Platform

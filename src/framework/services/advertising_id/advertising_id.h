#pragma once

#include <string>

#include "framework/privacy/consent.h"

namespace sw::Halvex {

struct AdvertisingIdInfo {
    bool isSupported = false;
    std::string id;
    /// Denied when ad tracking is limited.
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    std::string errorMessage;
};

class IAdvertisingIdService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAdvertisingIdService>& type);

    /// Asks the platform anew, or joins the request that is under way.
    virtual Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
    /// Unknown until the first answer.
    virtual ConsentStatus GetCachedConsentStatus() const = 0;

    Event<ConsentStatus> consentStatusChanged;
};

}  // namespace sw::Halvex

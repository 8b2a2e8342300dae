#pragma once

#include <string>

#include "framework/core/service.h"

namespace sw::Halvex {

class IApplicationMetadataService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IApplicationMetadataService>& type);

    virtual std::string StoreApplicationIdentifier() const = 0;
    // Both are in the device's language where there is such a link.
    virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView = false) const = 0;
    virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView = false) const = 0;
};

}  // namespace sw::Halvex

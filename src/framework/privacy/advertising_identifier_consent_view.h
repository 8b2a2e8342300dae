#pragma once

#include "framework/privacy/consent.h"

namespace sw::Halvex {

/// Shows nothing: the user decides in the phone's settings.
class AdvertisingIdentifierConsentView final : public Tracked, public IConsentView {
public:
    static constexpr bool supportsConsentManagement = false;
    static void Describe(TypeBuilder<AdvertisingIdentifierConsentView>& type);

    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    Task<ConsentViewResult> Show() override;
    /// Throws `NotSupportedError`.
    Task<ConsentViewResult> ShowLegalConsentManagement() override;
};

}  // namespace sw::Halvex

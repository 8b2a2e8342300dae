/*
 * Answers a consent request with the status that the advertising id service reports. A missing
 * service or an exception from it becomes the error text of the result.
 */
#include "framework/privacy/advertising_identifier_consent_view.h"

#include "base/type_builder.h"
#include "framework/core/core.h"
#include "framework/services/advertising_id/advertising_id.h"
#include "framework/utility/exceptions.h"

namespace sw::Halvex {

void AdvertisingIdentifierConsentView::Describe(TypeBuilder<AdvertisingIdentifierConsentView>& type) {
    type.Base<IConsentView>();
}

Task<ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
    const Ref service = Core::GetService<IAdvertisingIdService>();
    if (!service) co_return {.error = "No advertising id service is running."};
    // An exception would also cost the request the legal decisions that the user has just made.
    try {
        const AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
        // The service identifier stays empty, so `ConsentService` raises its events for this
        // consent but does not file it in its map.
        co_return {.consents = {{.type = ConsentType::AdvertisingIdentifier, .status = info.consentStatus}}};
    } catch (const std::exception& error) {
        co_return {.error = error.what()};
    }
}

Task<ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
    // Without a `co_` keyword this is a plain function, so the exception leaves at the call
    // itself, before there is a task to await.
    throw NotSupportedError("Consent management is not implemented for the advertising identifier.");
}

}  // namespace sw::Halvex

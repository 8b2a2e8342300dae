/*
 * Opens two configured addresses on behalf of a panel that is hidden at the start; an empty
 * address is logged as an error instead of being opened.
 */
#include "game_framework/model/gateway/privacy_policy_viewer.h"

#include "engine/log/engine_log.h"
#include "engine/system/address_opener.h"

namespace sw::KVT {

void PrivacyPolicyViewer::Describe(TypeBuilder<PrivacyPolicyViewer>& type) {
    type.Base<Component>();
    // Has to be assigned before the component starts, because `OnStarted` calls `Hide`, which uses
    // the panel without testing it.
    type.Field("panel", &PrivacyPolicyViewer::panel);
    type.Field("privacyPolicyUrl", &PrivacyPolicyViewer::privacyPolicyUrl);
    type.Field("termsOfServiceUrl", &PrivacyPolicyViewer::termsOfServiceUrl);
    type.Action("Show", &PrivacyPolicyViewer::Show);
    type.Action("Hide", &PrivacyPolicyViewer::Hide);
    type.Action("OpenPrivacyPolicy", &PrivacyPolicyViewer::OpenPrivacyPolicy);
    type.Action("OpenTermsOfService", &PrivacyPolicyViewer::OpenTermsOfService);
}

void PrivacyPolicyViewer::OpenPrivacyPolicy() const {
    if (privacyPolicyUrl.empty()) return EngineLog::Error("Was not able to get Privacy Policy URL");
    AddressOpener::Open(privacyPolicyUrl);
}

void PrivacyPolicyViewer::OpenTermsOfService() const {
    if (termsOfServiceUrl.empty()) return EngineLog::Error("Was not able to get ToS URL");
    AddressOpener::Open(termsOfServiceUrl);
}

}  // namespace sw::KVT

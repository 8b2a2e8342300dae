/*
 * Logs the two purchase callbacks, which raise no event, and has the SDK read a deep link's text
 * into typed arguments before raising deepLinkReceived, so subscribers never handle the raw text.
 */
#include "framework/attribution/apps_flyer_listener.h"

#include "framework/logging/log.h"
#include "platform/sdk.h"

namespace sw::Halvex {

void AppsFlyerListener::DidReceivePurchaseRevenueValidationInfo(const std::string& info) {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener", "didReceivePurchaseRevenueValidationInfo", info);
}

void AppsFlyerListener::DidReceivePurchaseRevenueError(const std::string& error) {
    Log::InfoFormat("{0} :: {1} :: {2}", "AppsFlyerListener", "didReceivePurchaseRevenueError", error);
}

void AppsFlyerListener::OnDeepLinking(const std::string& result) {
    deepLinkReceived.Raise(Platform::Sdk<Platform::AppsFlyerSdk>().ReadDeepLink(result));
}

}  // namespace sw::Halvex

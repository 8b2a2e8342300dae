/*
 * Reports ad impressions by requesting their tracking addresses one after another, and returns
 * true when at least one request succeeded. WebRequestImpressionTarget sends each address once and
 * carries on after a failure. DefaultImpressionTarget goes through NetworkHandler, whose retries
 * can hold back the addresses that follow. In both, the endpoint forms can first pass the
 * addresses through the ad's tracking events.
 */
#include "cross_promo/network/impression_targets.h"

#include "base/text.h"
#include "cross_promo/network/network_handler.h"
#include "engine/net/http.h"
#include "framework/logging/log.h"

namespace sw::Halvex::CrossPromo {

void WebRequestImpressionTarget::Describe(TypeBuilder<WebRequestImpressionTarget>& type) {
    type.Base<IImpressionTarget>();
}

Task<bool> WebRequestImpressionTarget::ExecuteImpression(AdUnit, AdInfoPtr adInfo) {
    // The pointer is copied, not moved: the order in which arguments are evaluated is not fixed,
    // so a move could empty it before Impressions() is read.
    return ExecuteImpression(adInfo, adInfo->Impressions(), false);
}

Task<bool> WebRequestImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> endpoints) {
    return ExecuteImpression(std::move(adInfo), std::move(endpoints), false);
}

Task<bool> WebRequestImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> endpoints,
                                                         bool processUrls) {
    if (endpoints.empty()) co_return false;
    // Without tracking events on the ad, the addresses are used as they came, even when processing
    // was asked for.
    if (processUrls && adInfo->TrackingEvents()) endpoints = adInfo->TrackingEvents()->ProcessUrls(endpoints);
    bool anySuccess = false;
    for (const std::string& url : endpoints) {
        if (IsBlank(url)) {
            Log::Warning("[CP] Skipping null, empty, or whitespace impression URL.");
            continue;
        }
        // The try block sits inside the loop, so an exception costs one address and the others are
        // still sent.
        try {
            const HttpResponse response =
                co_await SendWebRequestAsync({.url = NetworkHandler::SendableUrl(url), .timeout = timeoutSeconds});
            if (response.Succeeded()) {
                anySuccess = true;
                Log::InfoFormat("[CP] Impression tracking link fired -> {0}", url);
            } else {
                Log::WarningFormat("[CP] Impression tracking failed -> URL: {0}, Error: {1}", url, response.error);
            }
        } catch (const std::exception& error) {
            Log::ErrorFormat("[CP] Exception during impression tracking for URL: {0}, Error: {1}", url, error.what());
        }
    }
    co_return anySuccess;
}

void DefaultImpressionTarget::Describe(TypeBuilder<DefaultImpressionTarget>& type) {
    type.Base<IImpressionTarget>();
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdUnit, AdInfoPtr adInfo) {
    bool anySuccess = false;
    for (const std::string& url : adInfo->Impressions()) {
        Log::InfoFormat("[CP] impression {0}.", url);
        if (url.empty()) continue;
        // The coroutine's frame holds this pointer, which keeps the handler alive while the send
        // is suspended.
        const auto handler = std::make_shared<NetworkHandler>();
        const bool sent = co_await handler->SendGetAsync(url, "[CP]");
        Log::InfoFormat("[CP] Impression tracking request was {0}.", sent ? "success" : "failure");
        // The send has already been awaited, so the short circuit skips no request; it only keeps
        // an earlier success from being lost.
        anySuccess = anySuccess || sent;
    }
    co_return anySuccess;
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> endpoints) {
    // Processing is on by default here, while the same form of WebRequestImpressionTarget leaves
    // it off.
    return ExecuteImpression(std::move(adInfo), std::move(endpoints), true);
}

Task<bool> DefaultImpressionTarget::ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> endpoints,
                                                      bool processUrls) {
    if (processUrls && adInfo->TrackingEvents()) endpoints = adInfo->TrackingEvents()->ProcessUrls(endpoints);
    bool anySuccess = false;
    for (const std::string& url : endpoints) {
        Log::InfoFormat("[CP] Sent impression at {0}.", url);
        const auto handler = std::make_shared<NetworkHandler>();
        // Sent without returning early, so with no connection this waits and retries before the
        // next address gets its turn. An unexpected failure throws out of the loop, and the
        // remaining addresses are not sent.
        const bool sent = co_await handler->SendGetAsync(url, "[CP]");
        Log::InfoFormat("[CP] Impression tracking request was {0}.", sent ? "success" : "failure");
        anySuccess = anySuccess || sent;
    }
    co_return anySuccess;
}

}  // namespace sw::Halvex::CrossPromo

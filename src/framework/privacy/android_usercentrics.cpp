/*
 * Asks the Android plug-in to show its consent screens and turns its JSON answers into consent
 * results. The wrapper passes each request on to the proxy, which stores the callback and hands
 * its listener to the plug-in. Answers are moved to the main thread, parsed and converted there,
 * and given to the stored callback. Failures reach the same callback, as a result with an error
 * text.
 */
#include "framework/privacy/android_usercentrics.h"

#include "framework/core/core.h"
#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex {
namespace {

constexpr const char* pluginClass = "com.halvex.privacy.usercentrics.CoreUsercentrics";
constexpr const char* listenerInterface = "com.halvex.privacy.usercentrics.engineproxy.EngineProxyListener";
constexpr const char* proxyName = "AndroidUsercentricsNativeProxy";
constexpr const char* wrapperName = "AndroidUsercentricsNativeProxyWrapper";

// Fetches the instance anew for each call, so no reference to it is kept between requests.
Platform::PluginObject Plugin() {
    return Platform::PluginClass(pluginClass).Call<Platform::PluginObject>("getInstance");
}

}  // namespace

void UsercentricsConfigNode::Describe(TypeBuilder<UsercentricsConfigNode>& type) {
    type.Base<ConfigNode>();
    type.Field("settingsId", &UsercentricsConfigNode::settingsId);
    type.Field("ruleSetId", &UsercentricsConfigNode::ruleSetId);
    type.Field("alternativeRuleSetId", &UsercentricsConfigNode::alternativeRuleSetId);
    type.Field("popupLayout", &UsercentricsConfigNode::popupLayout);
    type.Field("shouldPauseEngine", &UsercentricsConfigNode::shouldPauseEngine);
    type.Field("loggerLevel", &UsercentricsConfigNode::loggerLevel);
    type.Field("forcePopupDisplay", &UsercentricsConfigNode::forcePopupDisplay);
}

void UsercentricsConsent::Describe(TypeBuilder<UsercentricsConsent>& type) {
    type.Field("templateId", &UsercentricsConsent::templateId);
    type.Field("status", &UsercentricsConsent::status);
}

void UsercentricsConsentResult::Describe(TypeBuilder<UsercentricsConsentResult>& type) {
    type.Field("consents", &UsercentricsConsentResult::consents);
    type.Field("shouldCollectConsent", &UsercentricsConsentResult::shouldCollectConsent);
}

ConsentViewResult UsercentricsConsentResult::ToConsentViewResult() const {
    ConsentViewResult result;
    for (const UsercentricsConsent& consent : consents) {
        // The plug-in knows only yes or no, so `Unknown` and `Unavailable` never come from here.
        const ConsentStatus status = consent.status ? ConsentStatus::Granted : ConsentStatus::Denied;
        result.consents.push_back({ConsentType::Legal, consent.templateId, status});
    }
    // The error stays empty, which marks a success even when the list of consents is empty too.
    return result;
}

AndroidUsercentricsNativeProxy::AndroidUsercentricsNativeProxy() : listener(listenerInterface) {
    // Makes a listener function out of a pointer to a member. Whichever thread the plug-in calls
    // on, the parsing and the callback run on the main thread.
    const auto onMainThread = [self = Ref(this)](void (AndroidUsercentricsNativeProxy::*handle)(const std::string&)) {
        return [=](std::optional<std::string> text) {
            ThreadUtility::ExecuteOnMainThread([=] {
                // The reference is tested in the delayed step, right before its use, and an empty
                // one drops the answer. A missing text becomes an empty string, which
                // `OnResponseFailed` replaces with "Unknown error."
                if (self) (*self.*handle)(text.value_or(""));
            });
        };
    };
    listener.Define("ResponseReceived", onMainThread(&AndroidUsercentricsNativeProxy::OnResponseReceived));
    listener.Define("ResponseFailed", onMainThread(&AndroidUsercentricsNativeProxy::OnResponseFailed));
}

void AndroidUsercentricsNativeProxy::ShowFirstLayerIfNeeded(Callback callback) {
    Log::InfoFormat("{0}::{1}", proxyName, "ShowFirstLayerIfNeeded");
    const auto node = Core::GetConfigNode<UsercentricsConfigNode>();
    // Stored before the plug-in is called, so that no answer can come in ahead of its callback.
    showCallback = std::move(callback);
    // The layout travels as its number, from 0 for `Default` to 4 for `Fullscreen`, so the order
    // of the enumerators matters to the plug-in.
    Plugin().Call("showFirstLayerIfNeeded", listener, node->shouldPauseEngine, std::to_underlying(node->popupLayout),
                  node->forcePopupDisplay);
}

void AndroidUsercentricsNativeProxy::ShowSecondLayer(Callback callback) {
    Log::InfoFormat("{0}::{1}", proxyName, "ShowSecondLayer");
    // Shares the one callback slot with the first layer: a request for either screen replaces the
    // callback of the one before.
    showCallback = std::move(callback);
    Plugin().Call("showSecondLayer", listener, Core::GetConfigNode<UsercentricsConfigNode>()->shouldPauseEngine);
}

void AndroidUsercentricsNativeProxy::ReinitializeConsent() {
    Log::InfoFormat("{0}::{1}", proxyName, "ReinitializeConsent");
    // Takes neither the listener nor a callback, so the caller learns nothing about the outcome
    // here.
    Plugin().Call("reinitialize", Core::GetConfigNode<UsercentricsConfigNode>()->alternativeRuleSetId);
}

void AndroidUsercentricsNativeProxy::OnResponseReceived(const std::string& json) {
    Log::InfoFormat("{0}::{1}", proxyName, "OnResponseReceived");
    Log::Info(json);
    UsercentricsConsentResult result;
    try {
        // Only the parsing is inside the `try`. If `Answer` were in it too, an exception from the
        // callback would count as a failed response and call the callback a second time.
        result = Serialization::Json::DeserializeFromString<UsercentricsConsentResult>(json);
    } catch (const std::exception& error) {
        // Text that cannot be parsed still ends the request, with an error, instead of leaving its
        // caller waiting.
        return OnResponseFailed(error.what());
    }
    Log::InfoFormat("shouldCollectConsent: {0} count: {1}", result.shouldCollectConsent, result.consents.size());
    Answer(result.ToConsentViewResult());
}

void AndroidUsercentricsNativeProxy::OnResponseFailed(const std::string& message) {
    // Logs the message as it came, so an empty one shows up as empty in the log.
    Log::ErrorFormat("{0}::{1} Error message: {2}", proxyName, "OnResponseFailed", message);
    // An empty error would read as a success.
    Answer({.error = message.empty() ? "Unknown error." : message});
}

// Does nothing while no callback is stored. The callback stays in place afterwards, so a further
// answer reaches it again.
void AndroidUsercentricsNativeProxy::Answer(const ConsentViewResult& result) const {
    // A copy, since the request that it ends owns this proxy.
    if (const Callback callback = showCallback) callback(result);
}

void AndroidUsercentricsNativeProxyWrapper::Describe(TypeBuilder<AndroidUsercentricsNativeProxyWrapper>& type) {
    type.Base<UsercentricsNativeProxyWrapper>();
}

void AndroidUsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded(Callback callback) {
    Log::InfoFormat("{0}::ShowFirstLayerIfNeeded", wrapperName);
    // The callback is moved on, so the wrapper keeps no copy and the proxy is its one holder in
    // these two classes.
    nativeProxy.ShowFirstLayerIfNeeded(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ShowSecondLayer(Callback callback) {
    Log::InfoFormat("{0}::ShowSecondLayer", wrapperName);
    nativeProxy.ShowSecondLayer(std::move(callback));
}

void AndroidUsercentricsNativeProxyWrapper::ReinitializeConsent() {
    Log::InfoFormat("{0}::ReinitializeConsent", wrapperName);
    nativeProxy.ReinitializeConsent();
}

}  // namespace sw::Halvex

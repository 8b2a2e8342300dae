/*
 * Shows the consent platform's screens through a plug-in object and turns its callbacks into
 * awaitable results. Both show methods pass a member pointer to `Request`, which keeps the pending
 * answer in `taskCompletionSource`; while that is engaged, the view counts as busy. `NativeProxy`
 * creates the plug-in object on first use and keeps it.
 */
#include "framework/privacy/usercentrics_consent_view.h"

#include "base/type_builder.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

constexpr const char* viewName = "UsercentricsConsentView";

}  // namespace

void UsercentricsConsentView::Describe(TypeBuilder<UsercentricsConsentView>& type) {
    type.Base<IConsentView>();
}

Task<ConsentViewResult> UsercentricsConsentView::Show() {
    Log::InfoFormat("{0}::Show", viewName);
    return Request(&UsercentricsNativeProxyWrapper::ShowFirstLayerIfNeeded, "consent view");
}

Task<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() {
    Log::InfoFormat("{0}::ShowConsentManagement", viewName);
    return Request(&UsercentricsNativeProxyWrapper::ShowSecondLayer, "consent management view");
}

void UsercentricsConsentView::ReinitializeConsent() {
    Log::InfoFormat("{0}::ReinitializeConsent", viewName);
    NativeProxy().ReinitializeConsent();
}

Task<ConsentViewResult> UsercentricsConsentView::Request(ShowLayer show, const char* screenName) {
    if (taskCompletionSource) {
        const std::string error = Format(
            "{0} is unable to show {1}, this instance is already busy showing another view.", viewName, screenName);
        Log::Error(error);
        co_return {.error = error};
    }
    // The callback holds its own copy of the source, so it does not reach into this object when
    // the answer comes.
    const TaskSource<ConsentViewResult> answer = taskCompletionSource.emplace();
    // `NativeProxy` can throw as well, so it is called inside the `try`. A failure is answered
    // through the same source, and the code below still empties the member.
    try {
        (NativeProxy().*show)([answer](const ConsentViewResult& result) { answer.SetResult(result); });
    } catch (const std::exception& error) {
        Log::ErrorFormat("{0} is unable to show {1}: {2}", viewName, screenName, error);
        answer.SetResult({.error = error.what()});
    }
    const ConsentViewResult result = co_await answer.GetTask();
    // Emptied before the caller goes on, so that it may ask for another view right away.
    taskCompletionSource.reset();
    co_return result;
}

UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
    if (!lazyNativeProxy) {
        const auto bridges = ReflectionUtility::GetInheritingTypes(TypeOf<UsercentricsNativeProxyWrapper>());
        // The pointer is still null here, so the next call searches again.
        if (bridges.empty()) throw InvalidOperationError("No Usercentrics implementation found.");
        lazyNativeProxy = bridges.front()->Create<UsercentricsNativeProxyWrapper>();
    }
    return *lazyNativeProxy;
}

}  // namespace sw::Halvex

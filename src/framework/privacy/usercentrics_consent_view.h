#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/privacy/consent.h"

namespace sw::Halvex {

/// The way to the consent platform's plug-in. The view takes the first registered class of this kind.
class UsercentricsNativeProxyWrapper {
public:
    /// Called on the main thread.
    using Callback = std::function<void(const ConsentViewResult&)>;

    virtual ~UsercentricsNativeProxyWrapper() = default;
    virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
    virtual void ShowSecondLayer(Callback callback) = 0;
    virtual void ReinitializeConsent() = 0;
};

/// Serves one request at a time. Whatever goes wrong is answered as an error result.
class UsercentricsConsentView final : public Tracked, public IConsentView {
public:
    static void Describe(TypeBuilder<UsercentricsConsentView>& type);

    ConsentType SupportedConsentTypes() const override { return ConsentType::Legal; }
    Task<ConsentViewResult> Show() override;
    Task<ConsentViewResult> ShowLegalConsentManagement() override;
    /// Changes to the alternative rule set.
    void ReinitializeConsent();

private:
    using ShowLayer = void (UsercentricsNativeProxyWrapper::*)(UsercentricsNativeProxyWrapper::Callback);

    Task<ConsentViewResult> Request(ShowLayer show, const char* screenName);
    UsercentricsNativeProxyWrapper& NativeProxy();

    std::shared_ptr<UsercentricsNativeProxyWrapper> lazyNativeProxy;
    std::optional<TaskSource<ConsentViewResult>> taskCompletionSource;
};

}  // namespace sw::Halvex

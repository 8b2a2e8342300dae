/*
 * Declares the settings and answer types for the Android plug-in and the two layers that call it.
 * The wrapper implements the interface that the consent view works with and owns a proxy, which in
 * turn owns the listener and the pending callback. An answer comes in as a
 * `UsercentricsConsentResult` and leaves as a `ConsentViewResult`.
 */
#pragma once

#include "framework/config/config_node.h"
#include "framework/privacy/usercentrics_consent_view.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex {

// The plug-in receives the position, for example 1 for `Sheet`, so reordering these values would
// change the layout that is asked for.
enum class UsercentricsPopupLayout { Default, Sheet, BottomPopup, CenterPopup, Fullscreen };
SW_DESCRIBE_ENUM(UsercentricsPopupLayout, Default, Sheet, BottomPopup, CenterPopup, Fullscreen)

enum class UsercentricsLoggerLevel { None, Error, Warning, Debug };
SW_DESCRIBE_ENUM(UsercentricsLoggerLevel, None, Error, Warning, Debug)

class UsercentricsConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "usercentrics";
    static void Describe(TypeBuilder<UsercentricsConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    // The plug-in gets these three when it is packaged.
    std::string settingsId;
    std::string ruleSetId;
    UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None;

    // Passed to the plug-in at run time, by `ReinitializeConsent`.
    std::string alternativeRuleSetId;
    // Sent with the first layer only.
    UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
    // Sent with both layers.
    bool shouldPauseEngine = true;
    /// Shows the first screen although no new decision is needed.
    bool forcePopupDisplay = false;
};

struct UsercentricsConsent {
    static void Describe(TypeBuilder<UsercentricsConsent>& type);

    // Becomes the `serviceIdentifier` of the consent, which is the key that `ConsentService` files
    // it under.
    std::string templateId;
    bool status = false;
};

/// The plug-in's answer.
struct UsercentricsConsentResult {
    static void Describe(TypeBuilder<UsercentricsConsentResult>& type);
    ConsentViewResult ToConsentViewResult() const;

    std::vector<UsercentricsConsent> consents;
    // Written to the log only. It does not become part of the `ConsentViewResult`.
    bool shouldCollectConsent = false;
};

/// Calls the plug-in and listens to it. Every answer goes to the callback of the last request to show a screen.
class AndroidUsercentricsNativeProxy final : public Tracked {
public:
    using Callback = UsercentricsNativeProxyWrapper::Callback;

    AndroidUsercentricsNativeProxy();

    void ShowFirstLayerIfNeeded(Callback callback);
    void ShowSecondLayer(Callback callback);
    void ReinitializeConsent();

private:
    // This and `OnResponseFailed` reach the main thread through the functions that the constructor
    // defines on the listener.
    void OnResponseReceived(const std::string& json);
    void OnResponseFailed(const std::string& message);
    void Answer(const ConsentViewResult& result) const;

    // Gets its two functions once, in the constructor, and goes along with each request to show a
    // screen.
    Platform::PluginObject listener;
    Callback showCallback;
};

class AndroidUsercentricsNativeProxyWrapper final : public UsercentricsNativeProxyWrapper {
public:
    static void Describe(TypeBuilder<AndroidUsercentricsNativeProxyWrapper>& type);

    void ShowFirstLayerIfNeeded(Callback callback) override;
    void ShowSecondLayer(Callback callback) override;
    void ReinitializeConsent() override;

private:
    // Held by value, so the proxy and its stored callback end with the wrapper.
    AndroidUsercentricsNativeProxy nativeProxy;
};

}  // namespace sw::Halvex

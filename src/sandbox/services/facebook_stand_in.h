#pragma once

#include "platform/facebook_sdk.h"
#include "sandbox/core/stand_in.h"

namespace sw::Sandbox {

/// Its views close by themselves in the next frame. The login is remembered across launches.
class FacebookStandIn final : public StandIn, public Platform::FacebookSdk {
public:
    explicit FacebookStandIn(Sandbox& itsSandbox);

    void Init(Platform::FacebookOptions itsOptions) override;
    // Still false between the call of Init and its deferred step.
    bool IsInitialized() const override { return isInitialized; }
    bool IsLoggedIn() const override;
    void ActivateApp() override;

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const Platform::ValueMap& parameters) override;
    void LogPurchase(float amount, const std::string& currency, const Platform::ValueMap& parameters) override;

    void LogInWithReadPermissions(const std::vector<std::string>& permissions, Callback callback) override;
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions, Callback callback) override;
    void LogOut() override;
    void Api(const std::string& query, Platform::HttpMethod method, const Platform::WebForm& form,
             Callback callback) override;
    void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                   const std::optional<std::string>& photoUrl, Callback callback) override;
    void AppRequest(const std::string& message, Callback callback) override;

    void SetDataProcessingOptions(const std::vector<std::string>& processingOptions) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override;
    void SetAdvertiserTrackingEnabled(bool enabled) override;

private:
    // `operation` is the name written to the journal, the only thing in which the two kinds of
    // login differ.
    void LogIn(const char* operation, const std::vector<std::string>& permissions, Callback callback);
    /// `complete` gives the answer, unless the view fails or is cancelled.
    void ShowView(Callback callback, std::function<Platform::FacebookAnswer()> complete);
    std::string UserId() const;

    // Kept after Init because ShowView calls onHide before and after each view. Handlers that are
    // not set are skipped.
    Platform::FacebookOptions options;
    bool isInitialized = false;
};

}  // namespace sw::Sandbox

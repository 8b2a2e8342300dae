#pragma once

#include "framework/config/remote_config_handler.h"
#include "framework/firebase/firebase_wrappers.h"

namespace sw::Halvex::Firebase {

/// Takes the configuration's diff from remote configuration: before the services start if the facade is to wait for it,
/// else after.
class FirebaseRemoteConfigHandler final : public Tracked, public IRemoteConfigHandler {
public:
    static void Describe(TypeBuilder<FirebaseRemoteConfigHandler>& type);

    /// Consent comes from a service, so the services cannot wait for a fetch that waits for consent.
    bool IsAwaitable() const override { return !FetchDelayedUntilConsentObtained(); }
    static bool FetchDelayedUntilConsentObtained();

    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;
    static void ApplyPatchFromRemoteConfig(const std::string& diff);

private:
    void StartFirebaseAndFetch();
    void StopWaiting();
    void Fetch();
    void OnFetched(const RemoteConfigValues& values);
    void OnFetchFailed();
    void Complete() const;

    std::string coreDiffKey;
    std::function<void()> coreConfigPatchingCompletedCallback;
    IFirebase& firebase = FirebaseWrapper::Firebase();
    IFirebaseRemoteConfig& firebaseRemoteConfig = FirebaseRemoteConfigWrapper::FirebaseRemoteConfig();
};

}  // namespace sw::Halvex::Firebase

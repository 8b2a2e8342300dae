#include "framework/firebase/firebase_remote_config_handler.h"

#include "base/type_builder.h"
#include "framework/config/config_tools.h"
#include "framework/config/framework_nodes.h"
#include "framework/core/core.h"
#include "framework/firebase/remote_config_service.h"
#include "framework/logging/log.h"

namespace sw::Halvex::Firebase {

void FirebaseRemoteConfigHandler::Describe(TypeBuilder<FirebaseRemoteConfigHandler>& type) {
    type.Base<IRemoteConfigHandler>();
}

bool FirebaseRemoteConfigHandler::FetchDelayedUntilConsentObtained() {
    return Core::GetConfigNode<FirebaseRemoteConfigConfigNode>()->delayFetchUntilConsent;
}

void FirebaseRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    coreDiffKey = Core::GetConfigNode<FirebaseRemoteConfigConfigNode>()->coreDiffKey;
    const bool wait = Core::GetConfigNode<ServicesFacadeConfigNode>()->waitForRemoteConfig;

    if (coreDiffKey.empty()) {
        constexpr const char* message =
            "Core remote config key is empty in Firebase Remote Config Config Node. Cannot download remote diff.";
        if (wait) throw InvalidOperationError(message);
        Log::Warning(message);
        Complete();
    } else if (wait) {
        StartFirebaseAndFetch();
    } else if (Core::IsInitialized()) {
        Fetch();
    } else {
        Core::initializationSucceeded.Subscribe(this, &FirebaseRemoteConfigHandler::Fetch);
    }
}

void FirebaseRemoteConfigHandler::StartFirebaseAndFetch() {
    Log::Info("Waiting for config.");
    firebase.Initialize();
    // A start that failed leaves it initialized, and it would not say so again.
    if (firebaseRemoteConfig.IsInitialized()) return Fetch();
    firebaseRemoteConfig.firebaseRemoteConfigInitializedSuccessful.Subscribe(this, &FirebaseRemoteConfigHandler::Fetch);
    firebaseRemoteConfig.Initialize();
}

void FirebaseRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    StopWaiting();
    if (callback) callback();
}

void FirebaseRemoteConfigHandler::StopWaiting() {
    Core::initializationSucceeded.UnsubscribeAll(this);
    firebaseRemoteConfig.firebaseRemoteConfigInitializedSuccessful.UnsubscribeAll(this);
}

void FirebaseRemoteConfigHandler::Fetch() {
    StopWaiting();
    Log::Info("Fetching remote config.");
    firebaseRemoteConfig.FetchRemoteConfig(
        WhileAlive(this, [this](const RemoteConfigValues& values) { OnFetched(values); }),
        WhileAlive(this, [this] { OnFetchFailed(); }));
}

void FirebaseRemoteConfigHandler::OnFetched(const RemoteConfigValues& values) {
    if (const auto diff = values.find(coreDiffKey); diff == values.end()) {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " +
                     coreDiffKey);
    } else if (Guarded([&] { ApplyPatchFromRemoteConfig(diff->second); })) {
        Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
    }
    Complete();
}

void FirebaseRemoteConfigHandler::OnFetchFailed() {
    Log::Error("Downloading Firebase Remote Config failed.");
    Complete();
}

void FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
    if (!diff.empty()) ConfigTools::ApplyPatch(diff, true);
}

void FirebaseRemoteConfigHandler::Complete() const {
    // A copy, since the start that it continues may drop this handler.
    if (const auto callback = coreConfigPatchingCompletedCallback) callback();
}

}  // namespace sw::Halvex::Firebase

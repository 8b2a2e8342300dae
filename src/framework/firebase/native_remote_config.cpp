#include "framework/firebase/native_remote_config.h"

#include "base/class_name.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/firebase/remote_config_service.h"
#include "framework/logging/log.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex {

void NativeFirebaseRemoteConfigBase::Initialize() {
    if (isInitialized) return;
    UnhookQuit();
    if (Core::IsInitialized()) {
        HookQuit();
    } else {
        Core::initializationSucceeded.Subscribe(this, &NativeFirebaseRemoteConfigBase::HookQuit);
    }
    delayFetchUntilConsent = Core::GetConfigNode<FirebaseRemoteConfigConfigNode>()->delayFetchUntilConsent;
    Connect();
}

void NativeFirebaseRemoteConfigBase::Deinitialize() {
    UnhookQuit();
    isInitialized = false;
    Disconnect();
    // Last, so that a caller who answers it with another fetch is not left waiting for a listener that is gone.
    CancelFetch();
}

void NativeFirebaseRemoteConfigBase::HookQuit() {
    UnhookQuit();
    if (Core::componentHost) {
        Core::componentHost->applicationQuit.Subscribe(this, &NativeFirebaseRemoteConfigBase::CancelFetch);
    }
}

void NativeFirebaseRemoteConfigBase::UnhookQuit() {
    Core::initializationSucceeded.UnsubscribeAll(this);
    if (Core::componentHost) Core::componentHost->applicationQuit.UnsubscribeAll(this);
}

void NativeFirebaseRemoteConfigBase::CancelFetch() {
    if (asyncFetchOperation) asyncFetchOperation->Cancel();
}

bool NativeFirebaseRemoteConfigBase::IsFetching() const {
    return asyncFetchOperation && !asyncFetchOperation->IsCompleted();
}

std::shared_ptr<FirebaseAsyncFetchOperation> NativeFirebaseRemoteConfigBase::PrepareOperation() {
    if (IsFetching()) return asyncFetchOperation;
    return asyncFetchOperation = std::make_shared<FirebaseAsyncFetchOperation>([this] {
               try {
                   NativeFetchCall();
               } catch (const std::exception& error) {
                   // On a later frame like any answer, or a caller who tries again on failure would recurse.
                   MainLoop::Post([this, fetch = asyncFetchOperation, message = std::string(error.what())] {
                       if (fetch->IsRunning()) FailFetch(message);
                   });
               }
           });
}

void NativeFirebaseRemoteConfigBase::FetchRemoteConfig() {
    Trace("FetchRemoteConfig");
    FetchAndAnnounce();
}

Task<> NativeFirebaseRemoteConfigBase::FetchAndAnnounce() {
    if (co_await FetchRemoteConfigAsync()) {
        Trace("OnFirebaseRemoteConfigFetchSuccessful");
        remoteConfigLoadingSucceeded.Raise(remoteConfig);
    } else {
        Trace("OnFirebaseRemoteConfigFetchFailed");
        remoteConfigLoadingFailed.Raise();
    }
}

void NativeFirebaseRemoteConfigBase::FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                                                       std::function<void()> failCallback) {
    Trace("FetchRemoteConfig");
    const auto operation = PrepareOperation();
    if (successCallback) operation->succeeded.Subscribe(std::move(successCallback));
    if (failCallback) operation->failed.Subscribe(std::move(failCallback));
    if (!operation->IsRunning()) FetchRemoteConfigAsync();
}

Task<std::optional<RemoteConfigValues>> NativeFirebaseRemoteConfigBase::FetchRemoteConfigAsync() {
    const auto operation = PrepareOperation();
    if (!operation->IsRunning()) {
        Log::InfoFormat("{0} Called {1}.", ClassName(typeid(*this)), "FetchRemoteConfigAsync");
        if (delayFetchUntilConsent && !HasConsent()) {
            if (consentWait.IsDone()) consentWait = WaitForConsent();
            co_await consentWait;
        }
        operation->Start();
    }
    co_return co_await operation->GetTask();
}

bool NativeFirebaseRemoteConfigBase::HasConsent() {
    if (!firebaseConsentConsumer) firebaseConsentConsumer = Core::GetService<IConsentConsumer>();
    return firebaseConsentConsumer && firebaseConsentConsumer->HasConsent();
}

Task<> NativeFirebaseRemoteConfigBase::WaitForConsent() {
    Log::WarningFormat("{0} Waiting for consent. Fetch will be started when consent is granted.",
                       ClassName(typeid(*this)));
    // Asked each frame, because the consumer is a service: it may not exist yet, and a restart replaces it.
    co_await WaitUntil([this] { return HasConsent(); });
}

void NativeFirebaseRemoteConfigBase::Trace(const char* operation) const {
    Log::InfoFormat("{0} {1}.", ClassName(typeid(*this)), operation);
}

void NativeFirebaseRemoteConfigBase::MarkInitialized() {
    Trace("OnInitializeSucceeded");
    isInitialized = true;
    firebaseRemoteConfigInitializedSuccessful.Raise();
}

void NativeFirebaseRemoteConfigBase::EndFetch(bool succeeded) {
    if (!asyncFetchOperation) return;
    if (succeeded) {
        asyncFetchOperation->SignalSuccess(remoteConfig);
    } else {
        asyncFetchOperation->SignalFail();
    }
}

void NativeFirebaseRemoteConfigBase::FailFetch(const std::string& error) {
    Log::ErrorFormat("{0} {1}.", ClassName(typeid(*this)), "OnFetchFailed");
    if (!error.empty()) Log::Error(error);
    EndFetch(false);
}

void NativeFirebaseRemoteConfigBase::OnFirebaseRemoteConfigUpdate(const std::vector<std::string>& keys) const {
    Trace("OnFirebaseRemoteConfigUpdate");
    remoteConfigUpdated.Raise(remoteConfig, keys);
}

}  // namespace sw::Halvex

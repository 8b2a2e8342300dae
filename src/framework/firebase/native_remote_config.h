#pragma once

#include <memory>

#include "framework/firebase/fetch_operation.h"
#include "framework/firebase/firebase_wrappers.h"

namespace sw::Halvex {

class IConsentConsumer;

/// All of the native remote configuration that does not depend on the form of the platform's answers: the values, the
/// events, the wait for consent and the one fetch at a time.
class NativeFirebaseRemoteConfigBase : public Tracked, public IFirebaseRemoteConfig {
public:
    bool IsInitialized() const override { return isInitialized; }
    bool IsRemoteConfigInitialized() const override { return isInitialized; }
    bool IsFetching() const override;
    const RemoteConfigValues& RemoteConfig() const override { return remoteConfig; }

    void Initialize() override;
    void Deinitialize() override;
    void FetchRemoteConfig() override;
    void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                           std::function<void()> failCallback) override;
    Task<std::optional<RemoteConfigValues>> FetchRemoteConfigAsync() override;

protected:
    virtual void Connect() = 0;
    virtual void Disconnect() = 0;
    /// Throwing fails the fetch.
    virtual void NativeFetchCall() = 0;

    void Trace(const char* operation) const;
    void MarkInitialized();
    void EndFetch(bool succeeded);
    void FailFetch(const std::string& error);
    void OnFirebaseRemoteConfigUpdate(const std::vector<std::string>& keys) const;

    RemoteConfigValues remoteConfig;

private:
    void HookQuit();
    void UnhookQuit();
    void CancelFetch();
    std::shared_ptr<FirebaseAsyncFetchOperation> PrepareOperation();
    Task<> FetchAndAnnounce();
    bool HasConsent();
    Task<> WaitForConsent();

    bool isInitialized = false;
    bool delayFetchUntilConsent = false;
    std::shared_ptr<FirebaseAsyncFetchOperation> asyncFetchOperation;
    Ref<IConsentConsumer> firebaseConsentConsumer;
    Task<> consentWait;
};

/// Called on the main thread.
template <class FetchData>
class IFirebaseFetchCallbacksHandler {
public:
    virtual ~IFirebaseFetchCallbacksHandler() = default;
    virtual void OnInitializeSucceeded() = 0;
    virtual void OnFetchSucceeded(const FetchData& fetchData) = 0;
    virtual void OnFetchFailed(const std::string& error) = 0;
    virtual void OnValuesUpdated(const FetchData& fetchData) = 0;
};

template <class FetchData>
class INativeProxy {
public:
    virtual ~INativeProxy() = default;
    /// The handler outlives the proxy.
    virtual void Build(IFirebaseFetchCallbacksHandler<FetchData>& handler) = 0;
};

/// For builds without a native side.
class DummyProxy final : public INativeProxy<std::string> {
public:
    void Build(IFirebaseFetchCallbacksHandler<std::string>&) override {}
};

template <class FetchData, std::derived_from<INativeProxy<FetchData>> Proxy>
class NativeFirebaseRemoteConfig : public NativeFirebaseRemoteConfigBase,
                                   public IFirebaseFetchCallbacksHandler<FetchData> {
public:
    void OnInitializeSucceeded() override { MarkInitialized(); }
    void OnFetchSucceeded(const FetchData& fetchData) override {
        Trace("OnFetchSucceeded");
        EndFetch(ParseDataFromResult(fetchData));
    }
    void OnFetchFailed(const std::string& error) override { FailFetch(error); }
    void OnValuesUpdated(const FetchData&) override {}

protected:
    virtual void OnInitialize(Proxy&) { OnInitializeSucceeded(); }
    virtual void OnDeinitialize() {}
    /// Fills `remoteConfig`, and returns whether the fetch succeeded.
    virtual bool ParseDataFromResult(const FetchData& fetchData) = 0;

private:
    void Connect() final {
        if (!proxy) proxy.emplace().Build(*this);
        OnInitialize(*proxy);
    }
    void Disconnect() final {
        OnDeinitialize();
        proxy.reset();
    }

    std::optional<Proxy> proxy;
};

}  // namespace sw::Halvex

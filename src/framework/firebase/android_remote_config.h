#pragma once

#include "framework/firebase/native_remote_config.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex {

struct RemoteConfigComponentHostHandler {
    /// In the next frame and in order, whether or not the services are running. Safe on any thread.
    static void InvokeOnMainThread(std::function<void()> callback);
};

/// One answer of the plug-in.
struct AndroidFetchData {
    static AndroidFetchData Parse(const Platform::PluginObject& fetchData);
    std::vector<std::string> ChangedKeys() const;

    /// False for an answer from the plug-in's cache.
    bool fetched = false;
    std::vector<std::pair<std::string, std::string>> changedEntries;
    std::vector<std::string> removedKeys;
    /// Why the answer could not be read; then it holds nothing else.
    std::optional<std::string> error;
};

/// Listens to the plug-in, on its threads. Answers that have not reached the main thread end with the proxy.
class AndroidNativeProxy final : public Tracked, public INativeProxy<AndroidFetchData> {
public:
    void Build(IFirebaseFetchCallbacksHandler<AndroidFetchData>& handler) override;

    const Platform::PluginObject listener{"com.halvex.firebase.remoteconfig.engineproxy.JavaNativeProxy"};
};

class AndroidFirebaseRemoteConfig final : public NativeFirebaseRemoteConfig<AndroidFetchData, AndroidNativeProxy> {
public:
    static void Describe(TypeBuilder<AndroidFirebaseRemoteConfig>& type);

    void OnValuesUpdated(const AndroidFetchData& fetchData) override;

private:
    void OnInitialize(AndroidNativeProxy& nativeProxy) override;
    void OnDeinitialize() override;
    bool ParseDataFromResult(const AndroidFetchData& fetchData) override;
    void NativeFetchCall() override;

    Platform::PluginObject remoteConfigJava;
};

}  // namespace sw::Halvex

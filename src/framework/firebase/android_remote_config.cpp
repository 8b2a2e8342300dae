/*
 * Reads remote configuration from a Java wrapper and keeps it in the map `remoteConfig`. `Build`
 * defines the listener's callbacks, which parse an answer where it arrives and post the result to
 * the main loop for the handler. A fetch can replace the whole map, while an update changes single
 * keys. `OnInitialize` must run before `NativeFetchCall`, which uses the Java object stored there.
 */
#include "framework/firebase/android_remote_config.h"

#include <algorithm>

#include "base/type_builder.h"
#include "framework/logging/log.h"

namespace sw::Halvex {
namespace {

using Platform::PluginObject;

constexpr const char* firebaseRemoteConfigJavaClass = "com.halvex.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
/// In seconds.
constexpr std::int64_t minimumFetchInterval = 3600;

template <class Item>
std::vector<Item> ItemsOf(const PluginObject& list) {
    std::vector<Item> items;
    const int size = list.Call<int>("size");
    for (int index = 0; index < size; ++index) items.push_back(list.Call<Item>("get", index));
    return items;
}

}  // namespace

void RemoteConfigComponentHostHandler::InvokeOnMainThread(std::function<void()> callback) {
    MainLoop::Post(std::move(callback));
}

AndroidFetchData AndroidFetchData::Parse(const PluginObject& fetchData) {
    try {
        AndroidFetchData data{.fetched = fetchData.Call<bool>("fetched")};
        for (const PluginObject& entry : ItemsOf<PluginObject>(fetchData.Call<PluginObject>("getChangedEntries"))) {
            // A null value is kept as an empty string, so the key stays present.
            data.changedEntries.emplace_back(entry.Call<std::string>("key"),
                                             entry.Call<std::optional<std::string>>("value").value_or(""));
        }
        // The list of removed keys may be null, which leaves `removedKeys` empty.
        if (const auto removed = fetchData.Call<PluginObject>("getRemovedEntries")) {
            data.removedKeys = ItemsOf<std::string>(removed);
        }
        return data;
    } catch (const Platform::PluginError& error) {
        // Entries read before the error are dropped: the result carries the error and nothing
        // else.
        return {.error = error.what()};
    }
}

std::vector<std::string> AndroidFetchData::ChangedKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : changedEntries) keys.push_back(key);
    return keys;
}

void AndroidNativeProxy::Build(IFirebaseFetchCallbacksHandler<AndroidFetchData>& handler) {
    // `post` ties each call to the life of this proxy and not to that of `handler`, which is held
    // by reference and so must live as long as the proxy. The callbacks copy `post`, a local of
    // `Build`, since the listener keeps them after `Build` has returned.
    const auto post = [life = Life()](auto call) {
        RemoteConfigComponentHostHandler::InvokeOnMainThread(WhileAlive(life, std::move(call)));
    };
    listener.Define("InitializeSucceeded", [post, &handler] { post([&handler] { handler.OnInitializeSucceeded(); }); });
    listener.Define("FetchSucceeded", [post, &handler](PluginObject answer) {
        post([&handler, data = AndroidFetchData::Parse(answer)] { handler.OnFetchSucceeded(data); });
    });
    listener.Define("FetchFailed", [post, &handler] { post([&handler] { handler.OnFetchFailed({}); }); });
    listener.Define("UpdateValues", [post, &handler](PluginObject answer) {
        post([&handler, data = AndroidFetchData::Parse(answer)] { handler.OnValuesUpdated(data); });
    });
}

void AndroidFirebaseRemoteConfig::Describe(TypeBuilder<AndroidFirebaseRemoteConfig>& type) {
    type.Base<IFirebaseRemoteConfig>();
}

void AndroidFirebaseRemoteConfig::OnInitialize(AndroidNativeProxy& nativeProxy) {
    remoteConfigJava = Platform::PluginClass(firebaseRemoteConfigJavaClass).Call<PluginObject>("getInstance");
    // Set before `initialize`, so that `InitializeSucceeded` finds a listener however soon it
    // comes.
    remoteConfigJava.Call("setEngineProxyListener", nativeProxy.listener);
    remoteConfigJava.Call("initialize", minimumFetchInterval);
}

void AndroidFirebaseRemoteConfig::OnDeinitialize() {
    remoteConfigJava = {};
}

void AndroidFirebaseRemoteConfig::NativeFetchCall() {
    remoteConfigJava.Call("fetch");
}

bool AndroidFirebaseRemoteConfig::ParseDataFromResult(const AndroidFetchData& fetchData) {
    Trace("ParseDataFromResult");
    if (fetchData.error) {
        Log::WarningFormat("Firebase Remote Config failed to fetch. Error: {0}", fetchData.error);
        return false;
    }
    // With nothing newly fetched, values already held stay and count as success. An empty map
    // still takes the entries, so the result is then false only if there are none.
    if (!fetchData.fetched && !remoteConfig.empty()) return true;
    remoteConfig.clear();
    for (const auto& [key, value] : fetchData.changedEntries) remoteConfig[key] = value;
    return !remoteConfig.empty();
}

void AndroidFirebaseRemoteConfig::OnValuesUpdated(const AndroidFetchData& fetchData) {
    if (fetchData.error) Log::WarningFormat("Firebase Remote Config failed to update. Error: {0}", fetchData.error);
    for (const auto& [key, value] : fetchData.changedEntries) remoteConfig[key] = value;
    // Removal comes after the changes, so a key in both lists ends up gone.
    for (const std::string& key : fetchData.removedKeys) remoteConfig.erase(key);

    std::vector<std::string> keys;
    for (const auto& list : {fetchData.ChangedKeys(), fetchData.removedKeys}) {
        for (const std::string& key : list) {
            // Each key is reported once, changed ones first: changed a, b and removed b, c give a,
            // b, c.
            if (std::ranges::count(keys, key) == 0) keys.push_back(key);
        }
    }
    OnFirebaseRemoteConfigUpdate(keys);
}

}  // namespace sw::Halvex

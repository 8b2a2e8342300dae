/*
 * Declares a config node for Firebase Remote Config and the service that forwards to the shared
 * object. The node describes its fields, so JSON text can fill them by name; the service has no
 * data members and only overrides the interface and the two lifetime hooks.
 */
#pragma once

#include "framework/config/config_node.h"
#include "framework/firebase/remote_config.h"

namespace sw::Halvex {

// The JSON serializer writes enumerators as numbers unless told to use names, so their order
// counts: UseWebglConfiguration is written as 2. A new one belongs at the end, and in the list
// below too.
enum class RemoteConfigEditorMode { Disabled, UseAndroidConfiguration, UseWebglConfiguration, UseIosConfiguration };
SW_DESCRIBE_ENUM(RemoteConfigEditorMode, Disabled, UseAndroidConfiguration, UseWebglConfiguration, UseIosConfiguration)

class FirebaseRemoteConfigConfigNode final : public ConfigNode {
public:
    // A literal, so the view that Key() returns stays valid for the whole run.
    static constexpr std::string_view configKey = "core_firebaseRemoteConfig";
    static constexpr std::string_view defaultFileName = "Firebase Remote Config Config Node";
    static void Describe(TypeBuilder<FirebaseRemoteConfigConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    // Stays false when the JSON has no such key, because filling an object touches only the fields
    // that have an entry.
    bool delayFetchUntilConsent = false;
    /// The remote key whose value is a patch of the framework's configuration.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    // For authoring tools and for builds without the Android bridge.
    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
    std::string appId;
    std::string apiKey;
    std::string projectId;
};

/// The server's answer, for builds without the Android bridge.
struct FirebaseRemoteConfigResponse {
    RemoteConfigValues entries;
};

/// Forwards to `FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()`.
class FirebaseRemoteConfigService final : public CoreService, public IFirebaseRemoteConfigService {
public:
    static void Describe(TypeBuilder<FirebaseRemoteConfigService>& type);

    bool IsRemoteConfigInitialized() const override;
    bool IsFetching() const override;
    const RemoteConfigValues& RemoteConfig() const override;
    void FetchRemoteConfig() override;
    void FetchRemoteConfig(std::function<void(const RemoteConfigValues&)> successCallback,
                           std::function<void()> failCallback) override;
    Task<std::optional<RemoteConfigValues>> FetchRemoteConfigAsync() override;

private:
    // Private here, so the hooks are reached through the base class and not through this type.
    void OnInitialize() override;
    void OnDeinitialize() override;
};

}  // namespace sw::Halvex

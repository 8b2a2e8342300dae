#pragma once

#include <functional>
#include <string>

#include "framework/config/config_node.h"

namespace sw::Halvex {

/// Fetches the remote diff and hands it to `ConfigTools::ApplyPatch`. The "servicesFacade" node names the class, which
/// derives from `Tracked` and is registered with this interface as a base. Callbacks may be empty.
class IRemoteConfigHandler {
public:
    virtual ~IRemoteConfigHandler() = default;

    /// Whether the start of the services may wait for it.
    virtual bool IsAwaitable() const = 0;
    /// Calls back after its first attempt, successful or not.
    virtual void Initialize(std::function<void()> configDownloadedCallback) = 0;
    virtual void Deinitialize(std::function<void()> callback) = 0;
};

class PluginsRemoteHandlerConfig final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "PluginsRemoteHandlerConfig";
    static constexpr std::string_view defaultNodeFileName = "Plugins Remote Handler Config Node";
    static void Describe(TypeBuilder<PluginsRemoteHandlerConfig>& type);
    std::string_view Key() const override { return configKey; }

    std::string coreDiffKey = "CORE_CONFIG_DIFF";
};

/// Takes the diff from the plug-ins service, and does nothing where there is none.
class PluginsRemoteConfigHandler final : public Tracked, public IRemoteConfigHandler {
public:
    static void Describe(TypeBuilder<PluginsRemoteConfigHandler>& type);

    bool IsAwaitable() const override { return false; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    void OnCoreInitialized();
    void OnPluginsInitialized();
    void TryApplyDiff();

    std::string coreDiffKey;
};

}  // namespace sw::Halvex

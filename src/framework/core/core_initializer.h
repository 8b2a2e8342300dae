#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/config.h"
#include "framework/config/framework_nodes.h"
#include "framework/config/remote_config_handler.h"
#include "framework/core/service_order.h"

namespace sw::Halvex {

/// Starts the services of a facade one after another, and stops them in reverse.
class CoreInitializer final : public Tracked {
public:
    CoreInitializer(std::string coreClassName, std::vector<CoreProperty> coreProperties);

    bool IsInitialized() const { return isInitialized; }
    bool IsInitializing() const { return isInitializing; }
    bool IsDeinitializing() const { return isDeinitializing; }
    /// In start order.
    const ServiceList& Services() const { return coreServiceInitializers; }

    /// Loads the configuration, unless it is loaded, and gives it to the facade.
    void InitializeLocalConfig();
    /// Null without a configuration.
    const std::shared_ptr<ServicesFacadeConfigNode>& GetServicesFacadeConfigNode();

    /// An error of the configuration or of the remote handler fails the start and also reaches the caller.
    void Initialize(std::function<void(bool succeeded)> callback);
    void Deinitialize(bool clearServiceInstances, std::function<void()> callback);

private:
    const CoreProperty* FindProperty(const Type& type) const;
    /// Returns whether the handler will start the services.
    bool StartRemoteConfigHandler();
    Task<> StopRemoteConfigHandler();
    void ReportHashMismatch() const;

    Task<> InitializeServices();
    bool CreateServices();
    bool FailsTheStart(const CoreServiceInitializer& service);
    void FinishInitialization(bool succeeded);
    void DropLeftovers();
    Task<> DeinitializeServices(bool clearServiceInstances, std::function<void()> callback);

    const std::string coreClassName;
    const std::vector<CoreProperty> coreProperties;
    std::shared_ptr<Config> config;
    std::shared_ptr<ServicesFacadeConfigNode> servicesFacadeConfigNode;
    std::shared_ptr<IRemoteConfigHandler> remoteConfigHandler;
    ServiceList coreServiceInitializers;
    /// Stopped, but left in their slots until the next start.
    ServiceList keptServices;
    std::function<void(bool)> initializationCallback;
    bool isInitialized = false;
    bool isInitializing = false;
    bool isDeinitializing = false;
};

}  // namespace sw::Halvex

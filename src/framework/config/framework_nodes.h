#pragma once

#include <string>
#include <vector>

#include "framework/config/config_node.h"

namespace sw::Halvex {

/// The full name of the class chosen for each of the facade's interfaces; empty for the default.
struct ServicesConfig {
    static void Describe(TypeBuilder<ServicesConfig>& type);

    std::string assetsServiceType;
    std::string advertsServiceType;
    std::string audioServiceType;
    std::string dataServiceType;
    std::string localizationServiceType;
    std::string loggerConfiguratorServiceType;
    std::string pluginsServiceType;
    std::string stateServiceType;
    std::string storeServiceType;
    std::string dateTimeServiceType;
};

class ServicesFacadeConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "servicesFacade";
    static constexpr std::string_view defaultFileName = "Services Facade Config Node";
    static constexpr std::string_view coreServicesConfigPath = "servicesFacade/servicesConfig";
    static void Describe(TypeBuilder<ServicesFacadeConfigNode>& type);
    std::string_view Key() const override { return configKey; }

    bool initializeCoreAutomatically = true;
    std::string remoteConfigHandlerTypeName = "Halvex.Initialization.PluginsRemoteConfigHandler";
    /// For authoring tools.
    bool loadRemoteConfigOnInitializationInEditor = true;
    bool waitForRemoteConfig = false;
    ServicesConfig servicesConfig;
    /// Full names of services whose failure does not fail the start.
    std::vector<std::string> ignoredInitializationFailureTypes;
};

class DiagnosticsConfig final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "diagnostics";
    static constexpr std::string_view defaultFileName = "Diagnostics Config Node";
    static void Describe(TypeBuilder<DiagnosticsConfig>& type);
    std::string_view Key() const override { return configKey; }

    bool throwExceptions = true;
};

}  // namespace sw::Halvex

#include "framework/config/framework_nodes.h"

#include "base/type_builder.h"

namespace sw::Halvex {

void ServicesConfig::Describe(TypeBuilder<ServicesConfig>& type) {
    type.Field("assetsServiceType", &ServicesConfig::assetsServiceType);
    type.Field("advertsServiceType", &ServicesConfig::advertsServiceType);
    type.Field("audioServiceType", &ServicesConfig::audioServiceType);
    type.Field("dataServiceType", &ServicesConfig::dataServiceType);
    type.Field("localizationServiceType", &ServicesConfig::localizationServiceType);
    type.Field("loggerConfiguratorServiceType", &ServicesConfig::loggerConfiguratorServiceType);
    type.Field("pluginsServiceType", &ServicesConfig::pluginsServiceType);
    type.Field("stateServiceType", &ServicesConfig::stateServiceType);
    type.Field("storeServiceType", &ServicesConfig::storeServiceType);
    type.Field("dateTimeServiceType", &ServicesConfig::dateTimeServiceType);
}

void ServicesFacadeConfigNode::Describe(TypeBuilder<ServicesFacadeConfigNode>& type) {
    using Node = ServicesFacadeConfigNode;
    type.Base<ConfigNode>();
    type.Field("initializeCoreAutomatically", &Node::initializeCoreAutomatically);
    type.Field("remoteConfigHandlerTypeName", &Node::remoteConfigHandlerTypeName);
    type.Field("loadRemoteConfigOnInitializationInEditor", &Node::loadRemoteConfigOnInitializationInEditor);
    type.Field("waitForRemoteConfig", &Node::waitForRemoteConfig);
    type.Field("servicesConfig", &Node::servicesConfig);
    type.Field("ignoredInitializationFailureTypes", &Node::ignoredInitializationFailureTypes);
}

void DiagnosticsConfig::Describe(TypeBuilder<DiagnosticsConfig>& type) {
    type.Base<ConfigNode>();
    type.Field("throwExceptions", &DiagnosticsConfig::throwExceptions);
}

}  // namespace sw::Halvex

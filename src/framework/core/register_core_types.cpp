/*
 * Puts the framework's service interfaces and the classes that ship with it into the type
 * registry, from which they can then be found by the names that the configuration gives.
 */
#include "base/type_registry.h"
#include "framework/assets/assets_service.h"
#include "framework/config/remote_config_handler.h"
#include "framework/core/activity_service.h"
#include "framework/core/component_host_service.h"
#include "framework/core/extension_services.h"
#include "framework/core/input_service.h"
#include "framework/logging/logger_configurator.h"
#include "framework/register_types.h"

namespace sw::Halvex {

void RegisterCoreTypes(TypeRegistry& registry) {
    // Their order is that in which their services start, where nothing else decides it.
    registry.Add<IActivityService, IDateTimeProviderService, IStoreService, IStateService, IUIService,
                 IComponentHostService, ILoggerConfiguratorService, ILocalizationService, IInputService, IAudioService,
                 IAssetsService, IAdvertsService, IDataService, IPluginsService>();
    // These classes serve some of the interfaces above; an interface without one here stays absent
    // unless its class is registered elsewhere.
    registry.Add<ActivityService, ComponentHostService, LoggerConfiguratorService, InputService, AssetsService>();
    registry.Add<PluginsRemoteConfigHandler, ConsoleOutput, EngineConsoleOutput>();
}

}  // namespace sw::Halvex

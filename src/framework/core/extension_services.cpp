/*
 * Ties each of these service interfaces to the configuration key that chooses its class, most of
 * them together with a class name. The names are text, so nothing here needs the classes to exist
 * when this is compiled.
 */
#include "framework/core/extension_services.h"

#include "framework/core/service_declaration.h"

namespace sw::Halvex {

void IDataService::Describe(TypeBuilder<IDataService>& type) {
    DescribeService(type).TypeKey("dataServiceType", "Halvex.Data.DataService").FailsTheStart();
}

void IAdvertsService::Describe(TypeBuilder<IAdvertsService>& type) {
    DescribeService(type).TypeKey("advertsServiceType", "Halvex.Advertisements.AdvertsService").FailsTheStart();
}

void IAudioService::Describe(TypeBuilder<IAudioService>& type) {
    DescribeService(type).TypeKey("audioServiceType", "Halvex.Audio.AudioService").FailsTheStart();
}

void ILocalizationService::Describe(TypeBuilder<ILocalizationService>& type) {
    DescribeService(type).TypeKey("localizationServiceType", "Halvex.Localization.LocalizationService").FailsTheStart();
}

void IStoreService::Describe(TypeBuilder<IStoreService>& type) {
    DescribeService(type).TypeKey("storeServiceType", "Halvex.Store.StoreService").FailsTheStart();
}

void IDateTimeProviderService::Describe(TypeBuilder<IDateTimeProviderService>& type) {
    // With no FailsTheStart, the interface leaves open what a failure means: the class's own
    // declaration decides, and without one the start goes on.
    DescribeService(type).TypeKey("dateTimeServiceType");
}

void IStateService::Describe(TypeBuilder<IStateService>& type) {
    DescribeService(type).TypeKey("stateServiceType", "Halvex.States.StateService").FailsTheStart();
}

void IUIService::Describe(TypeBuilder<IUIService>& type) {
    DescribeService(type).TypeKey("uiModuleType", "Halvex.UI.UIService").FailsTheStart();
}

void IPluginsService::Describe(TypeBuilder<IPluginsService>& type) {
    // Names a class but leaves out FailsTheStart, so here too the class decides whether its
    // failure counts.
    DescribeService(type).TypeKey("pluginsServiceType", "Halvex.TestPlugins.TestPluginsService");
}

}  // namespace sw::Halvex

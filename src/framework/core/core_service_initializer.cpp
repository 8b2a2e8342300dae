/*
 * Carries one service through creation, start, stop and release, and makes services that finish at
 * once and those that report by event look the same to the caller, as one awaited result.
 * CoreInitializer creates the instance first, since a start without one just yields false. The
 * slot is filled at creation and emptied on release, so stopping alone leaves the service
 * reachable there.
 */
#include "framework/core/core_service_initializer.h"

#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {

CoreServiceInitializer::CoreServiceInitializer(const Type& itsServiceType, const Type& identifyingType,
                                               const CoreProperty* slot)
    : serviceType(itsServiceType), serviceIdentifyingType(identifyingType), corePropertyInfo(slot) {}

bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const {
    // What the identifying type declares wins, then the class's own declaration, then false. With
    // the interface set to false and the class to true, the result is false.
    return ServiceDeclaration::Of(serviceIdentifyingType)
        .failCoreInitializationOnServiceInitializationFail.value_or(
            Declaration().failCoreInitializationOnServiceInitializationFail.value_or(false));
}

bool CoreServiceInitializer::Matches(const Type& type) const {
    if (&type == &serviceType || &type == &serviceIdentifyingType) return true;
    // An obsolete type also matches along the line of inheritance, in either direction; any other
    // type has to be exactly one of the two above.
    return ServiceDeclaration::Of(type).isObsolete &&
           (serviceIdentifyingType.Is(type) || type.Is(serviceIdentifyingType));
}

std::string CoreServiceInitializer::ToString() const {
    const bool isConfigurable = ServiceDeclaration::Of(serviceIdentifyingType).serviceTypeKey.has_value();
    return serviceType.FullName() +
           (isConfigurable ? " - TypeConfigurableCoreServiceInitializer" : " - TypeCoreServiceInitializer");
}

void CoreServiceInitializer::CreateServiceInstance() {
    if (serviceInstance) return;
    const Instance instance = ReflectionUtility::CreateInstance(&serviceType);
    if (!serviceType.Is(serviceIdentifyingType)) {
        Exceptions::Throw(
            InvalidOperationError(Format("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                                         serviceType.FullName(), serviceIdentifyingType.FullName())));
    }
    serviceInstance = instance.AsShared<ICoreService>();
    // Stays null for a service that reports its result when Initialize returns. It owns nothing,
    // so it has to be reset together with serviceInstance.
    asyncService = dynamic_cast<IAsyncCoreService*>(serviceInstance.get());
    if (corePropertyInfo && serviceInstance) corePropertyInfo->set(instance);
}

void CoreServiceInitializer::ClearServiceInstance() {
    if (corePropertyInfo) corePropertyInfo->set({});
    if (auto* service = dynamic_cast<ServiceBase*>(serviceInstance.get())) service->EndLife();
    asyncService = nullptr;
    // One of its own methods may be on the stack.
    MainLoop::Post([retired = std::move(serviceInstance)] {});
}

Task<bool> CoreServiceInitializer::InitializeService() {
    if (isServiceInitialized || !serviceInstance) co_return isServiceInitialized;
    const TaskSource<bool> outcome;
    try {
        if (asyncService) {
            Log::InfoFormat("Will initialize service asynchronously: {0}", serviceIdentifyingType.Name());
            // Subscribed before Initialize runs, because the event may be raised from inside that
            // call.
            asyncService->initializationSucceeded.Subscribe(this, [outcome] { outcome.SetResult(true); });
            asyncService->initializationFailed.Subscribe(this, [outcome] { outcome.SetResult(false); });
            serviceInstance->Initialize();
        } else {
            Log::InfoFormat("Will initialize service synchronously: {0}", serviceIdentifyingType.Name());
            serviceInstance->Initialize();
            outcome.SetResult(serviceInstance->IsInitialized());
        }
    } catch (const std::exception& error) {
        Log::ErrorFormat("Exception while initializing services:\n{0}", error);
        outcome.SetResult(false);
    }
    isServiceInitialized = co_await outcome.GetTask();
    co_return isServiceInitialized;
}

Task<> CoreServiceInitializer::DeinitializeService() {
    if (!serviceInstance) co_return;
    const TaskSource<> stopped;
    if (asyncService) asyncService->deinitialized.Subscribe(this, [stopped] { stopped.SetResult(); });
    const bool ranToItsEnd = Guarded([this] { serviceInstance->Deinitialize(); }, serviceType.FullName());
    // Waiting after a throw could last for ever, as the event may never come. The flag below is
    // cleared either way, so a service that threw counts as stopped.
    if (asyncService && ranToItsEnd) co_await stopped.GetTask();
    isServiceInitialized = false;
}

}  // namespace sw::Halvex

/*
 * Runs one whole life of the framework, from loading the configuration to dropping it. Initialize
 * clears what an earlier run left, loads the configuration, starts the remote handler and then
 * starts the services, either at once or when the handler reports back. Both ways end in
 * FinishInitialization, which settles the flags and calls the caller back. Deinitialize walks the
 * same list of services backwards. The flags stay set while a coroutine waits, so a second start
 * or stop can't change the lists under it.
 */
#include "framework/core/core_initializer.h"

#include <algorithm>

#include "framework/config/config_tools.h"
#include "framework/core/core.h"
#include "framework/core/extension_services.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex {
namespace {

/// The patch may be what failed the start, and a framework that does not start never fetches the next one.
void DiscardStoredPatch() {
    if (!FileUtility::FileExists(ConfigTools::lastPatchFilename, ConfigTools::configTargetDirectory)) return;
    Log::Warning("The stored patch is discarded, because the start has failed with it.");
    // An error while deleting must not escape, or FinishInitialization would stop before it resets
    // the flags and calls back.
    Guarded(&ConfigTools::DeleteLastConfigPatch);
}

}  // namespace

CoreInitializer::CoreInitializer(std::string itsCoreClassName, std::vector<CoreProperty> itsCoreProperties)
    : coreClassName(std::move(itsCoreClassName)), coreProperties(std::move(itsCoreProperties)) {}

const CoreProperty* CoreInitializer::FindProperty(const Type& type) const {
    // Compares addresses, so a slot is found only by its exact declared type, not by a base or
    // derived one. The result points into coreProperties, which is const and so stays put as long
    // as this object lives.
    const auto property = std::ranges::find(coreProperties, &type, &CoreProperty::type);
    return property != coreProperties.end() ? &*property : nullptr;
}

void CoreInitializer::InitializeLocalConfig() {
    if (config) return;
    const CoreProperty* property = FindProperty(TypeOf<Config>());
    if (!property) {
        throw ArgumentError(
            Format("Type '{0}' does not contain public static Config property and as such is not fit to be treated as "
                   "'Core' class.",
                   coreClassName));
    }
    config = ConfigTools::LoadConfig();
    property->set(InstanceOf(config));
}

const std::shared_ptr<ServicesFacadeConfigNode>& CoreInitializer::GetServicesFacadeConfigNode() {
    if (config && !servicesFacadeConfigNode) {
        servicesFacadeConfigNode = config->GetConfigNode<ServicesFacadeConfigNode>(ServicesFacadeConfigNode::configKey);
    }
    return servicesFacadeConfigNode;
}

void CoreInitializer::Initialize(std::function<void(bool)> callback) {
    if (isInitialized) {
        return Log::Warning("Core is already initialized. Cannot initialize it again until it's deinitialized.");
    }
    if (isInitializing) {
        return Log::Warning(
            "Core is in process of initialization. Cannot Initialize it again until current initialization process "
            "fails or until it's deinitialized.");
    }
    isInitializing = true;
    initializationCallback = std::move(callback);
    try {
        DropLeftovers();
        InitializeLocalConfig();
        if (StartRemoteConfigHandler()) return;
    } catch (...) {
        // The callback gets false before the exception goes on to the caller, so one who uses both
        // sees both. This also resets isInitializing; without that, every later start would be
        // refused.
        FinishInitialization(false);
        throw;
    }
    InitializeServices();
    ReportHashMismatch();
}

// A failed start leaves the services that came before the failure running, and the next would double them.
void CoreInitializer::DropLeftovers() {
    // The list leaves the member first, and its services stop from the last to the first. Clearing
    // waits for a second pass, so a service that is stopping still finds the others in their
    // slots.
    const ServiceList failedStart = std::exchange(coreServiceInitializers, {});
    for (auto service = failedStart.rbegin(); service != failedStart.rend(); ++service) {
        if ((*service)->IsServiceInitialized()) (*service)->DeinitializeService();
    }
    for (const auto& service : failedStart) service->ClearServiceInstance();
    for (const auto& service : std::exchange(keptServices, {})) service->ClearServiceInstance();
    StopRemoteConfigHandler();
}

bool CoreInitializer::StartRemoteConfigHandler() {
    const CoreProperty* property = FindProperty(TypeOf<IRemoteConfigHandler>());
    const auto node = GetServicesFacadeConfigNode();
    const Type* type = ReflectionUtility::GetTypeIncludingFormerNames(node->remoteConfigHandlerTypeName);
    // A missing slot, an unknown name or a class of another kind is no error: the start goes on
    // without a remote handler.
    if (!property || !type || !type->Is<IRemoteConfigHandler>()) return false;

    const Instance handler = ReflectionUtility::CreateInstance(type);
    remoteConfigHandler = handler.AsShared<IRemoteConfigHandler>();
    property->set(handler);
    if (!node->waitForRemoteConfig || !remoteConfigHandler->IsAwaitable()) {
        remoteConfigHandler->Initialize({});
        return false;
    }
    const TaskSource<> downloaded;
    remoteConfigHandler->Initialize([downloaded] { downloaded.SetResult(); });
    downloaded.GetTask().Then(this, [this] { InitializeServices(); });
    return true;
}

Task<> CoreInitializer::StopRemoteConfigHandler() {
    const auto handler = remoteConfigHandler;
    if (!handler) co_return;
    const TaskSource<> stopped;
    // A handler that throws may never call back, so the wait happens only when the call ran to its
    // end.
    if (Guarded([&] { handler->Deinitialize([stopped] { stopped.SetResult(); }); })) co_await stopped.GetTask();
    // DropLeftovers doesn't wait for this coroutine, so by now a new start may have installed
    // another handler. Clearing the slot then would remove the new one.
    if (handler != remoteConfigHandler) co_return;
    FindProperty(TypeOf<IRemoteConfigHandler>())->set({});
    remoteConfigHandler = nullptr;
}

void CoreInitializer::ReportHashMismatch() const {
    if (!Core::plugins || ConfigTools::IsConfigFileUnchanged()) return;
    if (ITracking* tracking = Core::plugins->Tracking()) tracking->LogEvent("core_config_hash_mismatch");
}

Task<> CoreInitializer::InitializeServices() {
    if (!CreateServices()) co_return FinishInitialization(false);
    for (const auto& service : coreServiceInitializers) {
        const bool succeeded = co_await service->InitializeService();
        const std::string& name = service->ServiceType().FullName();
        Log::InfoFormat("Initialize service of type '{0}'", name);
        // With three services of which the second fails, the third still starts if that failure is
        // tolerated. Otherwise the loop ends here, and the first keeps running until the next
        // Initialize, when DropLeftovers stops it.
        if (succeeded || !FailsTheStart(*service)) continue;
        Log::ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", name);
        co_return FinishInitialization(false);
    }
    FinishInitialization(true);
}

bool CoreInitializer::CreateServices() {
    try {
        Exceptions::Initialize(config->GetPropertyTree(DiagnosticsConfig::configKey).get());
        ServiceList services = DiscoverServices(*config, coreProperties);
        if (!OrderServices(services)) return false;
        // Stored before the instances exist, so that a throw midway loses none of them. If the
        // third of five can't be created, the first two sit in the list unstarted, and the next
        // start clears them without stopping them. All are created before the first one starts, so
        // a starting service can already look up a later one.
        coreServiceInitializers = services;
        for (const auto& service : services) service->CreateServiceInstance();
        return true;
    } catch (const std::exception& error) {
        Log::ErrorFormat("Exception while initializing services:\n{0}", error);
        return false;
    }
}

bool CoreInitializer::FailsTheStart(const CoreServiceInitializer& service) {
    const std::vector<std::string>& ignored = GetServicesFacadeConfigNode()->ignoredInitializationFailureTypes;
    return service.FailCoreInitializationOnServiceInitializationFail() &&
           std::ranges::find(ignored, service.ServiceType().FullName()) == ignored.end();
}

void CoreInitializer::FinishInitialization(bool succeeded) {
    Log::InfoFormat("'{0}' initialization finished with {1}.", coreClassName, succeeded ? "success" : "failure");
    if (!succeeded) DiscardStoredPatch();
    isInitializing = false;
    isInitialized = succeeded;
    // The flags are final and the member is empty before the call, so the callback may itself
    // start or stop the framework.
    if (const auto callback = std::exchange(initializationCallback, {})) callback(succeeded);
}

void CoreInitializer::Deinitialize(bool clearServiceInstances, std::function<void()> callback) {
    if (!isInitialized) {
        Log::Warning("Cannot start deinitialization process until Core is initialized.");
    } else if (isDeinitializing) {
        Log::Warning(
            "Core is being deinitialized. Cannot start another deinitialization process until current one is "
            "finished.");
    } else {
        DeinitializeServices(clearServiceInstances, std::move(callback));
        return;
    }
    if (callback) callback();
}

Task<> CoreInitializer::DeinitializeServices(bool clearServiceInstances, std::function<void()> callback) {
    isDeinitializing = true;
    Log::InfoFormat("Deinitializing Core class of type '{0}'", coreClassName);
    for (auto service = coreServiceInitializers.rbegin(); service != coreServiceInitializers.rend(); ++service) {
        Log::InfoFormat("Deinitialize service of type '{0}'", (*service)->ServiceType().FullName());
        co_await (*service)->DeinitializeService();
    }
    co_await StopRemoteConfigHandler();

    keptServices = std::exchange(coreServiceInitializers, {});
    if (clearServiceInstances) {
        for (const auto& service : std::exchange(keptServices, {})) service->ClearServiceInstance();
    }
    std::exchange(config, nullptr)->ClearWeakReferences();
    // The node belongs to the dropped configuration; left in place, it would be returned for the
    // next one too.
    servicesFacadeConfigNode = nullptr;
    isInitialized = false;
    isDeinitializing = false;
    if (callback) callback();
}

}  // namespace sw::Halvex

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/event.h"
#include "base/function_ref.h"
#include "framework/config/config.h"
#include "framework/core/service.h"

namespace sw {
class Scene;
}

namespace sw::Halvex {

class IActivityService;
class IAdvertsService;
class IAssetsService;
class IAudioService;
class IComponentHostService;
class IDataService;
class IInputService;
class ILocalizationService;
class ILoggerConfiguratorService;
class IPluginsService;
class IRemoteConfigHandler;
class IStateService;
class IStoreService;
class IUIService;

/// The framework's one entry point: it starts and stops the services and hands them out. Main thread only.
class Core {
public:
    /// Makes the framework start after the first scene has loaded, if the configuration says so. Call it once.
    static void InstallStartHook();

    static bool IsInitialized();
    static bool IsInitializing();
    static bool IsDeinitializing();
    static bool IsShuttingDown();

    /// Does nothing, and never calls back, while the framework is starting or started.
    static void Initialize(std::function<void(bool succeeded)> callback = {});
    /// Shuts the state service down, empties the framework's scene, and stops and drops the services.
    static void Deinitialize(std::function<void()> callback = {});
    /// Stops the services and leaves the state service's states and the scene alone.
    static void ShutDown(bool clearServiceInstances, std::function<void()> callback = {});

    /// The first service in start order that is a `T`, or absent. It may not have started yet, or may have failed to.
    template <class T>
    static Ref<T> GetService() {
        T* found = nullptr;
        VisitServices([&](ICoreService& service) { return !(found = dynamic_cast<T*>(&service)); });
        return found;
    }
    /// The older name.
    template <class T>
    static Ref<T> GetModule() {
        return GetService<T>();
    }

    /// `config->GetConfigNode`, loading the configuration first if need be. Keep the node to see patches.
    template <class T>
    static std::shared_ptr<T> GetConfigNode(std::string_view key = T::configKey) {
        return LoadedConfig().GetConfigNode<T>(key);
    }

    /// Gives a "back" request to the focused window or the state service.
    static void RequestBack();
    /// The scene "Core", for the framework's own objects.
    static Scene& GetScene();

    static inline Event<> willInitialize;
    static inline Event<> initializationSucceeded;
    static inline Event<> initializationFailed;
    static inline Event<> willDeinitialize;
    static inline Event<> deinitialized;

    /// Null until the first start.
    static inline std::shared_ptr<Config> config;

    // The services that the configuration chooses. One without an implementation stays absent.
    static inline Ref<IDataService> data;
    static inline Ref<IComponentHostService> componentHost;
    static inline Ref<IActivityService> activity;
    static inline Ref<IStateService> states;
    static inline Ref<IInputService> input;
    static inline Ref<IAssetsService> assets;
    static inline Ref<IAdvertsService> adverts;
    static inline Ref<IAudioService> audio;
    static inline Ref<ILocalizationService> localization;
    static inline Ref<IPluginsService> plugins;
    static inline Ref<IStoreService> store;
    static inline Ref<IUIService> ui;
    static inline Ref<ILoggerConfiguratorService> loggerConfigurator;
    static inline Ref<IRemoteConfigHandler> remoteConfigHandler;
    static Ref<ILocalizationService> Locale() { return localization; }

private:
    static void TryInitializeAutomatically();
    static Config& LoadedConfig();
    /// `visit` returns whether to go on.
    static void VisitServices(FunctionRef<bool(ICoreService&)> visit);
};

}  // namespace sw::Halvex

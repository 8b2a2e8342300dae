/*
 * Declares the interfaces through which the framework reaches services that the configuration
 * chooses, with the states, windows and plug-in parts that those services hand out. Callers get
 * the services from Core's slots or Core::GetService, and learn of changes through the public
 * events. The bases are virtual, so a class that joins such an interface with another service base
 * holds one ICoreService, and a cast to it stays unambiguous.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/core/service.h"

// The facade's services that this application does not ship, with as much of each as the framework itself calls.
namespace sw::Halvex {

class IDataService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IDataService>& type);
};

class IAdvertsService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAdvertsService>& type);
};

class IAudioService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IAudioService>& type);
};

class ILocalizationService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<ILocalizationService>& type);
};

class IStoreService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IStoreService>& type);
};

// Core has no slot for this one, so it is reached through Core::GetService.
class IDateTimeProviderService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IDateTimeProviderService>& type);
};

/// Implementations derive from `Tracked`, as do those of `IWindow`.
class IState {
public:
    virtual ~IState() = default;
    virtual std::string Identifier() const = 0;
    std::string ToString() const { return Identifier(); }

    Event<Ref<IState>> exited;
};

class IStateService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IStateService>& type);

    virtual void StartUp() = 0;
    virtual void ShutDown(std::function<void()> callback) = 0;
    virtual void ProcessBackRequest() = 0;
    virtual bool IsStarted() const = 0;
    virtual bool IsShuttingDown() const = 0;
    virtual bool IsSwitchingState() const = 0;
    virtual void EnterState(const std::string& stateIdentifier) = 0;
    virtual void ExitState(Ref<IState> state) = 0;

    Event<> startSucceeded;
    /// The previous state, then the current one.
    Event<Ref<IState>, Ref<IState>> activeStateChanged;
};

class IWindow {
public:
    virtual ~IWindow() = default;
};

/// A window that deals with "back" itself.
class IBackRequestHandler {
public:
    virtual ~IBackRequestHandler() = default;
    // The interface isn't an IWindow, so a window takes it as a second base and has to be asked
    // for it by a cast.
    virtual void ProcessBackRequest() = 0;
};

class IActivityWindow : public IWindow {
public:
    /// May be empty.
    using Callback = std::function<void()>;

    virtual bool IsVisible() const = 0;
    virtual void Show(Callback succeeded, Callback failed) = 0;
    // C++ takes default arguments from the static type, so a class that overrides this without
    // repeating them needs both arguments when it is called directly.
    virtual void ShowWithoutTransition(Callback succeeded = {}, Callback failed = {}) = 0;
    virtual void Hide(Callback succeeded, Callback failed) = 0;
    virtual void HideWithoutTransition(Callback succeeded = {}, Callback failed = {}) = 0;
};

class IUIService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IUIService>& type);

    virtual Ref<IWindow> GetCurrentFocusedWindow() const = 0;
    virtual void HideCurrentFocusedWindow() = 0;
    virtual std::vector<Ref<IWindow>> Windows() const = 0;

    template <class T>
    Ref<T> GetWindow() const {
        // The first match in the order of Windows() wins: with two windows of type T, the second
        // isn't returned.
        for (const Ref<IWindow>& window : Windows()) {
            if (const Ref<T> match = window.As<T>()) return match;
        }
        return {};
    }
};

class ITracking {
public:
    virtual ~ITracking() = default;
    // The name is a view, so an implementation that keeps it past the call needs its own copy.
    virtual void LogEvent(std::string_view name) = 0;
};

/// The remote parameters of the plug-ins.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual std::string GetParameter(std::string_view key, std::string_view defaultValue) const = 0;

    Event<> newConfigDownloaded;
};

struct PluginsSystem {
    Event<> disableAllTouches;
    Event<> enableAllTouches;
};

class IPluginsService : public virtual ICoreService {
public:
    static void Describe(TypeBuilder<IPluginsService>& type);

    /// Null when there is none.
    virtual ITracking* Tracking() = 0;
    // Returns a reference, so unlike with Tracking there has to be an object to return.
    virtual IConfig& GetConfig() = 0;

    PluginsSystem system;
    // This isn't what a start waits for: CoreServiceInitializer listens to the events of
    // IAsyncCoreService, so raising this one doesn't complete the start.
    Event<> initialized;
};

}  // namespace sw::Halvex

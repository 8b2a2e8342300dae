/*
 * Puts a static facade over the start and stop of the services. `CoreInitializer` does the work
 * and fills the static members of `Core` through the setters from `Properties`, while the
 * functions here announce each phase and keep the flags in `state`. There are two ways down:
 * `Deinitialize` first lets the states shut down and clears the core scene, and `ShutDown` goes
 * straight to the services. Both end in `StopServices`.
 */
#include "framework/core/core.h"

#include "base/immortal.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "framework/assets/assets.h"
#include "framework/core/activity_service.h"
#include "framework/core/component_host.h"
#include "framework/core/core_initializer.h"
#include "framework/core/extension_services.h"
#include "framework/core/input_service.h"
#include "framework/logging/logger_configurator.h"
#include "framework/services/metadata/system_locale_provider.h"
#include "framework/utility/thread_utility.h"

namespace sw::Halvex {
namespace {

// The flags cover the stretches in which the initializer itself is not busy, such as the
// announcements and the shutdown of the states.
struct {
    bool isAnnouncingStart = false;
    bool isDeinitializing = false;
    bool isShuttingDown = false;
    Ref<Scene> scene;
} state;

template <class T>
CoreProperty Slot(Ref<T>& slot) {
    // Captures the static member by reference, so the initializer can set it later without knowing
    // `Core`.
    return {&TypeOf<T>(), [&slot](const Instance& instance) { slot = instance.As<T>(); }};
}

std::vector<CoreProperty> Properties() {
    return {{&TypeOf<Config>(), [](const Instance& instance) { Core::config = instance.AsShared<Config>(); }},
            Slot(Core::data),
            Slot(Core::componentHost),
            Slot(Core::activity),
            Slot(Core::states),
            Slot(Core::input),
            Slot(Core::assets),
            Slot(Core::adverts),
            Slot(Core::audio),
            Slot(Core::localization),
            Slot(Core::plugins),
            Slot(Core::store),
            Slot(Core::ui),
            Slot(Core::loggerConfigurator),
            Slot(Core::remoteConfigHandler)};
}

CoreInitializer& Initializer() {
    static Immortal<CoreInitializer> initializer("Halvex.Core", Properties());
    return *initializer;
}

// A faulty listener must not leave the facade half way between two states.
void Announce(const Event<>& event) {
    Guarded([&] { event.Raise(); });
}

void StopServices(bool clearServiceInstances, std::function<void()> callback) {
    Initializer().Deinitialize(clearServiceInstances, [callback = std::move(callback)] {
        // Both flags are cleared before the announcement, so listeners and the callback no longer
        // see a stop in progress because of them.
        state.isDeinitializing = false;
        state.isShuttingDown = false;
        Announce(Core::deinitialized);
        if (callback) callback();
    });
}

}  // namespace

void Core::InstallStartHook() {
    Engine::beforeFirstScene.Subscribe(&SystemLocaleProvider::Initialize);
    Engine::afterFirstScene.Subscribe(&ThreadUtility::SetMainThreadId);
    Engine::afterFirstScene.Subscribe(&TryInitializeAutomatically);
}

void Core::TryInitializeAutomatically() {
    // A missing node would be answered with a default one, which says yes. One that a stored patch has nulled still
    // counts, or the application would never start again.
    if (!LoadedConfig().ContainsKey(ServicesFacadeConfigNode::configKey)) return;
    if (Initializer().GetServicesFacadeConfigNode()->initializeCoreAutomatically) Initialize();
}

Config& Core::LoadedConfig() {
    // Must come first: `config` is dereferenced right after it without a check.
    Initializer().InitializeLocalConfig();
    return *config;
}

bool Core::IsInitialized() {
    return Initializer().IsInitialized();
}

bool Core::IsInitializing() {
    return state.isAnnouncingStart || Initializer().IsInitializing();
}

bool Core::IsDeinitializing() {
    return state.isDeinitializing || Initializer().IsDeinitializing();
}

bool Core::IsShuttingDown() {
    return state.isShuttingDown;
}

void Core::Initialize(std::function<void(bool)> callback) {
    // A call during or after a start does nothing, and its callback is not called.
    if (IsInitialized() || IsInitializing()) return;
    // The initializer is not busy yet during the announcement. Without the flag, a listener that
    // calls `Initialize` would begin a second start.
    state.isAnnouncingStart = true;
    Announce(willInitialize);
    state.isAnnouncingStart = false;

    Initializer().Initialize([callback = std::move(callback)](bool succeeded) {
        // The states are told to start before the announcement, and only when the services came
        // up.
        if (succeeded && states) states->StartUp();
        Announce(succeeded ? initializationSucceeded : initializationFailed);
        if (callback) callback(succeeded);
    });
}

void Core::Deinitialize(std::function<void()> callback) {
    Announce(willDeinitialize);
    state.isDeinitializing = true;
    const auto clearAndStop = [callback = std::move(callback)] {
        // Walks a copy of the roots, since destroying one may change the scene's own list.
        for (const Ref<SceneObject>& root : std::vector(GetScene().Roots())) root->Destroy();
        StopServices(true, callback);
    };
    if (states) {
        // Clearing is handed over as a callback, so the scene objects and services remain until
        // the states have shut down.
        states->ShutDown(clearAndStop);
    } else {
        clearAndStop();
    }
}

void Core::ShutDown(bool clearServiceInstances, std::function<void()> callback) {
    // Set before the announcement, so that a listener of `willDeinitialize` can tell this way down
    // from `Deinitialize`.
    state.isShuttingDown = true;
    Announce(willDeinitialize);
    state.isDeinitializing = true;
    StopServices(clearServiceInstances, std::move(callback));
}

// Services without an instance are passed over, and the walk ends as soon as `visit` returns
// false.
void Core::VisitServices(FunctionRef<bool(ICoreService&)> visit) {
    for (const auto& service : Initializer().Services()) {
        if (service->ServiceInstance() && !visit(*service->ServiceInstance())) return;
    }
}

// Only one party handles the request: the focused window if it is a handler, else the states, else
// the UI, which hides that window.
void Core::RequestBack() {
    const Ref<IWindow> window = ui ? ui->GetCurrentFocusedWindow() : nullptr;
    if (const auto handler = window.As<IBackRequestHandler>()) {
        handler->ProcessBackRequest();
    } else if (states) {
        states->ProcessBackRequest();
    } else if (ui) {
        ui->HideCurrentFocusedWindow();
    }
}

Scene& Core::GetScene() {
    // Created on first request, so calling this during `Deinitialize` may make an empty scene.
    if (!state.scene) state.scene = &Scenes::Create("Core");
    return *state.scene;
}

}  // namespace sw::Halvex

/*
 * Keeps windows listed by their concrete class and a history whose last entry is the window in
 * front. WindowRegistrar fills the list from its child objects, either at its own start or when
 * the manager announces itself, whichever finds a manager first. Showing a window moves it to the
 * end of the history, going back drops the last entry, and hiding a window by request clears it
 * all. Lookups and history skip references that have become null.
 */
#include "rewards/core/ui/window_manager.h"

#include <algorithm>

#include "base/class_name.h"
#include "base/format.h"
#include "engine/log/engine_log.h"
#include "engine/scene/scene.h"
#include "rewards/core/ui/tooltip.h"

namespace sw::TindraWeb3SDK {
namespace {

// On a polymorphic reference typeid yields the object's actual class, so windows are filed under
// that and not under IWindow.
const std::type_info& ClassOf(const IWindow& window) {
    return typeid(window);
}

}  // namespace

void WindowManager::OnCreated() {
    if (instance) {
        EngineLog::Warning(
            Format("There is already another window manager of type {0}. Destroying duplicate.", GetType().Name()));
        return Object().Destroy();
    }
    instance = this;
    Scenes::KeepAcrossLoads(Object());
}

void WindowManager::OnStarted() {
    // A duplicate must not announce itself, or registrars would run for a manager that is going
    // away.
    if (instance == this) OnInitialized.Raise();
}

void WindowManager::RegisterWindow(Ref<IWindow> window) {
    if (!window) return EngineLog::Error("Attempted to register a null window");
    const std::string name = ClassName(ClassOf(*window));
    EngineLog::Info("Registering window of type: " + name);
    auto& ofItsClass = windows[ClassOf(*window)];
    if (std::ranges::count(ofItsClass, window) > 0) {
        return EngineLog::Warning(Format("Window of type {0} is already registered", name));
    }
    // Listed before it is readied; if ReadyWindow throws, the catch takes it off again, and the
    // registrar goes on to its next window.
    ofItsClass.push_back(window);
    try {
        if (const auto internal = window.As<IInternalWindow>(); internal && !window->IsInitialized()) {
            EngineLog::Info("Initializing window of type: " + name);
            internal->ReadyWindow();
        }
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error registering window of type {0}: {1}", name, error));
        UnregisterWindow(window);
    }
}

void WindowManager::UnregisterWindow(Ref<IWindow> window) {
    // Searches all classes instead of asking the window for its own, which also works for a null
    // reference and sweeps out dead entries. A class left without windows loses its key.
    for (auto entry = windows.begin(); entry != windows.end();) {
        std::erase_if(entry->second, [&](const Ref<IWindow>& listed) { return !listed || listed == window; });
        entry = entry->second.empty() ? windows.erase(entry) : std::next(entry);
    }
}

void WindowManager::RegisterTooltip(Ref<Tooltip> newTooltip) {
    if (!newTooltip) return;
    if (tooltip) EngineLog::Warning("You're registering a duplicate for tooltip, only one will be preserved");
    // The latest tooltip wins; the one before is merely no longer referenced here.
    tooltip = newTooltip;
    tooltip->HideInstant();
}

void WindowManager::UnRegisterTooltip(Ref<Tooltip> newTooltip) {
    // A registrar going away must not clear a tooltip that another one has registered since.
    if (tooltip == newTooltip) tooltip = nullptr;
}

Ref<IWindow> WindowManager::GetWindow(std::string_view id) const {
    for (const auto& [windowClass, ofThatClass] : windows) {
        for (const Ref<IWindow>& window : ofThatClass) {
            if (window && window->Id() == id) return window;
        }
    }
    return {};
}

Ref<IWindow> WindowManager::GetWindowOfClass(const std::type_info& windowClass, std::string_view id) const {
    // Matches the exact class: asking for a base class does not find windows of a derived one.
    const auto entry = windows.find(std::type_index(windowClass));
    if (entry == windows.end()) return {};
    for (const Ref<IWindow>& window : entry->second) {
        if (window && (id.empty() || window->Id() == id)) return window;
    }
    return {};
}

Ref<IInternalWindow> WindowManager::Top() {
    std::erase(windowsHistory, nullptr);
    return windowsHistory.empty() ? nullptr : windowsHistory.back();
}

void WindowManager::ShowWindow(Ref<IWindow> wnd, bool instant) {
    const auto window = wnd.As<IInternalWindow>();
    if (!window) return;
    // Removed before the top is read, so the window is neither listed twice nor hidden just before
    // its own show. From [A, B], showing A leaves [B], hides B and ends as [B, A].
    std::erase(windowsHistory, window);
    if (const auto top = Top()) top->HideInstantInternal();
    windowsHistory.push_back(window);
    instant ? window->ShowInstantInternal() : window->ShowInternal();
}

void WindowManager::ShowWindow(std::string_view id, bool instant) {
    ShowWindow(GetWindow(id), instant);
}

void WindowManager::HideWindow(Ref<IWindow> wnd, bool instant) {
    const auto window = wnd.As<IInternalWindow>();
    if (!window) return;
    // Cleared even if another window is in front. A null window returns above and leaves the
    // history as it was.
    windowsHistory.clear();
    instant ? window->HideInstantInternal() : window->HideInternal();
}

void WindowManager::HideWindow(std::string_view id, bool instant) {
    HideWindow(GetWindow(id), instant);
}

void WindowManager::HideAllWindows() {
    // Works on a copy, because handlers of a hide may register or unregister windows and so change
    // the map during the loop.
    std::vector<Ref<IWindow>> all;
    for (const auto& [windowClass, ofThatClass] : windows)
        all.insert(all.end(), ofThatClass.begin(), ofThatClass.end());
    for (const Ref<IWindow>& window : all) HideWindow(window, true);
}

void WindowManager::RequestBack() {
    const auto leaving = Top();
    if (!leaving) return;
    leaving->HideInstantInternal();
    // Not a pop: the window's handlers may have changed the history.
    std::erase(windowsHistory, leaving);
    // From [A, B] this hides B and shows A. With a single entry the window is hidden and nothing
    // takes its place.
    if (const auto top = Top()) top->ShowInstantInternal();
}

bool WindowManager::CanGoBack() const {
    // Counts live entries because a const method cannot prune as Top does: [A, null, B] gives 2,
    // so going back is possible.
    return std::ranges::count_if(windowsHistory, [](const Ref<IInternalWindow>& window) { return bool(window); }) > 1;
}

void WindowRegistrar::OnEnabled() {
    // With a manager already there, OnStarted does the registering and no subscription is needed.
    if (WindowManager::Instance()) return;
    WindowManager::OnInitialized.Subscribe(this, &WindowRegistrar::RegisterWindows);
    WindowManager::OnInitialized.Subscribe(this, &WindowRegistrar::RegisterTooltip);
}

void WindowRegistrar::OnStarted() {
    RegisterWindows();
    RegisterTooltip();
}

void WindowRegistrar::OnDisabled() {
    WindowManager::OnInitialized.UnsubscribeAll(this);
    const auto manager = WindowManager::Instance();
    if (!manager) return;
    for (const Ref<IWindow>& window : localWindows) manager->UnregisterWindow(window);
    manager->UnRegisterTooltip(tooltip);
}

void WindowRegistrar::RegisterWindows() {
    const auto manager = WindowManager::Instance();
    if (!manager) return;
    // Dropped once a manager is found, so that its later announcement does not register the same
    // windows again.
    WindowManager::OnInitialized.Unsubscribe(this, &WindowRegistrar::RegisterWindows);
    try {
        // Inactive objects are included because a window may well be switched off when it is
        // registered.
        localWindows = Object().GetComponentsInChildren<IWindow>(Inactive::Include);
        for (const Ref<IWindow>& window : localWindows) manager->RegisterWindow(window);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error registering windows: {0}", error));
    }
}

void WindowRegistrar::RegisterTooltip() {
    try {
        tooltip = Object().GetComponentInChildren<Tooltip>(Inactive::Include);
        if (const auto manager = WindowManager::Instance()) manager->RegisterTooltip(tooltip);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error registering tooltip: {0}", error));
    }
}

}  // namespace sw::TindraWeb3SDK

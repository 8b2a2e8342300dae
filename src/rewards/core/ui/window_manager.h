#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "rewards/core/ui/window.h"

namespace sw::TindraWeb3SDK {

class Tooltip;

class IWindowManager {
public:
    virtual ~IWindowManager() = default;

    /// The first window of exactly the class `T`, with that id if one is given.
    template <class T>
    Ref<T> GetWindow(std::string_view id = {}) const {
        return GetWindowOfClass(typeid(T), id).template As<T>();
    }
    virtual Ref<IWindow> GetWindowOfClass(const std::type_info& windowClass, std::string_view id = {}) const = 0;
};

/// Finds windows and keeps their history. A window or id that is not there makes an operation do nothing.
class WindowManager final : public Component, public IWindowManager {
public:
    static Ref<WindowManager> Instance() { return instance; }
    /// Raised when the manager starts.
    static inline Event<> OnInitialized;

    using IWindowManager::GetWindow;
    Ref<IWindow> GetWindow(std::string_view id) const;
    Ref<IWindow> GetWindowOfClass(const std::type_info& windowClass, std::string_view id = {}) const override;
    Ref<Tooltip> GetTooltip() const { return tooltip; }

    /// Hides the window in front and puts this one on the history. An instant show skips the guest gate.
    void ShowWindow(Ref<IWindow> wnd, bool instant = false);
    void ShowWindow(std::string_view id, bool instant = false);
    /// Empties the whole history.
    void HideWindow(Ref<IWindow> wnd, bool instant = false);
    void HideWindow(std::string_view id, bool instant = false);
    void HideAllWindows();
    /// Swaps the window in front for the one before it, instantly.
    void RequestBack();
    /// A window lies before the one in front, which `RequestBack` would show.
    bool CanGoBack() const;

    // For `WindowRegistrar`.
    void RegisterWindow(Ref<IWindow> window);
    void UnregisterWindow(Ref<IWindow> window);
    void RegisterTooltip(Ref<Tooltip> newTooltip);
    void UnRegisterTooltip(Ref<Tooltip> newTooltip);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Ref<IInternalWindow> Top();

    static inline Ref<WindowManager> instance;
    OrderedMap<std::type_index, std::vector<Ref<IWindow>>> windows;
    std::vector<Ref<IInternalWindow>> windowsHistory;
    Ref<Tooltip> tooltip;
};

/// Hands the windows and the first tooltip beneath it to the manager when it starts, and takes them back when disabled.
class WindowRegistrar final : public Component {
protected:
    void OnEnabled() override;
    void OnStarted() override;
    void OnDisabled() override;

private:
    void RegisterWindows();
    void RegisterTooltip();

    std::vector<Ref<IWindow>> localWindows;
    Ref<Tooltip> tooltip;
};

}  // namespace sw::TindraWeb3SDK

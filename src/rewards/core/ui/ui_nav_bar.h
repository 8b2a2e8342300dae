#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "rewards/core/ui/window.h"

namespace sw::TindraWeb3SDK {

class NavbarButton;

/// Where Back and a finished login lead. A build may lack that window.
inline constexpr std::string_view homeWindowId = "OverviewWindow";

/// What `NavbarItem` holds, whatever its window.
struct AnyNavbarItem {
    static void Describe(TypeBuilder<AnyNavbarItem>& type);

    std::string id;
    std::shared_ptr<Sprite> icon;
    /// In place of the bar's own button. The bar places a copy and wires nothing.
    Ref<SceneObject> customTemplate;
    std::string label;
    /// Smaller comes first.
    int order = 0;
};

/// A window's entry in the bar, usually a field of its data record. Its button opens the first window of class `T`.
template <class T>
struct NavbarItem : AnyNavbarItem {};

/// The strip of buttons that leads members between the main windows. It is inactive until a user logs in.
class UINavBar final : public Component {
public:
    static void Describe(TypeBuilder<UINavBar>& type);

    static Ref<UINavBar> Instance() { return instance; }
    static bool IsVisible();
    /// Shows the bar, unless the user is a guest; or hides it with all windows and asks for an interstitial.
    static Task<> ToggleNavBar(bool show);

    /// Replaces an item with the same id.
    template <class TWindow>
    void RegisterNavbarItem(const NavbarItem<TWindow>& item) {
        Register(item, typeid(TWindow));
    }
    void UnregisterNavbarItem(std::string_view id);
    /// Shows this window, if any, alone and at once, without the guest gate.
    void HideAllOtherWindows(Ref<IWindow> currentWindow);
    /// The window of the first button that has one, where a build lacks the home window.
    Ref<IWindow> FirstWindow() const;

    Ref<SceneObject> navbarContainer;
    /// Holds a `NavbarButton`.
    Ref<SceneObject> buttonTemplate;
    Ref<SceneObject> navBarPanel;
    bool defaultNavBarVisible = true;
    /// Its button stays lit while it is hidden, until the window of another button is shown.
    Ref<IWindow> lastClicked;

protected:
    void OnCreated() override;

private:
    struct Entry {
        std::string id;
        Ref<SceneObject> button;
        int order;
        const std::type_info* windowClass;
        /// Lit by the bar while its window is shown: a custom template's button is not.
        bool followsWindow;
    };

    void Register(const AnyNavbarItem& item, const std::type_info& windowClass);
    Ref<SceneObject> SpawnNavbarItem(const AnyNavbarItem& item, const std::type_info& windowClass);
    void FollowWindow(NavbarButton& button, const std::type_info& windowClass);
    void DimAllBut(const NavbarButton& lit);
    void Navigate(const std::type_info& windowClass);
    void SortNavbarItems();

    static inline Ref<UINavBar> instance;
    std::vector<Entry> navbarEntries;
};

}  // namespace sw::TindraWeb3SDK

/*
 * Keeps a sorted row of buttons for registered window classes and turns a click into a switch of
 * windows through WindowManager. Registering an item copies a template into the container; for the
 * bar's own buttons it also wires the click to Navigate and the highlight to the window's Shown
 * and Hidden events. Those handlers read lastClicked, so navigation has to set it before it hides
 * anything. A login activates the bar's object, while ToggleNavBar mainly switches the panel.
 */
#include "rewards/core/ui/ui_nav_bar.h"

#include <algorithm>

#include "engine/ui/ui_rect.h"
#include "game_framework/model/gateway/sdk_manager.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/ui/navbar_button.h"
#include "rewards/core/ui/window_manager.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {

void AnyNavbarItem::Describe(TypeBuilder<AnyNavbarItem>& type) {
    type.Field("id", &AnyNavbarItem::id);
    type.Field("icon", &AnyNavbarItem::icon);
    type.Field("customTemplate", &AnyNavbarItem::customTemplate);
    type.Field("label", &AnyNavbarItem::label);
    type.Field("order", &AnyNavbarItem::order);
}

void UINavBar::Describe(TypeBuilder<UINavBar>& type) {
    type.Base<Component>();
    type.Field("navbarContainer", &UINavBar::navbarContainer);
    type.Field("buttonTemplate", &UINavBar::buttonTemplate);
    type.Field("navBarPanel", &UINavBar::navBarPanel);
    type.Field("defaultNavBarVisible", &UINavBar::defaultNavBarVisible);
    // The task is dropped here, so whoever triggers the action learns nothing of its outcome.
    type.Action("ToggleNavBar", +[](UINavBar&, bool show) { ToggleNavBar(show); });
}

// The panel takes its configured default, but the bar's object stays inactive until the login
// event. A second bar destroys itself before it subscribes or touches the shared instance.
void UINavBar::OnCreated() {
    if (instance) return Object().Destroy();
    instance = this;
    navBarPanel->SetActive(defaultNavBarVisible);
    if (!navbarContainer) EngineLog::Error("UINavBar: navbarContainer is not assigned!");
    GlobalData::OnUserLoggedIn.Subscribe(this, [this] { Object().SetActive(true); });
    buttonTemplate->SetActive(false);
    Object().SetActive(false);
}

bool UINavBar::IsVisible() {
    return instance && instance->navBarPanel->IsActiveSelf();
}

Task<> UINavBar::ToggleNavBar(bool show) {
    ILoginProvider* provider = TindraWeb3Settings::Instance()->iLoginProvider.GetInstance();
    if (!provider) co_return EngineLog::Error("Login provider not found");
    if (!instance) co_return EngineLog::Error("UINavBar not found");

    const std::optional<User> user = co_await provider->GetCurrentUser(false);
    // With no user, a guest or an uninitialized provider, a request to show hides the panel
    // instead, without an interstitial and without closing windows. A request to hide proceeds
    // whoever the user is.
    const bool isMember = user && !user->IsGuest() && provider->IsInitialized();
    if (show && !isMember) co_return instance->navBarPanel->SetActive(false);

    instance->Object().SetActive(true);
    instance->navBarPanel->SetActive(show);
    if (show) co_return;
    KVT::SDKManager::Ads::ShowInterstitial("I_NAVBAR_HIDDEN");
    instance->HideAllOtherWindows(nullptr);
}

void UINavBar::HideAllOtherWindows(Ref<IWindow> currentWindow) {
    // Changes before the hiding starts, because the Hidden handlers compare against it. With null,
    // as ToggleNavBar passes, they dim their buttons. If nothing was clicked yet it stays null.
    if (lastClicked) lastClicked = currentWindow;
    WindowManager::Instance()->HideAllWindows();
    if (currentWindow) WindowManager::Instance()->ShowWindow(currentWindow->Id(), true);
}

// Entries are kept sorted, so this follows the bar's order and passes over those whose window
// class has nothing registered.
Ref<IWindow> UINavBar::FirstWindow() const {
    for (const Entry& entry : navbarEntries) {
        if (const Ref<IWindow> window = WindowManager::Instance()->GetWindowOfClass(*entry.windowClass)) return window;
    }
    return nullptr;
}

void UINavBar::Register(const AnyNavbarItem& item, const std::type_info& windowClass) {
    if (item.id.empty()) return EngineLog::Warning("Cannot register navbar item with empty ID.");
    DebugLog("NavbarItem {0} registered to UINavBar", item.id);
    // Removing the old entry first keeps ids unique, which the lookup by id relies on. The
    // replacement is added at the end, so it sorts after items of equal order.
    UnregisterNavbarItem(item.id);
    // Keeping the address of the type_info is sound because such objects live until the program
    // ends.
    navbarEntries.push_back(
        {item.id, SpawnNavbarItem(item, windowClass), item.order, &windowClass, !item.customTemplate});
    SortNavbarItems();
}

void UINavBar::UnregisterNavbarItem(std::string_view id) {
    const auto entry = std::ranges::find(navbarEntries, id, &Entry::id);
    if (entry == navbarEntries.end()) return;
    if (entry->button) entry->button->Destroy();
    navbarEntries.erase(entry);
    SortNavbarItems();
}

Ref<SceneObject> UINavBar::SpawnNavbarItem(const AnyNavbarItem& item, const std::type_info& windowClass) {
    const Ref<SceneObject> object = (item.customTemplate ? item.customTemplate : buttonTemplate)->Copy(navbarContainer);
    // The bar's template was switched off in OnCreated, so its copy has to be switched on.
    object->SetActive(true);
    if (item.customTemplate) return object;

    const auto button = object->GetComponent<NavbarButton>();
    button->SetIcon(item.icon);
    button->SetLabel(item.label);
    FollowWindow(*button, windowClass);
    // The id is copied because the item belongs to the caller and may be gone by the time of a
    // click.
    button->SetOnClick(WhileAlive(this, [this, id = item.id, &windowClass] {
        DebugLog("NavbarItem {0} clicked", id);
        Navigate(windowClass);
    }));
    DebugLog("NavbarItem {0} registered to UINavBar click listener", object->name);
    return object;
}

void UINavBar::FollowWindow(NavbarButton& button, const std::type_info& windowClass) {
    // The window is looked up once, at registration. If it is not registered with the manager by
    // then, the button gets no highlighting, though a click still looks the class up afresh.
    const Ref<IWindow> window = WindowManager::Instance()->GetWindowOfClass(windowClass);
    if (!window) return;
    const std::string name = ClassName(windowClass);
    window->Shown.Subscribe(&button, WhileAlive(this, [this, &button, name] {
        DebugLog("Window {0} shown, highlighting button", name);
        button.SetHighlight(true);
        DimAllBut(button);
    }));
    window->Hidden.Subscribe(&button, WhileAlive(this, [this, &button, name, id = window->Id()] {
        if (lastClicked)
            DebugLog("Window {0} hidden, unhighlighting button, last clicked: {1}", name, lastClicked->Id());
        // With "A" last clicked, hiding A leaves its button lit, while hiding B dims B's.
        if (!lastClicked || lastClicked->Id() != id) button.SetHighlight(false);
    }));
}

// The button of the window last clicked stays lit while a window without a button is shown in its place, but one
// button is lit at a time: another window of the bar that is shown takes the light.
void UINavBar::DimAllBut(const NavbarButton& lit) {
    for (const Entry& entry : navbarEntries) {
        if (!entry.followsWindow || !entry.button) continue;
        const auto button = entry.button->GetComponent<NavbarButton>();
        if (button && button.Get() != &lit) button->SetHighlight(false);
    }
}

void UINavBar::Navigate(const std::type_info& windowClass) {
    const std::string name = FullClassName(windowClass);
    try {
        EngineLog::Info("Attempting to get window of type: " + name);
        const Ref<IWindow> window = WindowManager::Instance()->GetWindowOfClass(windowClass);
        if (!window) return EngineLog::Error(Format("Failed to get window of type {0} from WindowManager", name));

        // Set before the call below, which replaces lastClicked only if it already holds a window.
        // Otherwise the first click would leave it null.
        lastClicked = window;
        HideAllOtherWindows(window);
        if (!window->IsInitialized()) {
            EngineLog::Warning(Format("Window {0} is not initialized yet. Initializing...", name));
            window.As<IInternalWindow>()->ReadyWindow();
        }
        // The call above already showed the window if its id was found. Showing it again leaves it
        // in the history once: from [A, B], a click on C gives [C], so there is nothing to go back
        // to.
        WindowManager::Instance()->ShowWindow(window, true);
    } catch (const std::exception& error) {
        EngineLog::Error(Format("Error handling navbar click: {0}", error));
    }
}

void UINavBar::SortNavbarItems() {
    // Entries whose button is gone must leave first, since the loop below dereferences each
    // button.
    std::erase_if(navbarEntries, [](const Entry& entry) { return !entry.button; });
    // Stable, so equal orders keep their registration order: a, b, c with orders 2, 1, 1 become b,
    // c, a at sibling indexes 0, 1, 2.
    std::ranges::stable_sort(navbarEntries, {}, &Entry::order);
    for (int index = 0; const Entry& entry : navbarEntries) entry.button->SetSiblingIndex(index++);
    if (const auto rect = navbarContainer->GetComponent<UiRect>()) rect->RebuildLayout();
}

}  // namespace sw::TindraWeb3SDK

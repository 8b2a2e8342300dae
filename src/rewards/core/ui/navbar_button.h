#pragma once

#include <functional>
#include <string>

#include "rewards/core/ui/custom_button.h"
#include "rewards/core/ui/window.h"

namespace sw::TindraWeb3SDK {

/// A button that is lit while its window is shown. The bar wires those that it spawns. One placed by hand toggles the
/// window `windowName`, which must be registered by the time the button starts.
class NavbarButton final : public CustomButton {
public:
    static void Describe(TypeBuilder<NavbarButton>& type);

    void SetHighlight(bool isOn);
    void SetIcon(std::shared_ptr<Sprite> sprite);
    void SetTextLabel(std::string_view text);
    /// Before the start step, it also keeps that from binding `windowName`.
    void SetOnClick(std::function<void()> action);

    std::string windowName;
    Ref<Image> graphic;
    Color onColor;
    Color offColor;
    Color iconOnColor;
    Color iconOffColor;
    Color labelOnColor;
    Color labelOffColor;
    Ref<Text> labelText;

protected:
    void OnStarted() override;

private:
    void ShowOrHideWindow();
    void SetShowing(bool value);

    Ref<IWindow> windowInstance;
    bool showing = false;
    bool hasCustomClickHandler = false;
};

/// The actions of a window's back and close buttons.
class UIBackButton final : public Component {
public:
    static void Describe(TypeBuilder<UIBackButton>& type);

    /// To the home window, whatever the history.
    void RequestBack();
    /// To the window that the page was opened over, or, for a page opened alone (from the bar), to the home window.
    void BackToOpener();
    /// And the bar, which may bring an interstitial.
    void HideAllWindows();
};

}  // namespace sw::TindraWeb3SDK

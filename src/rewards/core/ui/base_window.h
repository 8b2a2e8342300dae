#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "rewards/core/ui/window.h"
#include "rewards/core/ui/window_animator.h"

namespace sw::TindraWeb3SDK {

/// All of `BaseWindow` that does not depend on its data record. Scene files bind to it: "@:AnyWindow.Hide".
class AnyWindow : public Component, public IWindow, public IInternalWindow {
public:
    static void Describe(TypeBuilder<AnyWindow>& type);

    bool IsInitialized() const override { return isInitialized; }
    const std::string& Id() const final { return id; }
    bool IsShown() const { return panel->IsActiveSelf(); }

    /// Before the login provider is ready it does nothing. A refused guest is asked to log in.
    void Show() final;
    /// Before the login provider is ready it toasts "Still initializing...".
    void ShowInstant() final;
    void Hide() final;
    void HideInstant() final;
    void RequestBack();

    /// The visible content. That of an animated window must be the window's own object.
    Ref<SceneObject> panel;
    bool startHidden = false;
    std::string id;
    /// It shows over the other windows and stays out of the history.
    bool independentWindow = false;
    bool allowGuestUser = true;
    bool animated = false;
    bool useTween = true;
    Ease animationEase = Ease::InQuad;
    float animationDuration = 0;
    Ref<Image> fade;
    Ref<SceneObject> scalableContent;

protected:
    void SetIsInitialized(bool value) { isInitialized = value; }
    /// Runs at registration, when the window is usually inactive, and for every show until it sets `IsInitialized`.
    virtual void Initialize() = 0;
    /// Runs for every later show.
    virtual void UpdateData() {}
    /// Started at registration, after `Initialize`.
    virtual Task<> PreloadDataAsync() { return CompletedTask(); }
    /// An override calls these, which raise the events.
    virtual void OnShown() { Shown.Raise(); }
    virtual void OnHidden() { Hidden.Raise(); }

private:
    enum class Gate { NotReady, CalledOff, Refused, Passed };

    virtual const std::type_info& DataClass() const = 0;

    void ReadyWindow() final;
    void ShowInternal() final;
    void ShowInstantInternal() final;
    void HideInternal() final;
    void HideInstantInternal() final;

    Task<Gate> AskGate();
    Task<> ShowAsync();
    Task<> ShowInstantAsync();
    Task<> ShowInternalAsync();
    void ProcessShow();
    void AnimateShow();
    void AnimateHide();
    void StoreSettings();
    TweenAnimationData TweenData() const;
    void HideChildWindows(bool instant);
    void FinishHide();

    std::optional<Color> defaultFadeColor;
    WindowAnimator animator;
    bool isInitialized = false;
    bool isInitializing = false;
    int hideCount = 0;
};

/// The base of every window. `TData` is a described record of references to the window's own elements, written in a
/// scene file as the component's `<data .../>`.
template <class TData>
class BaseWindow : public AnyWindow {
public:
    static void Describe(TypeBuilder<BaseWindow>& type) {
        type.template Base<AnyWindow>();
        type.Field("data", &BaseWindow::data);
    }

    const TData& Data() const { return data; }

protected:
    TData data;

private:
    const std::type_info& DataClass() const final { return typeid(TData); }
};

}  // namespace sw::TindraWeb3SDK

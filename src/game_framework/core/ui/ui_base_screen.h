#pragma once

#include <functional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/ui/button.h"

namespace sw::KVT {

/// Shows and hides one panel, a child of its object. An animator on its own object plays "Show", "Hide" and "Idle",
/// and reports the ends of the first two (see assets/animations/screen.xml); without one, both happen at once.
///
/// A class that overrides one form of `Show` or `Hide` needs `using UIBaseScreen::Show` to keep the other. The forms
/// with a callback do not go through an override of the plain ones.
class UIBaseScreen : public Component {
public:
    static void Describe(TypeBuilder<UIBaseScreen>& type);

    virtual void Show();
    /// The callback runs once, at the end of the animation, unless a later one replaces it.
    virtual void Show(std::function<void()> callback);
    virtual void Hide();
    virtual void Hide(std::function<void()> callback);
    /// Calls nothing back.
    virtual void HideInstant();
    virtual void OnHideAnimationFinished();
    virtual void OnShowAnimationFinished();

    /// False from the moment that `Hide` is called.
    bool IsVisible() const { return panel->IsActiveSelf() && !isAnimatingClosed; }
    /// Reaches the buttons that were active when the screen was created, so author the panel active.
    void EnableButtons(bool on);

    /// The enabled screens.
    static inline std::vector<Ref<UIBaseScreen>> objects;

    Ref<SceneObject> panel;
    bool startHidden = true;

protected:
    // Overrides call these first.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    Ref<Animator> anim;

private:
    std::vector<Ref<Button>> buttons;
    std::function<void()> showCallback;
    std::function<void()> hideCallback;
    bool isAnimatingClosed = false;
};

}  // namespace sw::KVT

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "rewards/core/ui/window.h"

namespace sw::TindraWeb3SDK {

/// Pages with markers, Next and Skip over the window that is its parent, shown the first time that window is shown.
/// Once finished it never comes back: a preference per `Id` records it, shared by every screen of that id.
class BaseOnboardingScreen final : public Component {
public:
    static void Describe(TypeBuilder<BaseOnboardingScreen>& type);

    /// The first registered screen of that id, or none.
    static Ref<BaseOnboardingScreen> GetScreenById(std::string_view id);

    bool CompletedOnboarding() const;
    void SetCompletedOnboarding(bool completed);
    Ref<SceneObject> ScreenTarget() const { return Object().Parent(); }

    void OnParentScreenShown();
    /// Starts it even when it was completed or started before.
    void ForceShow(std::function<void()> onComplete);
    void Show();
    void HideInstant();
    void OnClickNext();
    void OnClickSkipOnboarding();
    void OnComplete();
    void EnableOverlay(bool enabled);

    int CurrentPage() const { return currentPage; }
    bool Started() const { return started; }

    Ref<SceneObject> panel;
    std::string Id;
    std::string lastTextPhrase = "Finish";
    Ref<Button> skipOnboardingBtn;
    Ref<Button> nextBtn;
    /// Its direct children are the pages.
    Ref<SceneObject> pageParent;
    Color pageMarkerSelected{1, 1, 1, 1};
    Color pageMarkerUnselected{1, 1, 1, 0.3f};
    Ref<CanvasGroup> canvas;
    std::shared_ptr<Sprite> pageSPR;
    Ref<SceneObject> paginationParent;
    /// Called once when it completes.
    std::function<void()> OnCompleted;

    static inline std::vector<Ref<BaseOnboardingScreen>> allScreens;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Begin();
    void InitializePages();
    void UpdateIndicators();
    int PageCount() const;

    Ref<IWindow> siblingWindow;
    std::vector<Ref<Image>> pageImgs;
    int currentPage = 0;
    bool started = false;
};

}  // namespace sw::TindraWeb3SDK

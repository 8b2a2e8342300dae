/*
 * Drives a paged overlay over its parent: creation hides and registers the screen, and the parent
 * window's Shown event begins it unless the stored preference says it was finished. Beginning
 * rebuilds one marker per page, and from then on currentPage decides which page, marker color and
 * button text are visible. Next past the last page and Skip both end in OnComplete, which stores
 * the preference, calls OnCompleted and hides the overlay. Overlay visibility goes through
 * EnableOverlay, so the object itself can stay active while hidden.
 */
#include "rewards/home/onboarding/base_onboarding_screen.h"

#include <algorithm>

#include "base/format.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace sw::TindraWeb3SDK {

void BaseOnboardingScreen::Describe(TypeBuilder<BaseOnboardingScreen>& type) {
    type.Base<Component>();
    type.Field("panel", &BaseOnboardingScreen::panel);
    type.Field("Id", &BaseOnboardingScreen::Id);
    type.Field("lastTextPhrase", &BaseOnboardingScreen::lastTextPhrase);
    type.Field("skipOnboardingBtn", &BaseOnboardingScreen::skipOnboardingBtn);
    type.Field("nextBtn", &BaseOnboardingScreen::nextBtn);
    type.Field("pageParent", &BaseOnboardingScreen::pageParent);
    type.Field("pageMarkerSelected", &BaseOnboardingScreen::pageMarkerSelected);
    type.Field("pageMarkerUnselected", &BaseOnboardingScreen::pageMarkerUnselected);
    type.Field("canvas", &BaseOnboardingScreen::canvas);
    type.Field("pageSPR", &BaseOnboardingScreen::pageSPR);
    type.Field("paginationParent", &BaseOnboardingScreen::paginationParent);
    type.Action("ForceShow", +[](BaseOnboardingScreen& screen) { screen.ForceShow({}); });
    type.Action("Show", &BaseOnboardingScreen::Show);
    type.Action("HideInstant", &BaseOnboardingScreen::HideInstant);
    type.Action("OnClickNext", &BaseOnboardingScreen::OnClickNext);
    type.Action("OnClickSkipOnboarding", &BaseOnboardingScreen::OnClickSkipOnboarding);
}

Ref<BaseOnboardingScreen> BaseOnboardingScreen::GetScreenById(std::string_view id) {
    // With duplicate ids the screen created first wins. Empty references are skipped.
    for (const Ref<BaseOnboardingScreen>& screen : allScreens) {
        if (screen && screen->Id == id) return screen;
    }
    return {};
}

bool BaseOnboardingScreen::CompletedOnboarding() const {
    return Preferences::GetInt(Id + ".Onboarding.Completed", 0) == 1;
}

void BaseOnboardingScreen::SetCompletedOnboarding(bool completed) {
    Preferences::SetInt(Id + ".Onboarding.Completed", completed ? 1 : 0);
}

void BaseOnboardingScreen::OnCreated() {
    EnableOverlay(false);
    // Registered before the completed check, so GetScreenById also finds a finished screen and
    // ForceShow can bring it back.
    allScreens.emplace_back(this);
    if (CompletedOnboarding()) {
        Object().SetActive(false);
        return;
    }
    const Ref<SceneObject> parent = ScreenTarget();
    if (!parent) return;
    if (const auto window = parent->GetComponent<IWindow>()) {
        siblingWindow = window;
        window->Shown.Subscribe(this, &BaseOnboardingScreen::OnParentScreenShown);
        window->Hidden.Subscribe(this, &BaseOnboardingScreen::HideInstant);
    } else if (parent->GetComponent<Canvas>()) {
        EnableOverlay(true);
        OnParentScreenShown();
    }
}

void BaseOnboardingScreen::OnDestroyed() {
    std::erase_if(allScreens, [this](const Ref<BaseOnboardingScreen>& screen) { return screen.Get() == this; });
    if (!siblingWindow) return;
    siblingWindow->Shown.UnsubscribeAll(this);
    siblingWindow->Hidden.UnsubscribeAll(this);
}

void BaseOnboardingScreen::OnParentScreenShown() {
    // With no pages it returns before started is set, so a later show can still begin once pages
    // exist.
    if (CompletedOnboarding() || PageCount() == 0 || started) return;
    Begin();
}

void BaseOnboardingScreen::ForceShow(std::function<void()> onComplete) {
    OnCompleted = std::move(onComplete);
    // OnCreated switches the object off when the onboarding was already completed, so it has to be
    // switched on again here.
    Object().SetActive(true);
    if (panel) panel->SetActive(true);
    Begin();
}

void BaseOnboardingScreen::Begin() {
    started = true;
    // Removed before it is added again below, so a second Begin, through ForceShow, does not leave
    // two handlers on the button.
    if (skipOnboardingBtn) skipOnboardingBtn->onClick.UnsubscribeAll(this);
    EnableOverlay(true);
    InitializePages();
    if (skipOnboardingBtn) skipOnboardingBtn->onClick.Subscribe(this, &BaseOnboardingScreen::OnClickSkipOnboarding);
    Show();
}

void BaseOnboardingScreen::Show() {
    EnableOverlay(true);
    if (panel) panel->SetActive(true);
}

void BaseOnboardingScreen::HideInstant() {
    EnableOverlay(false);
}

void BaseOnboardingScreen::EnableOverlay(bool enabled) {
    // Alpha, interaction and input blocking change together; with alpha alone, an invisible
    // overlay could still take the taps.
    if (!canvas) return;
    canvas->alpha = enabled ? 1.0f : 0.0f;
    canvas->interactable = enabled;
    canvas->blocksInput = enabled;
}

int BaseOnboardingScreen::PageCount() const {
    return pageParent ? static_cast<int>(pageParent->Children().size()) : 0;
}

void BaseOnboardingScreen::InitializePages() {
    // With fewer than two pages the list stays empty, so the first Next click takes currentPage to
    // 1, which is not below 0, and finishes.
    pageImgs.clear();
    if (PageCount() < 2) {
        if (paginationParent) paginationParent->SetActive(false);
        return;
    }
    // The size is read from the first old marker that has a UiRect, so it must be taken before the
    // old markers are destroyed. With none it stays zero.
    Vec2 markerSize{};
    for (const Ref<SceneObject>& marker : paginationParent->Children()) {
        if (const auto rect = marker->GetComponent<UiRect>()) {
            markerSize = rect->Size();
            break;
        }
    }
    // Runs over a copy of the list, so it holds even if Destroy changes the children.
    for (const Ref<SceneObject>& marker : std::vector(paginationParent->Children())) marker->Destroy();
    for (int page = 0; page < PageCount(); ++page) {
        const Ref<SceneObject> marker = SceneObject::Create(Format("Page #{0}", page + 1), paginationParent);
        marker->AddComponent<UiRect>()->SetSize(markerSize);
        pageImgs.push_back(marker->AddComponent<Image>([&](Image& image) {
            image.SetSprite(pageSPR);
            image.preserveAspect = true;
        }));
    }
    currentPage = 0;
    UpdateIndicators();
}

void BaseOnboardingScreen::UpdateIndicators() {
    // Marker i stands for page i. Both callers get here only with markers built, which needs
    // pageParent and at least two pages.
    for (std::size_t i = 0; i < pageImgs.size(); ++i) {
        pageImgs[i]->color = static_cast<int>(i) == currentPage ? pageMarkerSelected : pageMarkerUnselected;
    }
    const auto& pages = pageParent->Children();
    for (std::size_t i = 0; i < pages.size(); ++i) pages[i]->SetActive(static_cast<int>(i) == currentPage);
    if (!nextBtn) return;
    if (const auto label = nextBtn->Object().GetComponentInChildren<Text>(Inactive::Include)) {
        // With three pages the last phrase appears at currentPage 2, since 3 - 1 is 2.
        label->SetText(currentPage == PageCount() - 1 ? lastTextPhrase : "Next");
    }
}

void BaseOnboardingScreen::OnClickNext() {
    ++currentPage;
    // With three markers, clicks move to pages 1 and 2; the third gives 3, which is not below 3,
    // and ends the onboarding.
    if (currentPage < static_cast<int>(pageImgs.size())) {
        UpdateIndicators();
    } else {
        OnClickSkipOnboarding();
    }
}

void BaseOnboardingScreen::OnClickSkipOnboarding() {
    if (skipOnboardingBtn) skipOnboardingBtn->onClick.UnsubscribeAll(this);
    OnComplete();
}

void BaseOnboardingScreen::OnComplete() {
    // Stored before the callback, so code run by OnCompleted already sees CompletedOnboarding as
    // true. The overlay is still up while the callback runs.
    SetCompletedOnboarding(true);
    if (OnCompleted) OnCompleted();
    EnableOverlay(false);
    if (panel) panel->SetActive(false);
}

}  // namespace sw::TindraWeb3SDK

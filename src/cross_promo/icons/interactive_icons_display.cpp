/*
 * Puts interactive icons on screen in two ways: a component that shows one icon in an image, and
 * an overlay that spreads a batch of icons over the elements of a document. Single displays that
 * load at start join a shared queue, which one routine empties once an ad is available; a
 * container shows its canvas group while any of its displays is visible. An icon's `Show` only
 * begins loading, so both ways wait in coroutines for the picture before they reveal anything. The
 * safe-area element keeps its margins in step with the screen's safe area.
 */
#include "cross_promo/icons/interactive_icons_display.h"

#include <algorithm>

#include "cross_promo/icons/interactive_icons.h"
#include "cross_promo/service/cross_promo_service.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/image.h"
#include "framework/core/core.h"

namespace sw::Halvex::CrossPromo {
namespace {

Ref<CrossPromoService> Service() {
    return Core::GetService<CrossPromoService>();
}

// Used as a polled condition: while the service does not exist yet this is false, so a wait on it
// may begin before the service does.
bool IconAvailable() {
    const Ref<CrossPromoService> service = Service();
    return service && service->IsAdAvailable(AdUnit::InteractiveIcon);
}

// Null when there is no service, no ad, or an ad of another type.
std::shared_ptr<InteractiveIcon> NextIcon() {
    const Ref<CrossPromoService> service = Service();
    return service ? std::dynamic_pointer_cast<InteractiveIcon>(service->GetAd(AdUnit::InteractiveIcon)) : nullptr;
}

}  // namespace

void InteractiveIconsUiSingleDisplay::Describe(TypeBuilder<InteractiveIconsUiSingleDisplay>& type) {
    type.Base<UiComponent>();
    type.Field("loadAdAtStart", &InteractiveIconsUiSingleDisplay::loadAdAtStart);
    type.Field("priority", &InteractiveIconsUiSingleDisplay::priority);
    type.Field("image", &InteractiveIconsUiSingleDisplay::image);
    type.Field("canvasGroup", &InteractiveIconsUiSingleDisplay::canvasGroup);
    type.Action("Show", &InteractiveIconsUiSingleDisplay::Show);
    type.Action("Hide", &InteractiveIconsUiSingleDisplay::Hide);
    type.Action("NextAd", &InteractiveIconsUiSingleDisplay::NextAd);
}

void InteractiveIconsUiSingleDisplay::OnCreated() {
    // A newly loaded scene starts the shared start-up again.
    alreadyStartedInit = false;
}

void InteractiveIconsUiSingleDisplay::OnStarted() {
    SetVisible(false);
    // Joined before the routine is spawned, so this display is already in the queue when the
    // routine gets to it.
    if (loadAdAtStart) InitQueue.Enqueue(this, priority);
    if (!alreadyStartedInit) Spawn(DequeueRoutine);
}

Task<> InteractiveIconsUiSingleDisplay::DequeueRoutine() {
    // Set ahead of the first wait, so that displays starting in the meantime do not spawn a second
    // routine over the same queue.
    alreadyStartedInit = true;
    // At least one frame, so that every display of the scene has joined the queue.
    co_await NextFrame();
    co_await WaitUntil(IconAvailable);
    while (InitQueue.Count() > 0) {
        const Ref<InteractiveIconsUiSingleDisplay> display = InitQueue.Dequeue();
        // `Run` does not wait for the load, so one slow picture does not hold up the displays
        // behind it. The reference is tested because a display can be destroyed while it is
        // queued.
        if (display) display->Run(display->LoadRoutine());
    }
}

// Keeps unfinished routines so that `Unload` can stop them, and drops finished ones on the way so
// that the list does not grow with each new ad.
void InteractiveIconsUiSingleDisplay::Run(Task<> routine) {
    std::erase_if(routines, [](const Task<>& task) { return task.IsDone(); });
    if (!routine.IsDone()) routines.push_back(std::move(routine));
}

Task<> InteractiveIconsUiSingleDisplay::LoadRoutine() {
    co_await WaitUntil([] { return static_cast<bool>(Service()); });
    ad = NextIcon();
    if (!ad) co_return;
    ad->Show();
    co_await ShowWhenLoaded(ad);
}

// Takes the icon by value, so it stays alive through the wait even when `ad` has moved on to
// another. While no picture has loaded, the display stays hidden.
Task<> InteractiveIconsUiSingleDisplay::ShowWhenLoaded(std::shared_ptr<InteractiveIcon> icon) {
    co_await WaitUntil([icon] { return icon->Display() && icon->Display()->IsReady(); });
    if (image) image->texture = icon->Display()->Tex;
    SetVisible(true);
}

void InteractiveIconsUiSingleDisplay::Show() {
    // Cleared first, or `SetVisible(true)` would still come out as hidden.
    forceHide = false;
    if (!ad || !ad->IsVisible()) return NextAd();
    if (image) image->texture = ad->Tex();
    SetVisible(true);
}

// The ad is kept for a later `Show`. The flag also covers a load still under way: when its picture
// arrives, the display stays hidden.
void InteractiveIconsUiSingleDisplay::Hide() {
    forceHide = true;
    SetVisible(false);
}

void InteractiveIconsUiSingleDisplay::NextAd() {
    Run(NextAdRoutine());
}

Task<> InteractiveIconsUiSingleDisplay::NextAdRoutine() {
    const std::shared_ptr<InteractiveIcon> previous = ad;
    // Asked while the old icon lives, so that another game comes.
    ad = NextIcon();
    // With no new ad the old icon still goes, and the display is left hidden and empty.
    if (previous) previous->Destroy();
    SetVisible(false);
    if (!ad) co_return;
    ad->Show();
    co_await ShowWhenLoaded(ad);
}

void InteractiveIconsUiSingleDisplay::OnPointerClick(const Touch&) {
    // An invisible display lies over what is behind it but takes no taps.
    if (!isVisible) return;
    // The click must come before `NextAd`, which destroys this icon. Its tracking runs on by
    // itself, holding the ad's record.
    if (ad) ad->Click();
    NextAd();
}

// Routines are stopped before the ad is destroyed, so that none of them resumes and reveals an
// icon that is gone. A second call finds nothing left to do.
void InteractiveIconsUiSingleDisplay::Unload() {
    for (const Task<>& routine : routines) routine.Stop();
    routines.clear();
    if (ad) ad->Destroy();
    ad = nullptr;
}

void InteractiveIconsUiSingleDisplay::OnFrame() {
    // Copied on each frame because an animated icon replaces its texture as it plays; a single
    // assignment would freeze the image on one picture.
    if (ad && ad->IsReady() && image) image->texture = ad->Tex();
}

void InteractiveIconsUiSingleDisplay::OnDestroyed() {
    Unload();
}

void InteractiveIconsUiSingleDisplay::SetVisible(bool visible) {
    // A forced hide wins: `SetVisible(true)` then leaves this false and raises `Hidden`. The state
    // is settled before the events because a container's handler asks its displays whether they
    // are visible. The events follow each call, not only a change.
    isVisible = visible && !forceHide;
    if (canvasGroup) {
        canvasGroup->alpha = isVisible ? 1.0f : 0.0f;
        canvasGroup->interactable = isVisible;
    }
    if (isVisible) {
        Shown.Raise(*this);
    } else {
        Hidden.Raise(*this);
    }
}

void IconContainer::Describe(TypeBuilder<IconContainer>& type) {
    type.Base<UiComponent>();
    type.Field("canvasGroup", &IconContainer::canvasGroup);
}

void IconContainer::OnEnabled() {
    // Searched for while the list is empty, then reused. Inactive children are included so that
    // displays activated later are heard too.
    if (icons.empty()) {
        icons = Object().GetComponentsInChildren<InteractiveIconsUiSingleDisplay>(Inactive::Include);
    }
    for (const Ref<InteractiveIconsUiSingleDisplay>& display : icons) {
        if (!display) continue;
        display->Shown.Subscribe(this, &IconContainer::OnDisplayShown);
        display->Hidden.Subscribe(this, &IconContainer::OnDisplayHidden);
    }
}

// Mirrors `OnEnabled`, so that enabling the container again does not leave two subscriptions on a
// display.
void IconContainer::OnDisabled() {
    for (const Ref<InteractiveIconsUiSingleDisplay>& display : icons) {
        if (!display) continue;
        display->Shown.Unsubscribe(this, &IconContainer::OnDisplayShown);
        display->Hidden.Unsubscribe(this, &IconContainer::OnDisplayHidden);
    }
}

void IconContainer::OnDisplayShown(InteractiveIconsUiSingleDisplay&) {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
}

void IconContainer::OnDisplayHidden(InteractiveIconsUiSingleDisplay&) {
    if (!canvasGroup) return;
    // The group goes only with the last visible display: of three, hiding two leaves alpha at 1,
    // and hiding the third sets it to 0.
    const bool anyVisible = std::ranges::any_of(
        icons, [](const Ref<InteractiveIconsUiSingleDisplay>& display) { return display && display->IsVisible(); });
    if (anyVisible) return;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
}

void InteractiveIconsUiOverlay::Describe(TypeBuilder<InteractiveIconsUiOverlay>& type) {
    type.Base<Component>();
    type.Field("iconCount", &InteractiveIconsUiOverlay::iconCount);
    type.Field("showIconsOnStart", &InteractiveIconsUiOverlay::showIconsOnStart);
    type.Field("overrideIconSizeInLayout", &InteractiveIconsUiOverlay::overrideIconSizeInLayout);
    type.Field("iconSizeInMm", &InteractiveIconsUiOverlay::iconSizeInMm);
    type.Field("iconLayoutDocument", &InteractiveIconsUiOverlay::iconLayoutDocument);
    type.Action("ShowAll", &InteractiveIconsUiOverlay::ShowAll);
    type.Action("HideAll", &InteractiveIconsUiOverlay::HideAll);
    type.Action("UnloadAll", &InteractiveIconsUiOverlay::UnloadAll);
}

void InteractiveIconsUiOverlay::OnCreated() {
    Instance = this;
}

void InteractiveIconsUiOverlay::OnStarted() {
    if (showIconsOnStart && !HasAds()) showRoutine = PrepareRoutine();
}

void InteractiveIconsUiOverlay::OnEnabled() {
    enableRoutine = EnableRoutine();
}

Task<> InteractiveIconsUiOverlay::EnableRoutine() {
    if (!iconLayoutDocument) iconLayoutDocument = GetComponent<Doc::Document>();
    // The document builds its tree when it is enabled, which may come after this.
    co_await WaitUntil([this] { return iconLayoutDocument && iconLayoutDocument->Root(); });
    // The layout comes first, since hiding works on the elements it finds; `Init` comes after
    // both, so listeners meet a finished, hidden layout. Ads held from an earlier enabling are
    // shown again without a new request.
    SetUpLayout();
    HideAll();
    Init.Raise();
    if (HasAds()) showRoutine = ShowWhenReady();
}

void InteractiveIconsUiOverlay::SetUpLayout() {
    const std::shared_ptr<Doc::Element> root = iconLayoutDocument->Root();
    icons = root->QueryAll({}, IconClassname);
    // The document decides the number of slots; a configured count is overwritten here.
    iconCount = static_cast<int>(icons.size());
    // With an unchanged number of elements the displays stay, so ads already loaded keep their
    // slots.
    if (displays.size() != icons.size()) {
        displays.assign(icons.size(), nullptr);
        failed.assign(icons.size(), false);
    }
    clickHandlers.assign(icons.size(), Subscription::None);
    if (overrideIconSizeInLayout) {
        const auto& settings = iconLayoutDocument->GetPanelSettings();
        const float dpi = settings ? settings->referenceDpi : Doc::PanelSettings::defaultDpi;
        // Millimetres to inches, then to pixels: 12.7 mm is half an inch, which at 160 dpi gives
        // 80 pixels.
        const float pixels = dpi * (iconSizeInMm / MmInInch);
        for (const auto& icon : icons) {
            Doc::Style& style = icon->EditStyle();
            style.width = pixels;
            style.height = pixels;
        }
    }
    for (const auto& area : root->QueryAll<SafeArea>()) area->pickable = false;
}

Task<> InteractiveIconsUiOverlay::PrepareRoutine() {
    co_await WaitUntil(IconAvailable);
    const Ref<CrossPromoService> service = Service();
    if (!service) co_return;
    ads = service->GetAdsInBulk<InteractiveIcon>(AdUnit::InteractiveIcon, iconCount);
    // `ads`, `displays` and `failed` run in parallel: one index means the same icon in all three.
    // A null ad leaves its display null, and later steps pass over it.
    displays.assign(ads->size(), nullptr);
    failed.assign(ads->size(), false);
    for (std::size_t slot = 0; slot < ads->size(); ++slot) {
        const std::shared_ptr<InteractiveIcon>& icon = (*ads)[slot];
        if (!icon) continue;
        // Subscribed before `Show`, so that no failure is missed. The slot is checked again when
        // the event comes, because the list may have been resized since.
        icon->showFailed.Subscribe(this, [this, slot] {
            if (slot < failed.size()) failed[slot] = true;
        });
        icon->Show();
        // `Show` creates the display, so it can be fetched only now, and the click registration
        // below needs it in place, since it finds the slot by the display's id.
        displays[slot] = icon->Display();
        RegisterClickForId(icon);
    }
    co_await ShowWhenReady();
}

Task<> InteractiveIconsUiOverlay::ShowWhenReady() {
    co_await NextFrame();
    // Waits until each display is either ready or failed. With one empty slot, one failed and one
    // still loading, only the last holds this up; without the failure flag a broken picture would
    // keep the whole overlay hidden.
    co_await WaitUntil([this] {
        for (std::size_t slot = 0; slot < displays.size(); ++slot) {
            if (displays[slot] && !failed[slot] && !displays[slot]->IsReady()) return false;
        }
        return true;
    });
    bool anyShowing = false;
    // Bounded by both lists, as the number of ads need not match the number of elements.
    for (std::size_t slot = 0; slot < displays.size() && slot < icons.size(); ++slot) {
        if (!displays[slot] || failed[slot]) continue;
        const std::shared_ptr<Texture> texture = displays[slot]->Tex;
        icons[slot]->EditStyle().backgroundImage = std::shared_ptr<const Texture>(texture);
        anyShowing = anyShowing || texture != nullptr;
    }
    // When no slot got a texture the overlay is hidden rather than shown empty.
    SetAllVisible(anyShowing);
}

bool InteractiveIconsUiOverlay::HasAds() const {
    // A list alone is not enough, because its entries can be null.
    return ads && std::ranges::any_of(*ads, [](const auto& icon) { return icon != nullptr; });
}

void InteractiveIconsUiOverlay::ShowAll() {
    if (!HasAds()) {
        showRoutine = PrepareRoutine();
        return;
    }
    showRoutine = ShowWhenReady();
}

void InteractiveIconsUiOverlay::HideAll() {
    SetAllVisible(false);
}

void InteractiveIconsUiOverlay::SetAllVisible(bool visible) {
    if (iconLayoutDocument) {
        // The root can be missing while the document has not built its tree.
        if (const std::shared_ptr<Doc::Element> root = iconLayoutDocument->Root()) root->EditStyle().visible = visible;
    }
    for (const auto& icon : icons) icon->EditStyle().visible = visible;
}

void InteractiveIconsUiOverlay::UnloadAll() {
    // Stopped first, so that a pending wait cannot reveal the overlay after its ads are gone.
    showRoutine.Stop();
    DestroyAds();
    HideAll();
}

void InteractiveIconsUiOverlay::DestroyAds() {
    if (ads) {
        for (const auto& icon : *ads) {
            if (icon) icon->Destroy();
        }
    }
    // Makes `HasAds` false, so the next `ShowAll` requests new ads instead of waiting on destroyed
    // ones.
    ads.reset();
    // Their displays are disposed with them.
    displays.assign(icons.size(), nullptr);
    failed.assign(icons.size(), false);
}

void InteractiveIconsUiOverlay::OnDestroyed() {
    DestroyAds();
}

int InteractiveIconsUiOverlay::GetDisplayIndexForId(const std::string& id) const {
    for (std::size_t slot = 0; slot < displays.size(); ++slot) {
        // A display carries the id of the icon that made it, so an icon's id finds its slot.
        if (displays[slot] && displays[slot]->Id() == id) return static_cast<int>(slot);
    }
    return -1;
}

void InteractiveIconsUiOverlay::RegisterClickForId(const std::shared_ptr<InteractiveIcon>& icon) {
    const int slot = GetDisplayIndexForId(icon->Id());
    // There may be more ads than elements; an icon beyond the last element gets no click handler.
    if (slot < 0 || slot >= static_cast<int>(icons.size())) return;
    Doc::Element& element = *icons[slot];
    // The slot's former handler goes first, or one tap would click the old icon as well as the
    // new. The weak pointer keeps the handler from holding a destroyed icon alive; once the icon
    // is gone, a tap does nothing.
    element.clicked.Unsubscribe(clickHandlers[slot]);
    clickHandlers[slot] = element.clicked.Subscribe(this, [target = std::weak_ptr(icon)] {
        if (const auto clicked = target.lock()) clicked->Click();
    });
}

void SafeArea::Describe(TypeBuilder<SafeArea>& type) {
    type.Base<Doc::Element>();
}

SafeArea::SafeArea() {
    Doc::Style& style = EditStyle();
    style.flexGrow = 1;
    style.flexShrink = 1;
    pickable = false;
    // A job makes the layout report each new geometry.
    Every(0, [] {});
}

void SafeArea::OnLaidOut() {
    const Rect geometry = Frame();
    const Rect safe = Screen::SafeArea();
    // New margins can bring about another layout and so another call; stopping when neither
    // rectangle has changed keeps that from repeating.
    if (geometry == lastGeometry && safe == lastSafeArea) return;
    lastGeometry = geometry;
    lastSafeArea = safe;
    UpdateMargins();
}

void SafeArea::UpdateMargins() {
    const Doc::Panel* panel = GetPanel();
    if (!panel) return;
    const Rect safe = Screen::SafeArea();
    const Vec2 screen = Screen::Size();
    // The panel's scale is in screen pixels to one of its own.
    const float scale = panel->Scale();
    // Avoids dividing by zero while the panel has no usable scale.
    if (scale <= 0) return;
    Doc::Style& style = EditStyle();
    style.margin.left = safe.min.x / scale;
    // Screen y grows upwards here, so the top margin is what lies above `safe.max.y`. On a screen
    // 2000 high with a safe area from 60 to 1900 and a scale of 2, the top margin is 50 and the
    // bottom one 30.
    style.margin.top = (screen.y - safe.max.y) / scale;
    style.margin.right = (screen.x - safe.max.x) / scale;
    style.margin.bottom = safe.min.y / scale;
}

}  // namespace sw::Halvex::CrossPromo

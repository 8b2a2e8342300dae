#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/simple_priority_queue.h"
#include "base/task.h"
#include "engine/ui/document/element.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_component.h"

namespace sw {
class CanvasGroup;
class RawImage;
namespace Doc {
class Document;
}
}  // namespace sw

namespace sw::Halvex::CrossPromo {

class CrossPromoService;
class IconDisplay;
class InteractiveIcon;

/// Shows one promoted-game icon on a canvas. The displays of a scene get their first icons in the order of their
/// priorities; a tap opens the game's page and puts the next game in its place.
class InteractiveIconsUiSingleDisplay final : public UiComponent, public PointerHandler {
public:
    static void Describe(TypeBuilder<InteractiveIconsUiSingleDisplay>& type);

    void Show();
    /// Stays hidden, whatever arrives, until `Show`.
    void Hide();
    void NextAd();
    /// Stops loading and destroys the icon.
    void Unload();
    bool IsVisible() const { return isVisible; }
    const std::shared_ptr<InteractiveIcon>& Ad() const { return ad; }

    void OnPointerClick(const Touch&) override;

    bool loadAdAtStart = true;
    int priority = 1;
    Ref<RawImage> image;
    Ref<CanvasGroup> canvasGroup;
    Event<InteractiveIconsUiSingleDisplay&> Shown;
    Event<InteractiveIconsUiSingleDisplay&> Hidden;

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static Task<> DequeueRoutine();
    Task<> LoadRoutine();
    Task<> NextAdRoutine();
    /// Waits for the icon's picture and then shows it.
    Task<> ShowWhenLoaded(std::shared_ptr<InteractiveIcon> icon);
    void SetVisible(bool visible);
    void Run(Task<> routine);

    static inline SimplePriorityQueue<Ref<InteractiveIconsUiSingleDisplay>, int> InitQueue;
    static inline bool alreadyStartedInit = false;

    std::shared_ptr<InteractiveIcon> ad;
    bool forceHide = false;
    bool isVisible = false;
    std::vector<Task<>> routines;
};

/// Shows its group of single displays only while one of them is visible.
class IconContainer final : public UiComponent {
public:
    static void Describe(TypeBuilder<IconContainer>& type);

    Ref<CanvasGroup> canvasGroup;
    const std::vector<Ref<InteractiveIconsUiSingleDisplay>>& Icons() const { return icons; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDisplayShown(InteractiveIconsUiSingleDisplay&);
    void OnDisplayHidden(InteractiveIconsUiSingleDisplay&);

    std::vector<Ref<InteractiveIconsUiSingleDisplay>> icons;
};

/// Fills every element of class "icon" of its document with an icon, and shows or hides them together.
class InteractiveIconsUiOverlay final : public Component {
public:
    static constexpr float MmInInch = 25.4f;
    static constexpr const char* IconClassname = "icon";
    static void Describe(TypeBuilder<InteractiveIconsUiOverlay>& type);

    void ShowAll();
    void HideAll();
    /// The next `ShowAll` loads new icons.
    void UnloadAll();
    int GetDisplayIndexForId(const std::string& id) const;
    void RegisterClickForId(const std::shared_ptr<InteractiveIcon>& icon);

    /// The last one made.
    static inline Ref<InteractiveIconsUiOverlay> Instance;
    static inline Event<> Init;

    int iconCount = 4;
    bool showIconsOnStart = false;
    bool overrideIconSizeInLayout = false;
    float iconSizeInMm = 15;
    Ref<Doc::Document> iconLayoutDocument;

    const std::vector<std::shared_ptr<Doc::Element>>& Slots() const { return icons; }
    const std::optional<std::vector<std::shared_ptr<InteractiveIcon>>>& Ads() const { return ads; }

private:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    /// Whether a slot holds an icon: a preparation that found none is tried again.
    bool HasAds() const;
    Task<> EnableRoutine();
    void SetUpLayout();
    Task<> PrepareRoutine();
    Task<> ShowWhenReady();
    void SetAllVisible(bool visible);
    void DestroyAds();

    std::vector<std::shared_ptr<Doc::Element>> icons;
    std::vector<IconDisplay*> displays;
    /// A slot whose picture failed counts as empty.
    std::vector<bool> failed;
    std::vector<Subscription> clickHandlers;
    std::optional<std::vector<std::shared_ptr<InteractiveIcon>>> ads;
    Task<> enableRoutine;
    Task<> showRoutine;
};

/// Pads its content to the part of the screen that no notch or system bar covers.
class SafeArea final : public Doc::Element {
public:
    static void Describe(TypeBuilder<SafeArea>& type);
    SafeArea();

private:
    void OnLaidOut() override;
    void UpdateMargins();

    Rect lastGeometry;
    Rect lastSafeArea;
};

}  // namespace sw::Halvex::CrossPromo

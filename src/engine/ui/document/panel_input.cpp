#include "engine/input/ui_router.h"
#include "engine/render/screen.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/placement.h"

namespace sw::Doc {
namespace {

constexpr std::string_view pressedState = ":active";
constexpr std::string_view focusState = ":focus";
/// The game's layout has 1080 units across a phone of 2.25 inches. A drag starts alike at any reference DPI.
constexpr float layoutUnitsPerInch = 480;

}  // namespace

Element* Panel::Pick(Vec2 position) const {
    return PickIn(*top, Placement::Of(*top), position);
}

Element* Panel::PickIn(Element& element, const Placement& placement, Vec2 position) {
    if (!IsShown(element)) return nullptr;
    if (placement.innerClip.Contains(position)) {
        for (std::size_t i = element.parts.size(); i-- > 0;) {
            Element& part = *element.parts[i];
            if (Element* picked = PickIn(part, placement.OfChild(part), position)) return picked;
        }
    }
    return element.pickable && placement.rect.Contains(position) ? &element : nullptr;
}

Element* Panel::TapTarget(Element* picked, Vec2 position) {
    while (picked && !picked->TakesTap(position)) picked = picked->parent;
    return picked && picked->IsEnabledInTree() ? picked : nullptr;
}

std::shared_ptr<Element> Panel::Hold(const Ref<Element>& element) const {
    const bool isUsable = element && element->panel == this && element->IsEnabledInTree() && IsShownInTree(*element);
    return isUsable ? element->shared_from_this() : nullptr;
}

void Panel::OnPointerDown(const Touch& touch) {
    if (press) return;
    Element* const picked = Pick(touch.position);
    press = Press{touch.fingerId, picked, TapTarget(picked, touch.position)};
    if (press->tapped != focus) Focus(nullptr);
    if (press->tapped) press->tapped->AddClass(pressedState);
}

void Panel::OnPointerMove(const Touch& touch) {
    if (!press || press->fingerId != touch.fingerId) return;
    const auto keptAlive = shared_from_this();
    if (press->picked && UiRouter::IsDrag(touch, Screen::Dpi() / layoutUnitsPerInch)) OfferDrag(touch);
    if (const auto dragged = Hold(press->dragged)) dragged->OnDrag(touch);
}

void Panel::OfferDrag(const Touch& touch) {
    for (Element* element = std::exchange(press->picked, nullptr).Get(); element; element = element->parent) {
        if (!element->IsEnabledInTree() || !element->BeginDrag(touch)) continue;
        press->dragged = element;
        if (const Ref<Element> tapped = std::exchange(press->tapped, nullptr)) tapped->RemoveClass(pressedState);
        return;
    }
}

void Panel::OnPointerUp(const Touch& touch) {
    if (!press || press->fingerId != touch.fingerId) return;
    // Null while the destructor cancels the press.
    const auto keptAlive = weak_from_this().lock();
    const Press ended = *std::exchange(press, std::nullopt);
    if (ended.dragged) ended.dragged->EndDrag();
    if (ended.tapped) ended.tapped->RemoveClass(pressedState);
    if (touch.phase == TouchPhase::Cancelled) return;
    const auto tapped = Hold(ended.tapped);
    if (tapped && TapTarget(Pick(touch.position), touch.position) == tapped.get()) tapped->OnTap(touch.position);
}

void Panel::OnWheel(Vec2 position, Vec2 notches) {
    for (Element* element = Pick(position); element; element = element->parent) {
        if (element->IsEnabledInTree() && element->OnWheel(notches)) return;
    }
}

void Panel::Focus(Element* element) {
    if (const Ref<Element> former = std::exchange(focus, element)) former->RemoveClass(focusState);
    if (!element) return UiRouter::ReleaseKeyboard(this);
    element->AddClass(focusState);
    UiRouter::TakeKeyboard(this);
}

void Panel::OnKeystroke(const Keystroke& keystroke) {
    const auto keptAlive = shared_from_this();
    if (const auto element = Hold(focus)) return element->OnKeystroke(keystroke);
    Focus(nullptr);
}

void Panel::ListItems(std::vector<ScreenItem>& items) {
    ListTree(items, *top, Placement::Of(*top));
}

void Panel::ListTree(std::vector<ScreenItem>& items, const Element& element, const Placement& placement) const {
    if (!IsShown(element) || element.style.opacity <= 0) return;
    if (const Rect rect = placement.Visible(); !rect.IsEmpty()) {
        ScreenItem item{element.name, element.ShownText(), rect};
        if (!item.name.empty() || !item.text.empty() || element.TakesTap(rect.Center())) {
            Element* const picked = Pick(rect.Center());
            const Element* const target = TapTarget(picked, rect.Center());
            item.tappable = target && target->Contains(element);
            item.covered = picked && !element.Contains(*picked) && !picked->Contains(element) && !item.tappable;
            items.push_back(std::move(item));
        }
    }
    for (const auto& part : element.parts) ListTree(items, *part, placement.OfChild(*part));
}

}  // namespace sw::Doc

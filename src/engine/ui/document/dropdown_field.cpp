/*
 * Shows a value in a box and, when tapped, opens a menu of the choices on the panel's top element.
 * A backdrop holds the menu and catches taps beside it; removing the backdrop removes both.
 * Picking an item, tapping the backdrop, replacing the choices and leaving the panel all end in
 * `CloseMenu`.
 */
#include "engine/ui/document/dropdown_field.h"

#include "base/type_builder.h"
#include "engine/render/screen.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/scroll_view.h"

namespace sw::Doc {
namespace {

/// Between the menu and the field, and between it and the screen's edge.
constexpr float menuGap = 2;

}  // namespace

void DropdownField::Describe(TypeBuilder<DropdownField>& type) {
    type.Base<Element>();
    type.Property("text", &DropdownField::Text, &DropdownField::SetText);
    type.Property("choices", &DropdownField::Choices, &DropdownField::SetChoices);
    type.Property("value", &DropdownField::Value, &DropdownField::SetValue);
}

DropdownField::DropdownField(std::string text, std::vector<std::string> itsChoices) : ValueElement("dropdown") {
    AddCaption(std::move(text));
    box = AddPart("input");
    shown = box->AddNew<Label>();
    box->AddNew<Label>("<icon=chevron-down>")->AddClass("mark");
    // Comes last because `ShowValue` writes to `shown`, which must exist before a value is set.
    SetChoices(std::move(itsChoices));
}

void DropdownField::SetChoices(std::vector<std::string> newChoices) {
    CloseMenu();
    choices = std::move(newChoices);
    if (std::ranges::find(choices, Value()) == choices.end()) SetValueWithoutNotify(choices.empty() ? "" : choices[0]);
}

void DropdownField::ShowValue() {
    shown->SetText(Value());
}

void DropdownField::OnTap(Vec2) {
    if (choices.empty()) return;
    backdrop = GetPanel()->Top().AddNew("menu-backdrop");
    backdrop->clicked.Subscribe(this, &DropdownField::CloseMenu);
    const auto menu = backdrop->AddNew<ScrollView>();
    menu->AddClass("menu");
    PlaceMenu(*menu);
    for (const std::string& choice : choices) {
        const auto item = menu->AddNew<Label>(choice);
        item->AddClass("menu-item");
        // The choice is captured by copy, as a change handler may replace `choices`. The menu is
        // closed before such a handler runs.
        item->clicked.Subscribe(this, [this, choice] {
            CloseMenu();
            SetValue(choice);
        });
        if (choice != Value()) continue;
        item->AddClass(":checked");
        menu->ScrollTo(*item);
    }
}

// `ScreenRect` has y up, the style's `top` and `bottom` count from the screen's edges. On a screen
// 600 high, a field from 500 to 540 has 500 below and 60 above, so the menu opens downwards with
// `top` 102 and at most 496 high.
void DropdownField::PlaceMenu(Element& list) const {
    const float scale = GetPanel()->Scale();
    const Vec2 screen = Screen::Size() / scale;
    const Rect field{box->ScreenRect().min / scale, box->ScreenRect().max / scale};
    const float roomBelow = field.min.y;
    const float roomAbove = screen.y - field.max.y;

    Style& look = list.EditStyle();
    look.position = Position::Absolute;
    look.left = field.min.x;
    look.minWidth = field.Size().x;
    look.maxWidth = screen.x - field.min.x - menuGap;
    look.maxHeight = std::max(roomBelow, roomAbove) - 2 * menuGap;
    if (roomBelow >= roomAbove) {
        look.top = screen.y - roomBelow + menuGap;
    } else {
        look.bottom = field.max.y + menuGap;
    }
}

void DropdownField::CloseMenu() {
    // `backdrop` is emptied first, so a further call finds nothing to close.
    if (const Ref<Element> open = std::exchange(backdrop, nullptr)) open->RemoveFromParent();
}

}  // namespace sw::Doc

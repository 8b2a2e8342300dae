/*
 * Provides an on-off control and a collapsible section that uses one as its header. Both show
 * their value through the :checked class; the toggle also swaps its icon, and the section shows or
 * hides its content. A tap on the header changes the header's value, its event sets the section's,
 * and ShowValue writes that back to the header.
 */
#include "engine/ui/document/toggle.h"

#include "base/type_builder.h"

namespace sw::Doc {
namespace {

constexpr std::string_view checkedState = ":checked";

class FoldoutHeader : public Toggle {
public:
    explicit FoldoutHeader(std::string title)
        : Toggle("foldout-header", std::move(title), "<icon=chevron-down>", "<icon=chevron-right>") {}
};

}  // namespace

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Element>();
    type.Property("text", &Toggle::Text, &Toggle::SetText);
    type.Property("value", &Toggle::Value, &Toggle::SetValue);
}

Toggle::Toggle(std::string text, bool isOn) : Toggle("toggle", std::move(text), "<icon=check>", "") {
    SetValueWithoutNotify(isOn);
}

Toggle::Toggle(std::string_view className, std::string text, std::string_view itsOnIcon, std::string_view itsOffIcon)
    : ValueElement(className), mark(AddPart<Label>(std::string(itsOffIcon))), onIcon(itsOnIcon), offIcon(itsOffIcon) {
    mark->AddClass("mark");
    AddCaption(std::move(text));
}

void Toggle::ShowValue() {
    SetClass(checkedState, Value());
    mark->SetText(std::string(Value() ? onIcon : offIcon));
}

void Foldout::Describe(TypeBuilder<Foldout>& type) {
    type.Base<Element>();
    type.Property("text", &Foldout::Text, &Foldout::SetText);
    type.Property("value", &Foldout::Value, &Foldout::SetValue);
}

Foldout::Foldout(std::string title, bool isOpen)
    : ValueElement("foldout"), header(AddPart<FoldoutHeader>(std::move(title))) {
    // Shares the header's caption, so Text and SetText of the section act on the header's title.
    caption = header->Query<Label>({}, "caption");
    SetContent(*AddPart("foldout-content"));
    header->changed.Subscribe(this, [this](const Change<bool>& change) { SetValue(change.value); });
    // Comes last because ShowValue needs both the header and the content.
    SetValueWithoutNotify(isOpen);
}

void Foldout::ShowValue() {
    SetClass(checkedState, Value());
    // Without notifying, so that the header's event does not call back into SetValue.
    header->SetValueWithoutNotify(Value());
    Content().SetDisplayed(Value());
}

}  // namespace sw::Doc

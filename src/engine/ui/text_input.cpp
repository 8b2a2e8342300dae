/*
 * Joins a TextEdit, which holds the text and caret, to the label that shows them and to the
 * canvas's keyboard focus. Keystrokes go to the edit, and its outcome decides whether to redraw,
 * raise an event or stop editing. Editing ends through OnKeyboardLost, whether the canvas calls it
 * or EndEditing does. Each change is shown before its event is raised.
 */
#include "engine/ui/text_input.h"

#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace sw {

void TextInput::Describe(TypeBuilder<TextInput>& type) {
    type.Base<Control>();
    type.Property("text", &TextInput::GetText, &TextInput::SetTextWithoutNotify);
    type.Property("characterLimit", &TextInput::CharacterLimit, &TextInput::SetCharacterLimit);
    type.Property(
        "filter", [](TextInput& self) { return self.edit.filter; },
        [](TextInput& self, TextFilter filter) { self.edit.filter = filter; });
    type.Field("onValueChanged", &TextInput::onValueChanged);
    type.Field("onSubmit", &TextInput::onSubmit);
    type.Field("onSelect", &TextInput::onSelect);
    type.Field("onEndEdit", &TextInput::onEndEdit);
    type.Field("label", &TextInput::label);
    type.Field("placeholder", &TextInput::placeholder);
    type.Field("whenEditing", &TextInput::whenEditing);
    type.Action("BeginEditing", &TextInput::BeginEditing);
}

void TextInput::SetText(std::string_view value) {
    if (value == GetText()) return;
    SetTextWithoutNotify(value);
    Notify(onValueChanged);
}

void TextInput::SetTextWithoutNotify(std::string_view value) {
    edit.SetText(value);
    // While inactive nothing is shown; OnEnabled catches up later.
    if (IsActiveAndEnabled()) Show();
}

void TextInput::BeginEditing() {
    const Ref<Canvas> canvas = Canvas::SurfaceOf(Object());
    if (isEditing || !canvas || !AcceptsInput()) return;
    canvas->SetKeyboardFocus(this);
    // Set before the event, so a handler that calls BeginEditing again returns at once.
    isEditing = true;
    Show();
    Notify(onSelect);
}

void TextInput::EndEditing() {
    if (!isEditing) return;
    if (const Ref<Canvas> canvas = Canvas::SurfaceOf(Object())) canvas->SetKeyboardFocus(nullptr);
    OnKeyboardLost();
}

void TextInput::OnKeyboardLost() {
    // Clearing the flag first makes a second call do nothing, so `onEndEdit` is raised once per
    // edit even if the canvas also reports the loss when EndEditing clears the focus.
    if (!std::exchange(isEditing, false)) return;
    Show();
    Notify(onEndEdit);
}

void TextInput::OnPointerClick(const Touch& touch) {
    if (!AcceptsInput()) return;
    // The index is taken before Show, while the label still has the style and scroll that the
    // player tapped on.
    if (label) edit.SetCaret(label->CaretIndexAt(touch.position));
    // Needed when editing is already under way, since BeginEditing then returns without showing
    // the new caret.
    Show();
    BeginEditing();
}

void TextInput::OnKeystroke(const Keystroke& keystroke) {
    if (!AcceptsInput()) return EndEditing();
    // A handler of `onSubmit` may destroy this input, so the reference is checked before any
    // member is used again.
    const Ref<TextInput> self = this;
    switch (edit.Apply(keystroke)) {
        case TextEdit::Outcome::Ignored: break;
        case TextEdit::Outcome::CaretMoved: Show(); break;
        case TextEdit::Outcome::Changed:
            Show();
            Notify(onValueChanged);
            break;
        case TextEdit::Outcome::Submitted:
            Notify(onSubmit);
            if (self) EndEditing();
            break;
        // Raises `onEndEdit` but not `onSubmit`.
        case TextEdit::Outcome::Cancelled: EndEditing(); break;
    }
}

void TextInput::Show() {
    if (label) {
        label->SetText(GetText());
        label->ShowAsField(isEditing ? std::optional(edit.Caret()) : std::nullopt);
    }
    if (placeholder) placeholder->SetEnabled(GetText().empty());
    if (whenEditing) whenEditing->SetActive(isEditing);
}

// With a copy, since a handler may change the text.
void TextInput::Notify(const Event<const std::string&>& event) const {
    event.Raise(std::string(GetText()));
}

}  // namespace sw

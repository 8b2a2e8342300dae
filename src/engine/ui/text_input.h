#pragma once

#include <string>

#include "base/event.h"
#include "engine/input/text_edit.h"
#include "engine/ui/control.h"

namespace sw {

class Text;

/// One editable line. A tap starts editing; Enter, Escape, a press elsewhere or deactivation ends it.
class TextInput : public Control {
public:
    static void Describe(TypeBuilder<TextInput>& type);

    const std::string& GetText() const { return edit.Text(); }
    /// Raises `onValueChanged` if the text changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    /// Of what the player enters, in characters; 0 or less is no limit.
    int CharacterLimit() const { return edit.characterLimit; }
    void SetCharacterLimit(int limit) { edit.characterLimit = limit; }

    bool IsEditing() const { return isEditing; }
    void BeginEditing();
    void EndEditing();

    void OnPointerClick(const Touch& touch) override;
    void OnKeystroke(const Keystroke& keystroke) override;
    void OnKeyboardLost() override;

    Event<const std::string&> onValueChanged;
    /// On Enter, before `onEndEdit`.
    Event<const std::string&> onSubmit;
    Event<const std::string&> onSelect;
    Event<const std::string&> onEndEdit;

    Ref<Text> label;
    /// Enabled while the text is empty.
    Ref<Text> placeholder;
    /// Active while editing.
    Ref<SceneObject> whenEditing;

protected:
    void OnEnabled() override { Show(); }
    void OnDisabled() override { EndEditing(); }

private:
    void Show();
    void Notify(const Event<const std::string&>& event) const;

    TextEdit edit;
    bool isEditing = false;
};

}  // namespace sw

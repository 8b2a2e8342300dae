#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/ui/control.h"

namespace sw {

class Button;
class Canvas;
class Text;

/// One of a list of texts. A tap opens the list, and a choice or a press outside closes it.
class Dropdown : public Control {
public:
    static void Describe(TypeBuilder<Dropdown>& type);

    const std::vector<std::string>& Options() const { return options; }
    void SetOptions(std::vector<std::string> values);

    /// The index of the chosen option; 0 when there are none.
    int Value() const { return Clamped(value); }
    /// Clamps, and raises `onValueChanged` if the value changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);

    bool IsOpen() const;
    void Open();
    void Close();
    void OnPointerClick(const Touch& touch) override;

    Event<int> onValueChanged;
    Ref<Text> caption;
    /// On an inactive object, which is shown above everything else of the dropdown's canvas.
    Ref<Canvas> list;
    /// An inactive button with a label inside `list`, copied for each option. Its child "Check" marks the chosen one.
    Ref<Button> item;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Close(); }

private:
    int Clamped(int index) const;
    void Show();
    void AddRow(int index);

    std::vector<std::string> options;
    int value = 0;
    std::vector<Ref<SceneObject>> rows;
};

}  // namespace sw

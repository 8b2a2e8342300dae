#pragma once

#include "engine/ui/document/value_element.h"

namespace sw::Doc {

/// Its value is the text of the choice. It starts with the first.
class DropdownField : public ValueElement<std::string> {
public:
    static void Describe(TypeBuilder<DropdownField>& type);

    explicit DropdownField(std::string text = {}, std::vector<std::string> itsChoices = {});

    const std::vector<std::string>& Choices() const { return choices; }
    /// A value that is no longer among them becomes the first, without a change event.
    void SetChoices(std::vector<std::string> newChoices);

private:
    void ShowValue() override;
    std::string ShownText() const override { return StripRichText(Value()); }
    bool TakesTap(Vec2) const override { return true; }
    void OnTap(Vec2 position) override;
    void OnDetached() override { CloseMenu(); }
    void PlaceMenu(Element& list) const;
    void CloseMenu();

    std::vector<std::string> choices;
    std::shared_ptr<Element> box;
    std::shared_ptr<Label> shown;
    Ref<Element> backdrop;
};

}  // namespace sw::Doc

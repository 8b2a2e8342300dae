#pragma once

#include "engine/ui/document/value_element.h"

namespace sw::Doc {

/// Children stand to the right of the caption.
class Toggle : public ValueElement<bool> {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    explicit Toggle(std::string text = {}, bool isOn = false);

protected:
    Toggle(std::string_view className, std::string text, std::string_view itsOnIcon, std::string_view itsOffIcon);

    bool TakesTap(Vec2) const override { return true; }
    void OnTap(Vec2) override { SetValue(!Value()); }
    void ShowValue() override;
    std::string ShownText() const override { return StripRichText(Text()); }

private:
    std::shared_ptr<Label> mark;
    std::string_view onIcon;
    std::string_view offIcon;
};

/// A collapsible section. Its value says whether it is open.
class Foldout : public ValueElement<bool> {
public:
    static void Describe(TypeBuilder<Foldout>& type);

    explicit Foldout(std::string title = {}, bool isOpen = false);

    /// What is added to it stands beside the title.
    Toggle& Header() const { return *header; }

private:
    void ShowValue() override;

    std::shared_ptr<Toggle> header;
};

}  // namespace sw::Doc

#pragma once

#include "engine/ui/document/value_element.h"

namespace sw::Doc {

/// One line of editable text. Each edit changes the value.
class TextField : public ValueElement<std::string> {
public:
    static void Describe(TypeBuilder<TextField>& type);

    explicit TextField(std::string text = {}, std::string initialValue = {});

private:
    class Line;

    void ShowValue() override;
    std::string ShownText() const override { return Value(); }
    bool TakesTap(Vec2) const override { return true; }
    void OnTap(Vec2 position) override;
    void OnKeystroke(const Keystroke& keystroke) override;

    std::shared_ptr<Line> line;
};

}  // namespace sw::Doc

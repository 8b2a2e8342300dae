#pragma once

#include <memory>
#include <string>

#include "engine/ui/document/label.h"

/// A few fixed looks for views that only developers see. All of them change the element's own style.
namespace sw::Halvex::Utility::UIElementExtensions {

Doc::Label& SetFontSize(Doc::Label& label, float size);
Doc::Element& SetOpacity(Doc::Element& element, float opacity);
Doc::Label& SetColor(Doc::Label& label, Color color);

/// These three add the label to `content` unless that is null.
std::shared_ptr<Doc::Label> AddLabel(Doc::Element* content, std::string text);
std::shared_ptr<Doc::Label> AddLabelSmall(Doc::Element* content, std::string text);
std::shared_ptr<Doc::Label> AddLabelHeader(Doc::Element* content, std::string text);
std::shared_ptr<Doc::Element> AddSpace(Doc::Element& content, int height = 15);

void MakeElementBubble(Doc::Element& element);
void SetBorder(Doc::Element& element, int width);
void SetBorderWidth(Doc::Element& element, float width);
void SetBorderColor(Doc::Element& element, Color color);
void SetBorderRadius(Doc::Element& element, int radius);
void SetPadding(Doc::Element& element, int padding);
void SetMargin(Doc::Element& element, int margin);

}  // namespace sw::Halvex::Utility::UIElementExtensions

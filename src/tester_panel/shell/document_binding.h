#pragma once

#include <memory>
#include <vector>

#include "base/ref.h"

namespace sw::Doc {
class Document;
class Element;
}  // namespace sw::Doc

namespace sw::Halvex {
class ITesterGUIFoldout;
}

namespace sw::Halvex::TesterGUI {

class FoldoutFactory;
class TesterGUIService;

/// One showing of the panel: it wires the layout's named elements, fills the sections and owns their factories.
class DocumentBinding final : public Tracked {
public:
    /// Throws when the layout lacks the background or the close button. Any other element may be missing.
    DocumentBinding(Doc::Document& document, TesterGUIService& itsService);
    ~DocumentBinding() override;

private:
    void BindFrame(const Doc::Element& root);
    void BindSplitSlider(const Doc::Element& root);
    void ApplySplit(float toolsPercent);
    void BindDpiSlider(Doc::Document& document);
    void InsertConsole();
    void AddSections();
    void AddSection(ITesterGUIFoldout& section, bool isExpanded);
    /// Keeps the panel off the frame-time graph and off a banner's place at the bottom, so that its close button and
    /// its last row stay usable.
    void KeepClear();

    TesterGUIService& service;
    Ref<Doc::Element> toolsArea;
    Ref<Doc::Element> outputArea;
    Ref<Doc::Element> background;
    Ref<Doc::Document> document;
    std::vector<std::unique_ptr<FoldoutFactory>> factories;
};

}  // namespace sw::Halvex::TesterGUI

#pragma once

#include <memory>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace sw::Doc {

class DocumentLayout;
class Element;
class Panel;

/// A document follows changes at once. A loaded one is shared, so change a `CopyAsset` of it.
class PanelSettings : public Asset {
public:
    static void Describe(TypeBuilder<PanelSettings>& type);
    static constexpr float defaultDpi = 160;

    /// Among all canvases and documents; higher is on top.
    int sortingOrder = 0;
    /// How many of the panel's pixels make an inch, so a higher value draws everything smaller.
    float referenceDpi = defaultDpi;
    /// While its paint stays the same, the panel is drawn from a picture of it: for a panel of much text that changes
    /// seldom. The picture costs memory the size of the panel on screen.
    bool keptAsPicture = false;
};

/// Shows a layout over the whole screen. Each time it is enabled it builds the tree afresh, and when it is disabled it
/// lets go of it; an element that someone still holds can join the next tree.
class Document : public Component {
public:
    static void Describe(TypeBuilder<Document>& type);

    /// Null while disabled or without a layout. The root itself lets the pointer through.
    std::shared_ptr<Element> Root() const;

    const std::shared_ptr<DocumentLayout>& GetLayout() const { return layout; }
    /// Another layout replaces the tree.
    void SetLayout(std::shared_ptr<DocumentLayout> newLayout);

    const std::shared_ptr<PanelSettings>& GetPanelSettings() const { return settings; }
    /// Null stands for the defaults.
    void SetPanelSettings(std::shared_ptr<PanelSettings> newSettings);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    std::shared_ptr<DocumentLayout> layout;
    std::shared_ptr<PanelSettings> settings;
    std::shared_ptr<Panel> panel;
};

/// The elements that layouts can name, the component, and the loaders of layouts and style sheets.
void RegisterTypes(TypeRegistry& registry);

}  // namespace sw::Doc

/*
 * Shows a document layout as a panel while its component is active and enabled. Enabling builds
 * the panel and adds it to the `UiRouter`, each frame runs its jobs, and disabling closes it. It
 * also registers the element types and the loaders for the XML assets.
 */
#include "engine/ui/document/document.h"

#include "base/type_registry.h"
#include "engine/assets/resources.h"
#include "engine/input/ui_router.h"
#include "engine/ui/document/document_layout.h"
#include "engine/ui/document/list_view.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/style_sheet.h"
#include "engine/ui/document/widgets.h"

namespace sw::Doc {
namespace {

template <class T>
void AddLoaderFor(std::string rootName) {
    Resources::AddLoader<T>([rootName = std::move(rootName)](const std::string& name) -> std::shared_ptr<T> {
        // Several asset types share the `.xml` extension, so the name of the root element decides.
        // A null result means the file is absent or of another type.
        if (!Resources::FindFile(name, {".xml"}) || ReadXml(name).name != rootName) return nullptr;
        return std::make_shared<T>(*LoadXml(name));
    });
}

}  // namespace

void PanelSettings::Describe(TypeBuilder<PanelSettings>& type) {
    type.Base<Asset>();
    type.Field("sortingOrder", &PanelSettings::sortingOrder);
    type.Field("referenceDpi", &PanelSettings::referenceDpi);
    type.Field("keptAsPicture", &PanelSettings::keptAsPicture);
}

void Document::Describe(TypeBuilder<Document>& type) {
    type.Base<Component>();
    type.Property("layout", &Document::GetLayout, &Document::SetLayout);
    type.Property("panelSettings", &Document::GetPanelSettings, &Document::SetPanelSettings);
}

std::shared_ptr<Element> Document::Root() const {
    // Null without a layout or while disabled. The tree is built anew on each enabling, so an
    // element kept from before no longer belongs to the document.
    return panel ? panel->Root() : nullptr;
}

void Document::SetLayout(std::shared_ptr<DocumentLayout> newLayout) {
    if (newLayout == layout) return;
    layout = std::move(newLayout);
    if (!IsActiveAndEnabled()) return;
    // A new layout needs a new panel, so the old one is closed first. With a null layout
    // `OnEnabled` returns early and no panel remains.
    OnDisabled();
    OnEnabled();
}

void Document::SetPanelSettings(std::shared_ptr<PanelSettings> newSettings) {
    settings = std::move(newSettings);
    // Settings reach an open panel directly, without a rebuild that would lose its elements'
    // state.
    if (panel) panel->settings = settings;
}

void Document::OnEnabled() {
    if (!layout) return;
    panel = std::make_shared<Panel>(layout->Build(), layout->StyleSheets());
    panel->settings = settings;
    UiRouter::Add(panel);
}

void Document::OnDisabled() {
    // The member is cleared before `Close` runs, so code called from there finds no panel, and a
    // second call does nothing.
    if (const auto closing = std::exchange(panel, nullptr)) closing->Close();
}

void Document::OnFrame() {
    if (panel) panel->RunJobs();
}

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<Document, PanelSettings>();
    registry.Add<Element, Label, Button, Toggle, Foldout, Slider, TextField, DropdownField, ScrollView, ListView>();
    AddLoaderFor<DocumentLayout>("Document");
    AddLoaderFor<StyleSheet>("StyleSheet");
}

}  // namespace sw::Doc

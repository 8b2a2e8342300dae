#include "engine/ui/document/panel.h"

#include "base/type_builder.h"
#include "engine/assets/resources.h"
#include "engine/input/ui_router.h"
#include "engine/render/screen.h"
#include "engine/ui/document/document.h"
#include "engine/ui/document/flex_layout.h"
#include "engine/ui/document/style_sheet.h"

namespace sw::Doc {
namespace {

constexpr const char* themeName = "documents/theme";

}  // namespace

Panel::Panel(std::shared_ptr<Element> itsRoot, const std::vector<std::shared_ptr<StyleSheet>>& itsSheets)
    : top(std::make_shared<Element>("panel")), root(std::move(itsRoot)), sheets(itsSheets) {
    sheets.insert(sheets.begin(), Resources::Load<StyleSheet>(themeName));
    top->pickable = root->pickable = false;
    root->EditStyle().height = Length::Percent(100);
    top->Add(root);
    top->SetPanel(this);
}

void Panel::Close() {
    UiRouter::Remove(this);
    top->SetPanel(nullptr);
}

float Panel::Scale() const {
    const bool hasDpi = settings && settings->referenceDpi > 0;
    return Screen::Dpi() / (hasDpi ? settings->referenceDpi : PanelSettings::defaultDpi);
}

int Panel::SortingOrder() const {
    return settings ? settings->sortingOrder : 0;
}

void Panel::Enlist(Element& withJobs) {
    if (std::ranges::find(enlisted, &withJobs) == enlisted.end()) enlisted.push_back(&withJobs);
}

void Panel::Forget(const Element& leaving) {
    std::ranges::replace(enlisted, &leaving, nullptr);
    if (focus == &leaving) Focus(nullptr);
}

void Panel::ForEachEnlisted(FunctionRef<void(Element&)> visit) {
    for (std::size_t i = 0, count = enlisted.size(); i < count; ++i) {
        if (enlisted[i]) visit(*enlisted[i]->shared_from_this());
    }
}

void Panel::RunJobs() {
    const auto keptAlive = shared_from_this();
    std::erase(enlisted, nullptr);
    ForEachEnlisted([](Element& element) { element.RunDueJobs(); });
}

void Panel::Restyle(Element& element, bool isForced) {
    isForced |= std::exchange(element.needsStyle, false);
    if (!std::exchange(element.partNeedsStyle, false) && !isForced) return;
    if (isForced) {
        Style style;
        if (element.parent) style.Inherit(element.parent->style);
        for (const auto& sheet : sheets) sheet->Apply(element, style);
        style.Overlay(element.inlineStyle);
        if (!style.LaysOutLike(element.style)) element.InvalidateLayout();
        element.style = std::move(style);
    }
    // What is hidden can wait: only a restyling from here or further out can show it again.
    if (element.style.display == Display::None) return;
    for (const auto& part : element.parts) Restyle(*part, isForced);
}

void Panel::Arrange() {
    Restyle(*top);
    FlexLayout::Arrange(*top, {{}, Screen::Size() / Scale()});
}

void Panel::Layout() {
    const auto keptAlive = shared_from_this();
    Arrange();
    ForEachEnlisted([](Element& element) {
        if (IsShownInTree(element)) element.OnLaidOut();
    });
    Arrange();
}

bool Panel::IsShown(const Element& element) {
    return element.style.display != Display::None && element.style.visible;
}

bool Panel::IsShownInTree(const Element& element) {
    return IsShown(element) && (!element.parent || IsShownInTree(*element.parent));
}

}  // namespace sw::Doc

/*
 * Keeps the tree of elements consistent while it changes. Inserting and removing set the parent,
 * mark styles and measurements as outdated, and pass the panel down to the whole subtree. Elements
 * with jobs enlist with their panel, and `RunDueJobs` runs what is due.
 */
#include "engine/ui/document/element.h"

#include <fmt/core.h>

#include "base/clock.h"
#include "base/type_builder.h"
#include "engine/ui/document/panel.h"
#include "engine/ui/document/placement.h"

namespace sw::Doc {
namespace {

void RequireIndex(int index, int limit) {
    if (index < 0 || index >= limit) throw ArgumentError(fmt::format("The child index {} is out of range.", index));
}

}  // namespace

void Element::Describe(TypeBuilder<Element>& type) {
    type.Field("name", &Element::name);
    type.Field("pickable", &Element::pickable);
    type.Field("enabled", &Element::enabled);
}

// Parts that someone else still holds outlive this element, so their raw pointer to it is cleared.
Element::~Element() {
    for (const auto& part : parts) part->parent = nullptr;
}

void Element::Add(std::shared_ptr<Element> child) {
    Insert(ChildCount(), std::move(child));
}

void Element::Insert(int index, std::shared_ptr<Element> child) {
    if (!child) throw ArgumentError("A child cannot be null.");
    if (child->Contains(*container)) throw ArgumentError("An element cannot be put inside itself.");
    RequireIndex(index, ChildCount() + 1);
    child->RemoveFromParent();
    // The child may have come from this same container, which is then one shorter. Moving the
    // first of three children to index 3 leaves two, so it goes in at 2.
    container->InsertPart(static_cast<std::size_t>(std::min(index, ChildCount())), std::move(child));
}

// The parent is set before the style is invalidated, as that marks the elements around the part.
// The panel comes last, when the part is fully in place.
void Element::InsertPart(std::size_t index, std::shared_ptr<Element> part) {
    parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(index), part);
    part->parent = this;
    part->InvalidateStyle();
    InvalidateLayout();
    part->SetPanel(panel);
}

void Element::RemoveAt(int index) {
    RequireIndex(index, ChildCount());
    Children()[index]->RemoveFromParent();
}

void Element::RemoveFromParent() {
    if (!parent) return;
    // The parent may hold the last reference, so this one keeps the element alive until the method
    // ends.
    const std::shared_ptr<Element> self = shared_from_this();
    std::erase(parent->parts, self);
    std::exchange(parent, nullptr)->InvalidateLayout();
    SetPanel(nullptr);
}

void Element::Clear() {
    while (ChildCount() > 0) RemoveAt(ChildCount() - 1);
}

void Element::SortChildren(FunctionRef<float(const Element&)> key) {
    std::ranges::sort(container->parts, {}, [&](const auto& child) { return key(*child); });
}

// The new panel is stored before `OnDetached` runs, so that `GetPanel` already gives the new state
// there.
void Element::SetPanel(Panel* newPanel) {
    Panel* const former = std::exchange(panel, newPanel);
    if (former == newPanel) return;
    if (former) {
        former->Forget(*this);
        OnDetached();
    }
    if (panel && !jobs.empty()) panel->Enlist(*this);
    // By index, as a part that is detached may take a sibling with it.
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetPanel(newPanel);
}

bool Element::Contains(const Element& other) const {
    return &other == this || (other.parent && Contains(*other.parent));
}

// Goes through `parts`, not `Children()`, so a widget's inner parts are found too. An element
// comes before what is inside it.
void Element::ForEachMatch(std::string_view itsName, std::string_view itsClass,
                           FunctionRef<void(const std::shared_ptr<Element>&)> visit) const {
    for (const auto& part : parts) {
        if ((itsName.empty() || part->name == itsName) && (itsClass.empty() || part->HasClass(itsClass))) visit(part);
        part->ForEachMatch(itsName, itsClass, visit);
    }
}

void Element::SetClass(std::string_view className, bool present) {
    if (HasClass(className) == present) return;
    if (present) {
        classes.emplace_back(className);
    } else {
        std::erase(classes, className);
    }
    InvalidateStyle();
}

bool Element::HasClass(std::string_view className) const {
    return std::ranges::find(classes, className) != classes.end();
}

Style& Element::EditStyle() {
    InvalidateStyle();
    return inlineStyle;
}

void Element::SetDisplayed(bool displayed) {
    const Display display = displayed ? Display::Flex : Display::None;
    // An unchanged value is not written again, which spares a style update when this is called
    // repeatedly.
    if (!inlineStyle.display.IsSet() || inlineStyle.display != display) EditStyle().display = display;
}

void Element::InvalidateStyle() {
    needsStyle = true;
    for (Element* outer = parent; outer; outer = outer->parent) outer->partNeedsStyle = true;
}

// The size of an outer element can depend on this one, so the measurements are dropped up to the
// root; siblings keep theirs.
void Element::InvalidateLayout() {
    for (Element* element = this; element; element = element->parent) element->measured = {};
}

bool Element::IsEnabledInTree() const {
    return enabled && (!parent || parent->IsEnabledInTree());
}

Ref<Job> Element::Every(int intervalMs, std::function<void()> action) {
    Job& job = *jobs.emplace_back(std::make_unique<Job>());
    job.action = std::move(action);
    job.interval = intervalMs / 1000.0;
    if (panel) panel->Enlist(*this);
    return &job;
}

void Element::RunDueJobs() {
    const double now = Clock::RealTime();
    // The count is taken once, so jobs added by an action wait for the next call. An action may
    // also detach the element, which ends the loop.
    for (std::size_t i = 0, count = jobs.size(); i < count && panel; ++i) {
        Job& job = *jobs[i];
        // With an interval of 1 s and `due` at 10, a run at 10.3 sets 11, but a run at 12.5 sets
        // 13.5.
        if (!job.Life().IsAlive() || now < job.due) continue;
        // Keeps the beat, but does not catch up on runs that were missed.
        job.due = job.due + job.interval > now && job.due > 0 ? job.due + job.interval : now + job.interval;
        Guarded(job.action, "UI");
    }
    // Stopped jobs are erased after the loop, as a job may stop itself while its action is
    // running.
    std::erase_if(jobs, [](const auto& job) { return !job->Life().IsAlive(); });
}

Rect Element::ScreenRect() const {
    return Placement::Of(*this).rect;
}

}  // namespace sw::Doc

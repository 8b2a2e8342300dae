#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "base/function_ref.h"
#include "base/ref.h"
#include "base/type.h"
#include "engine/input/input.h"
#include "engine/ui/document/style.h"

namespace sw {
class Painter;
}

namespace sw::Doc {

class Panel;

/// Something that an element repeats. A `Ref` to it is absent once it is stopped.
class Job : public Tracked {
public:
    void Stop() { EndLife(); }

private:
    friend class Element;

    std::function<void()> action;
    double interval = 0;
    double due = 0;
};

/// A box in a document's tree, made with `std::make_shared`. A parent shares its children, and an element shares what
/// its handlers and jobs capture: a handler must hold its own element, or one around it, by `Ref`.
/// Any handler may change or drop the tree, its own element included.
class Element : public Tracked, public std::enable_shared_from_this<Element> {
public:
    static void Describe(TypeBuilder<Element>& type);

    Element() = default;
    explicit Element(std::string_view className) { AddClass(className); }
    Element(const Element&) = delete;
    ~Element() override;

    // For a foldout and a scroll view, the children are those of the `Content()`.

    /// Takes the child from its former parent. Throws `ArgumentError` for null or for an element around this one.
    void Add(std::shared_ptr<Element> child);
    template <class T = Element, class... Args>
    std::shared_ptr<T> AddNew(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        Add(child);
        return child;
    }
    /// These two throw `ArgumentError` for an index out of range.
    void Insert(int index, std::shared_ptr<Element> child);
    void RemoveAt(int index);
    void RemoveFromParent();
    void Clear();
    /// Valid until the children change.
    std::span<const std::shared_ptr<Element>> Children() const { return container->parts; }
    int ChildCount() const { return static_cast<int>(Children().size()); }
    /// Where children go: the element itself, or one of its parts.
    Element& Content() const { return *container; }
    Element* Parent() const { return parent; }
    /// True for the element itself too.
    bool Contains(const Element& other) const;
    /// Whether it is in the tree of an enabled document.
    bool IsAttached() const { return panel != nullptr; }

    /// The first element below this one that is a `T` with that name and class, or null. Empty texts match anything.
    template <class T = Element>
    std::shared_ptr<T> Query(std::string_view itsName = {}, std::string_view itsClass = {}) const {
        const std::vector<std::shared_ptr<T>> all = QueryAll<T>(itsName, itsClass);
        return all.empty() ? nullptr : all.front();
    }
    template <class T = Element>
    std::vector<std::shared_ptr<T>> QueryAll(std::string_view itsName = {}, std::string_view itsClass = {}) const {
        std::vector<std::shared_ptr<T>> found;
        ForEachMatch(itsName, itsClass, [&](const std::shared_ptr<Element>& element) {
            if (auto typed = std::dynamic_pointer_cast<T>(element)) found.push_back(std::move(typed));
        });
        return found;
    }

    void AddClass(std::string_view className) { SetClass(className, true); }
    void RemoveClass(std::string_view className) { SetClass(className, false); }
    void SetClass(std::string_view className, bool present);
    bool HasClass(std::string_view className) const;

    /// The element's own values, which beat the style sheets: `label->EditStyle().margin.left = -10`.
    /// Do not keep the reference; it is this call that makes the change show.
    Style& EditStyle();
    const Style& InlineStyle() const { return inlineStyle; }
    /// Theme, style sheets and own values together, as of the last layout in which it was displayed.
    const Style& ResolvedStyle() const { return style; }
    /// Sets `display`: an element that is not displayed takes no room.
    void SetDisplayed(bool displayed);
    bool IsDisplayed() const { return !inlineStyle.display.IsSet() || inlineStyle.display != Display::None; }

    /// A disabled element is dimmed, and neither it nor anything in it can be operated.
    void SetEnabled(bool value) { enabled = value; }
    bool IsEnabled() const { return enabled; }
    bool IsEnabledInTree() const;

    /// Runs `action` in the next frame and then every `intervalMs` of real time (0: every frame), but only while the
    /// element is attached, displayed or not.
    Ref<Job> Every(int intervalMs, std::function<void()> action);

    /// In the panel's pixels from the parent's top left corner, y down, as of the last layout.
    const Rect& Frame() const { return frame; }
    /// In screen pixels, y up, scrolled and scaled but not clipped.
    Rect ScreenRect() const;

    std::string name;
    /// False lets the pointer through to what is behind; the children still take it.
    bool pickable = true;
    /// A tap on the element, or on anything in it that does not take taps itself.
    Event<> clicked;

protected:
    /// A part of the widget itself, outside the `Content()`.
    template <class T = Element, class... Args>
    std::shared_ptr<T> AddPart(Args&&... args) {
        auto part = std::make_shared<T>(std::forward<Args>(args)...);
        InsertPart(parts.size(), part);
        return part;
    }
    void SetContent(Element& part) { container = &part; }
    void SortChildren(FunctionRef<float(const Element&)> key);
    /// Null while detached.
    Panel* GetPanel() const { return panel; }
    /// Call when `MeasureContent` would give another answer.
    void InvalidateLayout();

    /// The size of what the element draws itself, when lines may be `maxWidth` long.
    virtual Vec2 MeasureContent(float /*maxWidth*/) { return {}; }
    /// Over the children. `inner` is the area inside the padding, in the panel's pixels with y up.
    virtual void PaintContent(Painter&, const Rect& /*inner*/) {}
    /// What scripted play reads on it.
    virtual std::string ShownText() const { return {}; }
    /// After each frame's layout, for a displayed element that has a job. What it changes is laid out in that frame.
    virtual void OnLaidOut() {}
    virtual void OnDetached() {}

    // The pointer is offered to the element under it and then outwards. Positions are screen pixels.
    virtual bool TakesTap(Vec2 /*position*/) const { return clicked.Count() > 0; }
    virtual void OnTap(Vec2 /*position*/) { clicked.Raise(); }
    /// Returns whether the element takes the drag, which then is no tap.
    virtual bool BeginDrag(const Touch&) { return false; }
    virtual void OnDrag(const Touch&) {}
    virtual void EndDrag() {}
    /// Returns whether the element takes the movement.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }
    /// While it has the panel's focus.
    virtual void OnKeystroke(const Keystroke&) {}

    /// Moves the children up and to the left, without a layout.
    Vec2 scrollOffset;

private:
    friend class FlexLayout;
    friend class Panel;
    friend struct Placement;

    /// What the layout remembers until something in the element changes.
    struct Measured {
        std::optional<float> width;
        std::optional<float> height;
        float heightIsForWidth = 0;
        std::optional<Vec2> arrangedFor;
    };

    void InsertPart(std::size_t index, std::shared_ptr<Element> part);
    void SetPanel(Panel* newPanel);
    void InvalidateStyle();
    void RunDueJobs();
    void ForEachMatch(std::string_view itsName, std::string_view itsClass,
                      FunctionRef<void(const std::shared_ptr<Element>&)> visit) const;

    Element* parent = nullptr;
    Element* container = this;
    Panel* panel = nullptr;
    std::vector<std::shared_ptr<Element>> parts;
    std::vector<std::string> classes;
    std::vector<std::unique_ptr<Job>> jobs;
    Style inlineStyle;
    Style style;
    Rect frame;
    Measured measured;
    bool enabled = true;
    bool needsStyle = true;
    bool partNeedsStyle = false;
};

}  // namespace sw::Doc

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/ui_surface.h"
#include "engine/ui/document/element.h"

namespace sw::Doc {

class PanelSettings;
class StyleSheet;
struct Placement;

/// One tree on the screen: it styles, lays out and paints it, and hands it the input. It follows one finger at a time.
/// While it calls out it holds itself and the element it calls, so a handler may close it.
class Panel : public Tracked, public UiSurface, public std::enable_shared_from_this<Panel> {
public:
    /// The sheets apply after the theme.
    Panel(std::shared_ptr<Element> itsRoot, const std::vector<std::shared_ptr<StyleSheet>>& itsSheets);
    ~Panel() override { Close(); }

    /// Detaches the tree and leaves the screen.
    void Close();
    const std::shared_ptr<Element>& Root() const { return root; }
    /// Screen pixels to one of the panel's.
    float Scale() const;
    void RunJobs();

    /// Null stands for the defaults.
    std::shared_ptr<const PanelSettings> settings;

    // For the elements.
    /// Fills the screen; what is added to it lies over the root.
    Element& Top() const { return *top; }
    void Enlist(Element& withJobs);
    void Forget(const Element& leaving);
    /// Resolves the styles that are out of date, in `element` and below it.
    void Restyle(Element& element, bool isForced = false);
    /// The element gets the keyboard and the state ":focus". Null takes them away.
    void Focus(Element* element);

    int SortingOrder() const override;
    bool HitTest(Vec2 position) override { return Pick(position) != nullptr; }
    void OnPointerDown(const Touch& touch) override;
    void OnPointerMove(const Touch& touch) override;
    void OnPointerUp(const Touch& touch) override;
    void OnWheel(Vec2 position, Vec2 notches) override;
    void OnKeystroke(const Keystroke& keystroke) override;
    void OnKeyboardLost() override { Focus(nullptr); }
    void Layout() override;
    void Paint(Painter& painter) override;
    void ListItems(std::vector<ScreenItem>& items) override;

private:
    struct Press {
        int fingerId = 0;
        Ref<Element> picked;
        /// Who gets the tap; absent once the press is a drag.
        Ref<Element> tapped;
        Ref<Element> dragged;
    };

    static bool IsShown(const Element& element);
    static bool IsShownInTree(const Element& element);
    static Element* PickIn(Element& element, const Placement& placement, Vec2 position);
    static Element* TapTarget(Element* picked, Vec2 position);
    static void PaintTree(Painter& painter, Element& element, const Placement& placement);

    void Arrange();
    void ForEachEnlisted(FunctionRef<void(Element&)> visit);
    Element* Pick(Vec2 position) const;
    /// Null unless the element is still in this panel and can be operated.
    std::shared_ptr<Element> Hold(const Ref<Element>& element) const;
    void OfferDrag(const Touch& touch);
    void ListTree(std::vector<ScreenItem>& items, const Element& element, const Placement& placement) const;

    std::shared_ptr<Element> top;
    std::shared_ptr<Element> root;
    std::vector<std::shared_ptr<StyleSheet>> sheets;
    /// The attached elements that have jobs. One that leaves becomes null, so a walk by index survives it.
    std::vector<Element*> enlisted;
    std::optional<Press> press;
    Ref<Element> focus;
};

}  // namespace sw::Doc

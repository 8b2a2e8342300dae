#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/document/scroll_view.h"

namespace sw::Doc {

/// A list of any length that keeps elements only for the rows in view, each as high as its content. It has no height
/// of its own: give it one, or let it grow.
class ListView : public Scrollable {
public:
    struct Source {
        /// Asked in every frame. A new count binds the rows again.
        std::function<int()> count;
        std::function<std::shared_ptr<Element>()> makeItem;
        /// Rows are reused, so it must set all that differs between them.
        std::function<void(Element& row, int index)> bindItem;
    };

    ListView();

    void SetSource(Source newSource);
    /// Binds the rows in view again, at once.
    void RefreshItems();
    /// Takes effect with the next layout. A negative index, or one beyond the end, is the last row.
    void ScrollToItem(int index) { wanted = index; }

private:
    struct Row {
        static constexpr int spare = -1;

        std::shared_ptr<Element> element;
        int index = spare;
        bool isBound = false;
        bool isInView = false;
    };

    void OnLaidOut() override;
    void TakeCount();
    void Bind(Row& row);
    void RevealItem(int index);
    void FillView();
    int ChooseAnchor() const;
    /// Gives the item a row and returns its true height.
    float Realise(int index);
    Row& RowFor(int index);
    void PlaceRows();
    float TopOf(int index) const;
    int Count() const { return static_cast<int>(heights.size()); }

    Source source;
    std::vector<Row> rows;
    /// Of every item: a guess until it has been in view.
    std::vector<float> heights;
    std::optional<int> wanted;
    int firstInView = 0;
    /// The viewport's size and the offset for which the rows are right.
    std::optional<Vec3> filledFor;
};

}  // namespace sw::Doc

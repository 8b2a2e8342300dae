#include "engine/ui/document/list_view.h"

#include <numeric>

#include "base/error.h"
#include "engine/ui/document/flex_layout.h"
#include "engine/ui/document/panel.h"

namespace sw::Doc {
namespace {

constexpr float guessedRowHeight = 20;
/// Keeps the number of rows in view bounded.
constexpr float lowestRow = 1;
/// Measuring rows can move the end of the list, and with it the offset.
constexpr int fillingRounds = 3;

}  // namespace

ListView::ListView() : Scrollable("list-view") {}

void ListView::SetSource(Source newSource) {
    source = std::move(newSource);
    rows.clear();
    Clear();
    filledFor.reset();
}

void ListView::RefreshItems() {
    const auto keptAlive = shared_from_this();
    TakeCount();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].index != Row::spare && rows[i].index < Count()) Bind(rows[i]);
    }
    filledFor.reset();
}

void ListView::TakeCount() {
    const int count = source.count ? std::max(source.count(), 0) : 0;
    if (count == Count()) return;
    heights.resize(count, guessedRowHeight);
    for (Row& row : rows) row.isBound = false;
    filledFor.reset();
}

void ListView::Bind(Row& row) {
    row.isBound = true;
    Guarded([&, element = row.element] { source.bindItem(*element, row.index); }, "UI");
}

void ListView::OnLaidOut() {
    TakeCount();
    if (Viewport().x <= 0 || Viewport().y <= 0) return;
    if (const std::optional<int> index = std::exchange(wanted, std::nullopt); index && Count() > 0) {
        RevealItem(*index < 0 || *index >= Count() ? Count() - 1 : *index);
    }
    for (int round = 0; round < fillingRounds && filledFor != Vec3(Viewport(), Offset().y); ++round) FillView();
    scrollOffset = Offset();
}

void ListView::RevealItem(int index) {
    // Where the item ends up depends on the true heights of those that share the view with it.
    float filled = 0;
    for (int i = index; i >= 0 && filled < Viewport().y; --i) filled += Realise(i);
    SetContentSize({0, TopOf(Count())});
    Reveal(TopOf(index), TopOf(index + 1));
    firstInView = index;
    filledFor.reset();
}

void ListView::FillView() {
    for (Row& row : rows) row.isInView = false;
    const int anchor = ChooseAnchor();
    const float anchorTop = TopOf(anchor);

    float y = anchorTop - Offset().y;
    for (int i = anchor; i < Count() && y < Viewport().y; ++i) y += Realise(i);
    y = anchorTop - Offset().y;
    for (firstInView = anchor; firstInView > 0 && y > 0;) y -= Realise(--firstInView);

    scrollers[1].Shift(TopOf(anchor) - anchorTop);
    filledFor = Vec3(Viewport(), Offset().y);
    SetContentSize({0, TopOf(Count())});
    PlaceRows();
}

/// The row that must not move on the screen when those above it turn out higher or lower than guessed.
int ListView::ChooseAnchor() const {
    if (firstInView < Count()) {
        const float y = TopOf(firstInView) - Offset().y;
        if (y >= 0 && y < Viewport().y) return firstInView;
    }
    int index = 0;
    for (double top = 0; index < Count() - 1 && (top += heights[index]) <= Offset().y;) ++index;
    return index;
}

float ListView::Realise(int index) {
    Row& row = RowFor(index);
    const std::shared_ptr<Element> element = row.element;
    row.isInView = true;
    if (!row.isBound) Bind(row);
    if (GetPanel()) GetPanel()->Restyle(*element);
    return heights.at(index) = std::max(FlexLayout::OuterHeight(*element, Viewport().x), lowestRow);
}

ListView::Row& ListView::RowFor(int index) {
    auto row = std::ranges::find(rows, index, &Row::index);
    if (row != rows.end()) return *row;
    row = std::ranges::find(rows, Row::spare, &Row::index);
    if (row == rows.end()) {
        const std::shared_ptr<Element> element = source.makeItem();
        Add(element);
        element->EditStyle().position = Position::Absolute;
        row = rows.insert(rows.end(), {element});
    }
    row->index = index;
    row->isBound = false;
    row->element->SetDisplayed(true);
    return *row;
}

void ListView::PlaceRows() {
    std::ranges::sort(rows, {}, &Row::index);
    const Sides<float>& padding = ResolvedStyle().padding;
    int index = 0;
    double top = padding.top;
    for (Row& row : rows) {
        row.element->SetDisplayed(row.isInView);
        if (!row.isInView) {
            row.index = Row::spare;
            continue;
        }
        while (index < row.index) top += heights[index++];
        const Length at = static_cast<float>(top);
        if (*row.element->InlineStyle().top == at) continue;
        Style& look = row.element->EditStyle();
        look.top = at;
        look.left = *padding.left;
        look.right = *padding.right;
    }
    SortChildren([](const Element& row) { return row.InlineStyle().top->value; });
}

float ListView::TopOf(int index) const {
    return static_cast<float>(std::accumulate(heights.begin(), heights.begin() + index, 0.0));
}

}  // namespace sw::Doc

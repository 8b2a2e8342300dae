/*
 * Picks one item from a list of screen items by name or text, and writes such a list out as lines.
 * Both searches share `FindBest` and differ only in how they grade a match.
 */
#include "engine/input/screen_items.h"

#include <tuple>

#include "base/function_ref.h"

namespace sw {
namespace {

// The order matters: `FindBest` compares these values, and a later one wins.
enum class Match { None, Part, Whole };

std::optional<ScreenItem> FindBest(std::span<const ScreenItem> items, FunctionRef<Match(const ScreenItem&)> match) {
    // Compared from left to right. For "Play", an uncovered "Play" beats a tappable "Play again",
    // which in turn beats a covered "Play". On a tie, the `>=` below lets the later item win.
    const auto rank = [&](const ScreenItem& item) { return std::tuple(!item.covered, match(item), item.tappable); };
    const ScreenItem* best = nullptr;
    for (const ScreenItem& item : items) {
        if (match(item) != Match::None && (!best || rank(item) >= rank(*best))) best = &item;
    }
    return best ? std::optional(*best) : std::nullopt;
}

/// A control is listed with its label's text, and its parts follow it.
bool IsToldBy(const ScreenItem& part, const ScreenItem& control) {
    // Only the centre has to lie inside, so a part may stick out of its control.
    return control.rect.Contains(part.rect.Center()) && part.tappable == control.tappable &&
           (part.text.empty() || part.text == control.text);
}

}  // namespace

std::optional<ScreenItem> FindItemNamed(std::span<const ScreenItem> items, std::string_view name) {
    return FindBest(items, [&](const ScreenItem& item) { return item.name == name ? Match::Whole : Match::None; });
}

std::optional<ScreenItem> FindItemShowing(std::span<const ScreenItem> items, std::string_view text) {
    return FindBest(items, [&](const ScreenItem& item) {
        // Each string contains the empty one, so an empty search would match everything.
        if (text.empty() || !item.text.contains(text)) return Match::None;
        return item.text == text ? Match::Whole : Match::Part;
    });
}

std::string DescribeItems(std::span<const ScreenItem> items) {
    std::string lines;
    const ScreenItem* previous = nullptr;
    const ScreenItem* control = nullptr;
    for (const ScreenItem& item : items) {
        if (item.covered || (item.text.empty() && !item.tappable)) continue;
        if ((control && IsToldBy(item, *control)) || (previous && IsToldBy(item, *previous))) continue;
        previous = &item;
        // A tappable item inside the current control gets its line but does not replace it, so
        // parts that follow are still checked against the outer control.
        if (item.tappable && !(control && control->rect.Contains(item.rect.Center()))) control = &item;
        lines += item.name;
        if (!item.text.empty()) lines += " \"" + item.text + '"';
        lines += item.tappable ? " [tap]\n" : "\n";
    }
    return lines;
}

}  // namespace sw

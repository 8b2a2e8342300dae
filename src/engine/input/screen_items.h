#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/ui_surface.h"

// Finding things among `UiRouter::ListItems()`, for tests and scripted play. Of several matches, one that can be
// tapped wins over one that is merely uncovered, and that over one that is covered; then the one on top.
namespace sw {

std::optional<ScreenItem> FindItemNamed(std::span<const ScreenItem> items, std::string_view name);
/// A text that only contains `text` matches too, but loses to an equal one unless that is covered.
std::optional<ScreenItem> FindItemShowing(std::span<const ScreenItem> items, std::string_view text);

/// A line for each text and control that is not covered: `Name "text" [tap]`.
std::string DescribeItems(std::span<const ScreenItem> items);

}  // namespace sw

#pragma once

#include <span>
#include <string_view>

// What the phone's back key, and Escape on a desktop, do: one step back a press, from what lies on top (a dialog, an
// outside page, an ad or a window) towards the game, and on the bare game nothing.
namespace sw::BackKey {

/// The controls that close what they are part of, from what lies on top to what lies below.
std::span<const std::string_view> Ways();
/// Taps the first of `Ways` that can be tapped, through the input path; false when there is none.
bool Step();
/// From now on, each press of the key is a `Step`, unless the tester panel or a text field has the key.
void Install();

}  // namespace sw::BackKey

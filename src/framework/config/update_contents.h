#pragma once

#include "base/type.h"
#include "framework/config/property_tree.h"

namespace sw::Halvex {

/// Applies a patch to an object in place, and tells each changed object that wants to know. Lists never shrink and
/// maps lose no entry. What does not fit is logged and skipped.
void UpdateContents(const Instance& target, const PropertyTree::Tree& patch);

}  // namespace sw::Halvex

#pragma once

#include <memory>

#include "framework/tester/element_factory.h"

namespace sw::test {

/// Loads a scene with one open foldout, for a section's `FillContent` without the tester panel; operate it with
/// support/engine/ui.h. Values and statuses read "label: value". It stores no preferences, and makes neither progress
/// bars nor logs.
std::unique_ptr<Halvex::IElementFactory> ShowSection();

}  // namespace sw::test

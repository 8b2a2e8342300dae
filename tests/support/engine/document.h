#pragma once

#include <string_view>

#include "engine/ui/document/document.h"
#include "engine/ui/document/element.h"

namespace sw::test {

/// Shows a document with these elements and style rules on a screen of 360 x 640 panel pixels, and runs one frame.
/// Once for each test.
Doc::Document& ShowDocument(std::string_view elements = {}, std::string_view rules = {});

}  // namespace sw::test

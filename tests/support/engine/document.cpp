/*
 * Shows a UI document by writing its style sheet and layout as assets, then loading a scene that
 * refers to them by name, which is why the assets come first.
 */
#include "support/engine/document.h"

#include <fmt/core.h>

#include "support/engine_run.h"

namespace sw::test {

Doc::Document& ShowDocument(std::string_view elements, std::string_view rules) {
    WriteAsset("test_sheet.xml", fmt::format("<StyleSheet>{}</StyleSheet>", rules));
    WriteAsset("test_layout.xml", fmt::format(R"(<Document styleSheets="test_sheet">{}</Document>)", elements));
    LoadScene(R"(<Object name="Document">
                   <Document layout="test_layout"><panelSettings referenceDpi="160"/></Document>
                 </Object>)");
    Frames();
    return Find<Doc::Document>("Document");
}

}  // namespace sw::test

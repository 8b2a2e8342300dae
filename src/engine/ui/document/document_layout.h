#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/xml.h"

namespace sw::Doc {

class Element;
class StyleSheet;

/// A `<Document>` resource: the description of a tree, and the style sheets for it.
class DocumentLayout : public Asset {
public:
    /// Throws `XmlError` for anything that `Build` could not make.
    explicit DocumentLayout(XmlNode itsRoot);

    std::shared_ptr<Element> Build() const;
    const std::vector<std::shared_ptr<StyleSheet>>& StyleSheets() const { return styleSheets; }

private:
    XmlNode root;
    std::vector<std::shared_ptr<StyleSheet>> styleSheets;
};

}  // namespace sw::Doc

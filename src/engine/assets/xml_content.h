#pragma once

namespace sw {

struct XmlNode;

/// For a class that reads its whole element itself, in place of having its fields filled. It must name this
/// interface as a base in its `Describe`.
class XmlContent {
public:
    virtual ~XmlContent() = default;
    /// Throws `XmlError`.
    virtual void Read(const XmlNode& node) = 0;
};

}  // namespace sw

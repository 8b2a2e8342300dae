#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace sw {

/// A `FormatError` that already says where.
struct XmlError : FormatError {
    using FormatError::FormatError;
};

/// Where something stands in a resource.
struct XmlPlace {
    /// Throws `XmlError`: "file.xml:line: message".
    [[noreturn]] void Fail(std::string_view message) const;

    /// Runs `action` and puts this place in front of what it throws.
    template <class Action>
    decltype(auto) Locate(Action action, const std::string& subject = {}) const {
        try {
            return action();
        } catch (const XmlError&) {
            throw;
        } catch (const std::exception& error) {
            Fail(subject.empty() ? error.what() : subject + ": " + error.what());
        }
    }

    /// The resource's name.
    const std::string& File() const { return *file; }

    /// Shared by all the places of a resource and kept for the run, since a place may outlive the file's caches (an
    /// animation track keeps its own). Set by `ReadXml`.
    const std::string* file = &noFile;
    int line = 0;

    static const std::string noFile;
};

struct XmlAttribute : XmlPlace {
    std::string name;
    std::string value;
};

/// An element of a resource. Attributes have their own place, since a style or an override may have brought them.
struct XmlNode : XmlPlace {
    /// Null when the attribute is absent.
    const std::string* Find(std::string_view attribute) const;
    /// Fails when it is absent.
    const std::string& Get(std::string_view attribute) const;
    /// Replaces an attribute of the same name where it stands.
    void Set(const XmlAttribute& attribute);
    void Remove(std::string_view attribute);
    /// Fails at the first attribute that is not one of these.
    void AllowOnly(std::initializer_list<std::string_view> known) const;

    std::string name;
    std::string text;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlNode> children;
};

/// The file as it is written. Read once, and kept: templates and includes are read again at every use.
const XmlNode& ReadXml(const std::string& resource);
/// The file with constants, styles, repeats, includes and templates worked in (docs/scene-format.md). Kept only as long
/// as someone holds it, so that a build and the lookups of assets inside it share one; expanding again gives the same.
std::shared_ptr<const XmlNode> LoadXml(const std::string& resource);

}  // namespace sw

#pragma once

#include <memory>
#include <string>

#include "base/url.h"
#include "framework/config/property_tree.h"

namespace sw::Halvex {

struct AppLink {
    /// Throws `FormatError` for a text that is no absolute address.
    explicit AppLink(const std::string& link);
    AppLink(const Url& url, std::string link);

    std::string domain;
    /// The link as it was received.
    std::string fullPath;
    /// With its "?", or empty.
    std::string rawQuery;
    /// The first, decoded value of each parameter.
    std::shared_ptr<PropertyTree> parsedQuery = std::make_shared<PropertyTree>();
};

using IAppLink = const AppLink;

/// A push notification as the plug-ins service hands it over.
struct Push {
    std::string text;
    std::string additionalData;
    std::string when;
    std::string type;
};

}  // namespace sw::Halvex

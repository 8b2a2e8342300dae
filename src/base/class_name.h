#pragma once

#include <string>
#include <typeinfo>

namespace sw {

/// With its namespaces, joined by dots and without the outermost `sw`: "Halvex.Advertisements.BannerController".
std::string FullClassName(const std::type_info& type);
/// Without namespaces and template arguments: "BannerController".
std::string ClassName(const std::type_info& type);

}  // namespace sw

#pragma once

#include <string>

namespace sw::Halvex {

struct CultureInfo {
    /// "de-AT", or "de" alone.
    std::string name;
    /// In lower case.
    std::string twoLetterIsoLanguageName;
};

struct RegionInfo {
    /// In upper case; empty when nobody knows it.
    std::string twoLetterIsoRegionName;
};

/// The device's language and region.
class SystemLocaleProvider {
public:
    /// Call it once, before the first scene loads.
    static void Initialize();

    static inline CultureInfo cultureInfo;
    static inline RegionInfo regionInfo;
};

}  // namespace sw::Halvex

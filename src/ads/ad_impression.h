/*
 * Describes one paid ad impression as plain data, with a constructor in the derived type that
 * fills the base.
 */
#pragma once

#include <string>

namespace sw::Halvex::Advertisements {

/// One paid impression.
struct IAdImpressionInfo {
    std::string mediation;
    std::string adNetwork;
    std::string adFormat;
    std::string adUnitId;
    std::string placement;
    /// In US dollars.
    double revenue = 0;
};

struct AdImpressionInfo : IAdImpressionInfo {
    // The parameters are not in the order of the fields: placement and revenue come before the
    // network. Most are strings, so two swapped arguments still compile. The designated
    // initializers need the base to stay an aggregate.
    AdImpressionInfo(std::string itsMediation, std::string itsPlacement, double itsRevenue, std::string itsAdNetwork,
                     std::string itsAdFormat, std::string itsAdUnitId)
        : IAdImpressionInfo{.mediation = std::move(itsMediation),
                            .adNetwork = std::move(itsAdNetwork),
                            .adFormat = std::move(itsAdFormat),
                            .adUnitId = std::move(itsAdUnitId),
                            .placement = std::move(itsPlacement),
                            .revenue = itsRevenue} {}
};

}  // namespace sw::Halvex::Advertisements

/*
 * Holds the data that says where a click on a promoted app leads, with one struct for each kind of
 * destination and CrossPromoClickTarget gathering them by store. The structs carry no behaviour
 * beyond describing their fields.
 */
#pragma once

#include <optional>
#include <string>

#include "base/type_builder.h"

namespace sw::Halvex::CrossPromo {

// A new object has empty strings and false flags. Whether the destination was given at all is told
// by the optional that holds it, not by these values.
struct CrossPromoAppStoreClickTarget {
    static void Describe(TypeBuilder<CrossPromoAppStoreClickTarget>& type);

    std::string url;
    bool useDefaultPage = false;
    std::string appleId;
    std::string productPageId;
    bool ignoreWhitelist = false;
};

struct CrossPromoWebTarget {
    static void Describe(TypeBuilder<CrossPromoWebTarget>& type);

    std::string url;
    bool ignoreWhitelist = false;
};

// Serves Google Play, Amazon and Samsung alike. Nothing in it names the store; that follows from
// the member that holds it.
struct CrossPromoAndroidTarget {
    static void Describe(TypeBuilder<CrossPromoAndroidTarget>& type);

    std::string url;
    bool useDefaultPage = false;
    std::string bundleId;
    std::string utmSource;
    bool ignoreWhitelist = false;
};

/// Where a click on a promoted app may lead, per store. Each member is absent when the server leaves it out.
struct CrossPromoClickTarget {
    using CrossPromoAppStoreClickTarget = CrossPromo::CrossPromoAppStoreClickTarget;
    using CrossPromoWebTarget = CrossPromo::CrossPromoWebTarget;
    using CrossPromoAndroidTarget = CrossPromo::CrossPromoAndroidTarget;

    static void Describe(TypeBuilder<CrossPromoClickTarget>& type);

    std::optional<CrossPromoAppStoreClickTarget> appStore;
    std::optional<CrossPromoWebTarget> web;
    std::optional<CrossPromoAndroidTarget> googlePlay;
    std::optional<CrossPromoAndroidTarget> amazonStore;
    std::optional<CrossPromoAndroidTarget> samsungStore;
};

}  // namespace sw::Halvex::CrossPromo

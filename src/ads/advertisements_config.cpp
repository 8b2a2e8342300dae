/*
 * Keeps the ad unit entries in step with the registered kinds of ad and finds the selector class
 * that an entry names. `InitializeTypes` changes the entries in place, and the getters only read
 * them. Entries are matched by the short name of the result interface, so two interfaces that
 * differ only in namespace would share one.
 */
#include "ads/advertisements_config.h"

#include <algorithm>

#include "ads/advertisements_service.h"
#include "framework/logging/log.h"
#include "framework/utility/reflection_utility.h"

namespace sw::Halvex::Advertisements {
namespace {

constexpr std::pair<std::string_view, std::string_view> renamedSelectors[] = {
    {"Halvex.Advertisements.FirstReadySelector`1", defaultFallbackSelector},
    {"Halvex.Advertisements.CrossPromoFirst`1", "Halvex.Advertisements.Selectors.CrossPromoFirstSelector`1"},
    {"Halvex.Advertisements.CrossPromoLast`1", "Halvex.Advertisements.Selectors.CrossPromoLastSelector`1"},
};

// Gives a pointer into `entries`, or null. It is valid only until the vector grows, and with
// duplicate entries the first one wins.
auto* FindEntry(auto& entries, const Type& resultKind) {
    const auto found =
        std::ranges::find(entries, resultKind.Name(), &AdvertisementsAdUnitConfiguration::adUnitResultType);
    return found == entries.end() ? nullptr : &*found;
}

// The default selector is used only if its class is registered; without it, new entries start with
// the first-ready one. The two kinds named here get the first-ready one in either case.
const char* DefaultSelectorFor(const Type& resultKind) {
    const bool hasNoMediation =
        resultKind.Name() == "IMoreGamesAdResult" || resultKind.Name() == "IEmbeddedSquareAdResult";
    if (hasNoMediation || !AdvertisementsConfigNode::FindType(defaultSelector)) return defaultFallbackSelector;
    return defaultSelector;
}

}  // namespace

void AdvertisementsAdUnitConfiguration::Describe(TypeBuilder<AdvertisementsAdUnitConfiguration>& type) {
    using Self = AdvertisementsAdUnitConfiguration;
    type.Field("adUnitName", &Self::adUnitName);
    type.Field("adUnitResultType", &Self::adUnitResultType);
    type.Field("selectorType", &Self::selectorType);
    type.Field("autoPrepare", &Self::autoPrepare);
    type.Field("autoPrepareOnFinished", &Self::autoPrepareOnFinished);
    type.Field("autoRetryOnPrepareFailed", &Self::autoRetryOnPrepareFailed);
}

void AdvertisementsConfigNode::Describe(TypeBuilder<AdvertisementsConfigNode>& type) {
    using Self = AdvertisementsConfigNode;
    type.Base<ConfigNode>();
    type.Field("adUnitConfigs", &Self::adUnitConfigs);
    type.Field("bannerRefreshTimeMs", &Self::bannerRefreshTimeMs);
    type.Field("timeoutPrepareAfterMs", &Self::timeoutPrepareAfterMs);
    type.Field("useDummyProvidersOnDevice", &Self::useDummyProvidersOnDevice);
    type.Field("destroyBannersOnFocusLost", &Self::destroyBannersOnFocusLost);
    type.Field("debugProviderStateChanges", &Self::debugProviderStateChanges);
}

// Can run many times: a kind that has an entry gets no second one, and its other settings stay as
// they are. Entries of kinds without a controller are neither changed nor removed.
void AdvertisementsConfigNode::InitializeTypes() {
    for (const Type* kind : AdvertisementsService::GetAdResultTypes()) {
        if (auto* entry = FindEntry(adUnitConfigs, *kind)) {
            for (const auto& [former, current] : renamedSelectors) {
                // The whole name must match, so "Halvex.Advertisements.CrossPromoLast`1" becomes
                // "Halvex.Advertisements.Selectors.CrossPromoLastSelector`1", while a custom name
                // is kept. No current name is also a former one, so a second run changes nothing.
                if (entry->selectorType == former) entry->selectorType = current;
            }
        } else {
            // The members not named here keep their initializers, so a new entry has all three
            // automatic flags on.
            adUnitConfigs.push_back({.adUnitName = AdUnitNameOf(*kind),
                                     .adUnitResultType = kind->Name(),
                                     .selectorType = DefaultSelectorFor(*kind)});
        }
    }
}

// The result is a copy, and changing it does not change the node. For a kind without an entry,
// `adUnitName` and `adUnitResultType` are empty.
AdvertisementsAdUnitConfiguration AdvertisementsConfigNode::GetConfigForAdUnit(const Type& resultKind) const {
    if (const auto* entry = FindEntry(adUnitConfigs, resultKind)) return *entry;
    Log::InfoFormat("[AdvertisementsConfigNode] No config found for {0}, default will be used.", resultKind.Name());
    return {};
}

const Type* AdvertisementsConfigNode::GetSelectorTypeForAdUnit(const Type& resultKind) const {
    const auto* entry = FindEntry(adUnitConfigs, resultKind);
    if (!entry || entry->selectorType.empty()) {
        throw Error(Format("{0}{1} in {2}", entry ? "No selector type set for type " : "No config found for type ",
                           resultKind.FullName(), Key()));
    }
    if (const Type* selector = FindType(entry->selectorType)) return selector;
    Log::ErrorFormat("[Advertisements:{0}] Could not find selector type {1}, returning default {2}",
                     "GetSelectorTypeForAdUnit", entry->selectorType, defaultFallbackSelector);
    // This lookup can fail too, so callers must be ready for null.
    return FindType(defaultFallbackSelector);
}

const Type* AdvertisementsConfigNode::FindType(std::string_view typeName) {
    return ReflectionUtility::GetType(typeName);
}

}  // namespace sw::Halvex::Advertisements

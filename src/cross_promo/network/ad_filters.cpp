/*
 * Decides whether a promoted app is absent from the device. HasLaunchIntent asks Android's package
 * manager, and both filters build their answer on it. AdFilterAndroid also consults a set of
 * records gathered by AddToFilter and logs the result, while LocalAdFilter keeps no such set and
 * refuses additions. In both, an exception during the check ends in true, the same answer as for
 * an app that is not installed.
 */
#include "cross_promo/network/ad_filters.h"

#include "framework/json/json.h"
#include "framework/logging/log.h"
#include "framework/utility/exceptions.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex::CrossPromo {

void AdFilterArgs::Describe(TypeBuilder<AdFilterArgs>& type) {
    type.Field("bundleId", &AdFilterArgs::bundleId);
    type.Field("numericId", &AdFilterArgs::numericId);
    type.Field("advertisingIdentifier", &AdFilterArgs::advertisingIdentifier);
    type.Field("idfv", &AdFilterArgs::idfv);
    type.Field("name", &AdFilterArgs::name);
}

// Takes in just the two fields that operator== compares, so equal records get equal hashes, as the
// unordered set requires; a field added here must be added there too. The product is taken in
// unsigned arithmetic, where overflow wraps around instead of being undefined.
std::int32_t AdFilterArgs::HashCode() const {
    const auto hash = [](const std::string& text) {
        return static_cast<std::uint32_t>(std::hash<std::string>()(text));
    };
    return static_cast<std::int32_t>(hash(bundleId) * hash(numericId) * 19343U);
}

bool HasLaunchIntent(const std::string& packageName) {
    const Platform::PluginObject packageManager =
        Platform::CurrentActivity().Call<Platform::PluginObject>("getPackageManager");
    // Android has no launch intent for an installed package without a launchable activity, so such
    // a package counts as not installed here.
    return static_cast<bool>(packageManager.Call<Platform::PluginObject>("getLaunchIntentForPackage", packageName));
}

namespace Android {

void AdFilterAndroid::Describe(TypeBuilder<AdFilterAndroid>& type) {
    type.Base<IAdFilter>();
}

bool AdFilterAndroid::IsTargetAppNotInstalled(const IAdFilterArgs& args) {
    try {
        const bool isInstalled = HasLaunchIntent(args.BundleId());
        const auto* record = dynamic_cast<const AdFilterArgs*>(&args);
        Log::InfoFormat("AdFilter {0} isInstalled={1}",
                        record ? Serialization::Json::SerializeToString(*record) : args.BundleId(), isInstalled);
        if (isInstalled) return false;
        return !(record && additionalFilter.contains(*record));
    } catch (const std::exception& error) {
        Log::WarningFormat("Caught exception in {0} while attempting to check if an app is installed! Exception {1}",
                           "AdFilterAndroid", error.what());
        return true;
    }
}

void AdFilterAndroid::AddToFilter(const IAdFilterArgs& args) {
    AdFilterArgs record;
    record.bundleId = args.BundleId();
    record.numericId = args.NumericId();
    // When the argument is a full record, it replaces the two ids copied above, which keeps its
    // name and identifiers too. Inserting a record equal to a stored one leaves the stored one in
    // place.
    if (const auto* full = dynamic_cast<const AdFilterArgs*>(&args)) record = *full;
    additionalFilter.insert(std::move(record));
}

}  // namespace Android

void LocalAdFilter::Describe(TypeBuilder<LocalAdFilter>&) {}

bool LocalAdFilter::IsTargetAppNotInstalled(const AdFilterArgs& args) {
    try {
        return !HasLaunchIntent(args.bundleId);
    } catch (const std::exception& error) {
        // A broken check must never hide ads.
        Log::InfoFormat("[CP] The installed-app check failed: {0}", error.what());
        return true;
    }
}

void LocalAdFilter::AddToFilter(const AdFilterArgs&) {
    throw NotSupportedError("LocalAdFilter.AddToFilter is not implemented.");
}

}  // namespace sw::Halvex::CrossPromo

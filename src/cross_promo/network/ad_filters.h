#pragma once

#include <string>
#include <unordered_set>

#include "cross_promo/contract/interfaces.h"

namespace sw::Halvex::CrossPromo {

/// Two are equal when their `bundleId` and `numericId` are.
class AdFilterArgs final : public IAdFilterArgs {
public:
    static void Describe(TypeBuilder<AdFilterArgs>& type);

    std::string BundleId() const override { return bundleId; }
    std::string NumericId() const override { return numericId; }
    bool operator==(const AdFilterArgs& other) const {
        return bundleId == other.bundleId && numericId == other.numericId;
    }
    std::int32_t HashCode() const;

    std::string bundleId;
    std::string numericId;
    /// Not read by the filters.
    std::string advertisingIdentifier;
    std::string idfv;
    std::string name;
};

struct AdFilterArgsHash {
    std::size_t operator()(const AdFilterArgs& args) const { return static_cast<std::size_t>(args.HashCode()); }
};

namespace Android {

/// Asks the package manager whether the promoted app can be launched. A failed check counts as not installed.
class AdFilterAndroid final : public IAdFilter {
public:
    static void Describe(TypeBuilder<AdFilterAndroid>& type);

    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const IAdFilterArgs&) override { return false; }
    std::string GetIosSchema(const IAdFilterArgs&) override { return {}; }
    /// Not installed, and not added to the filter.
    bool IsTargetAppNotInstalled(const IAdFilterArgs& args) override;
    void AddToFilter(const IAdFilterArgs& args) override;

    /// Marks apps as filtered even when they are not installed.
    const std::unordered_set<AdFilterArgs, AdFilterArgsHash>& AdditionalFilter() const { return additionalFilter; }

private:
    std::unordered_set<AdFilterArgs, AdFilterArgsHash> additionalFilter;
};

}  // namespace Android

/// The installed-app check alone, silent. Nothing creates it.
class LocalAdFilter {
public:
    static void Describe(TypeBuilder<LocalAdFilter>& type);

    void Initialize() {}
    void Deinitialize() {}
    bool CanShowAd(const AdFilterArgs& args) { return IsTargetAppNotInstalled(args); }
    std::string GetIosSchema(const AdFilterArgs& args) { return "NewPluginManager" + args.numericId; }
    bool IsTargetAppNotInstalled(const AdFilterArgs& args);
    /// Throws `NotSupportedError`.
    void AddToFilter(const AdFilterArgs& args);
};

/// Whether the package manager has a launch intent for the package. Throws `PluginError` without a bridge.
bool HasLaunchIntent(const std::string& packageName);

}  // namespace sw::Halvex::CrossPromo

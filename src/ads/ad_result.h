#pragma once

#include <memory>
#include <string>

#include "base/type.h"

// A kind of ad is named by its result interface, as in `TypeOf<IRewardedAdResult>()`.
namespace sw::Halvex::Advertisements {

/// The mark on a result interface whose text is the ad unit's display name.
inline constexpr const char* adUnitNameMark = "AdUnitName";
/// The kind's `adUnitNameMark`, or else its own name.
std::string AdUnitNameOf(const Type& resultKind);

/// The outcome of one show. The provider fills it in, and all who hear of the show share it.
class IAdResult {
public:
    virtual ~IAdResult() = default;
    virtual std::string ToString() const = 0;

    /// The ad was displayed.
    bool wasSuccess = false;
    std::string errorDescription;
    std::string placement;
    bool wasClicked = false;
    /// The class of the provider that served the show, if any did.
    const Type* providerType = nullptr;
};
using AdResultPtr = std::shared_ptr<IAdResult>;

class IInterstitialAdResult : public virtual IAdResult {
public:
    static void Describe(TypeBuilder<IInterstitialAdResult>& type);
};

class IRewardedAdResult : public virtual IAdResult {
public:
    static void Describe(TypeBuilder<IRewardedAdResult>& type);

    bool wasRewarded = false;
};

class IBannerAdResult : public virtual IAdResult {
public:
    static void Describe(TypeBuilder<IBannerAdResult>& type);
};

class IAppOpenAdResult : public virtual IAdResult {
public:
    static void Describe(TypeBuilder<IAppOpenAdResult>& type);
};

class AdResultBase : public virtual IAdResult {
public:
    explicit AdResultBase(std::string itsPlacement) { placement = std::move(itsPlacement); }
    std::string ToString() const override;
};

class InterstitialAdResult final : public AdResultBase, public IInterstitialAdResult {
public:
    using AdResultBase::AdResultBase;
};

class RewardedAdResult final : public AdResultBase, public IRewardedAdResult {
public:
    using AdResultBase::AdResultBase;
    std::string ToString() const override;
};

class BannerAdResult final : public AdResultBase, public IBannerAdResult {
public:
    using AdResultBase::AdResultBase;
};

class AppOpenAdResult final : public AdResultBase, public IAppOpenAdResult {
public:
    using AdResultBase::AdResultBase;
};

}  // namespace sw::Halvex::Advertisements

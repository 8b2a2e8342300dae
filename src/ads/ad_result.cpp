/*
 * Ties the result interfaces to their ad unit names and turns a result into one line of text. The
 * `Describe` methods set the mark that `AdUnitNameOf` later reads, so a kind registered without it
 * goes by its type name.
 */
#include "ads/ad_result.h"

#include "base/class_name.h"
#include "base/format.h"
#include "base/type_builder.h"

namespace sw::Halvex::Advertisements {
namespace {

std::string ProviderName(const IAdResult& result) {
    return result.providerType ? result.providerType->Name() : "null";
}

}  // namespace

std::string AdUnitNameOf(const Type& resultKind) {
    const std::string* adUnitName = resultKind.FindMark(adUnitNameMark);
    return adUnitName ? *adUnitName : resultKind.Name();
}

void IInterstitialAdResult::Describe(TypeBuilder<IInterstitialAdResult>& type) {
    type.Base<IAdResult>().Mark(adUnitNameMark, "Interstitial");
}

void IRewardedAdResult::Describe(TypeBuilder<IRewardedAdResult>& type) {
    type.Base<IAdResult>().Mark(adUnitNameMark, "Rewarded");
}

void IBannerAdResult::Describe(TypeBuilder<IBannerAdResult>& type) {
    type.Base<IAdResult>().Mark(adUnitNameMark, "Banner");
}

void IAppOpenAdResult::Describe(TypeBuilder<IAppOpenAdResult>& type) {
    type.Base<IAdResult>().Mark(adUnitNameMark, "AppOpen");
}

// `typeid(*this)` gives the class of the actual object, so this one body also names the final
// classes that do not override it. The numbers pick arguments by position: the class name is
// argument 0 but is printed second.
std::string AdResultBase::ToString() const {
    return Format("Result: WasSuccess: {1} Type: {0} Provider: {2} {3} ", ClassName(typeid(*this)), wasSuccess,
                  ProviderName(*this), errorDescription.empty() ? "" : "Error: " + errorDescription);
}

// Unlike the base version, this one leaves out `errorDescription`.
std::string RewardedAdResult::ToString() const {
    return Format("Result: WasSuccess: {1} WasRewarded: {2} Type: {0} Provider: {3}  ", ClassName(typeid(*this)),
                  wasSuccess, wasRewarded, ProviderName(*this));
}

}  // namespace sw::Halvex::Advertisements

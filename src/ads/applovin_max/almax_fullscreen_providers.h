/*
 * Declares the three full-screen ad providers, which differ in their result types and in the
 * traits they hand to a common base. AlMaxProvider puts the public provider interface on top of
 * that base and forwards to the protected steps overridden here.
 */
#pragma once

#include "ads/applovin_max/almax_provider_base.h"

namespace sw::Halvex::Advertisements {

class AlMaxFullscreenProviderBase : public AlMaxProviderBase {
public:
    /// What sets one format apart from the others.
    struct Traits;

protected:
    explicit AlMaxFullscreenProviderBase(const Traits& itsTraits);

    // False until the SDK has been initialized, even if an ad unit id is set.
    bool IsAdReady() const override;
    void PrepareInternal() override;
    void ShowInternal() override;
    Platform::MediationAdEvents& Events() const override;
    void BindEvents() override;

private:
    void LogCallback(const char* callback, const std::string& id, const std::string& details) const;

    // A reference, not a copy: the traits must outlive the provider, which the constants with
    // static storage do.
    const Traits& traits;
};

class AlMaxInterstitialProvider final
    : public AlMaxProvider<AlMaxFullscreenProviderBase, IInterstitialAdResult, InterstitialAdResult> {
public:
    static void Describe(TypeBuilder<AlMaxInterstitialProvider>& type);
    AlMaxInterstitialProvider();
};

class AlMaxRewardedProvider final
    : public AlMaxProvider<AlMaxFullscreenProviderBase, IRewardedAdResult, RewardedAdResult> {
public:
    static void Describe(TypeBuilder<AlMaxRewardedProvider>& type);
    AlMaxRewardedProvider();

private:
    // Extends the shared bindings with the reward event, which the other two formats do not use.
    void BindEvents() override;
    void OnRewardReceived(const std::string& id, const Platform::MediationReward& reward, const AdInfo& adInfo);
};

/// No controller of this application creates it.
class AlmaxAppOpenProvider final
    : public AlMaxProvider<AlMaxFullscreenProviderBase, IAppOpenAdResult, AppOpenAdResult> {
public:
    static void Describe(TypeBuilder<AlmaxAppOpenProvider>& type);
    AlmaxAppOpenProvider();

private:
    void PrepareInternal() override;
};

}  // namespace sw::Halvex::Advertisements

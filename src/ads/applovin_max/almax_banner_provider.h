/*
 * Offers the banner as a provider that can also be hidden and destroyed. Its calls and the SDK's
 * events meet in three flags, which outlive a single load.
 */
#pragma once

#include "ads/applovin_max/almax_provider_base.h"

namespace sw::Halvex::Advertisements {

/// The SDK reloads a banner by itself, and a shown one reports `Showing` again each time.
class AlMaxBannerProvider final : public AlMaxProvider<AlMaxProviderBase, IBannerAdResult, BannerAdResult>,
                                  public IHideableAdProvider,
                                  public IDestroyableAdProvider {
public:
    static void Describe(TypeBuilder<AlMaxBannerProvider>& type);
    AlMaxBannerProvider();

    void Hide() override;
    void Destroy() override;

private:
    bool IsAdReady() const override;
    void PrepareInternal() override;
    void ShowInternal() override;
    Platform::MediationAdEvents& Events() const override;
    void BindEvents() override;

    void OnAdLoaded(const std::string& id, const AdInfo& adInfo);
    void OnAdLoadFailed(const std::string& id, const Platform::MediationError& error);
    void OnAdClicked(const std::string& id, const AdInfo& adInfo);

    // Set by a load and cleared only by `Destroy`.
    bool bannerLoaded = false;
    // The caller's latest wish: true after a show, false after a hide.
    bool showAfterLoad = false;
    // A hide that the next load must repeat, unless a show comes first.
    bool hideRequested = false;
};

}  // namespace sw::Halvex::Advertisements

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_provider.h"
#include "ads/state_event_base.h"
#include "base/cancellation.h"
#include "cross_promo/ads_provider/more_games_types.h"
#include "cross_promo/contract/interfaces.h"

// The publisher's own ads as one more ad source of ad mediation.
namespace sw::Halvex::Advertisements::CrossPromoProvider {

/// What the four providers share: it waits for an ad of its unit, shows it, and turns the ad's events into states.
class CrossPromoProviderCore : public StateEventBase, public ICrossPromoProvider {
public:
    static constexpr int retryDelay = 500;

    void AddTrackingParameter(std::string key, std::string value) override;

protected:
    virtual CrossPromo::AdUnit Unit() const = 0;
    virtual AdResultPtr CreateResult(const std::string& placement) const = 0;
    /// Set by the first `Prepare` of its kind; cleared at deinitialization, so that a restarted framework fetches.
    virtual bool& DownloadStarted() const = 0;
    virtual void ShowAd(const std::string& placement);
    virtual void OnHiddenHandler();
    virtual void OnAdShownHandler();

    bool IsAdReady() const;
    void StartPrepare(const std::string& placement);
    const AdResultPtr& Result();
    std::string ClassName() const;

    std::shared_ptr<CrossPromo::IAd> currentAd;
    AdResultPtr currentResult;
    std::optional<std::string> currentPlacement;

private:
    bool GetAndSubscribeAd();
    void Unsubscribe();
    void OnFailedToShowHandler();
    void OnClickedHandler();
    Task<> StartWaitTask();
    Task<> WaitForAdReady();

    OrderedMap<std::string, std::string> trackingParams;
    Task<> waitTask;
    std::optional<CancellationSource> token;
};

/// Gives the core the provider interface of the result kind `T`, whose class is `ResultClass`.
template <class T, class ResultClass, CrossPromo::AdUnit unit>
class CrossPromoProviderBase : public CrossPromoProviderCore, public IAdUnitProvider<T> {
public:
    void Initialize() override {}
    void Deinitialize() override { DownloadStarted() = false; }
    void Prepare(std::string placement) override { StartPrepare(placement); }
    void Show(std::string placement) override { ShowAd(placement); }
    bool IsReady() const override { return IsAdReady(); }
    double ExpectedRevenue() const override { return 0; }
    std::shared_ptr<T> CurrentResult() override { return std::dynamic_pointer_cast<T>(Result()); }

protected:
    CrossPromo::AdUnit Unit() const override { return unit; }
    AdResultPtr CreateResult(const std::string& placement) const override {
        return std::make_shared<ResultClass>(placement);
    }
    bool& DownloadStarted() const override {
        static bool downloadStarted = false;
        return downloadStarted;
    }
};

class CrossPromoInterstitialProvider final
    : public CrossPromoProviderBase<IInterstitialAdResult, InterstitialAdResult, CrossPromo::AdUnit::Interstitial> {
public:
    static void Describe(TypeBuilder<CrossPromoInterstitialProvider>& type);
};

class CrossPromoRewardedProvider final
    : public CrossPromoProviderBase<IRewardedAdResult, RewardedAdResult, CrossPromo::AdUnit::Rewarded> {
public:
    static void Describe(TypeBuilder<CrossPromoRewardedProvider>& type);

private:
    void OnHiddenHandler() override;
};

class CrossPromoBannerProvider final
    : public CrossPromoProviderBase<IBannerAdResult, BannerAdResult, CrossPromo::AdUnit::Banner>,
      public IHideableAdProvider,
      public IDestroyableAdProvider {
public:
    static void Describe(TypeBuilder<CrossPromoBannerProvider>& type);

    void Hide() override;
    void Destroy() override;

private:
    void ShowAd(const std::string& placement) override;
    void OnAdShownHandler() override;

    bool hideRequested = false;
    /// The plug-in has reported the banner of the last show on screen.
    bool bannerReportedShown = false;
    /// The banner of the last show until it is destroyed: the current ad, or one that was hidden since.
    std::shared_ptr<CrossPromo::IAd> shownAd;
};

class CrossPromoMoreGamesProvider final
    : public CrossPromoProviderBase<CrossPromo::AdvertisementsProvider::IMoreGamesAdResult,
                                    CrossPromo::AdvertisementsProvider::MoreGamesResult,
                                    CrossPromo::AdUnit::MoreGames> {
public:
    static void Describe(TypeBuilder<CrossPromoMoreGamesProvider>& type);
};

}  // namespace sw::Halvex::Advertisements::CrossPromoProvider

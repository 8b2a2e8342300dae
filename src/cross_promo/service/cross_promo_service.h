#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/simple_priority_queue.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/service/assets_download_manager.h"
#include "framework/core/service.h"

namespace sw::Halvex::CrossPromo {

class AdData;
class AdFilterArgs;
class AdUnitConfiguration;
class CrossPromoConfigNode;
class DisplayedAdInfo;

/// The core of cross promotion: the unit controllers with their queues, the waterfall source that fills them, the
/// install filter, and the impression and click targets. It starts at once or stays uninitialized, which does not
/// fail the framework's start.
class CrossPromoService final : public ServiceBase {
public:
    static constexpr const char* NoAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static void Describe(TypeBuilder<CrossPromoService>& type);

    CrossPromoService();
    ~CrossPromoService() override;

    void Initialize() override;
    void Deinitialize() override;

    bool IsAdAvailable(AdUnit adUnit);
    /// False for an empty placement. While offline, asks about the "offline" queue.
    bool IsAdAvailable(AdUnit adUnit, const std::string& placement);
    AdPtr GetAd(AdUnit adUnit);
    /// While no network is reachable, from the "offline" queue.
    AdPtr GetAd(AdUnit adUnit, const std::string& placement);
    /// `GetAd` for the unit of `T`'s class, once each.
    template <class T>
    std::vector<std::shared_ptr<T>> GetAdsInBulk(AdUnit adUnit, int count) {
        std::vector<std::shared_ptr<T>> ads(static_cast<std::size_t>(count));
        for (auto& ad : ads) ad = std::dynamic_pointer_cast<T>(GetAd(adUnit));
        return ads;
    }
    /// For the unit of the ad class `T`: `Banner`, `EmbeddedSquare`, `Interstitial`, `Rewarded` or `MoreGames`.
    template <class T>
    bool IsAdAvailable() {
        return IsAdAvailable(UnitOfAdClass(typeid(T)));
    }
    /// False at once for an empty placement.
    template <class T>
    bool IsAdAvailable(const std::string& placement) {
        return !placement.empty() && IsAdAvailable(UnitOfAdClass(typeid(T)), placement);
    }
    /// Null when the ad found is no `T`.
    template <class T>
    std::shared_ptr<T> GetAd() {
        return std::dynamic_pointer_cast<T>(GetAd(UnitOfAdClass(typeid(T))));
    }
    template <class T>
    std::shared_ptr<T> GetAd(const std::string& placement) {
        return std::dynamic_pointer_cast<T>(GetAd(UnitOfAdClass(typeid(T)), placement));
    }
    /// `count` ads, each taken on its own from the unit's default placement.
    template <class T>
    std::vector<std::shared_ptr<T>> GetAdsInBulk(int count) {
        std::vector<std::shared_ptr<T>> ads(static_cast<std::size_t>(std::max(count, 0)));
        for (auto& ad : ads) ad = GetAd<T>();
        return ads;
    }
    /// Throws `ArgumentError` for a class that is no ad of a unit.
    static AdUnit UnitOfAdClass(const std::type_info& adClass);

    bool IsFullscreenAdCurrentlyDisplayed() const;
    /// Once per service object, whoever asks first.
    void PrepareQueues();
    /// The last good id, or the all-zero one.
    Task<std::string> GetAdvertisingId();
    bool IsAppOffline() const;
    Task<std::shared_ptr<SelectorData>> GetPatternSelectorDataAsync(AdUnit adUnit, CancellationToken cancellationToken,
                                                                    std::optional<TimeSpan> timeout = std::nullopt);
    Task<std::shared_ptr<SelectorData>> GetPatternSelectorDataAsync(AdUnit adUnit, std::string queueName,
                                                                    CancellationToken cancellationToken,
                                                                    std::optional<TimeSpan> timeout = std::nullopt);

    bool CanShowAd(const IAdFilterArgs& args);
    /// Ads that ignore the whitelist always pass.
    bool CanShowAd(const AdData& adData);
    /// Tries the click targets, highest priority first, until one handles it.
    Task<bool> ExecuteClickAsync(AdUnit adUnit, AdInfoPtr info);
    /// For one app of a split ad.
    Task<bool> ExecuteClickAsync(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                 std::vector<std::string> eventEndpoints);
    /// Starts the work and returns. Failures are logged.
    void ExecuteImpression(AdUnit adUnit, AdInfoPtr info, bool doAdvanceQueue = true);
    void ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints);
    void ExecuteImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints, bool processUrls);

    /// Throws `ArgumentError` for a value outside `AdUnit`.
    AdUnitControllerPtr GetAdUnitController(AdUnit adUnit) const;
    /// Null while there is no configuration.
    const AdUnitConfiguration* GetAdUnitConfiguration(AdUnit adUnit) const;

    const std::shared_ptr<IWaterfallsSource>& WaterfallsSource() const { return waterfallsSource; }
    const std::string& CachedAdvertisingId() const { return cachedAdvertisingId; }
    void SetCachedAdvertisingId(std::string id) { cachedAdvertisingId = std::move(id); }
    const std::shared_ptr<IAdFilter>& AdFilter() const { return adFilter; }
    AssetsDownloadManager& AssetsDownloadManager() { return *assetsDownloadManager; }
    const std::shared_ptr<CrossPromoConfigNode>& ConfigNode() const { return configNode; }
    const std::vector<std::shared_ptr<IImpressionTarget>>& ImpressionTargets() const { return impressionTargets; }
    std::vector<std::shared_ptr<IClickTarget>> ClickTargets() const { return clickTargets.Items(); }

private:
    static constexpr std::size_t unitCount = 6;

    bool InitializeSteps();
    Task<> RunImpression(AdUnit adUnit, AdInfoPtr info);
    Task<> RunSplitImpression(AdInfoPtr adInfo, std::vector<std::string> impressionEndpoints, bool processUrls);

    std::shared_ptr<CrossPromoConfigNode> configNode;
    std::array<AdUnitControllerPtr, unitCount> controllers;
    std::shared_ptr<IWaterfallsSource> waterfallsSource;
    std::string cachedAdvertisingId = NoAdvertisingId;
    std::vector<std::shared_ptr<IImpressionTarget>> impressionTargets;
    SimplePriorityQueue<std::shared_ptr<IClickTarget>> clickTargets;
    bool areQueuesPrepared = false;
    std::shared_ptr<IAdFilter> adFilter;
    std::unique_ptr<CrossPromo::AssetsDownloadManager> assetsDownloadManager;
};

}  // namespace sw::Halvex::CrossPromo

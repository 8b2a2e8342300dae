#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/ref.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/waterfall/queue_records.h"
#include "framework/privacy/consent.h"

namespace sw::Halvex::CrossPromo::WaterfallSource {

class CrossPromoWaterfallSourceConfigNode;
class MoreGamesWaterfallSource;

/// Fills the unit controllers' queues from the cross-promotion server, once the advertising-id consent allows, and
/// keeps the answer of a cached queue in a file for use without a network.
class CrossPromoWaterfallSource final : public Tracked, public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    static constexpr const char* LogPreamble = "[CPWaterfallSource]";
    static constexpr const char* DefaultUtm = "vantor_crosspromo";
    static constexpr const char* EmbeddedVideoFormat = "hdEmbeddedFormat";
    static constexpr const char* HdBannerFormat = "hdBannerFormat";
    static constexpr const char* SdBannerFormat = "sdBannerFormat";
    static constexpr const char* HtmlInterstitialFormat = "htmlInterstitialFormat";
    static constexpr const char* VideoInterstitialFormat = "videoInterstitialFormat";
    static constexpr const char* HtmlInterstitialFormatLandscape = "htmlInterstitialFormatLandscape";
    static constexpr const char* VideoInterstitialFormatLandscape = "videoInterstitialFormatLandscape";
    static constexpr const char* HtmlRewardedFormat = "htmlRewardedFormat";
    static constexpr const char* VideoRewardedFormat = "videoRewardedFormat";
    static constexpr const char* HtmlRewardedFormatLandscape = "htmlRewardedFormatLandscape";
    static constexpr const char* VideoRewardedFormatLandscape = "videoRewardedFormatLandscape";
    static constexpr const char* GifInteractiveIconsFormat = "gifInteractiveIconFormat";
    static constexpr const char* BigInteractiveIconsFormat = "bigInteractiveIconsFormat";
    static constexpr const char* SmallInteractiveIconsFormat = "smallInteractiveIconsFormat";
    static void Describe(TypeBuilder<CrossPromoWaterfallSource>& type);

    /// "cross-promo-<queue>-cached-response.json", in the persistent data folder.
    static std::string CacheFileName(const std::string& queueName);
    /// The text of each queue's last query, for all sources; none after a failed query.
    static std::map<std::string, std::optional<std::string>>& CachedWaterfallsResponsesDict();

    CrossPromoWaterfallSource();
    ~CrossPromoWaterfallSource() override;

    bool IsInitialized() const override { return isInitialized; }
    void Initialize(ControllerLookup getAdController) override;
    void PrepareQueueByName(std::string queueName, bool cache) override;
    void Deinitialize() override;
    /// An empty signature: no request is sent.
    Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                     std::uint16_t fidelityType) override;
    /// Waits until the queue has answered; none after the time limit, 30 s without one.
    Task<std::shared_ptr<SelectorData>> GetPatternSelectorDataAsync(AdUnit adUnit, std::string queueName,
                                                                    CancellationToken cancellationToken,
                                                                    std::optional<TimeSpan> timeout) override;

    /// Before `Initialize` there is nothing to attach it to.
    void AttachMoreGamesController(std::shared_ptr<IMoreGamesController> controller) override;

    /// One entry, or none for an item that cannot be shown; logs why. Throws for data that it cannot read.
    std::optional<WaterfallEntry> ConvertToWaterfallEntry(const QueueItem* item, AdUnit adUnit,
                                                          const std::string& campaignId, const std::string& queueName);

    const std::string& AppId() const { return appId; }
    const std::string& AdvertisingId() const { return advertisingId; }

private:
    void ProcessConsentStatus(ConsentStatus status);
    void OnConsentChanged(ConsentType type);
    /// Null without a configuration or ad units.
    std::optional<CrossPromoWaterfallQuery> BuildQuery(const std::string& queueName) const;
    Task<> FetchAdvertisingIdAndQuery();
    void QueryService();
    Task<> RunQueueQuery(std::string queueName, bool cache);
    /// Returns whether it could parse the text.
    bool ProcessResponse(const std::string& queueName, const std::string& text);
    void ProcessQueue(const CrossPromoQueue& queue, AdUnit adUnit, const char* unitName, const std::string& campaignId,
                      const std::string& queueName);
    void ZeroAdvertisingId();

    ControllerLookup GetAdController;
    std::shared_ptr<CrossPromoWaterfallSourceConfigNode> configNode;
    std::string advertisingId;
    std::optional<std::string> idfv;
    std::string appId;
    ConsentStatus lastConsentStatus = ConsentStatus::Unknown;
    bool isFirstConsentCallback = true;
    /// Counts the consent decisions, so that an id fetch that a later one overtook is dropped.
    int consentDecision = 0;
    std::shared_ptr<MoreGamesWaterfallSource> moreGamesWaterfallSource;
    std::map<std::string, std::shared_ptr<CrossPromoWaterfallResponse>> lastResponses;
    bool isInitialized = false;
};

}  // namespace sw::Halvex::CrossPromo::WaterfallSource

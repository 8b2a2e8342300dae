#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/enum.h"
#include "framework/config/config_node.h"

namespace sw::Halvex::CrossPromo {

enum class EditorEventBehaviour { SendSuccessEvents, SendFailedEvents, DoNotSendEvents };
SW_DESCRIBE_ENUM(EditorEventBehaviour, SendSuccessEvents, SendFailedEvents, DoNotSendEvents)

/// What the embedded square does after a click, `nextVideoDelay` before the next video.
enum class EmbeddedSquareBehaviourOnClick { DoNothing, ShowNextVideo, Hide };
SW_DESCRIBE_ENUM(EmbeddedSquareBehaviourOnClick, DoNothing, ShowNextVideo, Hide)

class AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<AdUnitConfiguration>& type);
    virtual ~AdUnitConfiguration() = default;

    /// Used where a caller names no placement, and where a placement has no queue.
    std::string defaultPlacementIdentifier = "default";
    /// Of each queue but "offline", which downloads all of its ads.
    std::int32_t adsDownloadedInAdvance = 1;

protected:
    AdUnitConfiguration() = default;
};

class EmbeddedSquareAdUnitConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<EmbeddedSquareAdUnitConfiguration>& type);
    EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }

    EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    /// Seconds.
    float nextVideoDelay = 0.5F;
};

class BannerAdUnitConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<BannerAdUnitConfiguration>& type);
};

class InterstitialConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<InterstitialConfiguration>& type);
};

class RewardedConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<RewardedConfiguration>& type);
};

class MoreGamesConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<MoreGamesConfiguration>& type);
};

class InteractiveIconsConfiguration final : public AdUnitConfiguration {
public:
    static void Describe(TypeBuilder<InteractiveIconsConfiguration>& type);
};

/// The node "CrossPromo", read once by the service when it starts.
class CrossPromoConfigNode final : public ConfigNode {
public:
    static constexpr std::string_view configKey = "CrossPromo";
    static constexpr const char* ConfigNodeKey = "CrossPromo";
    /// As a key of an ad's contents with a line feed for its value, it takes the page's own pause call out.
    static constexpr const char* VideoPauseJsCallString = "document.getElementById('main_video').pause();";
    static constexpr const char* OfflineQueueName = "offline";
    static constexpr const char* DefaultCrossPromoWaterfallSourceType =
        "Halvex.CrossPromo.WaterfallSource.CrossPromoWaterfallSource";
    static void Describe(TypeBuilder<CrossPromoConfigNode>& type);

    std::string_view Key() const override { return configKey; }
    /// Gives an empty source name the default one.
    bool Validate() override;

    /// The full class name of the waterfall source.
    std::string waterfallsSource = DefaultCrossPromoWaterfallSourceType;
    /// When false, the first provider's `Prepare` fetches the queues.
    bool prepareQueuesOnInit = true;
    EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
    BannerAdUnitConfiguration bannerConfiguration;
    InterstitialConfiguration interstitialConfiguration;
    RewardedConfiguration rewardedConfiguration;
    MoreGamesConfiguration moreGamesConfiguration;
    InteractiveIconsConfiguration interactiveIconsConfiguration;
    /// Kept for the other mobile platform; nothing on Android reads it.
    std::string iosSchemaTranslationUrl = "https://cross-promo.invalid/ios-schema-translation.csv";
    std::int32_t maximumConcurrentDownloads = 3;
    /// Kept for runs inside the editor; nothing reads it.
    EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;
    /// Server queues fetched besides "offline".
    std::vector<std::string> additionalQueues;
};

}  // namespace sw::Halvex::CrossPromo

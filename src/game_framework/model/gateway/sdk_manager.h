#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/event.h"
#include "base/task.h"
#include "platform/value_map.h"

namespace sw::KVT {

/// The one way from game code to ads, remote parameters and analytics. It may be called before the framework has
/// started its services: until then no ad is available.
class SDKManager {
public:
    class Manager {
    public:
        /// Once a run: waits for the services, fetches the remote parameters, decides review mode, and starts the time
        /// counter and the banner. Later calls finish at once.
        static Task<> Initialize();
        static void CheckInitialized();

        /// Seconds, summed over all runs.
        static int TimeInGame();

        /// No ad is offered. Decided once, from the first fetch, even if that fails.
        static inline bool reviewMode = false;
        static inline bool initialized = false;

    private:
        static Task<> UpdateTimeInGame();
    };

    /// `variant` is the ad placement. A callback runs once, inside the call if no ad is available; wrap one that
    /// captures `this` in `WhileAlive`.
    class Ads {
    public:
        using Callback = std::function<void(bool)>;

        /// Counts as a request: one that the frequency gate holds back brings the next interstitial nearer.
        static bool IsInterstitialAvailable(std::string_view variant);
        static void ShowInterstitial(std::string variant, Callback onComplete = {});

        static bool IsRewardedVideoAvailable(std::string_view variant);
        static void ShowRewardedVideo(std::string variant, Callback onRewarded = {});

        static bool isBannerAvailable();
        /// If none is ready, shows it once one is.
        static void showBanner();
        static void hideBanner();

        /// Interstitials and the banner; rewarded videos stay available.
        static bool AdsBlocked();
        static void SetAdsBlocked(bool blocked);

        static int TotalAdsWatched();
        static void TrackAdsWatched();
        static constexpr std::array totalAdsWatchedToTrack{5,  10,  15,  20,  30,  40,  50,  60,  70, 80,
                                                           90, 100, 120, 140, 160, 180, 200, 250, 300};

        static inline DateTime lastInterstitialShow = DateTime::MinValue();
        /// The requests that the frequency gate has held back since the last ad.
        static inline int interstitialCount = 0;
    };

    class RemoteConfig {
    public:
        /// One fetch. After a failure the next follows by itself, until one succeeds.
        static Task<bool> Initialize();
        static void OnFetchSuccess(const Platform::TextMap& configs);
        static void OnFetchFail();

        // A missing or malformed value logs an error and gives the default.
        static std::string GetParameter(std::string_view key, std::string defaultValue);
        static bool GetParameter(std::string_view key, bool defaultValue);
        static int GetParameter(std::string_view key, int defaultValue);
        static float GetParameter(std::string_view key, float defaultValue);
        /// Keeps a literal from being taken for a truth value.
        static std::string GetParameter(std::string_view key, const char* defaultValue) {
            return GetParameter(key, std::string(defaultValue));
        }

        /// Empty until a fetch succeeds.
        static const Platform::TextMap& CachedConfigs();
        /// Whether "First_Load" has been sent, on any run.
        static bool FirstLoad();
        static void SetFirstLoad(bool sent);

        /// Whether the last fetch succeeded.
        static inline bool isReady = false;
        static inline Event<> onRemoteConfigFetched;
        /// The outcome of the latest fetch; each fetch makes a new one.
        static inline TaskSource<bool> remoteConfigFetched;
    };

    class Analytics {
    public:
        /// Never throws. Without the analytics service it logs an error and drops the event.
        static void LogEvent(const std::string& eventName, const std::optional<Platform::ValueMap>& parameters = {});
    };
};

}  // namespace sw::KVT

/*
 * Decides when interstitial, rewarded and banner ads may appear, and passes permitted requests to
 * the controllers of the advertisement service. The full-screen show methods first run their
 * availability check and answer the callback with false at once when it refuses. Interstitial
 * pacing rests on two shared values, lastInterstitialShow and interstitialCount, which a finished
 * rewarded video can reset as well. Remote settings tune the limits, while the blocked flag and
 * the number of watched ads live in the preferences.
 */
#include <algorithm>

#include "ads/ad_service.h"
#include "base/format.h"
#include "base/rounding.h"
#include "engine/log/engine_log.h"
#include "engine/storage/preferences.h"
#include "game_framework/model/gateway/running_service.h"
#include "game_framework/model/gateway/sdk_manager.h"

namespace sw::KVT {
namespace {

using namespace Halvex::Advertisements;
using Remote = SDKManager::RemoteConfig;

constexpr std::string_view adsBlockedKey = "ADS_BLOCKED";
constexpr std::string_view totalAdsWatchedKey = "TOTAL_ADS_WATCHED";
constexpr int defaultSpacingSeconds = 30;
constexpr int defaultSecondsToFirstInterstitial = 40;

// Without a running service the result is null, so callers test the controller and need no
// separate test of the service.
template <class Controller>
Ref<Controller> FindController(Ref<Controller> (*get)(IAdvertisementsService&)) {
    const auto service = RunningService<IAdvertisementsService>();
    return service ? get(*service) : nullptr;
}

Ref<IInterstitialController> InterstitialController() {
    return FindController(AdvertisementsServiceExtensions::GetInterstitialController);
}

Ref<IRewardedController> RewardedController() {
    return FindController(AdvertisementsServiceExtensions::GetRewardedController);
}

Ref<IBannerController> BannerController() {
    return FindController(AdvertisementsServiceExtensions::GetBannerController);
}

void Answer(const SDKManager::Ads::Callback& callback, bool outcome) {
    if (callback) callback(outcome);
}

bool RefuseBanner(std::string_view reason) {
    EngineLog::Info(Format("isBannerAvailable... {0}", reason));
    return false;
}

}  // namespace

bool SDKManager::Ads::IsInterstitialAvailable(std::string_view) {
    Manager::CheckInitialized();
    const auto controller = InterstitialController();
    if (!controller || Manager::reviewMode || AdsBlocked()) return false;
    if (!Remote::GetParameter("INTERSTITIAL_ACTIVE", true)) return false;

    const double secondsSinceLast = (DateTime::Now() - lastInterstitialShow).TotalSeconds();
    // The test is strict: with an interval of 30, an ad may show at exactly 30 seconds.
    if (secondsSinceLast < Remote::GetParameter("INTERSTITIAL_AD_TIME_INTERVAL", defaultSpacingSeconds)) return false;
    if (Manager::TimeInGame() < Remote::GetParameter("TIME_TO_FIRST_INTERSTITIAL", defaultSecondsToFirstInterstitial)) {
        return false;
    }
    // With an interval of 3, the first call raises the count to 1 and the second to 2, and both
    // are refused; the third finds 2 + 1 not below 3 and goes on to the ready test. The count then
    // stays at 2 until a reset, so an ad that is not ready yet is not held back by further
    // counting. Calls refused above do not count.
    if (interstitialCount + 1 < Remote::GetParameter("AD_FREQUENCY_INTERVAL", 1)) {
        ++interstitialCount;
        return false;
    }
    return controller->IsReady();
}

void SDKManager::Ads::ShowInterstitial(std::string variant, Callback onComplete) {
    if (!IsInterstitialAvailable(variant)) return Answer(onComplete, false);
    interstitialCount = 0;
    const auto finish = [onComplete](const std::shared_ptr<IInterstitialAdResult>& result) {
        // A failed show leaves the spacing time alone, so the next request need not wait out a new
        // interval.
        if (result->wasSuccess) {
            TrackAdsWatched();
            lastInterstitialShow = DateTime::Now();
        }
        Answer(onComplete, result->wasSuccess);
    };
    InterstitialController()->Show(finish, std::move(variant));
}

// Does not look at the blocked flag, which stops interstitials and banners but leaves rewarded
// videos available.
bool SDKManager::Ads::IsRewardedVideoAvailable(std::string_view) {
    Manager::CheckInitialized();
    if (Manager::reviewMode) return false;
    const auto controller = RewardedController();
    return controller && controller->IsReady();
}

void SDKManager::Ads::ShowRewardedVideo(std::string variant, Callback onRewarded) {
    if (!IsRewardedVideoAvailable(variant)) return Answer(onRewarded, false);
    const auto finish = [onRewarded](const std::shared_ptr<IRewardedAdResult>& result) {
        Answer(onRewarded, result->wasRewarded);
        // Does not depend on the result, so a video that earned no reward also restarts the count
        // and the spacing of interstitials.
        if (Remote::GetParameter("RV_RESET_INT_QUEUE", true)) {
            interstitialCount = 0;
            lastInterstitialShow = DateTime::Now();
        }
        if (result->wasSuccess) TrackAdsWatched();
    };
    RewardedController()->Show(finish, std::move(variant));
}

bool SDKManager::Ads::isBannerAvailable() {
    EngineLog::Info("isBannerAvailable... checking");
    if (Manager::reviewMode) return RefuseBanner("review mode");
    if (AdsBlocked()) return RefuseBanner("ads blocked");
    if (!Remote::GetParameter("BANNER_ACTIVE", true)) return RefuseBanner("not active");
    const auto controller = BannerController();
    const bool isReady = controller && controller->IsReady();
    EngineLog::Info(Format("isBannerAvailable... ready: {0}", isReady));
    return isReady;
}

void SDKManager::Ads::showBanner() {
    EngineLog::Info("showBanner... checking");
    const auto controller = BannerController();
    if (!controller) return;
    if (!controller->IsReady()) {
        EngineLog::Info("isBannerAvailable... not ready");
        // Dropping the handler before adding it keeps one subscription however often this runs
        // while the banner is not ready. The ready event then calls this method again, which makes
        // the full check before showing.
        controller->ready.Unsubscribe(&showBanner);
        controller->ready.Subscribe(&showBanner);
    } else if (isBannerAvailable()) {
        controller->Show();
    }
}

void SDKManager::Ads::hideBanner() {
    if (const auto controller = BannerController()) controller->Hide();
}

bool SDKManager::Ads::AdsBlocked() {
    return Preferences::GetInt(adsBlockedKey) == 1;
}

void SDKManager::Ads::SetAdsBlocked(bool blocked) {
    Preferences::SetInt(adsBlockedKey, blocked ? 1 : 0);
}

int SDKManager::Ads::TotalAdsWatched() {
    return Preferences::GetInt(totalAdsWatchedKey);
}

void SDKManager::Ads::TrackAdsWatched() {
    // Adding 1.0 makes the sum a double, so a total at the largest int does not overflow, and the
    // cast holds it there.
    const int total = SaturatingCast<int>(TotalAdsWatched() + 1.0);
    Preferences::SetInt(totalAdsWatchedKey, total);
    // If the list holds 10, the ad that brings the total to 10 logs Ads_Watched_10; totals outside
    // the list log nothing.
    if (std::ranges::find(totalAdsWatchedToTrack, total) != totalAdsWatchedToTrack.end()) {
        Analytics::LogEvent(Format("Ads_Watched_{0}", total));
    }
}

}  // namespace sw::KVT

/*
 * Turns ad events into reports to the platform. `HookAdEvents` subscribes to the mediation SDK,
 * and a paid impression goes through `TrackAdRevenuePaid` to `Report`, which fetches a token,
 * verifies it with the revenue and has the ORV balance read again if something was credited.
 * `SendAdEvent` leads to the same `Report` for results that are handed in directly. Apart from
 * that, `ShowRewardedVideo` returns a task that the rewarded ad's events settle.
 */
#include "rewards/accounts/ad_revenue/level_play_advertisements_provider.h"

#include "ads/ad_impression.h"
#include "ads/ad_result.h"
#include "base/json_record.h"
#include "base/text.h"
#include "platform/mediation_sdk.h"
#include "platform/sdk.h"
#include "rewards/accounts/ad_revenue/advertisements_api.h"
#include "rewards/accounts/currency/currency_manager.h"
#include "rewards/core/session/global_data.h"
#include "rewards/core/settings.h"
#include "rewards/core/util/debug_log.h"

namespace sw::TindraWeb3SDK {
namespace {

using Platform::FullscreenAdFormat;
using Platform::MediationSdk;

constexpr auto availabilityAdUnit = "rv";
constexpr double assumedRevenue = 0.01;

// The order decides where a format holds several of the words: "REWARDED_INTERSTITIAL" is an
// interstitial. "MREC" counts as a banner, and a format with none of the words as an interstitial.
AdType TypeOfFormat(std::string_view adFormat) {
    const std::string format = ToLower(adFormat);
    if (format.contains("interstitial")) return AdType::Interstitial;
    if (format.contains("rewarded")) return AdType::RewardedVideo;
    if (format.contains("banner") || format.contains("adview") || format.contains("mrec")) return AdType::Banner;
    return AdType::Interstitial;
}

bool IsRewardedAdReady(const std::string& adUnitId) {
    const MediationSdk* sdk = Platform::FindSdk<MediationSdk>();
    return sdk && sdk->IsAdReady(FullscreenAdFormat::Rewarded, adUnitId);
}

Task<> Report(AdType adType, double revenue) {
    const AdTokenRequest answer = co_await AdvertisementsAPI::RequestAdToken(adType);
    const std::string token = answer.data ? answer.data->token : "";
    // The log tells only whether a token came, not the token itself.
    DebugLog("[LevelPlayAdvertisementsProvider] Ad token request: {0}", token.empty() ? "" : "***");
    // Without a token there is nothing to verify, and the report ends here without a retry.
    if (token.empty()) co_return;

    const AdTokenVerifyRequest verified = co_await AdvertisementsAPI::VerifyAdToken(static_cast<float>(revenue), token);
    DebugLog("[LevelPlayAdvertisementsProvider] Ad token verify request: {0}",
             verified.data ? verified.data->rewardedAmount : 0);
    // The platform has credited ORV, and the balances must show it, also when they were read a moment ago.
    const auto manager = CurrencyManager::Instance();
    // A credited amount of 0 changes no balance, so it causes no read. The manager is looked up
    // after both waits and may be absent.
    if (verified.data && verified.data->rewardedAmount > 0 && manager) manager->ReadAgain(CurrencyId::ORV);
}

void LogSending(AdType adType, std::string_view info) {
    DebugLog("[LevelPlayAdvertisementsProvider] Sending ad event: {0}\ninfo{1}", adType, info);
}

}  // namespace

void LevelPlayAdvertisementsProvider::Describe(TypeBuilder<LevelPlayAdvertisementsProvider>& type) {
    type.Base<IAdTracker>();
}

// Does not wait for the user id to be set, and counts as initialized also where the SDK is absent.
void LevelPlayAdvertisementsProvider::Initialize() {
    HookAdEvents();
    // The start-up's login event is already past.
    OnUserLoggedIn();
    GlobalData::OnUserLoggedIn.Subscribe(this, &LevelPlayAdvertisementsProvider::OnUserLoggedIn);
    initialized = true;
}

void LevelPlayAdvertisementsProvider::HookAdEvents() {
    MediationSdk* sdk = Platform::FindSdk<MediationSdk>();
    if (!sdk) return;
    // Unsubscribing first lets `HookAdEvents` run again without doubling the handlers, which would
    // report each impression twice.
    const auto hook = [this](auto& event, auto handler) {
        event.Unsubscribe(this, handler);
        event.Subscribe(this, handler);
    };
    for (auto* format : {&sdk->interstitial, &sdk->rewarded, &sdk->banner, &sdk->mrec, &sdk->appOpen}) {
        hook(format->revenuePaid, &LevelPlayAdvertisementsProvider::TrackAdRevenuePaid);
    }
    hook(sdk->rewarded.hidden, &LevelPlayAdvertisementsProvider::OnRewardedAdHidden);
    hook(sdk->rewarded.displayFailed, &LevelPlayAdvertisementsProvider::OnRewardedAdDisplayFailed);
    hook(sdk->rewarded.rewardReceived, &LevelPlayAdvertisementsProvider::OnRewardedAdReceivedReward);
}

// Runs at start-up and at each login. Without a user, or with an empty id, the SDK keeps the id it
// had.
Task<> LevelPlayAdvertisementsProvider::OnUserLoggedIn() {
    const std::optional<User> user = co_await TindraWeb3Settings::LoginProvider().GetCurrentUser(false);
    MediationSdk* sdk = Platform::FindSdk<MediationSdk>();
    if (!sdk || !user || user->id.empty()) co_return;
    sdk->SetUserId(user->id);
    DebugLog("[LevelPlayAdvertisementsProvider] set user id (ALMax): {0}", user->id);
}

void LevelPlayAdvertisementsProvider::TrackAdRevenuePaid(const std::string& adUnitId,
                                                         const Platform::MediationAdInfo& adInfo) {
    DebugLog("[LevelPlayAdvertisementsProvider] Ad revenue paid: {0} {1} adUnit: {2}", adInfo.adFormat, adInfo.revenue,
             adUnitId);
    const AdType adType = TypeOfFormat(adInfo.adFormat);
    LogSending(adType, ToJsonText(adInfo));
    // Not awaited, so the event handler returns while the report is under way. `Report` takes its
    // arguments by value and does not need `adInfo` afterwards.
    Report(adType, adInfo.revenue);
}

void LevelPlayAdvertisementsProvider::SendAdEvent(AdType adType,
                                                  std::shared_ptr<Halvex::Advertisements::IAdResult> adResult) {
    LogSending(adType, ToText(adResult));
    // Only a result that also implements `IAdImpressionInfo` carries a revenue. Any other is
    // reported with the assumed 0.01.
    const auto* impression = dynamic_cast<const Halvex::Advertisements::IAdImpressionInfo*>(adResult.get());
    Report(adType, impression ? impression->revenue : assumedRevenue);
}

bool LevelPlayAdvertisementsProvider::IsRewardedVideoAvailable() {
    return IsRewardedAdReady(availabilityAdUnit);
}

// The returned task gives true when the reward arrives and false when the ad is hidden or fails to
// show first. A hide that follows the reward sets a result again, so the outcome relies on the
// first one standing.
Task<bool> LevelPlayAdvertisementsProvider::ShowRewardedVideo(std::string adUnitId) {
    const TaskSource<bool> outcome;
    // The member and `outcome` stand for the same pending result, so the event handlers settle the
    // task returned below. The new source is in place before the earlier one ends with false.
    std::exchange(rewardedVideoTaskCompletionSource, outcome).SetResult(false);
    if (IsRewardedAdReady(adUnitId)) {
        Platform::Sdk<MediationSdk>().ShowAd(FullscreenAdFormat::Rewarded, adUnitId, {});
    } else {
        // No ad is shown, so no event would ever settle the task; it has to be ended here.
        outcome.SetResult(false);
    }
    return outcome.GetTask();
}

}  // namespace sw::TindraWeb3SDK

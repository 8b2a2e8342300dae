#pragma once

#include <string>

#include "base/enum.h"
#include "base/event.h"
#include "base/type.h"

namespace sw::Platform {

enum class FullscreenAdFormat { Interstitial, Rewarded, AppOpen };
SW_DESCRIBE_ENUM(FullscreenAdFormat, Interstitial, Rewarded, AppOpen)

enum class BannerPosition { BottomCenter };

struct MediationAdInfo {
    static void Describe(TypeBuilder<MediationAdInfo>& type);

    std::string adUnitId;
    /// "INTERSTITIAL", "REWARDED", "APPOPEN", "BANNER" or "MREC".
    std::string adFormat;
    std::string networkName;
    std::string creativeId;
    std::string placement;
    /// In US dollars, for one impression.
    double revenue = 0;
};

struct MediationError {
    std::string ToString() const;

    int code = 0;
    std::string message;
    std::string loadFailureInfo;
    std::string networkErrorMessage;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

/// The callbacks of one ad format, whoever asked for the ad. The first argument is the ad unit id.
/// Banners and MRECs have only `loaded`, `loadFailed`, `clicked` and `revenuePaid`.
struct MediationAdEvents {
    using AdEvent = Event<const std::string&, const MediationAdInfo&>;

    AdEvent loaded;
    Event<const std::string&, const MediationError&> loadFailed;
    AdEvent displayed;
    Event<const std::string&, const MediationError&, const MediationAdInfo&> displayFailed;
    AdEvent clicked;
    AdEvent revenuePaid;
    /// Rewarded ads only, before `hidden`.
    Event<const std::string&, const MediationReward&, const MediationAdInfo&> rewardReceived;
    AdEvent hidden;
};

/// The ad mediation SDK. Calls and callbacks are on the main thread.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetVerboseLogging(bool verbose) = 0;
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    /// Ends with `initialized`.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadAd(FullscreenAdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(FullscreenAdFormat format, const std::string& adUnitId) const = 0;
    /// Uses the loaded ad up. `placement` may be empty.
    virtual void ShowAd(FullscreenAdFormat format, const std::string& adUnitId, const std::string& placement) = 0;

    /// Starts loading. A banner then reloads by itself.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    MediationAdEvents& EventsOf(FullscreenAdFormat format);

    Event<> initialized;
    MediationAdEvents interstitial;
    MediationAdEvents rewarded;
    MediationAdEvents appOpen;
    MediationAdEvents banner;
    MediationAdEvents mrec;
};

}  // namespace sw::Platform

/*
 * Plays the part of an ad mediation SDK, with switches that decide how loads and shows end. A load
 * waits for the initialization, then puts an ad into the slot of its format; a show takes the ad
 * out again and reports on a later frame. Full-screen ads run a countdown that ends in the reward
 * or the close button. Banners have a loop of their own, which replaces the ad at intervals, while
 * a separate flag remembers whether the game wants to see it. Most results reach the game as
 * events, raised from coroutines that nobody awaits.
 */
#include "sandbox/mediation/mediation_stand_in.h"

#include <ranges>

#include "base/clock.h"
#include "base/format.h"
#include "base/rounding.h"
#include "base/text.h"
#include "engine/system/address_opener.h"
#include "platform/plugin_bridge.h"
#include "sandbox/mediation/ad_views.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::FullscreenAdFormat;
using Platform::MediationAdEvents;
using Platform::MediationAdInfo;
using Platform::MediationError;

const MediationError noFill{204, "No ad is available."};
const MediationError noNetwork{-1009, "The device is offline."};
const MediationError notLoaded{-24, "No ad is loaded."};
const MediationError alreadyShowing{-23, "Another ad is on the screen."};
const MediationError cannotDisplay{-4205, "The ad could not be displayed."};

/// As on a phone, the SDK tells the game of the tap and then takes the player to the advertiser.
void OpenAdvertiser(const Creative& creative) {
    if (creative.address) AddressOpener::Open(creative.address);
}

}  // namespace

MediationStandIn::MediationStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "mediation") {
    Switches& switches = sandbox.switches;
    switches.DeclareChoice("ads", {"fill", "no-fill", "silent"}, "how loading an ad ends");
    switches.DeclareChoice("ad_display", {"ok", "fail", "silent"}, "how showing a full-screen ad ends");
    switches.DeclareNumber("ad_delay", 0, "the seconds that an ad takes to load");
    switches.DeclareNumber("ad_revenue", 0.02, "the dollars that a full-screen ad pays");
    switches.DeclareNumber("banner_revenue", 0.001, "the dollars that a banner pays");

    Define(Platform::PluginClass::Register("com.facebook.ads.AdSettings"), "setDataProcessingOptions",
           [this](std::vector<std::string>, int, int) { Record("setDataProcessingOptions"); });
}

MediationStandIn::~MediationStandIn() = default;

// The journal gets the call without the key, and the debugger tells only whether there is one. The
// user id is treated alike.
void MediationStandIn::SetSdkKey(const std::string& key) {
    sdkKey = key;
    Record("setSdkKey");
}

void MediationStandIn::SetVerboseLogging(bool verbose) {
    Record("setVerboseLogging", OnOff(verbose));
}

void MediationStandIn::SetExtraParameter(const std::string& key, const std::string& value) {
    Record("setExtraParameter", key + "=" + value);
}

void MediationStandIn::SetUserId(const std::string& id) {
    userId = id;
    Record("setUserId");
}

// The flag stays empty until this call, which lets the debugger tell "Not set" from "No".
void MediationStandIn::SetHasUserConsent(bool hasConsent) {
    hasUserConsent = hasConsent;
    Record("setHasUserConsent", OnOff(hasConsent));
}

void MediationStandIn::SetDoNotSell(bool isForbidden) {
    doNotSell = isForbidden;
    Record("setDoNotSell", OnOff(isForbidden));
}

void MediationStandIn::Initialize() {
    Record("initialize");
    Later([this] {
        // Set before the event, so that a listener that asks `IsInitialized` gets true. Loads that
        // were requested earlier are waiting for this flag too.
        isInitialized = true;
        initialized.Raise();
    });
}

void MediationStandIn::ShowMediationDebugger() {
    Record("showDebugger");
    // A second call is recorded but leaves the open page as it is. The page shows the state at its
    // opening and does not follow later changes.
    if (debuggerView) return;
    const auto answer = [](std::optional<bool> flag) { return !flag ? "Not set" : *flag ? "Yes" : "No"; };
    const auto stock = [](const std::optional<Ad>& ad) { return ad ? ad->creative->product : "None loaded"; };
    // The fixed slot numbers must agree with the values of `FullscreenAdFormat`, by which the
    // other methods index the slots.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Initialized", answer(isInitialized)},
        {"SDK key", sdkKey.empty() ? "Not set" : "Set"},
        {"User id", userId.empty() ? "Not set" : "Set"},
        {"User consent", answer(hasUserConsent)},
        {"Do not sell", answer(doNotSell)},
        {"Interstitial", stock(slots[0].ad)},
        {"Rewarded", stock(slots[1].ad)},
        {"App open", stock(slots[2].ad)},
        {"Banner", stock(bannerAd)},
    };
    debuggerView = OpenMediationDebugger(JoinValues(std::views::keys(rows), "\n"),
                                         JoinValues(std::views::values(rows), "\n"), [this] { debuggerView.reset(); });
}

// A load requested before `Initialize` stays pending until the SDK is ready. The switch is read
// after that wait, so a delay set in the meantime still counts.
Task<> MediationStandIn::WaitForNetwork() {
    co_await WaitUntil([this] { return isInitialized; });
    co_await NextFrame();
    co_await Delay(sandbox.switches.Number("ad_delay"));
}

std::optional<MediationStandIn::Ad> MediationStandIn::Fetch(const MediationAdEvents& events,
                                                            const std::string& adUnitId, std::string adFormat,
                                                            const char* revenueSwitch) {
    // "silent" raises no event at all, so the game's own handling of a missing answer can be
    // tried. Being offline takes precedence over "no-fill" in the error that is reported.
    const std::string outcome = sandbox.switches.Text("ads");
    if (outcome == "silent") return std::nullopt;
    if (outcome == "no-fill" || IsOffline()) {
        events.loadFailed.Raise(adUnitId, IsOffline() ? noNetwork : noFill);
        return std::nullopt;
    }
    // One count serves all formats and moves on only when an ad is delivered: if an interstitial
    // gets creative 0, a banner loaded next gets 1, and a failed load between them skips nothing.
    const Creative& creative = Creative::Number(adsServed++);
    return Ad{&creative,
              {.adUnitId = adUnitId,
               .adFormat = std::move(adFormat),
               .networkName = "Sandbox",
               .creativeId = creative.id,
               .revenue = sandbox.switches.Number(revenueSwitch)}};
}

void MediationStandIn::LoadAd(FullscreenAdFormat format, const std::string& adUnitId) {
    Record("load", Format("{0} {1}", format, adUnitId));
    // While a load for the format is pending, further calls are recorded but start nothing, even
    // for another ad unit id.
    if (!std::exchange(slots.at(std::to_underlying(format)).isLoading, true)) Load(format, adUnitId);
}

Task<> MediationStandIn::Load(FullscreenAdFormat format, std::string adUnitId) {
    co_await WaitForNetwork();
    Slot& slot = slots.at(std::to_underlying(format));
    // Cleared before any event is raised, since a listener of `loadFailed` may ask for the next
    // load at once and would otherwise be ignored.
    slot.isLoading = false;
    // An ad that is still in the slot is kept and reported as loaded again, without using up
    // another creative.
    if (!slot.ad) slot.ad = Fetch(EventsOf(format), adUnitId, ToUpper(EnumName(format)), "ad_revenue");
    // No event is due here: `Fetch` has already raised the failure, or the switch asks for
    // silence.
    if (!slot.ad) co_return;
    // A listener may use the ad up.
    const MediationAdInfo info = slot.ad->info;
    EventsOf(format).loaded.Raise(adUnitId, info);
}

bool MediationStandIn::IsAdReady(FullscreenAdFormat format, const std::string&) const {
    return slots.at(std::to_underlying(format)).ad.has_value();
}

void MediationStandIn::ShowAd(FullscreenAdFormat format, const std::string& adUnitId, const std::string& placement) {
    Record("show", TrimEnd(Format("{0} {1}", format, placement)));
    // The ad leaves the slot at once, so `IsAdReady` is false right after this call. It is used up
    // even if the display then fails.
    std::optional<Ad> ad = std::exchange(slots.at(std::to_underlying(format)).ad, std::nullopt);
    if (ad) ad->info.placement = placement;
    // An empty ad is passed on as well, so that the game hears of it through `displayFailed`.
    Display(format, adUnitId, std::move(ad));
}

Task<> MediationStandIn::Display(FullscreenAdFormat format, std::string adUnitId, std::optional<Ad> ad) {
    co_await NextFrame();
    const std::string outcome = sandbox.switches.Text("ad_display");
    if (outcome == "silent") co_return;
    const MediationAdEvents& events = EventsOf(format);
    const MediationAdInfo info = ad ? ad->info : MediationAdInfo{.adUnitId = adUnitId};
    // The reasons are tried in a fixed order: no ad, then another ad on the screen, then the
    // switch.
    if (!ad || fullscreenView || outcome == "fail") {
        events.displayFailed.Raise(adUnitId, !ad ? notLoaded : fullscreenView ? alreadyShowing : cannotDisplay, info);
        co_return;
    }

    // The view outlives this coroutine, so the callback holds its own copy of the info and a
    // pointer into the lasting table of creatives.
    const auto clicked = [&events, info, creative = ad->creative] {
        events.clicked.Raise(info.adUnitId, info);
        OpenAdvertiser(*creative);
    };
    const auto closed = [this, &events, info] {
        fullscreenView.reset();
        events.hidden.Raise(info.adUnitId, info);
    };
    fullscreenView = OpenFullscreenAd(*ad->creative, clicked, closed);
    // Must follow the opening, since the countdown takes hold of the current `fullscreenView` when
    // it starts.
    CountDown(format, info);
    events.displayed.Raise(adUnitId, info);
    events.revenuePaid.Raise(adUnitId, info);
}

Task<> MediationStandIn::CountDown(FullscreenAdFormat format, MediationAdInfo info) {
    // Tied to this one view: once it is closed the reference is empty, even if another ad has
    // opened since.
    const Ref view(fullscreenView.get());
    const bool isRewarded = format == FullscreenAdFormat::Rewarded;
    const double duration = isRewarded ? rewardedSeconds : interstitialSeconds;
    const double end = Clock::RealTime() + duration;
    // The time left is measured against the clock, so slow frames do not stretch the countdown.
    // With 3.2 of 5 seconds left, a rewarded ad shows "Reward in 4 s" and a progress of 0.36.
    for (double left = duration; left > 0; left = end - Clock::RealTime()) {
        ShowCountdown(*view, Format(isRewarded ? "Reward in {0} s" : "Close in {0} s", CeilToInt(left)),
                      static_cast<float>(1 - left / duration), isRewarded);
        co_await NextFrame();
        // Closing a rewarded ad early ends up here, before the reward is raised.
        if (!view) co_return;
    }
    ShowCountdown(*view, isRewarded ? "Reward earned" : "Thanks for watching", 1, true);
    if (isRewarded) rewarded.rewardReceived.Raise(info.adUnitId, {"reward", 1}, info);
}

void MediationStandIn::CreateBanner(const std::string& adUnitId, Platform::BannerPosition) {
    Record("createBanner", adUnitId);
    // Stopped before the new loop starts, so that two loops never load banners side by side.
    // Creating a banner does not show it.
    bannerLoop.Stop();
    bannerLoop = KeepBannerLoaded(adUnitId);
}

Task<> MediationStandIn::KeepBannerLoaded(std::string adUnitId) {
    while (true) {
        co_await WaitForNetwork();
        // A listener's error must not end the reloads.
        Guarded([&] {
            // After a failed fetch the previous banner stays, and the next attempt comes after the
            // usual pause.
            const std::optional<Ad> ad = Fetch(banner, adUnitId, "BANNER", "banner_revenue");
            if (!ad) return;
            bannerAd = ad;
            isBannerPaid = false;
            // The old view has to go first, because `UpdateBannerView` does nothing while one is
            // up.
            bannerView.reset();
            UpdateBannerView();
            banner.loaded.Raise(adUnitId, ad->info);
        });
        co_await Delay(bannerReloadSeconds);
    }
}

void MediationStandIn::ShowBanner(const std::string&) {
    Record("showBanner");
    // The wish is kept even when no ad is loaded yet; the loop then opens the view as soon as one
    // arrives.
    isBannerWanted = true;
    UpdateBannerView();
}

// The ad and the loop stay, so reloads go on unseen and a later `ShowBanner` can open the view at
// once.
void MediationStandIn::HideBanner(const std::string&) {
    Record("hideBanner");
    isBannerWanted = false;
    bannerView.reset();
}

void MediationStandIn::DestroyBanner(const std::string&) {
    Record("destroyBanner");
    bannerLoop.Stop();
    bannerAd.reset();
    // The wish is dropped as well: a banner created afterwards stays hidden until `ShowBanner` is
    // called again.
    isBannerWanted = false;
    bannerView.reset();
}

void MediationStandIn::UpdateBannerView() {
    if (!isBannerWanted || !bannerAd || bannerView) return;
    const MediationAdInfo& info = bannerAd->info;
    bannerView = OpenBannerAd(*bannerAd->creative, [this, info, creative = bannerAd->creative] {
        banner.clicked.Raise(info.adUnitId, info);
        OpenAdvertiser(*creative);
    });
    // A loaded ad pays once, when it first gets a view. Hiding and showing it again pays nothing
    // until a reload clears the flag.
    if (!std::exchange(isBannerPaid, true)) Later([this, info] { banner.revenuePaid.Raise(info.adUnitId, info); });
}

}  // namespace sw::Sandbox

/*
 * Carries out a click on an ad: it tells listeners, requests the click-tracking addresses and then
 * opens the web page, store page or app. ClickTarget holds the shared part, which follows
 * redirects by hand until MatchStoreUrl recognises a store page, and caches an address whose
 * request failed. An answer with a status starts a routine that sends the cached addresses again.
 * ClickTargetWeb and ClickTargetAndroid pick the destination, and AndroidStore builds store links
 * and calls the Java plug-in.
 */
#include "cross_promo/network/click_targets.h"

#include "base/url.h"
#include "cross_promo/network/network_handler.h"
#include "engine/net/http.h"
#include "engine/net/http_status.h"
#include "engine/settings.h"
#include "engine/system/address_opener.h"
#include "engine/system/app_info.h"
#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/logging/log.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex::CrossPromo {
namespace {

// Hands the routine to the component host, so that the caller goes on without waiting for it. When
// no host service is registered, nothing is handed over.
void StartRoutine(Task<> routine) {
    if (const Ref<IComponentHostService> host = Core::GetService<IComponentHostService>()) {
        host->StartRoutine(std::move(routine));
    }
}

std::string GooglePlayHost() {
    return Settings::Get("cross_promo.google_play_host");
}

}  // namespace

Task<bool> ClickTarget::ExecuteClick(AdUnit, AdInfoPtr adInfo) {
    click.Raise(adInfo);
    co_return true;
}

// The app id and the tracking addresses are ignored at this level; ClickTargetAndroid overrides
// this form and requests them itself.
Task<bool> ClickTarget::ExecuteClick(AdUnit, AdInfoPtr adInfo, std::string, std::vector<std::string>) {
    click.Raise(adInfo);
    co_return true;
}

Task<std::optional<std::string>> ClickTarget::HandleRedirectClickEvent(std::string url) {
    return FollowRedirects(std::move(url), 0);
}

// Handles one address per call and calls itself for the next one, with the count of redirects so
// far. Failures are caught in the call where they happen, so what gets cached is the address that
// failed, not the one the chain began with. The result is empty unless a redirect pointed to a
// store page.
Task<std::optional<std::string>> ClickTarget::FollowRedirects(std::string url, int redirects) {
    try {
        // The redirect answers come back here: the store page at their end is opened, not requested.
        const HttpResponse response =
            co_await Http::Send({.url = NetworkHandler::SendableUrl(url), .timeout = 0, .maxRedirects = 0});
        // A status of 0 means that no HTTP answer came. Throwing leads to the handler below, which
        // caches the address.
        if (response.status == 0) throw Error(response.error);
        // Any status, even an error, shows that the connection works, so this is the moment to
        // send what was cached earlier.
        StartRoutine(FireCachedRequests());
        const int status = response.status;
        if (status == 301 || status == 302) {
            const std::optional<std::string> location = response.headers.Find("Location");
            if (!location) throw Error("The redirect has no Location.");
            // Tested before the limit, so a store page is still accepted from the last permitted
            // request.
            if (MatchStoreUrl(*location)) co_return *location;
            // The first address runs with redirects at 0. With a maximum of 20, the call with 18
            // still goes on to 19, and there 19 + 1 reaches the limit. A chain thus makes at most
            // 20 requests.
            if (redirects + 1 >= maximumRedirects) {
                Log::WarningFormat("[CP] Click tracking failed with response code {0}. Url: {1}",
                                   HttpStatusName(status), url);
                co_return std::nullopt;
            }
            co_return co_await FollowRedirects(*location, redirects + 1);
        }
        if (status == 200) {
            Log::InfoFormat("[CP] Click tracking succeeded with response code {0}. Url: {1}", HttpStatusName(status),
                            url);
        } else {
            Log::WarningFormat("[CP] Click tracking failed with response code {0}. Url: {1}", HttpStatusName(status),
                               url);
        }
    } catch (const std::exception& error) {
        Log::InfoFormat(
            "[CP] Exception on httpClient.SendAsync in click tracking is likely caused by connectivity "
            "issues. Exception: {0}",
            error.what());
        Log::InfoFormat("[CP] Cached a click tracking link: {0}", url);
        cachedRequests.AddRequest(url);
    }
    co_return std::nullopt;
}

Task<> ClickTarget::FireCachedRequests() {
    // Many answers can start this routine while an earlier run is still awaiting a request. The
    // exchange reads and sets the flag in one step, so a second run ends at once and a single one
    // empties the cache.
    if (std::exchange(isCacheRunning, true)) co_return;
    while (const std::optional<std::string> url = cachedRequests.ConsumeRequest()) {
        // The address left the cache before this send and the answer is not looked at, so one that
        // fails here is not put back.
        co_await Http::Send({.url = NetworkHandler::SendableUrl(*url)});
    }
    isCacheRunning = false;
}

void ClickTargetWeb::Describe(TypeBuilder<ClickTargetWeb>& type) {
    type.Base<IClickTarget>();
}

Task<bool> ClickTargetWeb::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) {
    if (!adInfo->AlreadyClicked()) {
        // The results are dropped: MatchStoreUrl is false for this target, so the chain is
        // followed for tracking alone and the page to open comes from the ad.
        for (const std::string& url : adInfo->Clicks()) co_await HandleRedirectClickEvent(url);
    }
    if (!adInfo->WebUrl().empty()) AddressOpener::Open(adInfo->WebUrl());
    co_return co_await ClickTarget::ExecuteClick(adUnit, adInfo);
}

namespace Android {

void ClickTargetAndroid::Describe(TypeBuilder<ClickTargetAndroid>& type) {
    type.Base<IClickTarget>();
}

bool ClickTargetAndroid::MatchStoreUrl(const std::string& url) const {
    return url.contains(GooglePlayHost() + "/store");
}

// Raises the click first, then requests the tracking addresses in turn, and opens a destination
// only after the last one is done, since a redirect may supply the store page. An exception on the
// way is logged and gives false. True means that no step threw, not that a page opened: OpenStore
// can log a warning and return.
Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) {
    try {
        co_await ClickTarget::ExecuteClick(adUnit, adInfo);
        std::optional<std::string> storeUrl;
        if (!adInfo->AlreadyClicked()) {
            for (const std::string& url : adInfo->Clicks()) {
                std::optional<std::string> found = co_await HandleRedirectClickEvent(url);
                // The first store page found wins, but the remaining addresses are still
                // requested, because each is a tracking call in its own right. If the second and
                // third of three lead to a store, the second one's page is opened.
                if (!storeUrl && found && !found->empty()) storeUrl = std::move(found);
            }
        }
        // The order is the precedence: the ad's direct link, the page found through redirects, the
        // ad's own store address, then a link built from its ids. The app itself is launched only
        // when it is installed and none of the three links exists.
        if (!adInfo->DirectClickLink().empty()) {
            AddressOpener::Open(adInfo->DirectClickLink());
        } else if (storeUrl) {
            AndroidStore::OpenStore(adInfo->VendorBundleId(), *storeUrl, false);
        } else if (!adInfo->StoreUrl().empty()) {
            AddressOpener::Open(adInfo->StoreUrl());
        } else if (!adInfo->IsInstalled()) {
            AndroidStore::OpenStore(*adInfo);
        } else {
            AndroidStore::OpenAppDirectly(adInfo->BundleId());
        }
        co_return true;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", error.what());
    }
    co_return false;
}

// Works on the addresses passed in, without asking AlreadyClicked, and passes over the ad's direct
// link and store address. With no store page found, the link is built from appId rather than from
// the ad's bundle id.
Task<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                                            std::vector<std::string> trackingEndpoints) {
    try {
        co_await ClickTarget::ExecuteClick(adUnit, adInfo);
        std::optional<std::string> storeUrl;
        for (const std::string& url : trackingEndpoints) {
            std::optional<std::string> found = co_await HandleRedirectClickEvent(url);
            if (!storeUrl && found && !found->empty()) storeUrl = std::move(found);
        }
        if (storeUrl) {
            AndroidStore::OpenStore(adInfo->VendorBundleId(), *storeUrl, false);
        } else {
            AndroidStore::OpenStore(appId, adInfo->VendorBundleId(), adInfo->UtmSource());
        }
        co_return true;
    } catch (const std::exception& error) {
        Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", error.what());
    }
    co_return false;
}

}  // namespace Android

void AndroidStore::OpenStore(const IAdInfo& adInfo) {
    // The third argument selects the overload, and the vendor id stands second in this one but
    // first in the deep-link one. A string literal as third argument would convert to bool and
    // select the deep-link form, so pass a std::string.
    OpenStore(adInfo.BundleId(), adInfo.VendorBundleId(), adInfo.UtmSource());
}

void AndroidStore::OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                             const std::string& utmSource) {
    Log::InfoFormat("[CP] Opening using store details {0}", bundleId);
    if (AppInfo::platformName != "Android") {
        Log::WarningFormat("[CP] On Android platform native store would be opened. Not supported here. Platform: {0}",
                           AppInfo::platformName);
        return;
    }
    // Built after the platform check, so an unknown vendor id throws only on Android; elsewhere
    // the method has already returned.
    const std::string link = GetStoreLink(bundleId, vendorBundleId, utmSource);
    Platform::PluginClass(pluginClass).Call("Open", vendorBundleId, link);
}

void AndroidStore::OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode) {
    Log::InfoFormat("[CP] Opening using deeplink {0}", deeplink);
    // The link is where a tracking server's redirects ended.
    if (!AddressOpener::IsWebOrStore(deeplink)) {
        Log::Warning("[CP] Refused a store link that is no web or store page.");
        return;
    }
    if (AppInfo::platformName != "Android") {
        Log::WarningFormat("[CP] On Android platform native store would be opened. Not supported here. Platform: {0}",
                           AppInfo::platformName);
        return;
    }
    Platform::PluginClass(pluginClass)
        .Call("OpenDeeplinkWithIntent", vendorBundleId, deeplink, overlayMode, AppInfo::PackageId());
}

// The vendor id names the store app and decides the form of the link. For com.android.vending,
// bundle id com.example.game and source promo, the part after the host is
// /store/apps/details?id=com.example.game&utm_source=promo. With an empty source, the utm_source
// part is left out altogether.
std::string AndroidStore::GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                       const std::string& utmSource) {
    const std::string suffix = utmSource.empty() ? "" : "&utm_source=" + utmSource;
    if (vendorBundleId == "com.amazon.venezia") {
        return "https://" + Settings::Get("cross_promo.amazon_store_host") + "/gp/mas/dl/android?p=" + bundleId +
               suffix;
    }
    if (vendorBundleId == "com.android.vending") {
        return "https://" + GooglePlayHost() + "/store/apps/details?id=" + bundleId + suffix;
    }
    if (vendorBundleId == "com.sec.android.app.samsungapps") return "samsungapps://ProductDetail/" + bundleId + suffix;
    throw ArgumentError("Store no supported! Vendor bundle id: " + vendorBundleId + ".");
}

void AndroidStore::OpenAppDirectly(const std::string& bundleId) {
    Platform::PluginClass(pluginClass).Call("OpenAppDirectly", bundleId);
}

}  // namespace sw::Halvex::CrossPromo

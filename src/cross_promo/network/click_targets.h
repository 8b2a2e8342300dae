#pragma once

#include <optional>
#include <string>

#include "base/ref.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/network/cached_requests.h"

namespace sw::Halvex::CrossPromo {

/// Fires the click-tracking addresses, following their redirects to a store page, and keeps those that failed.
class ClickTarget : public Tracked, public IClickTarget {
public:
    /// Redirects followed at most, so that a loop of them ends.
    static constexpr int maximumRedirects = 20;

    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    /// Raises `click`.
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                            std::vector<std::string> trackingEndpoints) override;
    virtual bool MatchStoreUrl(const std::string& url) const = 0;

    /// The store address at the end of the redirects, or none.
    Task<std::optional<std::string>> HandleRedirectClickEvent(std::string url);
    Task<> FireCachedRequests();
    CachedRequests& Cached() { return cachedRequests; }

    /// With every click that any target handles.
    static inline Event<const AdInfoPtr&> click;

private:
    Task<std::optional<std::string>> FollowRedirects(std::string url, int redirects);

    CachedRequests cachedRequests;
    bool isCacheRunning = false;
};

/// Opens the ad's web page.
class ClickTargetWeb final : public ClickTarget {
public:
    static void Describe(TypeBuilder<ClickTargetWeb>& type);

    std::int32_t Priority() const override { return 99; }
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    bool MatchStoreUrl(const std::string&) const override { return false; }
};

namespace Android {

/// Opens the store page, a deep link or the installed game through the publisher's store plug-in.
class ClickTargetAndroid final : public ClickTarget {
public:
    static void Describe(TypeBuilder<ClickTargetAndroid>& type);

    std::int32_t Priority() const override { return 100; }
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo) override;
    Task<bool> ExecuteClick(AdUnit adUnit, AdInfoPtr adInfo, std::string appId,
                            std::vector<std::string> trackingEndpoints) override;
    /// The store's host followed by "/store".
    bool MatchStoreUrl(const std::string& url) const override;
};

}  // namespace Android

class AndroidStore {
public:
    static constexpr const char* pluginClass = "com.vantor.crosspromotion.Store";

    static void OpenStore(const IAdInfo& adInfo);
    static void OpenStore(const std::string& bundleId, const std::string& vendorBundleId, const std::string& utmSource);
    static void OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode);
    /// Throws `ArgumentError` for a store that it does not know.
    static std::string GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                    const std::string& utmSource);
    static void OpenAppDirectly(const std::string& bundleId);
};

}  // namespace sw::Halvex::CrossPromo

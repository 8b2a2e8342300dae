#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "cross_promo/contract/interfaces.h"
#include "cross_promo/network/cross_promo_click_target.h"

namespace sw::Halvex::CrossPromo {

class CrossPromoService;

/// The server's answer to the more-games query.
struct MoreGamesResponse {
    static void Describe(TypeBuilder<MoreGamesResponse>& type);

    std::string htmlUrl;
    OrderedMap<std::string, CrossPromoClickTarget> clickTargets;
    std::optional<OrderedMap<std::string, CrossPromoAnalytics>> analytics;
};

struct MoreGamesClickCallbackData {
    static void Describe(TypeBuilder<MoreGamesClickCallbackData>& type);

    std::string type;
    std::string platformId;
};

struct MoreGamesImpressionCallbackData {
    static void Describe(TypeBuilder<MoreGamesImpressionCallbackData>& type);

    std::string type;
    std::vector<std::string> platformIds;
};

/// The page of the publisher's games. Only one ad object is usable at a time; the page closes itself.
class MoreGames final : public Tracked, public IAd, public std::enable_shared_from_this<MoreGames> {
public:
    MoreGames();

    AdInfoPtr DisplayedAdInfo() const override;
    void Show() override { ShowAsync(); }
    void Click() override { InvokeClick(); }
    void Hide() override {}
    void Destroy() override { isDestroyed = true; }
    void Impress() override {}
    void AddTrackingParam(std::string key, std::string value) override;

    void InvokeClick() { clicked.Raise(); }
    void InvokeHidden();
    void InvokeShown();
    void InvokeShowFailed();
    bool IsDownloaded() const;
    bool IsDestroyed() const { return isDestroyed; }
    const std::string& Uid() const { return uid; }

private:
    Task<> ShowAsync();

    std::string uid;
    bool isDestroyed = false;
};

/// The controller of the more-games unit: it downloads the page for each show, tells the page which games are
/// installed, and turns the page's events into clicks and impressions of its games.
class MoreGamesPageController final : public Tracked,
                                      public ICrossPromoAdUnitController,
                                      public IMoreGamesController,
                                      public IFullscreenAdController {
public:
    static constexpr const char* WhitelistKey = "$whitelist_0$";
    static constexpr const char* LogPreamble = "[MoreGamesController] ";
    static constexpr double downloadTimeoutSeconds = 5;

    ~MoreGamesPageController() override;

    bool IsAvailable() const override { return !contentUrl.empty(); }
    void Initialize() override;
    void Deinitialize() override;
    AdPtr GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string&) override { return IsAvailable(); }
    void AdvanceQueue(const std::string&) override {}
    void SetMoreGamesData(std::string newContentUrl, OrderedMap<std::string, AdInfoPtr> newAdInfos) override;
    void SetClickTarget(std::shared_ptr<IClickTarget> target) override { clickTarget = std::move(target); }
    bool IsCurrentlyDisplayingFullscreenAd() const override { return isCurrentlyDisplayingFullscreenAd; }

    bool IsDownloaded() const { return !hostHtmlLocalPath.empty(); }
    /// Ends once the page is with the plug-in or the show has failed.
    Task<> ShowMoreGames();
    /// The "$whitelist_0$" content: the installed games.
    std::string ContentJson() const;
    static void HandleAdEvent(const std::string& adId, const std::string& eventId,
                              const std::optional<std::string>& data);
    /// The running one, or null.
    static MoreGamesPageController* Current() { return controller; }
    const OrderedMap<std::string, AdInfoPtr>& AdInfos() const { return adInfos; }

private:
    void OnShown(bool success);
    void OnHidden();
    void OnClick(const std::optional<std::string>& data);
    void OnImpression(const std::optional<std::string>& data);
    Task<> HandleClick(std::string productId);
    void HandleImpressions(const std::vector<std::string>& ids);

    std::string contentUrl;
    bool isCurrentlyDisplayingFullscreenAd = false;
    std::string hostHtmlLocalPath;
    OrderedMap<std::string, AdInfoPtr> adInfos;
    std::shared_ptr<IClickTarget> clickTarget;
    std::shared_ptr<MoreGames> currentAd;
    bool isDisplaying = false;
    Ref<CrossPromoService> service;

    static inline MoreGamesPageController* controller = nullptr;
};

}  // namespace sw::Halvex::CrossPromo

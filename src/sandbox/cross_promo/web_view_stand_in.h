#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/task.h"
#include "platform/plugin_bridge.h"
#include "sandbox/core/stand_in.h"
#include "sandbox/mediation/ad_views.h"

namespace sw::Sandbox {

class Overlay;

/// The publisher's web-view plug-in, its store plug-in and the phone's package manager. It has no HTML engine: it
/// draws the ad that the page's "sandbox-" keys name, with a countdown, a button and a close button, and reports on a
/// later frame, since the listener is set after the show. Its calls are in the journal under "webview" and "store".
class WebViewStandIn final : public StandIn {
public:
    static constexpr double interstitialSeconds = 2;
    static constexpr double rewardedSeconds = 5;

    explicit WebViewStandIn(Sandbox& itsSandbox);
    ~WebViewStandIn() override;

    bool IsFullscreenAdUp() const { return fullscreenView != nullptr; }
    bool IsBannerUp() const { return bannerView != nullptr; }
    /// Packages that the phone has, from the switch "installed".
    std::set<std::string> InstalledPackages() const;

    /// A game that a more-games page offers, as the catalogue describes it.
    struct Game {
        std::string bundleId;
        std::string name;
        std::string slogan;
        std::string icon;
        Color color;
    };
    /// What a page names, once its contents are applied.
    struct Page {
        std::string kind;
        std::string product;
        std::string slogan;
        std::string action;
        std::string icon;
        Color top;
        Color bottom;
        /// Of a more-games page: the games that it offers, those installed left out.
        std::vector<Game> games;
    };
    /// Throws `IoError` for a file that cannot be read.
    static Page ReadPage(const std::string& path, const std::string& contentsJson);

private:
    struct Fullscreen;

    void DefineFullscreen(const char* className, const char* showMethod, bool isRewarded);
    void DefineBanner();
    void DefineMoreGames();
    void DefineStore();
    void DefinePackageManager();
    Task<> Display(std::string className, std::string id, std::string path, std::string contents, bool isRewarded);
    Task<> CountDown(bool isRewarded, std::shared_ptr<bool> watched);
    void Send(const std::string& className, const std::string& id, const std::string& event,
              std::optional<std::string> data) const;
    void OpenStorePage(const std::string& link) const;

    std::map<std::string, Platform::PluginObject> listeners;
    std::unique_ptr<Overlay> fullscreenView;
    std::unique_ptr<Overlay> bannerView;
    std::optional<std::string> bannerId;
    /// Keeps the texts that the views point at.
    Page fullscreenPage;
    Page bannerPage;
    Creative fullscreenCreative{};
    Creative bannerCreative{};
};

}  // namespace sw::Sandbox

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/type_builder.h"
#include "platform/plugin_bridge.h"

// The publisher's web-view plug-in, which shows banners, full-screen ads and the more-games page, and reports on them.
namespace sw::Halvex::CrossPromo {

inline constexpr const char* webViewInterstitialClass = "com.vantor.crosspromotion.WebViewInterstitial";
inline constexpr const char* webViewRewardedClass = "com.vantor.crosspromotion.WebViewRewarded";
inline constexpr const char* webViewBannerClass = "com.vantor.crosspromotion.WebViewBanner";
inline constexpr const char* webViewMoreGamesClass = "com.vantor.crosspromotion.WebViewMoreGames";
inline constexpr const char* webViewListenerInterface = "com.vantor.crosspromotion.WebViewAdEventListener";

using AndroidAdEventReceivedDelegate = void (*)(const std::string& adId, const std::string& eventId,
                                                const std::optional<std::string>& data);

/// The listener that the plug-in calls. The plug-in may call from a thread of its own: the event then reaches the
/// delegate on the main thread.
class AndroidCallbackHandler {
public:
    static Platform::PluginObject Create(AndroidAdEventReceivedDelegate callback);
};

/// A click, or one app's part of an impression.
struct WebEventData {
    static void Describe(TypeBuilder<WebEventData>& type);

    std::vector<std::string> links;
    std::string platformId;
};

struct WebAppImpressEvent {
    static void Describe(TypeBuilder<WebAppImpressEvent>& type);

    std::vector<WebEventData> data;
};

/// "true" in any case, with blanks around it; anything else is false.
bool ParseEventBool(const std::optional<std::string>& data);
/// "googlePlay" on Android.
std::string PlatformNameForPage();
/// `path` as an absolute "file://" address.
std::string FileUri(const std::string& path);

}  // namespace sw::Halvex::CrossPromo

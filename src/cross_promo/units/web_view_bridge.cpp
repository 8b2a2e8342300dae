/*
 * Links the web-view plug-in to the ad code: a listener brings its events to the main thread, and
 * small helpers read event data and prepare values for the page.
 */
#include "cross_promo/units/web_view_bridge.h"

#include "base/main_loop.h"
#include "base/text.h"
#include "base/url.h"
#include "engine/system/app_info.h"

namespace sw::Halvex::CrossPromo {

Platform::PluginObject AndroidCallbackHandler::Create(AndroidAdEventReceivedDelegate callback) {
    Platform::PluginObject listener(webViewListenerInterface);
    listener.Define("OnAdEventReceived",
                    [callback](std::string adId, std::string eventId, std::optional<std::string> data) {
                        // On the main thread the callback runs at once, before the plug-in's call
                        // returns; otherwise it is queued with its own copies of the arguments.
                        if (MainLoop::IsCurrentThread()) return callback(adId, eventId, data);
                        MainLoop::Post([callback, adId, eventId, data] { callback(adId, eventId, data); });
                    });
    return listener;
}

void WebEventData::Describe(TypeBuilder<WebEventData>& type) {
    type.Field("links", &WebEventData::links);
    type.Field("platformId", &WebEventData::platformId);
}

void WebAppImpressEvent::Describe(TypeBuilder<WebAppImpressEvent>& type) {
    type.Field("data", &WebAppImpressEvent::data);
}

// " True " gives true; "1", empty and missing data give false.
bool ParseEventBool(const std::optional<std::string>& data) {
    return data && ToLower(Trim(*data)) == "true";
}

std::string PlatformNameForPage() {
    if (AppInfo::platformName == "Android") return "googlePlay";
    if (AppInfo::platformName == "IPhonePlayer") return "ios";
    return "not-supported";
}

// Made absolute first, so a relative path is resolved against the current directory.
std::string FileUri(const std::string& path) {
    return sw::FileUrl(std::filesystem::absolute(path));
}

}  // namespace sw::Halvex::CrossPromo

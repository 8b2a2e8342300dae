/*
 * Reads the link that opened the Android application from the activity's intent and announces it.
 * `OnInitialize` checks the intent present at the start; later ones are reported by the plug-in's
 * listener, which moves to the main thread and calls the static `AppHasNewIntent`. That method
 * finds the service through `appLinksService`. On both ways `GetAppLinkFromIntent` must return
 * true before a link is announced, since the announcing methods dereference `appLink`.
 */
#include "framework/services/app_links/app_links_service.h"

#include "framework/core/component_host.h"
#include "framework/core/core.h"
#include "framework/core/service_declaration.h"
#include "framework/logging/log.h"
#include "framework/utility/thread_utility.h"
#include "platform/plugin_bridge.h"

namespace sw::Halvex {
namespace {

using Platform::PluginObject;

constexpr const char* intentActionView = "android.intent.action.VIEW";
constexpr float announcementDelaySeconds = 0.01f;

PluginObject AppLinksAndroidListener() {
    return PluginObject("com.halvex.applinks.AppLinksEventListener").Define("OnNewIntentReceived", [] {
        ThreadUtility::ExecuteOnMainThread(&AndroidAppLinksService::AppHasNewIntent);
    });
}

}  // namespace

void IAppLinksService::Describe(TypeBuilder<IAppLinksService>& type) {
    DescribeService(type).Identifying();
}

void AppLinksService::DecodeUniversalLink(const std::string& text) {
    // A new object takes the place of the old one, so whoever still holds the earlier pointer
    // keeps an unchanged link.
    appLink = std::make_shared<AppLink>(text);
}

void AppLinksService::OnLaunchAfterAppLink() const {
    // Handlers get a copy, which stays as it is if `appLink` is replaced meanwhile. Its
    // `parsedQuery` still points to the same tree as the original's.
    appOpenedWithAppLink.Raise(AppLink(*appLink), AppOpenTrigger::Launch);
}

void AppLinksService::OnOpenFromBackgroundWithAppLink() const {
    appOpenedWithAppLink.Raise(AppLink(*appLink), AppOpenTrigger::BackFromBackground);
}

void AndroidAppLinksService::Describe(TypeBuilder<AndroidAppLinksService>& type) {
    DescribeService<IAppLinksService>(type);
}

void AndroidAppLinksService::OnInitialize() {
    const auto plugin = Platform::PluginClass("com.halvex.applinks.CoreAppLinks").Call<PluginObject>("getInstance");
    plugin.Call("setCallbackListener", AppLinksAndroidListener());
    appLinksService = this;
    if (GetAppLinkFromIntent()) OnLaunchAfterAppLink();
}

void AndroidAppLinksService::OnDeinitialize() {
    // From here on, `AppHasNewIntent` logs an error and returns.
    appLinksService = nullptr;
}

void AndroidAppLinksService::AppHasNewIntent() {
    const Ref service = appLinksService;
    if (!service) return Log::Error("Application has new Intent, but App Links Service is not initialized.");
    Log::Info("AndroidLinksService :: AppHasNewIntent");
    if (!service->GetAppLinkFromIntent()) return;
    // `appLink` is already set at this point, but the event follows after the delay and reads
    // `appLink` at that later time.
    Core::componentHost->InvokeAfter(WhileAlive(service, [service] { service->OnOpenFromBackgroundWithAppLink(); }),
                                     announcementDelaySeconds);
}

bool AndroidAppLinksService::GetAppLinkFromIntent() {
    const auto intent = Platform::CurrentActivity().Call<PluginObject>("getIntent");
    if (!intent) return false;
    const auto action = intent.Call<std::optional<std::string>>("getAction");
    Log::InfoFormat("AndroidAppleLinksService :: GetAppIntent :: appLinkAction={0}", action);
    // An ordinary start from the launcher carries Android's MAIN action and ends here, as does an
    // intent without an action.
    if (action != intentActionView) return false;

    const auto data = intent.Call<std::optional<std::string>>("getDataString");
    Log::InfoFormat("AndroidAppleLinksService :: GetAppIntent :: appLinkData={0}", data);
    try {
        // A missing data string becomes "", which is no absolute address and so ends in the
        // `FormatError` branch.
        DecodeUniversalLink(data.value_or(""));
        return true;
    } catch (const FormatError& error) {
        Log::WarningFormat("AndroidAppleLinksService :: GetAppIntent :: The link is ignored. {0}", error);
        return false;
    }
}

}  // namespace sw::Halvex

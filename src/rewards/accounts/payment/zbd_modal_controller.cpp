#include "rewards/accounts/payment/zbd_modal_controller.h"

#include "base/format.h"
#include "base/text.h"
#include "engine/log/engine_log.h"
#include "engine/settings.h"
#include "engine/storage/preferences.h"
#include "engine/system/address_opener.h"
#include "engine/system/device.h"
#include "rewards/accounts/payment/zbd_analytics_controller.h"
#include "rewards/accounts/payment/zbd_constants.h"
#include "rewards/accounts/payment/zbd_controller.h"
#include "rewards/accounts/payment/zbd_main_thread_dispatcher.h"
#include "rewards/accounts/payment/zbd_utilities.h"
#include "rewards/accounts/payment/zbd_utils.h"
#include "rewards/core/util/secret_mask.h"

namespace sw::ZBD {
namespace {

using Platform::PluginError;
using Platform::PluginObject;

constexpr std::size_t shortestWebAppUrl = 6;
constexpr int statusOk = 200;

Platform::PluginClass ZBDWebView() {
    return Platform::PluginClass(Platform::paymentWebViewClassName);
}

/// The listener to which the plug-in hands the page's messages, on a thread of its own.
PluginObject WebViewMessage() {
    return PluginObject(std::string(Platform::paymentListenerClassName))
        .Define("onMessageReceived", [](std::string message) { ZBDModalController::HandleWebviewMessage(message); })
        .Define("onPageLoaded", [] {});
}

// The debug log reads the controller, so other threads must not write to it themselves.
void LogFromAnyThread(void (*log)(std::string_view), std::string text) {
    ZBDMainThreadDispatcher::Enqueue([log, text = std::move(text)] { log(text); });
}

void Obey(const ZBDWebViewMessage& message) {
    if (message.type == "ready") {
        ZBDModalController::OnPageLoaded();
    } else if (message.type == "close") {
        ZBDModalController::Instance()->CloseModal();
    } else if (message.type == "init" || message.type == "signup") {
        ZBDController::Instance()->ReInit();
    } else if (message.type == "openApp") {
        ZBDModalController::OpenUrl(message.data);
    } else if (message.type == "withdrawal-success") {
        ZBDController::DidWithdraw();
    } else if (message.type == "link-success") {
        ZBDController::DidLink();
    } else {
        Utils::ZBDLogError("Unknown message type");
    }
}

std::optional<std::string> KnownRequestId() {
    if (std::string stored = Utils::GetRequestId(); !stored.empty()) return stored;
    const auto& identity = ZBDController::Instance()->requestIdResponse;
    return identity ? std::optional(identity->requestId) : std::nullopt;
}

}  // namespace

void ZBDModalController::OnCreated() {
    if (!instance) instance = this;
}

void ZBDModalController::OnDestroyed() {
    if (instance == this) Utils::ZBDLog("ZBD Modal destroyed");
}

std::string ZBDModalController::BuildWebviewUrl() {
    std::string url = Preferences::GetString(ZBDConstants::WEB_APP_URL_KEY);
    if (Utf8Length(url) < shortestWebAppUrl) url = Settings::Get(ZBDConstants::WEB_APP_URL_SETTING);

    QueryParameters query{{"platform", "android"}, {"appId", Utils::GetAppToken()}};
    if (const auto requestId = KnownRequestId()) query.emplace_back("requestId", *requestId);
    if (const std::string id = Utils::GetUserDetailsId(); !id.empty()) query.emplace_back("userDetailsId", id);
    if (const auto analytics = ZBDAnalyticsController::Instance(); analytics && !analytics->sessionId.empty())
        query.emplace_back("sessionId", analytics->sessionId);
    query.emplace_back("deviceId", Device::UniqueId());
    query.emplace_back("linkedId", ZBDUtilities::GetSupportId());
    query.emplace_back("version", ZBDConstants::VERSION_NUM);

    url += "?" + BuildQuery(query);
    Utils::ZBDLog("loading url" + url);
    return url;
}

void ZBDModalController::LoadWebView() {
    Utils::ZBDLog("ZBDDEBUG:Loading web view");
    didStartWebView = true;
    const std::string url = BuildWebviewUrl();
    try {
        webViewActivity = Platform::CurrentActivity();
        ZBDWebView().Call("createWebView", webViewActivity, url, WebViewMessage());
    } catch (const PluginError& error) {
        EngineLog::Info(TindraWeb3SDK::MaskSecrets(Format("Exception while calling createWebView: {0}", error)));
    }
}

void ZBDModalController::ShowModal() {
    if (!didStartWebView) LoadWebView();
    if (modalVisible) return;
    try {
        ZBDWebView().Call("showWebView");
    } catch (const PluginError& error) {
        EngineLog::Info(Format("Exception while calling showWebView: {0}", error));
    }
    ZBDAnalyticsController::Send({.eventName = ZBDConstants::SDK_LAUNCH_WEBVIEW, .success = true});
    SendShowWebviewMessage();
    modalVisible = true;
    ZBDController::Instance()->SendModalVisibleEvent(true);
}

Task<> ZBDModalController::ShowUntilClosed() {
    const TaskSource<> closed;
    const Subscription subscription = ZBDController::Instance()->ModalIsVisible.Subscribe([closed](bool visible) {
        if (!visible) closed.SetResult();
    });
    ShowModal();
    co_await closed.GetTask();
    ZBDController::Instance()->ModalIsVisible.Unsubscribe(subscription);
}

void ZBDModalController::CloseModal() {
    try {
        const auto webView = ZBDWebView().Call<PluginObject>("getInstance");
        webView ? webView.Call("closeWebView") : EngineLog::Info("webview not found");
    } catch (const PluginError& error) {
        Utils::ZBDLog(Format("Exception {0}", error));
    }
    modalVisible = false;
    ZBDController::Instance()->SendModalVisibleEvent(false);
}

bool ZBDModalController::WebAppLoaded() {
    const bool loaded = instance && instance->webPageLoaded;
    Utils::ZBDLog(Format("check web page loaded {0}", loaded));
    return loaded;
}

void ZBDModalController::OnPageLoaded() {
    Utils::ZBDLog("ZBDDEBUG: set web page loaded");
    instance->webPageLoaded = true;
}

void ZBDModalController::SendWebViewMessage(const std::string& message) {
    if (!WebAppLoaded()) return Utils::ZBDLog("webapp not ready dont send message");
    try {
        const auto webView = ZBDWebView().Call<PluginObject>("getInstance");
        if (!webView) return Utils::ZBDLog("webview not found");
        Utils::ZBDLog("sending message to webpage " + message);
        webView.Call("sendMessageToWebPage", message);
    } catch (const PluginError& error) {
        Utils::ZBDLogError(Format("Exception {0}", error));
    }
}

void ZBDModalController::SendShowWebviewMessage() {
    SendWebViewMessage(Utils::Write(ZBDWebViewResponse{"showWebview", statusOk, {.success = true}}));
}

void ZBDModalController::HandleWebviewMessage(const std::string& message) {
    LogFromAnyThread(Utils::ZBDLog, "got message " + message);
    try {
        const auto parsed = FromJsonText<ZBDWebViewMessage>(message);
        LogFromAnyThread(Utils::ZBDLog, "message " + parsed.type);
        ZBDMainThreadDispatcher::Enqueue([parsed] { Obey(parsed); });
    } catch (const FormatError& error) {
        LogFromAnyThread(Utils::ZBDLogError, Format("error parsing message {0}", error));
    }
}

void ZBDModalController::OnWebviewMessage(const std::string& message) {
    LogFromAnyThread(Utils::ZBDLog, "ios on webview message");
    HandleWebviewMessage(message);
}

void ZBDModalController::OpenUrl(std::string url) {
    if (const std::string sub1 = Preferences::GetString(ZBDConstants::ZBD_SUB_1_KEY); !sub1.empty()) {
        const std::string sub2 = Preferences::GetString(ZBDConstants::ZBD_SUB_2_KEY);
        const std::string sub3 = Preferences::GetString(ZBDConstants::ZBD_SUB_3_KEY);
        url += Format("{0}sub1={1}", url.contains('?') ? '&' : '?', sub1);
        if (!sub2.empty()) url += "&sub2=" + sub2;
        if (!sub3.empty()) url += "&sub3=" + sub3;
    }
    Utils::ZBDLog("open url " + url);
    // The page hands withdrawals to wallet apps; a script or an intent of the page's choice opens nothing.
    AddressOpener::Open(url, ZBDConstants::LIGHTNING_SCHEMES);
}

}  // namespace sw::ZBD

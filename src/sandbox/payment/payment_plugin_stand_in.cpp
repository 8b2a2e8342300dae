/*
 * Stands in for the payment service's web-view plug-in and shows a native page in its place.
 * Creating the view stores the address and the listener, and showing it opens the page, so the
 * calls must come in that order. Messages from the game go to the page if it is up; those from the
 * page reach the listener on another thread.
 */
#include "sandbox/payment/payment_plugin_stand_in.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "base/json_record.h"
#include "base/text.h"
#include "engine/system/app_info.h"
#include "engine/ui/text.h"
#include "platform/payment_plugin.h"

namespace sw::Sandbox {

using Platform::PluginClass;
using Platform::PluginObject;

PaymentPluginStandIn::PaymentPluginStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "webView") {
    const PluginObject webView{std::string(Platform::paymentWebViewClassName)};
    Define(webView, "sendMessageToWebPage", [this](std::string message) { Receive(message); });
    Define(webView, "closeWebView", [this] {
        Record("close");
        if (page) page->Close();
    });

    const PluginClass webViewClass = PluginClass::Register(Platform::paymentWebViewClassName);
    Define(webViewClass, "createWebView",
           [this](PluginObject, std::string url, PluginObject itsListener) { Create(url, itsListener); });
    Define(webViewClass, "showWebView", [this] { Show(); });
    // Until a web view has been created the game gets an empty object. Closing the page does not
    // undo this, since the listener stays.
    Define(webViewClass, "getInstance", [this, webView] { return listener ? webView : PluginObject(); });

    const PluginClass utils = PluginClass::Register(Platform::paymentUtilsClassName);
    Define(utils, "showAlert",
           [this](PluginObject, std::string title, std::string message) { ShowAlert(title, message); });
    Define(utils, "isDevMode", [](PluginObject) { return AppInfo::IsDevelopmentBuild() ? 1 : 0; });
}

// A page that is on screen stays there, since the game goes on counting it as shown.
void PaymentPluginStandIn::Create(std::string newAddress, PluginObject newListener) {
    Record("create");
    address = std::move(newAddress);
    listener = std::move(newListener);
    if (IsShown()) page->Load(address);
    // Put off so that the game hears of the loaded page after its own call, and of "ready" only
    // after that.
    Later([this] {
        listener.Call("onPageLoaded");
        SendType("ready");
    });
}

void PaymentPluginStandIn::Show() {
    if (!listener) throw Platform::PluginError("There is no web view.");
    Record("show");
    // Showing a page that is already up leaves it untouched, with what the player has entered.
    if (!IsShown()) page.emplace(address, [this](std::string type) { SendType(type); });
}

// The real plug-in pastes the text into a script, which undoes the escaped apostrophes. Here it is only ever data.
void PaymentPluginStandIn::Receive(const std::string& message) {
    // JSON has no escape for an apostrophe, so the parser would reject the text as it arrives:
    // it\'s has to become it's first.
    const Json parsed = ParseJson(Replace(message, "\\'", "'"));
    Record("message", parsed.value("type", ""));
    // A message that comes while no page is up is recorded and then dropped.
    if (IsShown()) page->Receive(parsed);
}

void PaymentPluginStandIn::SendType(std::string_view type) const {
    SendFromPage(JsonText({{"type", type}}));
}

void PaymentPluginStandIn::SendFromPage(const std::string& message) const {
    std::exception_ptr error;
    // The caller is blocked until the listener returns, so a listener must not wait for the
    // calling thread. An exception that left the thread's function would end the program, so it is
    // carried over and thrown again after the join.
    std::jthread([&] {
        try {
            listener.Call("onMessageReceived", message);
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    if (error) std::rethrow_exception(error);
}

void PaymentPluginStandIn::ShowAlert(const std::string& title, const std::string& message) {
    Record("alert", title);
    // There is one alert at a time: a new one replaces the one before.
    alert.emplace("sandbox/alert");
    alert->Find<Text>("Title").SetText(title);
    alert->Find<Text>("Message").SetText(message);
    alert->OnClick("AlertClose", [this] { alert.reset(); });
}

}  // namespace sw::Sandbox

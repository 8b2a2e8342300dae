#include "sandbox/services/phone_stand_in.h"

#include "base/guid.h"
#include "engine/system/deep_links.h"
#include "engine/system/device.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginClass;
using Platform::PluginObject;

PluginObject IntentFor(const std::string& link) {
    return PluginObject("android.content.Intent")
        .Define("getAction",
                [link] { return link.empty() ? "android.intent.action.MAIN" : "android.intent.action.VIEW"; })
        .Define("getDataString", [link] { return link.empty() ? std::nullopt : std::optional(link); });
}

void DefineLocale() {
    const PluginObject locale("java.util.Locale");
    locale.Define("getLanguage", [] { return Device::Facts().locale.language; });
    locale.Define("getCountry", [] { return Device::Facts().locale.region; });
    PluginClass::Register(locale.ClassName()).Define("getDefault", [locale] { return locale; });
}

/// The phone's maker and model, as static fields of its build description. The maker is the first word of the
/// model's name, as "Google" of "Google Pixel 7".
void DefineBuild() {
    const PluginClass build = PluginClass::Register("android.os.Build");
    build.Define("MANUFACTURER", [] {
        const std::string& model = Device::Facts().model;
        return model.substr(0, model.find(' '));
    });
    build.Define("MODEL", [] { return Device::Facts().model; });
}

}  // namespace

PhoneStandIn::PhoneStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "phone") {
    DefineActivity();
    DefineAppLinks();
    DefineAdvertisingId();
    DefineLocale();
    DefineBuild();
}

void PhoneStandIn::DefineActivity() {
    const PluginObject activity("android.app.Activity");
    Define(activity, "getIntent", [this] { return IntentFor(latestLink.value_or(DeepLinks::LaunchLink())); });
    PluginClass::Register(Platform::playerClassName).Define("currentActivity", [activity] { return activity; });
}

void PhoneStandIn::DefineAppLinks() {
    sandbox.switches.DeclareCommand("link", "ADDRESS", "opens the running game with a link",
                                    [](Words& words) { DeepLinks::Deliver(words.Next("an address")); });
    DeepLinks::received.Subscribe(this, &PhoneStandIn::OnLink);

    const PluginObject plugin("com.halvex.applinks.CoreAppLinks");
    PluginClass::Register(plugin.ClassName()).Define("getInstance", [plugin] { return plugin; });
    Define(plugin, "setCallbackListener", [this](PluginObject listener) { linkListener = listener; });
}

void PhoneStandIn::OnLink(const std::string& link) {
    latestLink = link;
    if (linkListener) linkListener.Call("OnNewIntentReceived");
}

void PhoneStandIn::DefineAdvertisingId() {
    sandbox.switches.DeclareFlag("limit_ad_tracking", false, "the phone withholds its advertising id");
    const PluginClass plugin = PluginClass::Register("com.halvex.gaid.GoogleAdvertisingId");
    Define(plugin, "fetchAdvertisingIdInfo", [this](PluginObject listener) {
        Record("fetchAdvertisingIdInfo");
        Later([this, listener] {
            const bool isLimited = sandbox.switches.Flag("limit_ad_tracking");
            const std::string id = isLimited ? std::string(zeroGuid) : sandbox.state.StableId("phone.advertising_id");
            listener.Call("AdvertisingIdInfoReceived", isLimited, id, nullptr);
        });
    });
}

}  // namespace sw::Sandbox

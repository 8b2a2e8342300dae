/*
 * Defines the Android classes and plugin objects through which the game asks about its phone, and
 * the switches that change their answers. The constructor registers everything, but the values
 * come from lambdas that run when the game asks, so they follow the current link, device facts and
 * switches. A link typed as a command goes through DeepLinks to OnLink, which stores it and
 * notifies the listener; the game then finds it in the activity's intent.
 */
#include "sandbox/services/phone_stand_in.h"

#include "base/guid.h"
#include "base/main_loop.h"
#include "engine/render/screen.h"
#include "engine/system/deep_links.h"
#include "engine/system/device.h"
#include "sandbox/sandbox.h"

namespace sw::Sandbox {
namespace {

using Platform::PluginClass;
using Platform::PluginObject;

// An empty link gives a plain start: the action MAIN and no data. Any other link gives the action
// VIEW with the link as data. The lambdas hold their own copy, so an intent keeps its link when a
// newer one arrives.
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
        // For "Google Pixel 7" the space is at 6, which leaves "Google". A name without a space
        // gives npos, and substr then returns the whole name.
        return model.substr(0, model.find(' '));
    });
    build.Define("MODEL", [] { return Device::Facts().model; });
}

/// What a notch and the system bars cover, as a phone's screen reports it.
void DeclareSafeArea(Switches& switches) {
    switches.DeclareCommand("safe_area", "LEFT TOP RIGHT BOTTOM",
                            "the pixels that a notch or the system bars cover at each edge of the screen",
                            [](Words& words) {
                                // The numbers are taken from the command one after another, so
                                // these lines must keep the order LEFT TOP RIGHT BOTTOM. The
                                // insets are posted only after all four and the end of the command
                                // have been read.
                                ScreenInsets insets;
                                insets.left = static_cast<float>(words.NextNumber("the pixels at the left"));
                                insets.top = static_cast<float>(words.NextNumber("the pixels at the top"));
                                insets.right = static_cast<float>(words.NextNumber("the pixels at the right"));
                                insets.bottom = static_cast<float>(words.NextNumber("the pixels at the bottom"));
                                words.ExpectEnd();
                                MainLoop::Post([insets] { Screen::SetSafeInsets(insets); });
                            });
}

}  // namespace

PhoneStandIn::PhoneStandIn(Sandbox& itsSandbox) : StandIn(itsSandbox, "phone") {
    DefineActivity();
    DefineAppLinks();
    DefineAdvertisingId();
    DefineLocale();
    DefineBuild();
    DeclareSafeArea(sandbox.switches);
}

void PhoneStandIn::DefineActivity() {
    const PluginObject activity("android.app.Activity");
    // Worked out on each call: the launch link until OnLink has stored another, and the latest one
    // after that.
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
    // Stored before the listener is called, so that a getIntent made from inside the callback
    // already returns the new link. Without a listener the link simply waits for the next
    // getIntent.
    latestLink = link;
    if (linkListener) linkListener.Call("OnNewIntentReceived");
}

void PhoneStandIn::DefineAdvertisingId() {
    sandbox.switches.DeclareFlag("limit_ad_tracking", false, "the phone withholds its advertising id");
    const PluginClass plugin = PluginClass::Register("com.halvex.gaid.GoogleAdvertisingId");
    Define(plugin, "fetchAdvertisingIdInfo", [this](PluginObject listener) {
        Record("fetchAdvertisingIdInfo");
        Later([this, listener] {
            // The flag is read when the answer is given, and the id is chosen from that same
            // reading, so the two agree. A limited phone passes zeroGuid and does not touch the
            // stored id.
            const bool isLimited = sandbox.switches.Flag("limit_ad_tracking");
            const std::string id = isLimited ? std::string(zeroGuid) : sandbox.state.StableId("phone.advertising_id");
            listener.Call("AdvertisingIdInfoReceived", isLimited, id, nullptr);
        });
    });
}

}  // namespace sw::Sandbox
